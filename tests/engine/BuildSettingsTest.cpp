/*
 * Checks that build settings parse from JSON into player fields and an ordered scene list, that
 * the shipped file is usable, and that malformed input throws a FormatException whose message
 * tells what is wrong.
 */
#include "common/ProjectPaths.h"
#include "engine/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Exceptions.h"

TEST(BuildSettings, ReadsPlayerSettingsAndSceneIndices) {
    const engine::BuildSettings settings = engine::BuildSettings::Parse(
        R"({"productName": "P", "bundleIdentifier": "com.x.p", "version": "2.1", "scenes": ["Boot", "Menu", "Hunt"]})",
        "BuildSettings.json");
    EXPECT_EQ(settings.get_productName(), "P");
    EXPECT_EQ(settings.get_bundleIdentifier(), "com.x.p");
    EXPECT_EQ(settings.get_version(), "2.1");
    EXPECT_EQ(settings.get_sceneCount(), 3);
    // Indices count from 0 in file order, names match by case, and -1 means not listed.
    EXPECT_EQ(settings.IndexOf("Menu"), 1);
    EXPECT_EQ(settings.IndexOf("menu"), -1);
    EXPECT_EQ(settings.IndexOf("Other"), -1);
}

TEST(BuildSettings, TheShippedSettingsStartWithTheBootScene) {
    const engine::BuildSettings settings =
        engine::BuildSettings::Load(std::string(ShippedAssetsDir()) + "/BuildSettings.json");
    // Asserts rather than expects, since the next check reads element 0.
    ASSERT_GE(settings.get_sceneCount(), 1);
    EXPECT_EQ(settings.get_scenes()[0], "Boot");
    EXPECT_FALSE(settings.get_productName().empty());
}

TEST(BuildSettings, RejectsMalformedSettings) {
    struct Case {
        const char* text;
        const char* message;
    };
    // 1e999 is too large for a double, so it is refused as JSON before the type of "version" is
    // looked at; the plain 2 gets as far as that type check.
    const Case cases[] = {
        {"[1]", "must be a JSON object"},
        {"{", "is not valid JSON"},
        {R"({"version": 1e999})", "is not valid JSON"},
        {R"({"version": 2})", "\"version\" must be a string"},
        {R"({"scenes": "Boot"})", "\"scenes\" must be an array"},
        {R"({"scenes": ["Boot", ""]})", "every scene must be a non-empty name"},
        {R"({"scenes": ["Boot", "Boot"]})", "scene 'Boot' is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)engine::BuildSettings::Parse(c.text, "BuildSettings.json");
            // Reached only if Parse returns; the failure is recorded and the remaining cases still
            // run.
            ADD_FAILURE() << "no exception";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}
