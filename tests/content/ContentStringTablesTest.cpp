#include <gtest/gtest.h>

#include "common/DeviceLocaleScope.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentStringTables.h"

using game::ContentStringTables;

TEST(ContentStringTables, DeviceCodesMatchTheSupportedLanguages) {
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"en", "en"},           {"fr", "fr"},           {"fr-CA", "fr"},        {"pt-BR", "pt"},
        {"zh-Hans", "zh-Hans"}, {"zh-Hans-CN", "zh-Hans"}, {"zh-CN", "zh-Hans"}, {"zh-SG", "zh-Hans"},
        {"zh-Hant", "zh-Hant"}, {"zh-HK", "zh-Hant"},   {"zh-TW", "zh-Hant"},   {"nl", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ContentStringTables::MatchSupported(c.code), c.expected);
    }
}

TEST(ContentStringTables, LanguageFollowsTheDeviceElseTheFirstSupported) {
    const struct {
        const char* language;
        const char* country;
        const char* expected;
    } cases[] = {
        {"French", "CA", "fr"},
        {"ChineseTraditional", "HK", "zh-Hant"},
        {"ChineseSimplified", "CN", "zh-Hans"},
        {"Dutch", "NL", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        DeviceLocaleScope device("IPhonePlayer", c.language, c.country);
        EXPECT_EQ(ContentStringTables::get_Language(), c.expected);
    }
}

TEST(ContentStringTables, TextsComeFromTheLanguagesDocument) {
    TempAssets assets;
    assets.WriteResource("Text/fr", R"(<Strings>
        <Table name="Main"><Entry name="a">un</Entry><Entry name="a">deux</Entry><Entry name="b"></Entry></Table>
        <Table name="Other"><Entry name="a">autre</Entry></Table></Strings>)");
    ContentStringTables::set_Language("fr");
    EXPECT_EQ(ContentStringTables::GetString("Main", "a", "?"), "un");  // the first of a name wins
    EXPECT_EQ(ContentStringTables::GetString("Main", "b", "?"), "");
    EXPECT_EQ(ContentStringTables::GetString("Other", "a", "?"), "autre");
    EXPECT_EQ(ContentStringTables::GetString("Main", "c", "?"), "?");
    EXPECT_EQ(ContentStringTables::GetString("None", "a", "?"), "?");
    ContentStringTables::Reset();
}

TEST(ContentStringTables, MissingOrMalformedDocumentsAreLoggedAndHoldNoTexts) {
    TempAssets assets;
    assets.WriteResource("Text/de", "<Strings><Table name=\"Main\">");
    const struct {
        const char* language;
        engine::LogType type;
    } cases[] = {{"de", engine::LogType::Error}, {"it", engine::LogType::Warning}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LogCapture log;
        ContentStringTables::set_Language(c.language);
        EXPECT_EQ(ContentStringTables::GetString("Main", "a", "?"), "?");
        EXPECT_TRUE(log.Contains(c.type, std::string("Text/") + c.language)) << log.Dump();
    }
    ContentStringTables::Reset();
}
