/*
 * Checks a record of 17 on/off switches, the settings singleton that holds it, and the clock that
 * one of the switches affects. A shared table ties each switch to its key, field, getter and
 * default values, so most tests are loops over it. Text goes through LoadText into the record and
 * comes out through the getters, while a read that changes switch 87 also clears the clock's
 * synchronisation. That synchronisation is static state, so the fixture resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "debug/GameSettings.h"
#include "debug/GameSettingsData.h"
#include "services/TrustedClock.h"
#include "storage/DateTime.h"

namespace {

using game::GameSettings;
using game::GameSettingsData;
using game::TrustedClock;

using Getter = bool (*)(const GameSettings&);
using Field = bool GameSettingsData::*;

// One switch: its number, key, field, getter of the singleton (87 answers the
// negation), and the values of a new record and of a file without the key.
struct Switch {
    int number;
    const char* key;
    // A member pointer, so one loop can read or write the same switch in different records.
    Field field;
    // The lambdas in the table capture nothing and so convert to plain function pointers. The one
    // for 87 negates the getter again, which lets the loops compare the switch's own value.
    Getter getter;
    bool newRecord;
    // Differs from newRecord only for 95, which is false in a new record and true when a file
    // lacks its key.
    bool keyMissing;
};

const std::vector<Switch>& Switches() {
    // Rows are in number order, and the binary test walks them in this order to match the bytes.
    static const std::vector<Switch> switches = {
        {82, GameSettingsData::kSaleOffersOffKey, &GameSettingsData::saleOffersOff, [](const GameSettings& s) { return s.get_Flag82(); }, false, false},
        {83, GameSettingsData::kListItemMarkerOffKey, &GameSettingsData::listItemMarkerOff, [](const GameSettings& s) { return s.get_Flag83(); }, false, false},
        {84, GameSettingsData::kExperimentsOffKey, &GameSettingsData::experimentsOff, [](const GameSettings& s) { return s.get_Flag84(); }, false, false},
        {85, GameSettingsData::kDatedEntriesOffKey, &GameSettingsData::datedEntriesOff, [](const GameSettings& s) { return s.get_Flag85(); }, false, false},
        {86, GameSettingsData::kReportedSwitchKey, &GameSettingsData::reportedSwitch, [](const GameSettings& s) { return s.get_Flag86(); }, false, false},
        {87, GameSettingsData::kSecondTimeServerKey, &GameSettingsData::secondTimeServer, [](const GameSettings& s) { return !s.get_NotFlag87(); }, true, true},
        {88, GameSettingsData::kContentPlacementsOffKey, &GameSettingsData::contentPlacementsOff, [](const GameSettings& s) { return s.get_Flag88(); }, false, false},
        {89, GameSettingsData::kUiElementRemovedKey, &GameSettingsData::uiElementRemoved, [](const GameSettings& s) { return s.get_Flag89(); }, true, true},
        {90, GameSettingsData::kFeatureKind0OffKey, &GameSettingsData::featureKind0Off, [](const GameSettings& s) { return s.get_Flag90(); }, true, true},
        {91, GameSettingsData::kFeatureKind1OffKey, &GameSettingsData::featureKind1Off, [](const GameSettings& s) { return s.get_Flag91(); }, true, true},
        {92, GameSettingsData::kFeatureKind3OffKey, &GameSettingsData::featureKind3Off, [](const GameSettings& s) { return s.get_Flag92(); }, true, true},
        {93, GameSettingsData::kFeatureKind2OffKey, &GameSettingsData::featureKind2Off, [](const GameSettings& s) { return s.get_Flag93(); }, true, true},
        {94, GameSettingsData::kFeatureKind4OffKey, &GameSettingsData::featureKind4Off, [](const GameSettings& s) { return s.get_Flag94(); }, true, true},
        {95, GameSettingsData::kScheduledContentOffKey, &GameSettingsData::scheduledContentOff, [](const GameSettings& s) { return s.get_Flag95(); }, false, true},
        {96, GameSettingsData::kCloudAnalyticsOffKey, &GameSettingsData::cloudAnalyticsOff, [](const GameSettings& s) { return s.get_Flag96(); }, false, false},
        {97, GameSettingsData::kFeatureKind5OffKey, &GameSettingsData::featureKind5Off, [](const GameSettings& s) { return s.get_Flag97(); }, false, false},
        {98, GameSettingsData::kInterstitialAdsOffKey, &GameSettingsData::interstitialAdsOff, [](const GameSettings& s) { return s.get_Flag98(); }, false, false},
    };
    return switches;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops the line break and yields no empty line after a final one, so the result holds
    // just the printed lines.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

class GameSettingsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TrustedClock::ResetSync();
    }
    void TearDown() override {
        TrustedClock::ResetSync();
        EngineFixture::TearDown();
    }
    static GameSettings& Settings() {
        GameSettings* settings = GameSettings::get_Instance();
        // The ASSERT macros need a function that returns void, so this helper, which returns a
        // reference, uses EXPECT.
        EXPECT_NE(settings, nullptr);
        return *settings;
    }
    // The time itself does not matter to the tests; reporting any network time is what marks the
    // clock as synchronised.
    static void Synchronize() { TrustedClock::ReportNetworkTime(game::DateTime::FromCivil(2024, 5, 1, 12, 0, 0)); }
};

TEST_F(GameSettingsTest, ANewRecordAndAFileWithoutKeysDifferOnlyInScheduledContent) {
    GameSettings& settings = Settings();
    ASSERT_NE(settings.get_SettingsData(), nullptr) << "the default record is made on waking, before any load";
    for (const Switch& entry : Switches()) {
        SCOPED_TRACE(entry.number);
        EXPECT_EQ(entry.getter(settings), entry.newRecord) << "before any load";
        // The member pointer is read from entry first and then applied to the temporary record.
        EXPECT_EQ(GameSettingsData().*entry.field, entry.newRecord);
    }
    // Empty text names no key, so every switch takes its missing-key value and 95 turns from false
    // to true.
    settings.LoadText("");
    ASSERT_NE(settings.get_SettingsData(), nullptr);
    for (const Switch& entry : Switches()) {
        SCOPED_TRACE(entry.number);
        EXPECT_EQ(entry.getter(settings), entry.keyMissing);
    }
}

TEST_F(GameSettingsTest, EachKeySetsItsOwnSwitchAndAReloadTakesEffectAtOnce) {
    GameSettings& settings = Settings();
    for (const Switch& entry : Switches()) {
        SCOPED_TRACE(entry.number);
        // The opposite of the missing-key value, so only the loaded key can have produced it. For
        // 82 that means loading 1, for 89 loading 0.
        const bool wanted = !entry.keyMissing;
        settings.LoadText(std::string(entry.key) + "=" + (wanted ? "1" : "0"));
        for (const Switch& other : Switches()) {
            SCOPED_TRACE(other.number);
            // The other switches must be back at their missing-key values. When the key of 88 is
            // loaded, 87 has to read true again although the load before set it to 0.
            EXPECT_EQ(other.getter(settings), other.number == entry.number ? wanted : other.keyMissing);
        }
    }
}

TEST_F(GameSettingsTest, TextAndBinaryFormsRoundTripWithSwitch87Last) {
    GameSettingsData written;
    // Switches on every third row, which gives a mix that differs from a new record's values.
    for (std::size_t i = 0; i < Switches().size(); ++i) written.*Switches()[i].field = i % 3 == 0;
    // Row 5 is switch 87, which the pattern above leaves off; it is set here so that the last byte
    // can be checked as 1.
    written.secondTimeServer = true;

    GameSettingsData fromText;
    fromText.ReadText(written.WriteText(false));
    const std::vector<std::uint8_t> bytes = written.WriteBytes();
    GameSettingsData fromBytes;
    fromBytes.ReadBytes(bytes, true);
    for (const Switch& entry : Switches()) {
        SCOPED_TRACE(entry.number);
        EXPECT_EQ(fromText.*entry.field, written.*entry.field);
        EXPECT_EQ(fromBytes.*entry.field, written.*entry.field);
    }

    // Binary: one byte per switch in field order without 87, then 87.
    ASSERT_EQ(bytes.size(), 17u);
    // Counts bytes apart from rows, because 87 is skipped: 88 is in row 6 but in byte 5, and 98
    // ends up in byte 15.
    std::size_t at = 0;
    for (const Switch& entry : Switches()) {
        if (entry.number == 87) continue;
        SCOPED_TRACE(entry.number);
        EXPECT_EQ(bytes[at++], written.*entry.field ? 1 : 0);
    }
    EXPECT_EQ(bytes[16], 1);
    const std::string text = written.WriteText(false);
    // The right side is the start of the last entry, so the two are equal only if that entry
    // begins with the key of 87.
    EXPECT_EQ(text.rfind(GameSettingsData::kSecondTimeServerKey), text.find_last_of(',') + 1) << text;
}

TEST_F(GameSettingsTest, AChangedTimeServerResetsASynchronisedClockOnce) {
    struct Case {
        const char* name;
        bool synchronised;
        const char* first;
        const char* second;
        bool synchronisedAfterFirst;
        bool synchronisedAfterSecond;
    };
    // A new record has the switch on, so reading 0 is a change and drops the synchronisation.
    // Reading 0 a second time is no change, and the clock stays synchronised. Going to 0 and back
    // to 1 is two changes, each of which drops it.
    const Case cases[] = {
        {"changed while synchronised, then the same file again", true, "secondTimeServer=0", "secondTimeServer=0", false,
         true},
        {"unchanged (missing key reads the current true)", true, "", "secondTimeServer=1", true, true},
        {"changed back and forth", true, "secondTimeServer=0", "secondTimeServer=1", false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameSettingsData record;
        TrustedClock::ResetSync();
        if (test.synchronised) Synchronize();
        record.ReadText(test.first);
        EXPECT_EQ(TrustedClock::get_IsSynchronized(), test.synchronisedAfterFirst);
        // Restores the starting state between the reads, so the last check shows the effect of the
        // second read alone.
        if (test.synchronised) Synchronize();
        else TrustedClock::ResetSync();
        record.ReadText(test.second);
        EXPECT_EQ(TrustedClock::get_IsSynchronized(), test.synchronisedAfterSecond);
    }
}

TEST_F(GameSettingsTest, WritingNeverTouchesTheClock) {
    Synchronize();
    GameSettingsData record;
    // Assigning the field directly bypasses reading, and the writes that follow must not be taken
    // for a change either.
    record.secondTimeServer = false;
    (void)record.WriteText(false);
    (void)record.WriteBytes();
    EXPECT_TRUE(TrustedClock::get_IsSynchronized());
}

TEST_F(GameSettingsTest, NotFlag87ChoosesTheFirstTimeServer) {
    // Has to come before Settings(), which would create the singleton itself.
    ASSERT_FALSE(GameSettings::get_Exists());
    EXPECT_FALSE(GameSettings::GetNotFlag87()) << "a new record's second server";
    EXPECT_TRUE(GameSettings::get_Exists()) << "the first read creates the settings";
    EXPECT_EQ(TrustedClock::get_SntpHost(), TrustedClock::kSecondSntpHost);
    GameSettings& settings = Settings();
    settings.LoadText("secondTimeServer=0");
    EXPECT_TRUE(settings.get_NotFlag87());
    EXPECT_TRUE(GameSettings::GetNotFlag87());
    // The host follows the switch right after the load, with nothing else to call.
    EXPECT_EQ(TrustedClock::get_SntpHost(), TrustedClock::kFirstSntpHost);
    settings.LoadText("secondTimeServer=1");
    EXPECT_FALSE(settings.get_NotFlag87());
    EXPECT_EQ(TrustedClock::get_SntpHost(), TrustedClock::kSecondSntpHost);
}

TEST_F(GameSettingsTest, TextFormListsEverySwitchWith97Before96) {
    GameSettingsData record;
    // Makes the swapped pair differ in value as well as in name.
    record.cloudAnalyticsOff = true;
    const std::string text = record.ToString();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], GameSettingsData::kTextHeader);
    EXPECT_EQ(lines[6], "SecondTimeServer: True");
    EXPECT_EQ(lines[14], "ScheduledContentOff: False");
    EXPECT_EQ(lines[15], "FeatureKind5Off: False");
    EXPECT_EQ(lines[16], "CloudAnalyticsOff: True");
    EXPECT_EQ(lines[17], "InterstitialAdsOff: False");
}

TEST_F(GameSettingsTest, AFileThatDoesNotParseKeepsThePreviousValues) {
    GameSettings& settings = Settings();
    // Both values are the opposite of what a missing key gives, so falling back to defaults would
    // show.
    settings.LoadText("saleOffersOff=1,featureKind0Off=0");
    // The first entry is well formed and would turn 82 off; that it stays on shows that nothing
    // from a broken text is taken over.
    settings.LoadText("saleOffersOff=0,featureKind0Off=(1");
    EXPECT_TRUE(settings.get_Flag82());
    EXPECT_FALSE(settings.get_Flag90());
    GameSettings::get_Instance()->LoadFailed();
    EXPECT_TRUE(GameSettings::GetFlag82()) << "a failed load keeps the record";
}

TEST_F(GameSettingsTest, AFailedFirstLoadGivesTheNewRecord) {
    GameSettings& settings = Settings();
    settings.LoadFailed();
    ASSERT_NE(settings.get_SettingsData(), nullptr);
    // Switch 95 tells the two defaults apart: an empty file would have made it true.
    EXPECT_FALSE(settings.get_Flag95());
    EXPECT_TRUE(settings.get_Flag89());
}

}  // namespace
