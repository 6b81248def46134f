/*
 * Checks single lines of the settings report against the state they are drawn from: the content
 * loader's mode and the service settings. BuildReport is static and reads that state when it is
 * called, so each test sets it up first and then picks a line by its label. The fixture turns play
 * on, which the settings singleton needs in order to be made, and resets the loading mode before
 * and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "debug/ServiceSettings.h"
#include "engine/Application.h"
#include "screens/menus/SettingsReportScreen.h"

namespace {

using game::ContentLoader;
using game::SettingsReportScreen;

class SettingsReportScreenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Application::SetPlaying(true);
        ContentLoader::ResetLoadingMode();
    }
    void TearDown() override {
        // The option belongs to the settings and not to a test, so a forced value is taken back
        // here.
        game::ServiceSettingsFile::get_ForceExtraValueOption().SetValue(false, false);
        ContentLoader::ResetLoadingMode();
        EngineFixture::TearDown();
    }
    // The report's line that starts with `label`.
    static std::string Line(const std::string& report, const std::string& label) {
        // Takes the first place where the label occurs. A missing label gives a marker text that
        // names it, and the last line, which has no line break after it, runs to the end of the
        // report.
        const std::size_t at = report.find(label);
        if (at == std::string::npos) return "<missing " + label + ">";
        const std::size_t end = report.find('\n', at);
        return report.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
};

TEST_F(SettingsReportScreenTest, TheContentSourceIsBuiltInInResourcesModeElseTheCatalogue) {
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    EXPECT_EQ(Line(SettingsReportScreen::BuildReport(), "Content "), std::string("Content ") + SettingsReportScreen::ResourcesWord);
    ContentLoader::ResetLoadingMode();  // the mode is decided once
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    EXPECT_EQ(Line(SettingsReportScreen::BuildReport(), "Content "), std::string("Content ") + SettingsReportScreen::NoCatalogWord);
}

TEST_F(SettingsReportScreenTest, AnEmptyStatusShowsTheFallbackAndTheSingletonsAreMadeOnDemand) {
    // Must hold beforehand, or the check after the report would not show that building it made the
    // settings.
    ASSERT_FALSE(game::ServiceSettingsFile::get_Exists());
    const std::string report = SettingsReportScreen::BuildReport();
    EXPECT_EQ(Line(report, "Status "), std::string("Status ") + SettingsReportScreen::FallbackText);
    // the first switches made the switch settings, so the second count's text shows the count
    EXPECT_TRUE(game::ServiceSettingsFile::get_Exists());
    // A choice of 0, for example, gives "Server 0 (0)".
    const std::string count = std::to_string(static_cast<int>(game::ServiceSettingsFile::get_Instance()->get_ServerChoice()));
    EXPECT_EQ(Line(report, "Server "), "Server " + count + " (" + count + ")");
}

TEST_F(SettingsReportScreenTest, WithoutSwitchSettingsTheSecondCountsTextFallsBack) {
    // Off the play loop no persistent singleton can be made.
    engine::Application::SetPlaying(false);
    ASSERT_EQ(game::ServiceSettingsFile::get_Instance(), nullptr);
    const std::string report = SettingsReportScreen::BuildReport();
    // The report is a finished string by now, so turning play back on cannot change it.
    engine::Application::SetPlaying(true);
    EXPECT_EQ(Line(report, "Server "), std::string("Server 0 (") + SettingsReportScreen::FallbackText + ")");
}

TEST_F(SettingsReportScreenTest, TheForcedExtraValueShowsAsOneHundred) {
    game::ServiceSettingsFile::get_ForceExtraValueOption().SetValue(true, false);
    EXPECT_EQ(Line(SettingsReportScreen::BuildReport(), "Extra value "), "Extra value 100");
    std::vector<std::string> out;
    auto* screen = engine::GameObject::Create("Report")->AddComponent<SettingsReportScreen>();
    const std::vector<std::string> lines = screen->BuildText(&out);
    // The one entry comes back as the result and also goes into the list passed in.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(out, lines);
}

}  // namespace
