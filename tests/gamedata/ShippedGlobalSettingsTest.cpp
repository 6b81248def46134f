/*
 * Checks the shipped GlobalSettings.xml from two sides. One test searches the raw text for the
 * tags of ten fields, because a field left out would read back as its class default and look the
 * same as a stored one. The other runs the same file through DataAssetReader and compares the
 * typed values. Both build the path from ShippedAssetsDir(), so they depend on the assets in place
 * and not on a fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/GlobalSettings.h"

// The shipped global settings name every value the screens, the HUD and the
// store read from data, so none of them falls back to the class default unseen.
namespace {

// A file that can't be opened raises nothing here: the streams just fail and the result is an
// empty string, which the caller has to test for.
std::string ShippedText() {
    const std::filesystem::path path =
        std::filesystem::path(ShippedAssetsDir()) / "Resources" / "GameData" / "GlobalSettings.xml";
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ShippedGlobalSettings, NameTheValuesTheScreensHudAndStoreRead) {
    const std::string text = ShippedText();
    ASSERT_FALSE(text.empty());
    for (const char* field : {"timerWarningSeconds", "damageFeedbackThreshold", "distanceDisplayFactor",
                              "objectivePanelAutoExpand", "readinessHintAutoOpen", "readinessHintEnabled",
                              "saleDiscountFraction", "menuLayoutTitleKey", "classBoundMissions",
                              "premiumCurrencyId"}) {
        // Opening and closing tags are matched literally, so a self-closing element or a tag with
        // attributes would fail, even for a field whose value is empty.
        const std::string open = std::string("<") + field + ">";
        const std::string close = std::string("</") + field + ">";
        EXPECT_NE(text.find(open), std::string::npos) << field;
        EXPECT_NE(text.find(close), std::string::npos) << field;
    }
}

TEST(ShippedGlobalSettings, ReadBackWithTheValuesPlayHadBefore) {
    const std::filesystem::path path =
        std::filesystem::path(ShippedAssetsDir()) / "Resources" / "GameData" / "GlobalSettings.xml";
    auto records = game::DataAssetReader::LoadFile(path);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1U);
    // The pointer is borrowed from the list, so records must outlive settings.
    const auto* settings = dynamic_cast<const game::GlobalSettings*>((*records)[0].get());
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->get_TimerWarningSeconds(), -1.0f);
    EXPECT_EQ(settings->get_DamageFeedbackThreshold(), 0);
    EXPECT_FLOAT_EQ(settings->get_DistanceDisplayFactor(), 1.0f);
    EXPECT_FALSE(settings->get_ObjectivePanelAutoExpand());
    EXPECT_FALSE(settings->get_ReadinessHintAutoOpen());
    EXPECT_TRUE(settings->get_ReadinessHintEnabled());
    EXPECT_FLOAT_EQ(settings->get_SaleDiscountFraction(), 0.5f);
    EXPECT_EQ(settings->get_MenuLayoutTitleKey(), "");
    EXPECT_EQ(settings->get_ClassBoundMissions(), "");
    EXPECT_EQ(settings->get_PremiumCurrencyId(), "gems");
}

}  // namespace
