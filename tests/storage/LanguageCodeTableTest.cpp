/*
 * Checks the two-way table between the engine's language numbers and two-letter codes, and the
 * language detection built around it. Detection first asks the device for its preferred language
 * and shortens the answer to two letters unless it is Chinese. Only when the device names none
 * does it turn to the engine's language. The device is simulated by a scope object that has to
 * exist while DetectLanguage runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/DeviceLocaleScope.h"
#include "engine/SystemLanguage.h"
#include "storage/LanguageCodeTable.h"
#include "storage/LocalizationManager.h"

using game::LanguageCodeTable;
using game::LocalizationManager;

// The way back also proves that no two values share a code: FromCode could return only one of
// them, and the other would fail.
TEST(LanguageCodeTable, EveryLanguageValueHasOneCodeThatLeadsBack) {
    for (int value = 0; value < 40; ++value) {
        SCOPED_TRACE(value);
        const std::string code = LanguageCodeTable::ToCode(value);
        ASSERT_EQ(code.size(), 2u);
        EXPECT_EQ(LanguageCodeTable::FromCode(code), value);
    }
}

// Going there and back would succeed even if two codes were swapped, so these fixed pairs tie the
// codes to the right languages.
TEST(LanguageCodeTable, CodesFollowTheEngineLanguages) {
    const struct {
        engine::SystemLanguage language;
        const char* code;
    } cases[] = {
        {engine::SystemLanguage::Afrikaans, "af"}, {engine::SystemLanguage::Chinese, "zh"},
        {engine::SystemLanguage::English, "en"},   {engine::SystemLanguage::French, "fr"},
        {engine::SystemLanguage::German, "de"},    {engine::SystemLanguage::Japanese, "ja"},
        {engine::SystemLanguage::Vietnamese, "vi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageCodeTable::ToCode(static_cast<int>(c.language)), c.code);
    }
}

TEST(LanguageCodeTable, UnknownCodesAndValuesHaveNoLanguage) {
    // Lookup is by the whole string and is case-sensitive. Neither "EN" nor "en-US" finds English,
    // so callers have to cut off the region first.
    for (const char* code : {"", "EN", "Fr", "xx", "en-US", "zh-Hans"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(LanguageCodeTable::FromCode(code), 40);  // the engine's value for no language
    }
    // Covers the first value on each side of the range 0 to 39. Since 40 is also what FromCode
    // returns for an unknown code, passing that result on to ToCode gives an empty code.
    for (const int value : {-1, 40, 41, 1000}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(LanguageCodeTable::ToCode(value), "");
    }
}

TEST(LocalizationManager, DetectLanguageTakesTheDevicesPreferredLanguage) {
    const struct {
        const char* language;
        const char* country;
        const char* expected;
    } cases[] = {
        {"English", "US", "en"},
        {"English", "GB", "en"},
        {"French", "CA", "fr"},
        {"German", "CH", "de"},
        {"Japanese", "JP", "ja"},
        {"Portuguese", "BR", "pt"},
        // Chinese keeps the whole identifier.
        {"ChineseSimplified", "CN", "zh-Hans"},
        {"ChineseTraditional", "TW", "zh-Hant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country);
        // Without a fourth argument the preferred language follows from the language and country
        // given here. Each case has its own scope, so no device setting carries over within the
        // loop.
        DeviceLocaleScope device("IPhonePlayer", c.language, c.country);
        EXPECT_EQ(LocalizationManager::DetectLanguage(), c.expected);
    }
}

TEST(LocalizationManager, DetectLanguageKeepsChineseIdentifiersWhole) {
    const struct {
        const char* entry;
        const char* expected;
    } cases[] = {
        {"zh-Hans", "zh-Hans"}, {"zh-HK", "zh-HK"}, {"zh-Hant-TW", "zh-Hant-TW"}, {"en-GB", "en"}, {"fr_FR", "fr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The entry replaces the English device language as the answer. The region is cut at a
        // hyphen or an underscore, so "fr_FR" gives "fr", while "zh-Hant-TW" stays as it is.
        DeviceLocaleScope device("IPhonePlayer", "English", "US", c.entry);
        EXPECT_EQ(LocalizationManager::DetectLanguage(), c.expected);
    }
}

TEST(LocalizationManager, DetectLanguageFallsBackToTheEngineLanguage) {
    const struct {
        const char* platform;
        const char* language;
        const char* preferred;  // empty: the native query finds no language
        const char* expected;
    } cases[] = {
        // The native query is asked on every platform; only its failure falls back.
        {"LinuxPlayer", "French", "de-DE", "de"},
        {"LinuxPlayer", "ChineseTraditional", "", "zh"},
        {"IPhonePlayer", "Italian", "", "it"},
        {"IPhonePlayer", "Unknown", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + "/" + c.language);
        // An empty fourth argument differs from leaving it out: traditional Chinese then comes
        // from the engine language as plain "zh", where the device query gives "zh-Hant".
        DeviceLocaleScope device(c.platform, c.language, "US", std::string(c.preferred));
        EXPECT_EQ(LocalizationManager::DetectLanguage(), c.expected);
    }
}
