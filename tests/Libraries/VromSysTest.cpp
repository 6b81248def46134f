/*
 * Checks the native entry points for logging, localised text and abort. The localisation tests
 * write small string tables into the fixture's assets folder, pick a system language, and then ask
 * for keys. The tables and the language have to be in place before the first lookup of a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Libraries/VromSys.h"
#include "common/LoggingFixture.h"
#include "engine/Application.h"

namespace fs = std::filesystem;

namespace {

class VromSysTest : public LoggingFixture {
protected:
    void WriteTable(const std::string& localization, const std::string& json) {
        // One folder per language code, so "fr" ends up as Bundle/fr.lproj/Localizable.json.
        const fs::path folder = fs::path(get_assetsFolder()) / "Bundle" / (localization + ".lproj");
        fs::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a lookup can read it.
        std::ofstream(folder / "Localizable.json") << json;
    }
    // The entry point's answer, freed; "<null>" for a null answer.
    static std::string Localized(const char* key) {
        // The caller owns the returned text and must release it with std::free, not delete.
        std::unique_ptr<char, void (*)(void*)> text(VromSys_GetLocalizedString(key), std::free);
        return text ? std::string(text.get()) : std::string("<null>");
    }
};

TEST_F(VromSysTest, LogWritesTheMessageLiterally) {
    VromSys_Log("100% of %s done");
    VromSys_Log(nullptr);
    // The percent signs come through unformatted, and a null message still produces a line.
    EXPECT_EQ(NativeLines(), (std::vector<std::string>{"100% of %s done", ""}));
}

TEST_F(VromSysTest, LocalizedStringFallsBackToTheEnglishTable) {
    WriteTable("en", R"({"PLAY": "Play", "QUIT": "Quit", "SAME": "SAME"})");
    WriteTable("fr", R"({"PLAY": "Jouer", "SAME": "SAME", "EMPTY": ""})");
    engine::Application::set_systemLanguage(engine::SystemLanguage::French);
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"PLAY", "Jouer"},       // the preferred table
        {"QUIT", "Quit"},        // only in English
        {"SAME", "SAME"},        // equal to the key: English answers
        {"EMPTY", "EMPTY"},      // empty in French, absent in English: the key
        {"MISSING", "MISSING"},  // nowhere
        {nullptr, ""},           // null reads as the empty key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key != nullptr ? c.key : "null");
        EXPECT_EQ(Localized(c.key), c.expected);
    }
}

TEST_F(VromSysTest, LocalizedStringIsNullWithoutAnEnglishFolder) {
    WriteTable("de", R"({"PLAY": "Spielen"})");
    engine::Application::set_systemLanguage(engine::SystemLanguage::German);
    EXPECT_EQ(Localized("PLAY"), "Spielen");
    // The English case above answers an unknown key with the key itself; with no en.lproj folder
    // the answer is null.
    EXPECT_EQ(Localized("QUIT"), "<null>");
}

TEST(VromSysDeathTest, AbortEndsTheProcessAbnormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The call runs in a child process, so the test program itself survives the abort.
    EXPECT_DEATH(VromSys_Abort(), "");
}

}  // namespace
