/*
 * Covers text lookup, its cache and debug marker, the choice of a culture from the device's
 * language and country, number formatting and the splitting of text lists. Lookup tests with the
 * fixture read small tables written for them, while the plain tests run without tables or without
 * a content store. Cache, culture and marker are static state that outlives a single call, so
 * tests clear them explicitly or rely on the fixture and the device scope. The order of steps
 * matters most in the cache test, where each lookup also changes which entry is evicted next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/DeviceLocaleScope.h"
#include "common/TempAssets.h"
#include "content/ContentPath.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"

using game::ContentPath;
using game::ContentStore;
using game::ContentStringTables;
using game::CultureInfo;
using game::TextLocale;

namespace {

std::string Tables(const std::string& entries) {
    return "<Strings><Table name=\"Main\">" + entries + "</Table></Strings>";
}

// Name and text go into the XML unescaped, so callers must not pass markup characters.
std::string Entry(const std::string& name, const std::string& text) {
    return "<Entry name=\"" + name + "\">" + text + "</Entry>";
}

// Texts of the content store: the main table in English and French.
class TextLocaleStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string english, french;
        // 130 keys are more than the cache holds for one table, which the eviction test needs. The
        // two languages differ in each text, so an answer shows which table it was loaded from.
        for (int i = 0; i < 130; ++i) {
            english += Entry("key" + std::to_string(i), "text " + std::to_string(i));
            french += Entry("key" + std::to_string(i), "texte " + std::to_string(i));
        }
        english += Entry("offer.starter.title", "Starter Offer");
        assets.WriteResource("Text/en", Tables(english));
        assets.WriteResource("Text/fr", Tables(french));
        ContentStore::InitializeWith({});
        ContentStringTables::set_Language("en");
    }
    void TearDown() override {
        // Switched off here as well, so that a test that stops early with the marker on does not
        // pass it to later tests.
        TextLocale::get_MarkerOption().SetValue(false, false);
        ContentStore::Shutdown();
    }

    TempAssets assets;
    DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
};

}  // namespace

TEST(TextLocale, EmptyTableOrKeyGivesEmptyTextWithOrWithoutTheStore) {
    DeviceLocaleScope device("IPhonePlayer", "English", "US");
    EXPECT_EQ(TextLocale::GetText("", "key0"), "");
    EXPECT_EQ(TextLocale::GetText("Main", ""), "");
    ContentStore::InitializeWith({});
    EXPECT_EQ(TextLocale::GetText("", "key0"), "");
    EXPECT_EQ(TextLocale::GetText("Main", ""), "");
    ContentStore::Shutdown();
}

// Without a store an unknown key is echoed, and a composite key comes back whole, table part
// included. Once the store is running, the same miss gives empty text instead.
TEST(TextLocale, BeforeTheStoreAKeyWithoutBundleTextAnswersItself) {
    for (const char* platform : {"IPhonePlayer", "LinuxPlayer"}) {
        SCOPED_TRACE(platform);
        DeviceLocaleScope device(platform, "English", "US");
        EXPECT_EQ(TextLocale::GetText("Main", "no.such.key"), "no.such.key");
        EXPECT_EQ(TextLocale::GetTextByCompositeKey(ContentPath("Main.no.such.key")), "Main.no.such.key");
    }
}

TEST_F(TextLocaleStore, TextComesFromTheContentLanguagesTable) {
    EXPECT_EQ(TextLocale::GetText("Main", "key3"), "text 3");
    EXPECT_EQ(TextLocale::GetText("Main", "offer.starter.title"), "Starter Offer");
}

TEST_F(TextLocaleStore, MissingKeyOrTableGivesEmptyText) {
    EXPECT_EQ(TextLocale::GetText("Main", "no.such.key"), "");
    EXPECT_EQ(TextLocale::GetText("Other", "key3"), "");
}

TEST_F(TextLocaleStore, CompositeKeySplitsAtTheFirstSeparator) {
    // Only the first dot separates: "Main.offer.starter.title" means table "Main" and key
    // "offer.starter.title". A path with no dot, or with nothing on one side of it, has no
    // complete address and gives empty text.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Main.key7", "text 7"},
        {"Main.offer.starter.title", "Starter Offer"},  // the key keeps its own separators
        {"Main", ""},
        {".key7", ""},
        {"Main.", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TextLocale::GetTextByCompositeKey(ContentPath(c.path)), c.expected);
    }
}

TEST_F(TextLocaleStore, CachedTextsStayUntilEvictedByTheLeastRecentlyUsedRule) {
    // key0 is loaded before key1, so without the later lookup key0 would be the first to go.
    ASSERT_EQ(TextLocale::GetText("Main", "key0"), "text 0");
    ASSERT_EQ(TextLocale::GetText("Main", "key1"), "text 1");
    // The tables change under the cache: cached texts are not reloaded.
    ContentStringTables::set_Language("fr");
    EXPECT_EQ(TextLocale::GetText("Main", "key0"), "text 0");  // key0 is now the most recent
    // Loads key2 up to the key numbered with the limit, one distinct key more than fits. With a
    // limit of 125 these are 124 new keys on top of key0 and key1.
    for (int i = 2; i <= TextLocale::kMaxEntriesPerTable; ++i) (void)TextLocale::GetText("Main", "key" + std::to_string(i));
    EXPECT_EQ(TextLocale::GetCachedCount("Main"), TextLocale::kMaxEntriesPerTable);
    // The 126th distinct key pushed out key1, the least recently used; key0 stayed.
    EXPECT_EQ(TextLocale::GetText("Main", "key0"), "text 0");
    // The French text shows that key1 had to be loaded again. That load evicts another entry in
    // turn, so the count below stays at the limit.
    EXPECT_EQ(TextLocale::GetText("Main", "key1"), "texte 1");
    EXPECT_EQ(TextLocale::GetCachedCount("Main"), TextLocale::kMaxEntriesPerTable);
    TextLocale::ClearCache();
    EXPECT_EQ(TextLocale::GetCachedCount("Main"), 0);
    // After the cache is cleared even key0, English until now, comes from the French table.
    EXPECT_EQ(TextLocale::GetText("Main", "key0"), "texte 0");
}

TEST_F(TextLocaleStore, MarkerOptionPrefixesTextsLoadedAgain) {
    // Puts the plain text into the cache first. Both switches of the option must then show at the
    // next lookup, so a text cached under the old setting may not be served.
    ASSERT_EQ(TextLocale::GetText("Main", "key4"), "text 4");
    TextLocale::get_MarkerOption().SetValue(true, true);
    EXPECT_EQ(TextLocale::GetText("Main", "key4"), std::string(TextLocale::kMarkerPrefix) + "text 4");
    EXPECT_EQ(TextLocale::GetText("Main", "no.such.key"), "");  // a missing text stays empty
    TextLocale::get_MarkerOption().SetValue(false, true);
    EXPECT_EQ(TextLocale::GetText("Main", "key4"), "text 4");
}

TEST(TextLocale, MarkerOptionIsOnTheDefaultPageFromTheStart) {
    // The page is read before the option is asked for.
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    std::vector<const game::DebugOption*> options;
    for (int i = 0; i < page.get_Count(); ++i) options.push_back(&page.GetOption(i));
    // Compares addresses, so the page must hold this very option and not another with the same
    // name.
    EXPECT_NE(std::find(options.begin(), options.end(), &TextLocale::get_MarkerOption()), options.end());
}

TEST(TextLocale, CultureChoiceByCountryThenLanguage) {
    // The country narrows the choice first, then the language picks among its cultures; if none
    // fits, the first one listed for the country is taken, as "de" in "CA" gives "en-CA". An
    // unknown or empty country gives the default whatever the language. Case is ignored in both,
    // as "ch" and "IT" show.
    const struct {
        const char* language;
        const char* country;
        const char* expected;
    } cases[] = {
        {"fr", "CA", "fr-CA"},
        {"en", "CA", "en-CA"},
        {"de", "CA", "en-CA"},  // no German culture in Canada: the first listed there
        {"fr", "ch", "fr-CH"},  // the country ignores case
        {"IT", "CH", "it-CH"},
        {"es", "US", "es-US"},
        {"pt", "BR", "pt-BR"},
        {"zh-Hans", "CN", "zh-CN"},  // the only culture of the country
        {"zh-Hant", "HK", "en-HK"},  // a script form is no language part: the first listed there
        {"zh-Hans", "SG", "en-SG"},
        {"zh", "HK", "zh-HK"},
        {"en", "XX", TextLocale::kDefaultCultureName},
        {"fr", "", TextLocale::kDefaultCultureName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country);
        EXPECT_EQ(TextLocale::ChooseCultureName(c.language, c.country), c.expected);
    }
}

TEST(TextLocale, CultureFollowsTheDeviceAfterReset) {
    {
        // Each block ends its scope before the next begins, and each new scope must find a newly
        // chosen culture although this test calls ResetCulture only at the end.
        DeviceLocaleScope device("IPhonePlayer", "French", "CA");
        EXPECT_EQ(TextLocale::get_Culture().name, "fr-CA");
    }
    {
        DeviceLocaleScope device("IPhonePlayer", "ChineseTraditional", "TW");
        EXPECT_EQ(TextLocale::get_Culture().name, "zh-TW");
    }
    {
        // On this platform the German locale is not followed and the default culture is used.
        DeviceLocaleScope device("LinuxPlayer", "German", "DE");
        EXPECT_EQ(TextLocale::get_Culture().name, TextLocale::kDefaultCultureName);
    }
    DeviceLocaleScope device("IPhonePlayer", "German", "CH");
    EXPECT_EQ(TextLocale::get_Culture().name, "de-CH");
    // Kept until reset, even when the device's language changes.
    platform::DeviceProfile::Parse(R"({"locale": {"language": "Italian", "country": "CH"}})", "t").ApplyToEngine();
    EXPECT_EQ(TextLocale::get_Culture().name, "de-CH");
    // Only now does the changed profile count: Italian in "CH" gives "it-CH".
    TextLocale::ResetCulture();
    EXPECT_EQ(TextLocale::get_Culture().name, "it-CH");
}

TEST(TextLocale, NumbersUseTheCulturesSeparators) {
    const struct {
        const char* language;
        const char* country;
        const char* integer;
        const char* decimal;
        // Formatted from -9876543210, which does not fit into 32 bits, so a narrowing on the way
        // would show.
        const char* longInteger;
    } cases[] = {
        {"English", "US", "1,234,567", "1,234.50", "-9,876,543,210"},
        {"German", "DE", "1.234.567", "1.234,50", "-9.876.543.210"},
        {"French", "FR", "1 234 567", "1 234,50", "-9 876 543 210"},  // no-break spaces made plain
        {"German", "CH", "1'234'567", "1'234.50", "-9'876'543'210"},
        {"Russian", "RU", "1 234 567", "1 234,50", "-9 876 543 210"},
        {"Japanese", "JP", "1,234,567", "1,234.50", "-9,876,543,210"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country);
        DeviceLocaleScope device("IPhonePlayer", c.language, c.country);
        EXPECT_EQ(TextLocale::FormatInt(1234567), c.integer);
        // 1234.5 is exact in a float, so the row tests separators and the padding to two decimals,
        // not rounding.
        EXPECT_EQ(TextLocale::FormatFloat(1234.5f), c.decimal);
        EXPECT_EQ(TextLocale::FormatLong(-9876543210LL), c.longInteger);
    }
}

TEST(CultureInfo, IntegersGroupByThreeAcrossTheWholeRange) {
    const CultureInfo& culture = *CultureInfo::Find("en-US");
    // 999 and 1000 lie on either side of the first separator, and -100000 must not get one
    // straight after the sign. INT64_MIN has no positive counterpart in 64 bits, so simply
    // negating it would overflow.
    const struct {
        std::int64_t value;
        const char* expected;
    } cases[] = {
        {0, "0"}, {-5, "-5"}, {999, "999"}, {1000, "1,000"}, {-100000, "-100,000"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(culture.FormatInteger(c.value), c.expected);
    }
    // Rounds to zero at two decimals, and the minus sign must go with it.
    EXPECT_EQ(culture.FormatFixed(-0.004f, 2), "0.00");
    EXPECT_THROW((void)culture.FormatFixed(1.0f, 10), engine::ArgumentOutOfRangeException);
}

TEST(CultureInfo, TableNamesAreUniqueAndSpecificCulturesNameACountry) {
    for (const CultureInfo& culture : CultureInfo::GetCultures()) {
        SCOPED_TRACE(culture.name);
        // Comparing addresses proves the names unique: if two entries shared a name, Find could
        // return only one of them and the other would fail here.
        EXPECT_EQ(CultureInfo::Find(culture.name), &culture);
        // A hyphen in the name and the neutral flag must exclude each other: "fr-CA" names a
        // country, a plain language name does not.
        EXPECT_EQ(culture.name.find('-') == std::string::npos, culture.isNeutral);
    }
    // This name is the fallback of the culture choice, so it must be in the table.
    EXPECT_NE(CultureInfo::Find(TextLocale::kDefaultCultureName), nullptr);
}

TEST(TextLocale, AddSplitTextSplitsOnlyTextsWithAComma) {
    // A comma decides whether the text is split at all. Once there is one, semicolons, line breaks
    // and tabs separate too and empty pieces are dropped, so the last row yields four parts;
    // "one;two" stays whole. Empty text adds nothing.
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one;two", {"one;two"}},  // no comma: kept whole
        {"one,two", {"one", "two"}},
        {",one,,two;three\nfour\t,", {"one", "two", "three", "four"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The entry already there must survive, since parts are appended and the vector is not
        // replaced.
        std::vector<std::string> parts = {"kept"};
        TextLocale::AddSplitText(c.text, parts);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(parts, expected);
    }
}
