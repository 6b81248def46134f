/*
 * Checks the text form in which PlayerProfile is saved, both for the current layout and for older
 * saves that are converted while being read. A typical test writes one profile with WriteText,
 * splits the text into key and value entries, edits or drops entries until it looks like an older
 * save, joins them again and hands the result to ReadText of a second profile. What the conversion
 * did is then seen through the getters or by writing the second profile out once more. The tests
 * share process-wide state: the registered PlayerProfile instance, the GameDatabase and the
 * purchase counts of StoreItemDefinition. Where game data matters, LoadDatabase runs first, and
 * the profile under test is registered before it reads its text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "common/ManualTrustedClock.h"
#include "engine/ScriptableObject.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileFixture.h"
#include "storage/MaskedInt.h"
#include "storage/SerializableList.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace {

using game::PlayerProfile;
using Entries = std::vector<game::Ser::SerializableObject::TextEntry>;

// The saved form's keys, in the order the binary layout depends on.
const std::vector<std::string> kGoldenKeys = {
    "created", "ownedWeapons", "seenWeapons", "wallet", "legacyConsumables", "legacyCurrencyA", "legacyCurrencyB",
    "legacyCurrencyC", "legacyCurrencyD", "legacyEquipFirst", "legacyEquipSecond", "equipped", "completedMissions",
    "markedIds", "recordedNames", "Energy", "levelProgress", "uiStateFlag", "missionTotalA", "missionsEnded",
    "missionTotalB", "missionTotalC", "playTime", "playedOneHour", "playedHalfHour", "playedQuarterHour",
    "statCounter", "pairRecord", "listRecord", "screenFlagA", "startupFlag", "storeCollection", "serviceRecords",
    "notificationsEnabled", "highestMissionId", "highestMissionNumber", "lastMissionNumber", "missionSetupValue",
    "reportFlagA", "firedDuringFocus", "reportFlagB", "missionSetupValue2", "isPayer", "legacySpentB",
    "realMoneySpent", "largestSpend", "lastSpendTime", "activatedSaleOffers", "triggeredDefinitions",
    "selectedLayouts", "missionTime", "shotsFirstSlot", "shotsOtherSlots", "hitsFirstSlot", "hitsOtherSlots",
    "legacyConsumableSpent", "missionSetupValue3", "locationKind1Seen", "hintsEnabled", "screenFlagB",
    "hintOverride", "reportTag", "screenFlagC", "resultCounterA", "resultCounterB", "trackedCounters",
    "trackedCounterSeen", "trackedValues", "trackedValueSeen", "goalProgress", "goalTierClaims", "goalBadgeCount",
    "flags", "boolFlags", "completedGoals", "lastMissionId", "setupCount", "idListCache", "valueCache",
    "valueCacheStamp", "storeItemCounts", "offerCounter", "goalsScreenIds", "finishedOffers", "uiHelperRecord",
    "promptFlagA", "promptFlagB", "legacyDate", "gameStateRecordA", "gameStateRecordB", "actorValues",
    "datedEntries", "locationKind6Seen", "conditionFlagB", "conditionFlagC", "playTimeStampsA", "playTimeStampsB",
    "pendingPlacements", "resaveNotice", "promptFlagD", "featureCounts", "storedTime", "randomBucket",
    "countsById2", "pendingGrants", "version", "scheduledEvents", "keyedRecords", "scheduledValue",
    "scheduledValueAck", "scheduledId", "screenValue", "adOpportunities", "lastInterstitialTime", "bestResult",
    "screenText", "locationProgress", "unlockedOptions", "bestPerId", "tutorial.seenSaleLocations",
    "tutorial.adviceCounter", "grantClaims", "submittedScores", "confirmedScores",
    "tutorialReported", "tutorialSwitch", "weaponTimers", "countedCompletions"};
// Retired, read from older saves only: "weaponDeliveries" (before "weaponTimers").

std::string ValueOf(const Entries& entries, const std::string& key) {
    // The first entry with the key wins. A missing key gives a marker text instead of an empty
    // string, so a failed expectation shows whether the key was lost or merely had no value.
    for (const auto& entry : entries)
        if (entry.key == key) return entry.value;
    return "<absent>";
}

// Undoes ParseEntries for edited entries: a comma goes before each entry but the first, and values
// are copied as they stand. The entries a=1 and b=(c=2) become "a=1,b=(c=2)", so a nested value
// must already carry its parentheses.
std::string Join(const Entries& entries) {
    std::string text;
    for (const auto& entry : entries) text += (text.empty() ? "" : ",") + entry.key + "=" + entry.value;
    return text;
}

// The parentheses keep the record's own commas and equals signs inside one value when the joined
// text is split again.
std::string Nested(game::Ser::SerializableObject& record) { return "(" + record.WriteText(false) + ")"; }

// Reverses Nested for one number: the outer parentheses are cut off, MaskedInt reads the rest, and
// the plain number is returned for comparison. The argument must be a parenthesised value, because
// the first and last characters are dropped unchecked.
std::int32_t MaskedValue(const std::string& nested) {
    game::Ser::MaskedInt value;
    value.ReadText(nested.substr(1, nested.size() - 2));
    return value.get_Value();
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ProfileRecordTest : public ProfileFixture {};

// Gives many fields a recognisable value, checks the written keys and some raw values, then reads
// the text into a second profile and compares the two through the getters.
TEST_F(ProfileRecordTest, AFullProfileWritesItsKeysInOrderAndReadsBackWhole) {
    LoadDatabase();
    PlayerProfile profile;
    PlayerProfile::SetInstance(&profile);
    profile.Load("");  // a new profile: starter guns and amounts
    (void)profile.get_OwnedWeapons().AddWeapon("bow");
    // The setters take weapon, slot, option, but the getters below take the slot first: slot 4 of
    // the rifle gets option 2 here and is read back with GetInstalledModule(4, "rifle").
    profile.SetInstalledModule("rifle", 4, 2);
    profile.SetModuleLevel("rifle", 7, 0);
    // 4,000,000,000 is above the 32-bit maximum of 2,147,483,647, so the amount comes back intact
    // only if balances are kept and saved in 64 bits.
    profile.get_Wallet().AddWithReason("coins", 4000000000LL, 3, 0);
    // Spending 2 has to succeed, or the later balance of 3 and spent total of 2 would fail for a
    // misleading reason. Together they show that a new profile starts with 5 gems.
    ASSERT_TRUE(profile.get_Wallet().Spend("gems", 2));
    profile.set_NotificationsEnabled(true);
    profile.set_ResaveNotice(true);
    profile.AddPendingPlacement("after_mission");
    profile.AddScheduledEventProgress("winter", "stage_1");
    (void)profile.AddGoalProgress("kills", 7);
    profile.get_ActorValues().SetValue("experiment_a", 2);
    profile.GetOrAddDatedEntry("m1")->set_SecondCount(4);
    profile.AddPendingGrant("medals", "gold");
    profile.AddId("m1");
    profile.StampPlayTimeA("sale_x");
    profile.AddUnlockedOption(1000);
    // A negative flag value, to show that the sign survives the text form.
    profile.SetFlag("hint.scope", -1);
    profile.RecordRealMoneySpend(199);
    // 901.5 seconds is just past a quarter of an hour (900) and well short of half an hour (1800).
    // The milestone check has to come after this line, since it works from the play time set here.
    profile.set_PlayTimeSeconds(901.5f);
    (void)profile.CheckPlayTimeMilestones();
    // These counts live in StoreItemDefinition and not in the profile, yet they are saved under
    // the profile's storeItemCounts key. They are given here as b, a and expected in the text as
    // a, b.
    game::StoreItemDefinition::get_PurchaseCounts() = {{"pack_b", 2}, {"pack_a", 1}};

    const std::string text = profile.WriteText(false);
    const Entries entries = game::Ser::SerializableObject::ParseEntries(text);
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.key);
    // Comparing the whole list catches a missing, an added and a moved key alike. A change to the
    // saved fields therefore needs the same change, at the same position, in kGoldenKeys.
    EXPECT_EQ(keys, kGoldenKeys);
    EXPECT_EQ(ValueOf(entries, "version"), "6");
    EXPECT_EQ(ValueOf(entries, "pairRecord"), "(first=(),second=())");
    // -1 means that no weapon index is stored. The legacy indices are still written, although the
    // current equipment is saved under "equipped".
    EXPECT_EQ(ValueOf(entries, "legacyEquipFirst"), "-1");
    EXPECT_EQ(ValueOf(entries, "legacyEquipSecond"), "-1");
    EXPECT_EQ(ValueOf(entries, game::CurrencyWallet::kVersionKey), "6") << "the profile and wallet share the key";

    EXPECT_EQ(ValueOf(entries, "storeItemCounts"), "(pack_a=1,pack_b=2)");
    // Emptied so that the counts found after ReadText can only have come from the text and not
    // from the assignment above.
    game::StoreItemDefinition::get_PurchaseCounts().clear();

    PlayerProfile copy;
    PlayerProfile::SetInstance(&copy);
    copy.ReadText(text);
    EXPECT_EQ(game::StoreItemDefinition::get_PurchaseCounts().at("pack_b"), 2) << "purchase limits survive a restart";
    // Emptied again because the counts outlive both profiles and would otherwise show up in
    // whatever is saved next.
    game::StoreItemDefinition::get_PurchaseCounts().clear();
    EXPECT_TRUE(copy.get_IsCreated());
    EXPECT_EQ(copy.get_OwnedWeapons().GetEnumerable(), profile.get_OwnedWeapons().GetEnumerable());
    EXPECT_EQ(copy.GetInstalledModule(4, "rifle"), 2);
    EXPECT_EQ(copy.GetModuleLevel(7, "rifle"), 0);
    // Slot 18 was never set, and an unset slot reads as -1. That keeps it apart from 0, which is a
    // valid option number, as slot 7 shows.
    EXPECT_EQ(copy.GetInstalledModule(18, "rifle"), -1);
    EXPECT_EQ(copy.get_EquippedSlots(), profile.get_EquippedSlots());
    // 250 is the amount of coins a new profile starts with; the rest was added above.
    EXPECT_EQ(copy.get_Wallet().GetBalance("coins"), 250 + 4000000000LL);
    EXPECT_EQ(copy.get_Wallet().GetBalance("gems"), 3);
    EXPECT_EQ(copy.get_Wallet().GetTotalSpent("gems"), 2);
    EXPECT_TRUE(copy.get_NotificationsEnabled());
    EXPECT_TRUE(copy.get_ResaveNotice());
    EXPECT_TRUE(copy.HasPendingPlacement("after_mission"));
    // A null result has to stop the test here, because the next line dereferences it. The dated
    // entry and the grant list below are guarded in the same way.
    ASSERT_NE(copy.GetScheduledEventProgress("winter"), nullptr);
    EXPECT_EQ(*copy.GetScheduledEventProgress("winter"), std::vector<std::string>{"stage_1"});
    EXPECT_EQ(copy.GetGoalProgress("kills"), 7);
    EXPECT_EQ(copy.get_ActorValues().GetValue("experiment_a"), 2);
    ASSERT_NE(copy.GetDatedEntry("m1"), nullptr);
    EXPECT_EQ(copy.GetDatedEntry("m1")->get_SecondCount(), 4);
    ASSERT_NE(copy.GetEntries("medals"), nullptr);
    // The grant was added once, so its entry carries a count of 1.
    EXPECT_EQ(*copy.GetEntries("medals"), (std::vector<PlayerProfile::Entry>{{"gold", 1}}));
    EXPECT_TRUE(copy.ContainsId("m1"));
    EXPECT_TRUE(copy.HasPlayTimeStampA("sale_x"));
    EXPECT_TRUE(copy.HasUnlockedOption(1000));
    EXPECT_EQ(copy.get_RealMoneySpentCents(), 199);
    // Nothing set this directly: recording the 199 cents also marked the profile as a payer.
    EXPECT_EQ(copy.get_IsPayer(), 1);
    EXPECT_FLOAT_EQ(copy.get_PlayTimeSeconds(), 901.5f);
    EXPECT_TRUE(copy.get_PlayedQuarterHour());
    EXPECT_EQ(copy.get_RandomBucket(), profile.get_RandomBucket());
    EXPECT_TRUE(copy.get_HintsEnabled());
    EXPECT_EQ(copy.GetFlagValue("hint.scope"), -1);
    EXPECT_EQ(copy.get_SeenWeaponIds(), profile.get_SeenWeaponIds());
    // The copy writes the same values again.
    const Entries again = game::Ser::SerializableObject::ParseEntries(copy.WriteText(false));
    for (const char* plain : {"equipped", "playTime", "realMoneySpent", "flags", "pendingPlacements", "version"})
        EXPECT_EQ(ValueOf(again, plain), ValueOf(entries, plain)) << plain;
}

// Runs without a database or a registered instance. The numbers and flags set below differ from
// the defaults checked first, so a field dropped while writing or reading would show up as its
// default in the copy.
TEST_F(ProfileRecordTest, TheSmallKeptValuesStartAtTheirDefaultsAndSurviveASave) {
    PlayerProfile profile;
    EXPECT_FALSE(profile.get_StartupFlag());
    EXPECT_EQ(profile.get_ScheduledValue(), 0);
    EXPECT_EQ(profile.get_ScheduledValueAck(), 0);
    EXPECT_EQ(profile.get_ScheduledId(), "");
    EXPECT_EQ(profile.get_ScreenValue(), -1);
    EXPECT_FALSE(profile.get_ConditionFlagB());
    EXPECT_FALSE(profile.get_ConditionFlagC());
    profile.set_StartupFlag(true);
    profile.set_ScheduledValue(7);
    profile.set_ScheduledValueAck(7);
    profile.set_ScheduledId("winter");
    profile.set_ScreenValue(3);
    profile.set_ConditionFlagB(true);
    profile.set_ConditionFlagC(true);
    PlayerProfile copy;
    copy.ReadText(profile.WriteText(false));
    EXPECT_TRUE(copy.get_StartupFlag());
    EXPECT_EQ(copy.get_ScheduledValue(), 7);
    EXPECT_EQ(copy.get_ScheduledValueAck(), 7);
    EXPECT_EQ(copy.get_ScheduledId(), "winter");
    EXPECT_EQ(copy.get_ScreenValue(), 3);
    EXPECT_TRUE(copy.get_ConditionFlagB());
    EXPECT_TRUE(copy.get_ConditionFlagC());
}

// Starts from a current save of a profile with two weapons and rewrites its entries into the old
// form, so keys not touched here keep the values a present-day profile writes.
TEST_F(ProfileRecordTest, AVersionlessLegacyProfileRunsEveryConversionStep) {
    LoadDatabase();
    // An old save: created, no version key, legacy currencies, 32-bit wallet
    // maps, two legacy equipped indices and no equipped list.
    PlayerProfile old;
    PlayerProfile::SetInstance(&old);
    (void)old.get_OwnedWeapons().AddWeapon("rifle");
    (void)old.get_OwnedWeapons().AddWeapon("bow");
    Entries entries = game::Ser::SerializableObject::ParseEntries(old.WriteText(false));
    game::Ser::MaskedInt forty(40);
    game::Ser::MaskedInt zero(0);
    Entries legacy;
    for (auto entry : entries) {
        // Leaving out the version makes the reader run all conversion steps. Leaving out the
        // equipped list leaves the slots empty, which is the condition for using the legacy
        // indices.
        if (entry.key == "version" || entry.key == "equipped") continue;
        // The save must count as created; otherwise it would be handled as a new profile rather
        // than an old one.
        if (entry.key == "created") entry.value = "True";
        // This wallet text has no version key, which marks the older form. A negative balance in
        // it is read as the 32-bit maximum, so -5 coins become 2147483647, and the 40 of legacy
        // currency A bring the total to 2147483687.
        if (entry.key == "wallet") entry.value = "(balances=(coins=-5,gems=12),earned=(gems=12))";
        if (entry.key == "legacyCurrencyA") entry.value = Nested(forty);
        if (entry.key == "legacyCurrencyB") entry.value = Nested(forty);
        if (entry.key == "legacyCurrencyC") entry.value = Nested(forty);
        // The index counts owned weapons in the order they were added: 0 is the rifle, 1 is the
        // bow.
        if (entry.key == "legacyEquipFirst") entry.value = "1";
        // Both flags are set so that clearing them can be observed. conditionFlagC is left alone
        // and serves below as the text of a cleared flag.
        if (entry.key == "locationKind6Seen" || entry.key == "conditionFlagB") entry.value = "True";
        legacy.push_back(entry);
    }
    PlayerProfile profile;
    PlayerProfile::SetInstance(&profile);
    profile.ReadText(Join(legacy));

    // wallet: the legacy 32-bit maps, then legacy currency A moved into coins
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 2147483647LL + 40);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 12);
    EXPECT_EQ(profile.get_Wallet().GetTotalSpent("gems"), 0);
    // step 3: owned weapons are marked seen
    EXPECT_EQ(profile.get_SeenWeaponIds(), (std::vector<std::string>{"rifle", "bow"}));
    // step 5: old profiles own and fit the top option of every slot
    EXPECT_EQ(profile.GetInstalledModule(4, "rifle"), 2);
    // The installed option and the unlocked level are stored apart, and the conversion has to
    // raise both; for slot 4 the top option is 2.
    EXPECT_EQ(profile.GetModuleLevel(4, "rifle"), 2);
    EXPECT_EQ(profile.GetInstalledModule(7, "rifle"), 0);
    EXPECT_EQ(profile.GetInstalledModule(1, "rifle"), -1) << "a slot without options stays empty";
    // equipment conversion: index 1 (the bow) into slot 0, the rest empty
    EXPECT_EQ(profile.get_EquippedSlots(), (std::vector<std::int32_t>{1, -1, -1}));

    // The next save carries version 6 and the wallet's current form.
    const Entries saved = game::Ser::SerializableObject::ParseEntries(profile.WriteText(false));
    EXPECT_EQ(ValueOf(saved, "version"), "6");
    const Entries wallet = game::Ser::SerializableObject::ParseEntries(
        ValueOf(saved, "wallet").substr(1, ValueOf(saved, "wallet").size() - 2));
    // The wallet keeps a version of its own inside its nested text, counted separately from the
    // profile's 6.
    EXPECT_EQ(ValueOf(wallet, "version"), "1");
    // step 2: the mission-check flag is set, the two condition flags cleared
    EXPECT_NE(ValueOf(saved, "flags").find(PlayerProfile::kMissionCheckFlag), std::string::npos);
    // Comparing with the untouched conditionFlagC avoids fixing the spelling of a false value in
    // the test.
    EXPECT_EQ(ValueOf(saved, "locationKind6Seen"), ValueOf(saved, "conditionFlagC"));
    EXPECT_EQ(ValueOf(saved, "conditionFlagB"), ValueOf(saved, "conditionFlagC"));
    // Legacy currency C is never moved; B has no configured currency and stays.
    EXPECT_EQ(MaskedValue(ValueOf(saved, "legacyCurrencyC")), 40);
    EXPECT_EQ(MaskedValue(ValueOf(saved, "legacyCurrencyB")), 40);
    // A moved amount is saved as 0, so the next read finds nothing left to add to the wallet a
    // second time.
    EXPECT_EQ(MaskedValue(ValueOf(saved, "legacyCurrencyA")), 0);
}

// Both runs read a save without a version; they differ only in whether the mission named by the
// settings was completed. A completed one yields kMissionDoneFlag, an open one kMissionCheckFlag,
// and neither run may set both.
TEST_F(ProfileRecordTest, AnOlderSaveThatCompletedTheCheckMissionGetsTheFirstMissionCheckFlagOnly) {
    LoadDatabase();
    const std::string checkMission = game::GameDatabase::get_Instance().get_GlobalSettings()->get_SpecialMissionId();
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed);
        PlayerProfile old;
        if (completed) old.CompleteMission(checkMission);
        Entries entries;
        for (auto entry : game::Ser::SerializableObject::ParseEntries(old.WriteText(false))) {
            if (entry.key == "version") continue;
            if (entry.key == "created" || entry.key == "hintsEnabled") entry.value = "True";
            entries.push_back(entry);
        }
        PlayerProfile profile;
        PlayerProfile::SetInstance(&profile);
        profile.ReadText(Join(entries));
        // The flags are looked up in the saved text by substring, which works as long as neither
        // flag's name contains the other's.
        const std::string flags = ValueOf(game::Ser::SerializableObject::ParseEntries(profile.WriteText(false)), "flags");
        EXPECT_EQ(flags.find(PlayerProfile::kMissionDoneFlag) != std::string::npos, completed) << flags;
        EXPECT_EQ(flags.find(PlayerProfile::kMissionCheckFlag) != std::string::npos, !completed) << flags;
        EXPECT_EQ(flags.find(PlayerProfile::kOldHintFlag), std::string::npos) << "the old-hint flag is only read";
        // The profile is destroyed at the end of this pass, so it is deregistered first; the next
        // pass would otherwise start with the instance pointing at a dead object.
        PlayerProfile::SetInstance(nullptr);
    }
}

// Counterpart to the previous conversion test, where legacy currency B stayed in place because the
// settings named no currency for it.
TEST_F(ProfileRecordTest, TheSecondAndThirdLegacyCurrenciesMoveWhenTheSettingsNameThem) {
    LoadDatabase();
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    // Must be set before ReadText, because the conversion looks up the target currencies in the
    // loaded settings while it reads.
    settings->set_SecondCurrencyId("gems");
    settings->set_ThirdCurrencyId("coins");
    PlayerProfile old;
    PlayerProfile::SetInstance(&old);
    Entries legacy;
    game::Ser::MaskedInt forty(40);
    game::Ser::MaskedInt seven(7);
    for (auto entry : game::Ser::SerializableObject::ParseEntries(old.WriteText(false))) {
        if (entry.key == "version") continue;
        if (entry.key == "created") entry.value = "True";
        // Coins are left out on purpose: the 250 expected below can then only come from the start
        // amount that the conversion grants.
        if (entry.key == "wallet") entry.value = "(balances=(gems=12))";
        if (entry.key == "legacyCurrencyB") entry.value = Nested(forty);
        if (entry.key == "legacyCurrencyD") entry.value = Nested(seven);
        // The old spent total is a plain number beside the masked balance, and it moves into the
        // wallet's total for the same currency.
        if (entry.key == "legacySpentB") entry.value = "3";
        legacy.push_back(entry);
    }
    PlayerProfile profile;
    PlayerProfile::SetInstance(&profile);
    profile.ReadText(Join(legacy));
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 12 + 40) << "the second currency";
    EXPECT_EQ(profile.get_Wallet().GetTotalSpent("gems"), 3) << "its old spent total";
    // The start amount and the moved balance add up, 250 + 7 = 257; neither replaces the other.
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 250 + 7) << "version 1: the third's start amount, then its balance";
    const Entries saved = game::Ser::SerializableObject::ParseEntries(profile.WriteText(false));
    EXPECT_EQ(MaskedValue(ValueOf(saved, "legacyCurrencyB")), 0);
    EXPECT_EQ(MaskedValue(ValueOf(saved, "legacyCurrencyD")), 0);
    // The spent total is reset along with the balance, so a later read cannot count it twice.
    EXPECT_EQ(ValueOf(saved, "legacySpentB"), "0");
}

// Sales of the special offer that restart on opening, one that does not, and a
// restarting sale of another store item.
struct SaleOfferSales {
    // Registers the sales with the current database, so LoadDatabase has to run before one of
    // these is built. The loop tells the members apart by address: restarting meets both
    // conditions, plain lacks the start on opening, and other has a different store item.
    SaleOfferSales() {
        for (auto* sale : {&restarting, &plain, &other}) {
            *sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
            (*sale)->set_StoreItemId(sale == &other ? "store_other" : game::StoreItemDefinition::SpecialOfferItemId);
            (*sale)->set_StartsOnOpen(sale != &plain);
            game::GameDatabase::get_Instance().AddSale(*sale);
        }
    }
    // A sale counts as opened once it has remaining seconds. The order is restarting, plain,
    // other, so {true, false, false} means that both the store item and the start on opening were
    // respected.
    [[nodiscard]] std::vector<bool> Opened() const {
        return {restarting->get_RemainingSeconds().has_value(), plain->get_RemainingSeconds().has_value(),
                other->get_RemainingSeconds().has_value()};
    }
    // The shared pointers are kept so that Opened can still query the same sale objects after a
    // profile has been read.
    std::shared_ptr<game::StoreSaleDefinition> restarting;
    std::shared_ptr<game::StoreSaleDefinition> plain;
    std::shared_ptr<game::StoreSaleDefinition> other;
};

// The offers restart when a save older than version 5 carries a legacy date less than 24 hours
// before the trusted time.
TEST_F(ProfileRecordTest, AVersionFourSaveDatedWithinADayRestartsTheSaleOffers) {
    // One row of the table; a null version stands for a save without the version key.
    struct Case {
        const char* name;
        const char* version;
        double hoursAgo;  // negative: no legacy date
        bool trustedTime;
        bool refreshed;
    };
    // The first two rows pin the limit: 23.5 hours still refreshes, exactly 24 does not. The next
    // two remove the date or the trusted time, and either gap prevents the refresh. The last two
    // show that a versionless save takes the step too, while a version 5 save skips it even at an
    // age of 1 hour.
    const Case cases[] = {{"version 4, 23.5 hours", "4", 23.5, true, true},
                          {"version 4, 24 hours", "4", 24.0, true, false},
                          {"version 4, no date", "4", -1.0, true, false},
                          {"version 4, no trusted time", "4", 1.0, false, false},
                          {"versionless, 1 hour", nullptr, 1.0, true, true},
                          {"version 5, 1 hour", "5", 1.0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row loads the database anew and adds fresh sales, so a sale opened by an earlier
        // row cannot affect a later one.
        LoadDatabase();
        const SaleOfferSales sales;
        ManualTrustedClock clock;
        // The same moment sets the clock and dates the save, so the age is exactly the one in the
        // row and does not depend on when the test runs.
        const game::DateTime now = ManualTrustedClock::Noon();
        if (c.trustedTime) clock.Sync(now);
        PlayerProfile old;
        PlayerProfile::SetInstance(&old);
        Entries saved;
        for (auto entry : game::Ser::SerializableObject::ParseEntries(old.WriteText(false))) {
            if (entry.key == "created") entry.value = "True";
            if (entry.key == "version") {
                if (c.version == nullptr) continue;
                entry.value = c.version;
            }
            // The age is turned into minutes, so 23.5 hours become 1410, and the date is stored as
            // the decimal text of its binary form. A negative age leaves the entry as an undated
            // profile writes it.
            if (entry.key == "legacyDate" && c.hoursAgo >= 0.0)
                entry.value = std::to_string((now - game::TimeSpan::FromMinutes(c.hoursAgo * 60.0)).ToBinary());
            saved.push_back(entry);
        }
        PlayerProfile profile;
        PlayerProfile::SetInstance(&profile);
        profile.ReadText(Join(saved));
        EXPECT_EQ(sales.Opened(), (std::vector<bool>{c.refreshed, false, false}));
        // Deregistered before the profile goes out of scope, so the next row does not begin with a
        // dangling instance.
        PlayerProfile::SetInstance(nullptr);
    }
}

TEST_F(ProfileRecordTest, ANewProfileRestartsTheSaleOffersAndAnExistingOneDoesNot) {
    LoadDatabase();
    std::string text;
    {
        // The inner scope ends the first profile and its sales; only the saved text is carried
        // over to the second half.
        const SaleOfferSales sales;
        PlayerProfile created;
        PlayerProfile::SetInstance(&created);
        created.Load("");
        EXPECT_EQ(sales.Opened(), (std::vector<bool>{true, false, false}));
        text = created.WriteText(false);
    }
    // The second half needs sales that have not been started, so it loads the database again and
    // builds new ones.
    LoadDatabase();
    const SaleOfferSales sales;
    PlayerProfile loaded;
    PlayerProfile::SetInstance(&loaded);
    loaded.ReadText(text);
    // Setup runs as well, so the expectation below covers both reading an existing save and
    // setting it up.
    loaded.Setup(false);
    EXPECT_EQ(sales.Opened(), (std::vector<bool>{false, false, false}));
}

// Reads back an unedited save of a new profile and checks for the traces that the version steps
// would leave.
TEST_F(ProfileRecordTest, AVersionSixProfileRunsNoVersionStep) {
    LoadDatabase();
    PlayerProfile written;
    PlayerProfile::SetInstance(&written);
    written.Load("");
    const std::string text = written.WriteText(false);
    const std::vector<std::string> seen = written.get_SeenWeaponIds();

    PlayerProfile profile;
    PlayerProfile::SetInstance(&profile);
    profile.ReadText(text);
    // Step 3 appends without looking for duplicates, so running it on this save would make the
    // list longer than the one written.
    EXPECT_EQ(profile.get_SeenWeaponIds(), seen) << "step 3 did not append the owned weapons again";
    // The same call gives 2 after the conversion of a versionless save; -1 shows that the slot was
    // left alone.
    EXPECT_EQ(profile.GetModuleLevel(4, "rifle"), -1) << "step 5 did not unlock the top options";
    EXPECT_EQ(profile.get_EquippedSlots(), written.get_EquippedSlots());
}

// The text read here holds just two keys, so this also shows that ReadText accepts a partial save,
// without a database or a registered instance.
TEST_F(ProfileRecordTest, AnOlderSavesEventListsAndCountsBecomeEventEntries) {
    // The older form: the claimed ids as a plain list per event, the points
    // as a tracked counter.
    game::Ser::SerializableMap<game::Ser::SerializableList<std::string>> lists;
    auto claimed = std::make_unique<game::Ser::SerializableList<std::string>>();
    claimed->get_Items() = {"stage_1", "stage_2"};
    lists.Set("winter", std::move(claimed));
    game::Ser::SerializableMap<std::int32_t> counters;
    // The points of an event were kept under "event." followed by its id, so this counter belongs
    // to the "winter" list above. The second counter lacks that prefix and must stay a counter.
    counters.Set("event.winter", 7);
    counters.Set("offer.missions", 2);
    PlayerProfile profile;
    profile.ReadText("trackedCounters=" + Nested(counters) + ",scheduledEvents=" + Nested(lists));

    const game::ScheduledEventEntry* entry = profile.get_ScheduledEventProgress().GetEntry("winter");
    // The entry is dereferenced below, so a failed conversion has to end the test here.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_ClaimedIds(), (std::vector<std::string>{"stage_1", "stage_2"}));
    EXPECT_EQ(entry->get_Points(), 7);
    // The count getter has to agree with the points of the converted entry, so callers that ask
    // for the count still get 7.
    EXPECT_EQ(profile.GetScheduledEventCount("winter"), 7);
    EXPECT_EQ(profile.get_OfferMissionCount(), 2) << "other counters stay";

    // Written again, the entry keeps its form.
    PlayerProfile copy;
    copy.ReadText(profile.WriteText(false));
    ASSERT_NE(copy.get_ScheduledEventProgress().GetEntry("winter"), nullptr);
    // Still 7 and not 14: text in the new form must not be converted or added up again.
    EXPECT_EQ(copy.get_ScheduledEventProgress().GetEntry("winter")->get_Points(), 7);
    EXPECT_TRUE(copy.HasScheduledEventProgress("winter", "stage_2"));
    // A single entry shows that the old list and the old counter were merged under one id.
    EXPECT_EQ(copy.get_ScheduledEventProgress().get_Count(), 1u);
}

}  // namespace

// The version key stays at 6 here, so what follows is caused by the created entry alone.
TEST_F(ProfileRecordTest, AnUncreatedSaveIsTreatedAsNewAndMarksItsWeaponsSeenAgain) {
    LoadDatabase();
    PlayerProfile old;
    (void)old.get_OwnedWeapons().AddWeapon("rifle");
    (void)old.get_OwnedWeapons().AddWeapon("bow");
    Entries entries;
    for (auto entry : game::Ser::SerializableObject::ParseEntries(old.WriteText(false))) {
        if (entry.key == "created") entry.value = "False";
        if (entry.key == "seenWeapons") {
            game::Ser::SerializableList<std::string> seen;
            seen.get_Items() = {"rifle"};
            entry.value = Nested(seen);
        }
        entries.push_back(entry);
    }
    PlayerProfile profile;
    PlayerProfile::SetInstance(&profile);
    profile.ReadText(Join(entries));
    // The saved list held the rifle, and the owned rifle and bow were appended to it without
    // removing duplicates, hence the rifle twice.
    EXPECT_EQ(profile.get_SeenWeaponIds(), (std::vector<std::string>{"rifle", "rifle", "bow"}));
    const std::string flags = ValueOf(game::Ser::SerializableObject::ParseEntries(profile.WriteText(false)), "flags");
    // The mission-check flag is set although the save carries the current version, because a save
    // that was never created goes through the path for new profiles.
    EXPECT_NE(flags.find(PlayerProfile::kMissionCheckFlag), std::string::npos) << flags;
    PlayerProfile::SetInstance(nullptr);
}

// The version key is kept, so the legacy indices are used because the slot list is empty and not
// because the save is old.
TEST_F(ProfileRecordTest, TheLegacyEquippedIndicesFillAnEmptySlotListOnlyWithOwnedWeapons) {
    LoadDatabase();
    struct Case {
        std::vector<std::string> owned;
        std::vector<std::int32_t> expected;
    };
    // Index 2 needs at least three owned weapons. With three it points to the pistol and lands in
    // slot 0; with two the valid indices are 0 and 1, so the slot stays at -1.
    for (const Case& c : {Case{{"rifle", "bow", "pistol"}, {2, -1, -1}}, Case{{"rifle", "bow"}, {-1, -1, -1}}}) {
        SCOPED_TRACE(c.owned.size());
        PlayerProfile old;
        for (const std::string& id : c.owned) (void)old.get_OwnedWeapons().AddWeapon(id);
        Entries entries;
        for (auto entry : game::Ser::SerializableObject::ParseEntries(old.WriteText(false))) {
            if (entry.key == "equipped") continue;
            if (entry.key == "created") entry.value = "True";
            // The second legacy index keeps its written value of -1, which is why slot 1 is
            // expected to be empty in both cases.
            if (entry.key == "legacyEquipFirst") entry.value = "2";
            entries.push_back(entry);
        }
        PlayerProfile profile;
        PlayerProfile::SetInstance(&profile);
        profile.ReadText(Join(entries));
        EXPECT_EQ(profile.get_EquippedSlots(), c.expected);
        // Cleared before the profile is destroyed, so neither the next case nor a later test finds
        // a dangling instance.
        PlayerProfile::SetInstance(nullptr);
    }
}
