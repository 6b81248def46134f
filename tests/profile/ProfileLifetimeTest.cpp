/*
 * Takes PlayerProfile through whole runs of the game: a profile is loaded, changed, saved through
 * EncryptedSaveStore, and read back by a later profile over the same data folder. Restart stands
 * for the step between two runs, and Create publishes a profile as the current instance and loads
 * it. Most tests look at two things together, the dirty mark on the profile and the text in the
 * save file, because Update writes when the mark is set and then clears it. Debug options, used-up
 * offers and seen locations are static state that a restart does not touch, so the tests that
 * change them have to manage it themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "common/TempDataFolder.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Debug.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "platform/KeychainWrapper.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileFixture.h"
#include "screens/tutorial/AdviceConditions.h"
#include "storage/EncryptedSaveStore.h"
#include "storage/SecureStorage.h"
#include "common/ManualTrustedClock.h"
#include "profile/WeaponDelivery.h"
#include "storage/SerializableList.h"
#include "weapons/WeaponData.h"

namespace {

namespace fs = std::filesystem;
using game::AppRoot;
using game::EncryptedSaveStore;
using game::DebugOption;
using game::DebugOptionGroup;
using game::PlayerProfile;

// The same key has to serve each run of a test, since a second run must be able to read what the
// first one wrote.
const EncryptedSaveStore::Key kKey = {0x21, 0x43, 0x65, 0x87, 0xa9, 0xcb, 0xed, 0x0f,
                                      0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
// One frame at 60 frames a second, about 0.017 s. It is short enough that a handful of updates
// does not carry the play time over a minute mark.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture for tests that need a real save file. GoogleTest builds a new object for each test, so
// the folder and the remembered build flag belong to one test alone.
class ProfileLifetimeTest : public ProfileFixture {
protected:
    // The store gets its key and the data folder is created before the test body runs, because the
    // first save needs both. The game data is loaded here too, since a profile's set-up consults
    // the weapon records while it loads.
    void SetUp() override {
        platform::KeychainWrapper::sharedInstance().Reload();
        Restart();
        fs::create_directories(game::SecureStorage::get_DataPath());
        LoadDatabase();
    }
    // The store and the debug-build flag are shared by the whole process, so both are put back
    // here; otherwise a test that switches the flag would change the conditions of the tests after
    // it.
    void TearDown() override {
        EncryptedSaveStore::Reset();
        engine::Debug::SetDebugBuild(debugBuild);
        ProfileFixture::TearDown();
    }
    // A new run of the game over the same data folder.
    static void Restart() {
        // The key is set again after the reset, so it must stay the second step. Static lists
        // outside the store keep their contents, so a test that wants to see them read from disk
        // has to empty them itself.
        EncryptedSaveStore::Reset();
        EncryptedSaveStore::SetKey(kKey);
    }
    // The profile the application root would create and load.
    static void Create(PlayerProfile& profile) {
        // The instance is set before the load, so code that asks for the current profile during
        // the load gets this one and not its predecessor.
        PlayerProfile::SetInstance(&profile);
        profile.Load("profile");
    }
    // Reads the save through the store and not through a profile, so a test sees what was really
    // written. The tests take an empty text as "nothing saved" and compare two texts to tell
    // whether a write took place.
    [[nodiscard]] static std::string Saved() { return EncryptedSaveStore::Load(EncryptedSaveStore::GetPathForKey("profile")); }

    // Needs the path of the base fixture's assets, which works because base members are
    // constructed before this one and destroyed after it.
    TempDataFolder folder{assets.get_path()};
    // Initialised when the fixture object is built, before any test body can change the flag, so
    // it holds the value that TearDown has to restore.
    bool debugBuild = engine::Debug::get_isDebugBuild();
};

// The inner block ends the first profile's life before the second is made, so everything the
// second shows has come through the save file.
TEST_F(ProfileLifetimeTest, ASecondRunLoadsWhatTheFirstRunSaved) {
    // Kept outside the block, because the number is drawn at random and the second run can only be
    // compared with the value the first one drew.
    std::int32_t bucket = 0;
    {
        PlayerProfile first;
        Create(first);
        EXPECT_TRUE(first.get_IsFreshProfile());
        EXPECT_TRUE(first.get_IsDirty()) << "a brand-new profile saves on its first update";
        EXPECT_TRUE(Saved().empty()) << "the set-up's save waits for the profile to be created";
        EXPECT_EQ(first.get_OwnedWeapons().GetEnumerable(), (std::vector<std::string>{"rifle", "shotgun"}));
        EXPECT_EQ(first.GetEquippedWeaponId(0), "rifle");
        // The two start weapons are not in neighbouring slots: the rifle takes slot 0 and the
        // shotgun slot 2.
        EXPECT_EQ(first.GetEquippedWeaponId(2), "shotgun");
        EXPECT_EQ(first.get_Wallet().GetBalance("coins"), 250);
        EXPECT_TRUE(first.get_HintsEnabled());
        bucket = first.get_RandomBucket();
        EXPECT_GE(bucket, 1);
        EXPECT_LE(bucket, 99);
        // Moves the balance off its start value: 250 + 50 = 300. A load that lost the save would
        // show 250, and one that granted the start amounts again would show 550.
        first.get_Wallet().AddWithReason("coins", 50, 3, 0);
        // A single update in the menu is enough to write the marked profile and clear the mark.
        first.Update(kFrame, AppRoot::kModeMenu);
        EXPECT_FALSE(first.get_IsDirty());
        EXPECT_FALSE(Saved().empty());
    }
    Restart();
    PlayerProfile second;
    Create(second);
    EXPECT_FALSE(second.get_IsFreshProfile());
    EXPECT_EQ(second.get_Wallet().GetBalance("coins"), 300) << "no second round of start amounts";
    EXPECT_EQ(second.get_OwnedWeapons().GetEnumerable(), (std::vector<std::string>{"rifle", "shotgun"}));
    EXPECT_EQ(second.GetEquippedWeaponId(0), "rifle");
    EXPECT_EQ(second.get_RandomBucket(), bucket);
}

// Covers two rules of Update: a marked profile is not written during a mission, and play time
// crossing a full minute marks the profile by itself.
TEST_F(ProfileLifetimeTest, MissionsHoldTheSaveUntilTheNextFrameAndSixtySecondsMarkTheProfile) {
    PlayerProfile profile;
    Create(profile);
    profile.Update(kFrame, AppRoot::kModeMenu);
    // Reference text for the checks below: an equal text means the file was left alone, a
    // different one that the new balance was written.
    const std::string afterFirst = Saved();
    ASSERT_FALSE(afterFirst.empty());

    profile.get_Wallet().AddWithReason("coins", 5, 3, 0);
    profile.Update(kFrame, AppRoot::kModeMission);
    EXPECT_TRUE(profile.get_IsDirty()) << "no save while a mission runs";
    EXPECT_EQ(Saved(), afterFirst);
    // The first update outside the mission writes the change that was held; no further change is
    // needed to trigger it.
    profile.Update(kFrame, AppRoot::kModeMenu);
    EXPECT_FALSE(profile.get_IsDirty());
    EXPECT_NE(Saved(), afterFirst);

    struct Case {
        const char* name;
        float seconds;
        bool dirty;
    };
    // The flag in the second row describes the state after the menu update that follows, not the
    // state right after the step, which is checked separately while the mission still runs.
    const Case cases[] = {{"just under a minute", 59.0f, false}, {"past the minute", 1.5f, false}};
    // The first step stays clean; the second crosses 60 s and saves at once.
    profile.Update(cases[0].seconds, AppRoot::kModeMission);
    // The earlier frames add at most 3/60 = 0.05 s, so the play time is at most 59.05 s here and
    // no minute has been crossed.
    EXPECT_EQ(profile.get_IsDirty(), cases[0].dirty) << cases[0].name;
    // At least 59 + 1.5 = 60.5 s have now been played, so the minute is crossed. The mission holds
    // back the write, which makes the mark visible before the menu update clears it.
    profile.Update(cases[1].seconds, AppRoot::kModeMission);
    EXPECT_TRUE(profile.get_IsDirty()) << cases[1].name << ", in a mission";
    profile.Update(kFrame, AppRoot::kModeMenu);
    EXPECT_EQ(profile.get_IsDirty(), cases[1].dirty) << cases[1].name;
}

// The mark may be cleared only by a write that succeeded; if a failed write cleared it, the change
// would be lost without another attempt.
TEST_F(ProfileLifetimeTest, AFailedSaveKeepsTheDirtyMark) {
    PlayerProfile profile;
    Create(profile);
    // A folder where the save file belongs: the write fails.
    const std::string path = EncryptedSaveStore::GetPathForKey("profile");
    // Clears the path for the folder. Nothing needs to be there: fs::remove only returns false
    // when the path does not exist.
    fs::remove(path);
    fs::create_directories(path);
    profile.Update(kFrame, AppRoot::kModeMenu);
    EXPECT_TRUE(profile.get_IsDirty());
    // Frees the path, so the next attempt can create an ordinary file there.
    fs::remove_all(path);
    // A step of one frame would be too short here, which is why the update passes five seconds at
    // once.
    profile.Update(5.0f, AppRoot::kModeMenu);  // the retry waits a few seconds of play
    EXPECT_FALSE(profile.get_IsDirty());
    EXPECT_FALSE(Saved().empty());
}

// The store can read this file, but the text inside has brackets that are never closed, so the
// failure lies in parsing the profile. Such a save must survive, because writing the fresh profile
// over it would destroy the player's only copy.
TEST_F(ProfileLifetimeTest, ASaveThatDoesNotReadIsKeptAndNeverOverwritten) {
    ASSERT_TRUE(EncryptedSaveStore::Save(EncryptedSaveStore::GetPathForKey("profile"), "created=True,wallet=(((("));
    PlayerProfile profile;
    Create(profile);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "does not read"));
    profile.Update(kFrame, AppRoot::kModeMenu);
    // Tries the direct call as well as the update before it, since either one could replace the
    // file. The refusal is reported as false.
    EXPECT_FALSE(profile.Save());
    EXPECT_EQ(Saved(), "created=True,wallet=((((");
}

// The limits lie at 900, 1800 and 3600 seconds, and each test time is half a second past one of
// them. A milestone sets its own flag and marks the profile only when that flag was still clear.
TEST_F(ProfileLifetimeTest, PlayTimeMilestonesAreSetOnceEach) {
    PlayerProfile profile;
    Create(profile);
    profile.Update(kFrame, AppRoot::kModeMenu);
    profile.set_PlayTimeSeconds(900.5f);
    // Setting the time is not what is being tested, so the mark is cleared first; a mark seen
    // afterwards comes from the milestone check.
    profile.set_IsDirty(false);
    // The check also returns the play time it worked with, unchanged.
    EXPECT_FLOAT_EQ(profile.CheckPlayTimeMilestones(), 900.5f);
    EXPECT_TRUE(profile.get_PlayedQuarterHour());
    EXPECT_FALSE(profile.get_PlayedHalfHour());
    EXPECT_TRUE(profile.get_IsDirty());
    profile.set_IsDirty(false);
    (void)profile.CheckPlayTimeMilestones();
    EXPECT_FALSE(profile.get_IsDirty()) << "a milestone marks the profile once";
    // Jumps from 900.5 s past two limits at once. The single check that follows has to set both
    // the half-hour and the one-hour flag, so a long step skips no milestone.
    profile.set_PlayTimeSeconds(3600.5f);
    (void)profile.CheckPlayTimeMilestones();
    EXPECT_TRUE(profile.get_PlayedHalfHour());
    EXPECT_TRUE(profile.get_PlayedOneHour());
}

// The options are looked up and used with the debug-build flag off, which shows that neither their
// presence nor their effect depends on it.
TEST_F(ProfileLifetimeTest, EveryBuildHasTheOptionsThatDeleteTheSaveGrantWeaponsAndRecordSpends) {
    PlayerProfile profile;
    Create(profile);
    // Writes a save first, so there is a file for option 10 to delete and its absence later means
    // something.
    profile.Update(kFrame, AppRoot::kModeMenu);
    engine::Debug::SetDebugBuild(false);
    // All fourteen are on the default page.
    DebugOptionGroup& page = DebugOptionGroup::get_Default();
    for (int number = 1; number <= 14; ++number) {
        DebugOption* option = PlayerProfile::GetDebugOption(number);
        ASSERT_NE(option, nullptr) << number;
        bool listed = false;
        // Compares addresses, so the page must list the very object that GetDebugOption returns
        // and not merely one that looks like it.
        for (int i = 0; i < page.get_Count(); ++i) listed = listed || &page.GetOption(i) == option;
        EXPECT_TRUE(listed) << number;
    }
    // The bow is not among the start weapons, so owning it afterwards is the work of this option.
    PlayerProfile::GetDebugOption(8)->SetValue(1.0f);
    EXPECT_TRUE(profile.get_OwnedWeapons().Contains("bow"));
    // The value is an amount and not a switch: recording a spend of 500 turns the profile into a
    // payer.
    PlayerProfile::GetDebugOption(11)->SetValue(500.0f);
    EXPECT_NE(profile.get_IsPayer(), 0);
    // Option 10 deletes only while 9 is armed, and switches both off.
    PlayerProfile::GetDebugOption(10)->SetValue(1.0f);
    // Option 9 is still off, so the first try must leave both the file and the saving switch as
    // they were.
    EXPECT_TRUE(profile.get_SaveEnabled());
    EXPECT_FALSE(Saved().empty());
    PlayerProfile::GetDebugOption(9)->SetValue(1.0f);
    PlayerProfile::GetDebugOption(10)->SetValue(1.0f);
    // Deleting also turns saving off. If it stayed on, the next update of a marked profile would
    // write the file again.
    EXPECT_FALSE(profile.get_SaveEnabled());
    EXPECT_TRUE(Saved().empty());
    // Both fall back to zero, so a later deletion has to be armed anew.
    EXPECT_EQ(PlayerProfile::GetDebugOption(9)->get_Value(), 0.0f);
    EXPECT_EQ(PlayerProfile::GetDebugOption(10)->get_Value(), 0.0f);
}

// Pins the arguments each option was built with, as they show through get_IsAction and get_Unit.
TEST_F(ProfileLifetimeTest, TheOptionsCarryTheirFlagArgumentAndTheFirstAndThirdASecondText) {
    struct Case {
        int number;
        bool flag;
        bool secondText;
    };
    // Options 11 and 12 are missing from the table because they hold numbers, while the loop
    // expects a switch in each row; they are checked after it.
    const Case cases[] = {{1, false, true},  {2, true, false},  {3, true, true},    {4, true, false},  {5, true, false},
                          {6, false, false}, {7, false, false}, {8, false, false},  {9, true, false},  {10, true, false},
                          {13, false, false}, {14, false, false}};
    for (const Case& c : cases) {
        const DebugOption* option = PlayerProfile::GetDebugOption(c.number);
        ASSERT_NE(option, nullptr) << c.number;
        EXPECT_TRUE(option->IsBool()) << c.number;
        EXPECT_EQ(option->get_IsAction(), c.flag) << c.number;
        // The second text is what get_Unit returns. Only its presence is compared, not its
        // wording; of the switches, 1 and 3 have one.
        EXPECT_EQ(option->get_Unit().has_value(), c.secondText) << c.number;
    }
    for (const int number : {11, 12}) EXPECT_FALSE(PlayerProfile::GetDebugOption(number)->IsBool()) << number;
}

// With hints off, asking for a flag has a lasting side effect: the flag is stored as set, so the
// hint does not come up once hints are switched on again.
TEST_F(ProfileLifetimeTest, AFlagReadWhileHintsAreOffIsStoredAsSet) {
    PlayerProfile profile;
    Create(profile);
    profile.set_HintsEnabled(false);
    // Cleared by hand, so that a mark found after the read could only have been made by the read.
    profile.set_IsDirty(false);
    EXPECT_TRUE(profile.IsFlagSet("hint.first_shot"));
    EXPECT_FALSE(profile.get_IsDirty()) << "the read stores the flag without marking the profile";
    profile.set_HintsEnabled(true);
    EXPECT_TRUE(profile.IsFlagSet("hint.first_shot")) << "the flag read while hints were off stays set";
    EXPECT_FALSE(profile.IsFlagSet("hint.never_read")) << "a flag not read meanwhile is still clear";
    struct Case {
        std::int32_t value;
        bool set;
    };
    // Of the three values only -1 reads as set. A flag holding 1 is still clear, so the stored
    // number must not be treated as a plain true or false.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{-1, true}}) {
        profile.SetFlag("hint.scope", c.value);
        EXPECT_EQ(profile.IsFlagSet("hint.scope"), c.set) << c.value;
    }
}

// An update between the two setters clears the mark each time, so each setter is shown to mark the
// profile by itself.
TEST_F(ProfileLifetimeTest, TheHintOverrideAndThePromptFlagMarkTheProfileAndSurviveARestart) {
    {
        PlayerProfile first;
        Create(first);
        first.Update(kFrame, AppRoot::kModeMenu);
        ASSERT_FALSE(first.get_IsDirty());
        EXPECT_FALSE(first.get_HintsForced());
        first.set_HintOverride(true);
        EXPECT_TRUE(first.get_HintsForced()) << "the override forces the hint displays on";
        EXPECT_TRUE(first.get_IsDirty());
        first.Update(kFrame, AppRoot::kModeMenu);
        ASSERT_FALSE(first.get_IsDirty());
        EXPECT_FALSE(first.get_PromptFlagD());
        first.set_PromptFlagD(true);
        EXPECT_TRUE(first.get_IsDirty());
        first.Update(kFrame, AppRoot::kModeMenu);
        ASSERT_FALSE(first.get_IsDirty());
    }
    Restart();
    PlayerProfile second;
    Create(second);
    EXPECT_TRUE(second.get_HintsForced());
    EXPECT_TRUE(second.get_PromptFlagD());
    // Switching the override off again takes effect at once, even when it was read from the save.
    second.set_HintOverride(false);
    EXPECT_FALSE(second.get_HintsForced());
}

}  // namespace

namespace {

// The id is equipped and saved while it has no weapon record, and the next load has to repair the
// slot. Ownership and the other slots must come through untouched.
TEST_F(ProfileLifetimeTest, SetUpEmptiesTheSlotsOfGunsThatAreGone) {
    {
        PlayerProfile first;
        Create(first);
        (void)first.get_OwnedWeapons().AddWeapon("retired_gun");
        ASSERT_TRUE(first.EquipWeapon("retired_gun"));
        ASSERT_EQ(first.GetEquippedWeaponId(0), "retired_gun") << "a gun without a record goes to slot 0";
        ASSERT_EQ(first.GetEquippedWeaponId(2), "shotgun");
        // Saves directly and without an update, so the file holds the equipped id exactly as
        // asserted above.
        ASSERT_TRUE(first.Save());
    }
    Restart();
    PlayerProfile second;
    Create(second);
    // An index of -1 means an empty slot. The start rifle, which the gun had pushed out, is not
    // put back in its place.
    EXPECT_EQ(second.GetEquippedIndex(0), -1) << "a gun without a weapon record leaves its slot";
    EXPECT_TRUE(second.get_OwnedWeapons().Contains("retired_gun")) << "it stays owned";
    EXPECT_EQ(second.GetEquippedWeaponId(2), "shotgun");
}

}  // namespace

namespace {

// Blocks guns at two moments: the rifle and the second shotgun before the first run, and the first
// shotgun between the runs, after it was equipped and saved.
TEST_F(ProfileLifetimeTest, AnEquipBlockedGunIsNeitherGivenToANewPlayerNorLeftEquipped) {
    // The data sets the flag: the second shotgun of mode 2 is blocked, the start rifle too.
    assets.WriteResource("GameData/Weapons",
                         DataAssetDocument("WeaponDefinition",
                                           {{{"id", "rifle"}, {"weaponClass", "1"}, {"equipBlocked", "true"}},
                                            {{"id", "bow"}, {"weaponClass", "3"}},
                                            {{"id", "shotgun"}, {"weaponClass", "2"}, {"unlockMode", "2"}},
                                            {{"id", "shotgun_b"},
                                             {"weaponClass", "2"},
                                             {"unlockMode", "2"},
                                             {"equipBlocked", "true"}}}));
    // SetUp has already loaded the weapon table, so the cached document and the database instance
    // must both go before the load; otherwise the old records would still be in use.
    TempAssets::ForgetLoaded();
    game::GameDatabase::ResetInstance();
    game::GameDatabase::get_Instance().LoadAllTables();
    // Makes sure the flag was really read from the document, since the checks below would prove
    // nothing if it had been ignored.
    ASSERT_TRUE(game::GameDatabase::get_Instance().GetWeaponDefinition("shotgun_b")->get_IsEquipBlocked());
    {
        PlayerProfile first;
        Create(first);
        // A start weapon is given even when blocked, but it does not stay equipped.
        EXPECT_EQ(first.get_OwnedWeapons().GetEnumerable(), (std::vector<std::string>{"rifle", "shotgun"}));
        // The rifle is owned, yet slot 0 is empty: giving a weapon and equipping it are judged
        // separately.
        EXPECT_EQ(first.GetEquippedIndex(0), -1);
        (void)first.get_OwnedWeapons().AddWeapon("bow");
        (void)first.EquipWeapon("bow");
        (void)first.EquipWeapon("shotgun");
        // Slots do not follow the order of the weapon classes: class 1 goes to slot 0, class 3 to
        // slot 1 and class 2 to slot 2.
        ASSERT_EQ(first.GetEquippedWeaponId(1), "bow");
        ASSERT_EQ(first.GetEquippedWeaponId(2), "shotgun");
        ASSERT_TRUE(first.Save());
    }
    // Changes the record in the loaded database. Restart does not reload the game data, so the
    // second profile meets the changed record.
    game::GameDatabase::get_Instance().GetWeaponDefinition("shotgun")->set_IsEquipBlocked(true);
    Restart();
    PlayerProfile second;
    Create(second);
    EXPECT_EQ(second.GetEquippedWeaponId(1), "bow");
    EXPECT_EQ(second.GetEquippedIndex(2), -1) << "the gun blocked since leaves its slot";
    EXPECT_TRUE(second.get_OwnedWeapons().Contains("shotgun")) << "it stays owned";
}

// The seen locations live in a static list outside the profile but are saved and loaded with it.
TEST_F(ProfileLifetimeTest, TutorialStateSurvivesASaveAndLoad) {
    auto& seen = game::LocationSaleOfferCondition::SeenLocations();
    // Emptied three times in this test: here for a known start, between the runs so that an entry
    // found later must come from the save, and at the end for the tests that follow.
    seen.get_Items().clear();
    {
        PlayerProfile first;
        Create(first);
        EXPECT_FALSE(first.get_MilestoneReached());
        EXPECT_EQ(first.get_AdviceCounter(), 0);
        seen.Set("canyon", true);
        first.set_MilestoneReached(true);
        // A negative value shows that the sign survives the text form, and it differs from the
        // default of 0 that a failed load would leave.
        first.set_AdviceCounter(-1);
        EXPECT_TRUE(first.get_IsDirty());
        ASSERT_TRUE(first.Save());
    }
    seen.get_Items().clear();
    Restart();
    PlayerProfile second;
    Create(second);
    // Has to stop the test on failure, because the next line dereferences the result.
    ASSERT_NE(seen.Find("canyon"), nullptr) << "the seen locations are read back with the profile";
    EXPECT_TRUE(*seen.Find("canyon"));
    EXPECT_TRUE(second.get_MilestoneReached());
    EXPECT_EQ(second.get_AdviceCounter(), -1);
    seen.get_Items().clear();
}

}  // namespace

// The list of used-up offers is static while its contents belong to a profile. Loading must
// therefore fill it from the save, and a profile without a save must empty it.
TEST_F(ProfileLifetimeTest, UsedUpSaleOffersStayUsedUpAfterARestartAndANewProfileStartsWithNone) {
    auto& finished = game::SaleOfferDefinition::get_FinishedOffers().get_Items();
    finished.clear();
    {
        PlayerProfile first;
        Create(first);
        EXPECT_FALSE(game::SaleOfferDefinition::IsFinished("offer_a"));
        game::SaleOfferDefinition::MarkFinished("offer_a");
        // MarkFinished is not given the profile, yet the current one ends up marked, so the
        // instance must be set before offers are marked.
        EXPECT_TRUE(first.get_IsDirty());
        ASSERT_TRUE(first.Save());
    }
    // Without this the entry from the first run would still be in memory, and the check after the
    // load would pass even if nothing had been saved.
    finished.clear();
    Restart();
    {
        PlayerProfile second;
        Create(second);
        EXPECT_TRUE(game::SaleOfferDefinition::IsFinished("offer_a")) << "read back with the profile";
        EXPECT_FALSE(game::SaleOfferDefinition::IsFinished("offer_b"));
    }
    // A profile made without a save, in the same process, has used none up.
    PlayerProfile fresh;
    PlayerProfile::SetInstance(&fresh);
    // The shared list still holds offer_a from the second profile at this point, so the check
    // below shows that the read itself clears it.
    fresh.ReadText("");
    EXPECT_FALSE(game::SaleOfferDefinition::IsFinished("offer_a"));
    // Clears the static pointer while the local profile still exists, so that it does not outlast
    // the object.
    PlayerProfile::SetInstance(nullptr);
    finished.clear();
}

// A grant key marks something as handed out, so losing it in a restart would let the same grant be
// claimed again. The unclaimed key guards against a lookup that says yes to everything.
TEST_F(ProfileLifetimeTest, ClaimedGrantKeysAreKeptAcrossRuns) {
    {
        PlayerProfile first;
        Create(first);
        first.MarkClaimed("grant.saved");
        ASSERT_TRUE(first.Save());
    }
    Restart();
    PlayerProfile second;
    Create(second);
    EXPECT_TRUE(second.HasClaimed("grant.saved"));
    EXPECT_FALSE(second.HasClaimed("grant.other"));
    PlayerProfile::SetInstance(nullptr);
}

// Both values are changed to the opposite of their defaults, so a load that fell back on the
// defaults would fail both checks.
TEST_F(ProfileLifetimeTest, TheTutorialReportAndSwitchAreKeptAcrossRuns) {
    {
        PlayerProfile first;
        Create(first);
        EXPECT_FALSE(first.get_TutorialReported());
        EXPECT_TRUE(first.get_TutorialSwitch());
        first.set_TutorialSwitch(false);
        first.set_TutorialReported(true);
        ASSERT_TRUE(first.Save());
    }
    Restart();
    PlayerProfile second;
    Create(second);
    EXPECT_TRUE(second.get_TutorialReported());
    EXPECT_FALSE(second.get_TutorialSwitch());
    PlayerProfile::SetInstance(nullptr);
}

namespace {

// Gun deliveries that earlier versions saved under their own key run on as the
// weapon countdowns, once, and the retired key is not written again.
TEST_F(ProfileLifetimeTest, GunDeliveriesSavedUnderTheRetiredKeyRunOnAsWeaponCountdowns) {
    // Time stands still unless the test moves it, which makes the remaining minutes below
    // predictable.
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    game::Ser::SerializableList<game::WeaponDeliveryTimer> legacy;
    // Adds a started timer to the old list and returns a plain pointer to it. The list keeps
    // ownership; the pointer stays good when the list grows, because only the owning pointers
    // move.
    const auto deliver = [&legacy](const char* weaponId, float minutes) {
        legacy.get_Items().push_back(
            std::make_unique<game::WeaponDeliveryTimer>(std::make_unique<game::DeliveredWeapon>(weaponId)));
        EXPECT_TRUE(legacy.get_Items().back()->Start(minutes));
        return legacy.get_Items().back().get();
    };
    (void)deliver("bow", 30.0f);                      // running: 20 minutes left at the load
    ASSERT_TRUE(deliver("pistol", 30.0f)->Finish());  // finished, not yet claimed
    game::WeaponDeliveryTimer* claimed = deliver("scope_a", 30.0f);
    ASSERT_TRUE(claimed->Finish());
    std::unique_ptr<game::DeliveredWeapon> item;
    ASSERT_TRUE(claimed->Claim(item));  // handed out already: not moved
    (void)deliver("", 30.0f);           // names no weapon: logged and dropped
    {
        PlayerProfile first;
        Create(first);
        ASSERT_TRUE(first.Save());
    }
    // Ten of the thirty minutes pass between the old save and the load, so the bow must have 30 -
    // 10 = 20 left. A countdown started anew would show 30.
    clock.AdvanceMinutes(10.0);
    // Builds the old save from a current one by appending the list under its retired key, so the
    // rest of the text is sure to be readable.
    const std::string oldSave = Saved() + ",weaponDeliveries=(" + legacy.WriteText(false) + ")";
    ASSERT_TRUE(EncryptedSaveStore::Save(EncryptedSaveStore::GetPathForKey("profile"), oldSave));
    Restart();
    // Empties the log, so the error counted below can only come from the load.
    log.Clear();
    {
        PlayerProfile second;
        Create(second);
        EXPECT_TRUE(second.get_IsDirty()) << "the move is saved";
        auto& running = second.get_WeaponTimers().get_Running().get_Items();
        auto& finished = second.get_WeaponTimers().get_Finished().get_Items();
        // Four deliveries went in and two come out: the bow as running and the pistol as finished.
        // The claimed scope would otherwise be handed out a second time.
        ASSERT_EQ(running.size(), 1u);
        ASSERT_EQ(finished.size(), 1u);
        ASSERT_NE(running[0]->get_Item()->get_Object(), nullptr) << "the gun's own definition is delivered";
        EXPECT_EQ(running[0]->get_Item()->get_Object()->get_Id(), "bow");
        // Brings the stored remaining time up to the clock's present time before it is read.
        running[0]->RecomputeRemaining();
        EXPECT_NEAR(running[0]->get_RemainingMinutes(), 20.0f, 0.01f) << "the countdown runs on, not anew";
        EXPECT_TRUE(finished[0]->get_IsFinished());
        EXPECT_EQ(finished[0]->get_Item()->get_Id(), "pistol");
        // The one error belongs to the delivery without a weapon name; moving or skipping the
        // other three logs none.
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        ASSERT_TRUE(second.Save());
        EXPECT_EQ(Saved().find("weaponDeliveries"), std::string::npos) << "the retired key is not written";
    }
    Restart();
    PlayerProfile third;
    Create(third);
    // A clean profile after the load shows that there was nothing left to move, and the counts
    // below show that no delivery was doubled.
    EXPECT_FALSE(third.get_IsDirty());
    EXPECT_EQ(third.get_WeaponTimers().get_Running().get_Items().size(), 1u) << "moved once";
    EXPECT_EQ(third.get_WeaponTimers().get_Finished().get_Items().size(), 1u);
    EXPECT_NE(game::WeaponData::FindTimerIn(third.get_WeaponTimers(), "bow", "bow"), nullptr)
        << "the weapon data finds the gun's delivery";
    PlayerProfile::SetInstance(nullptr);
}

}  // namespace

namespace {

// Covers the current form of the countdown, without the move from the retired key.
TEST_F(ProfileLifetimeTest, AWeaponCountdownSurvivesASaveAndLoad) {
    {
        PlayerProfile first;
        Create(first);
        auto timer = std::make_unique<game::ItemTimer<game::WeaponDataRecord>>(
            std::make_unique<game::WeaponDataRecord>("rifle", nullptr));
        ASSERT_TRUE(timer->Start(45.0f));
        first.get_WeaponTimers().get_Running().get_Items().push_back(std::move(timer));
        // The timer was put straight into the list and not through a setter of the profile, so the
        // mark is set by hand.
        first.set_IsDirty(true);
        ASSERT_TRUE(first.Save());
    }
    Restart();
    PlayerProfile second;
    Create(second);
    auto& running = second.get_WeaponTimers().get_Running().get_Items();
    ASSERT_EQ(running.size(), 1u) << "the countdown is read back with the profile";
    ASSERT_NE(running[0]->get_Item(), nullptr);
    EXPECT_EQ(running[0]->get_Item()->get_Id(), "rifle");
    EXPECT_TRUE(running[0]->get_IsStarted());
    EXPECT_FLOAT_EQ(running[0]->get_DurationMinutes(), 45.0f);
}

}  // namespace

// A flag read as set here would rob a new player of the hint. The first run asks before anything
// is saved, and the second run checks that the question left no trace in the file.
TEST_F(ProfileLifetimeTest, ABrandNewProfileAsksItsFlagsUnsetBeforeItsFirstSave) {
    PlayerProfile profile;
    Create(profile);
    ASSERT_TRUE(profile.get_HintsEnabled());
    EXPECT_FALSE(profile.get_HintsForced());
    EXPECT_FALSE(profile.IsFlagSet("hint.firstShot")) << "a new player's hints are still to come";
    profile.Update(kFrame, AppRoot::kModeMenu);
    ASSERT_FALSE(Saved().empty());

    // The flag asked before the first save was not stored as set.
    Restart();
    PlayerProfile second;
    Create(second);
    EXPECT_FALSE(second.IsFlagSet("hint.firstShot"));
    second.set_HintsEnabled(false);
    EXPECT_TRUE(second.IsFlagSet("hint.firstShot")) << "with hints off every flag reads set";
    second.set_HintsEnabled(true);
}

// Turns a good save into one without a bucket and loads it. The number drawn then must reach the
// file during the load, or a run that ended early would draw a different one next time.
TEST_F(ProfileLifetimeTest, ASavedProfileWithoutABucketDrawsOneAndSavesDuringTheLoad) {
    {
        PlayerProfile first;
        Create(first);
        first.Update(kFrame, AppRoot::kModeMenu);
    }
    std::string text;
    // Copies each entry, since the value may be replaced, and then joins them again. Only the
    // bucket changes: 0 lies outside the range 1 to 99 and so counts as not drawn.
    for (auto entry : game::Ser::SerializableObject::ParseEntries(Saved())) {
        if (entry.key == "randomBucket") entry.value = "0";
        text += (text.empty() ? "" : ",") + entry.key + "=" + entry.value;
    }
    ASSERT_TRUE(EncryptedSaveStore::Save(EncryptedSaveStore::GetPathForKey("profile"), text));
    Restart();
    PlayerProfile second;
    Create(second);
    const std::int32_t bucket = second.get_RandomBucket();
    EXPECT_GE(bucket, 1);
    EXPECT_LE(bucket, 99);
    // Starts from a text that no number can equal, so a save without the key fails the comparison.
    std::string saved = "<absent>";
    for (const auto& entry : game::Ser::SerializableObject::ParseEntries(Saved()))
        if (entry.key == "randomBucket") saved = entry.value;
    EXPECT_EQ(saved, std::to_string(bucket)) << "saved at once, before any update";
    // The save is written in the middle of a load, so it could have lacked entries not yet read;
    // the absence of the warning is the check for that.
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "could not be used")) << "the save written is whole";
}

// These options act on each change of value and not just on switching on, which is why the
// counters are expected to rise by two.
TEST_F(ProfileLifetimeTest, TheCounterFlagAndPlayTimeOptionsActOnEveryChange) {
    PlayerProfile profile;
    Create(profile);
    profile.Update(kFrame, AppRoot::kModeMenu);
    const std::int32_t rate = profile.get_RateCounter();
    const std::int32_t streak = profile.get_FailureStreak();
    for (const int number : {4, 5}) {
        PlayerProfile::GetDebugOption(number)->SetValue(1.0f);
        PlayerProfile::GetDebugOption(number)->SetValue(0.0f);
    }
    EXPECT_EQ(profile.get_RateCounter(), rate + 2) << "switching on and off both count";
    EXPECT_EQ(profile.get_FailureStreak(), streak + 2);

    // Sets one flag of each of three kinds, because option 2 has to clear them all.
    profile.SetFlag("hint.firstShot", -1);
    profile.SetBoolFlag("screen.some");
    profile.set_ScreenFlagC(true);
    profile.set_IsDirty(false);
    PlayerProfile::GetDebugOption(2)->SetValue(1.0f);
    PlayerProfile::GetDebugOption(2)->SetValue(0.0f);
    EXPECT_FALSE(profile.IsFlagSet("hint.firstShot"));
    EXPECT_FALSE(profile.GetBoolFlag("screen.some"));
    EXPECT_FALSE(profile.get_ScreenFlagC());
    EXPECT_FALSE(profile.get_IsDirty()) << "clearing the flags does not mark the profile";

    DebugOption& minutes = *PlayerProfile::GetDebugOption(12);
    const float start = profile.get_PlayTimeSeconds();
    // The value is in minutes and is added to the play time: 3 adds 180 s, and the later 1 adds 60
    // s more, 240 s in total. Were it an absolute time, the second call would lower the result.
    minutes.SetValue(3.0f);
    EXPECT_FLOAT_EQ(profile.get_PlayTimeSeconds(), start + 180.0f);
    EXPECT_TRUE(profile.get_IsDirty());
    minutes.SetValue(1.0f);
    EXPECT_FLOAT_EQ(profile.get_PlayTimeSeconds(), start + 240.0f);
}

// A save held back keeps its mark: the change is written once the hold has
// passed, never dropped. Saving switched off clears the mark and writes nothing.
TEST_F(ProfileLifetimeTest, ASaveHeldBackKeepsItsMarkUntilTheHoldHasPassedAndSavingOffClearsIt) {
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    PlayerProfile profile;
    Create(profile);
    profile.Update(kFrame, AppRoot::kModeMenu);
    const std::string first = Saved();
    ASSERT_FALSE(first.empty());

    profile.MarkSaveHold();
    // MinValue would mean that no hold had been recorded, and the checks below would then test
    // nothing.
    ASSERT_NE(profile.get_SaveHoldTime(), game::DateTime::MinValue());
    profile.get_Wallet().AddWithReason("coins", 5, 3, 0);
    profile.Update(kFrame, AppRoot::kModeMenu);
    EXPECT_TRUE(profile.get_IsDirty()) << "the held-back change stays marked";
    EXPECT_EQ(Saved(), first);
    // After 29 s the hold is still on, and after two more, at 31 s, it is over, so the two checks
    // enclose its end.
    clock.AdvanceSeconds(29.0);
    // Passes five seconds of play, because an attempt that did not write is repeated only after a
    // few seconds; with a single frame the hold itself would not be tested.
    profile.Update(5.0f, AppRoot::kModeMenu);
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_EQ(Saved(), first) << "still within the hold";
    clock.AdvanceSeconds(2.0);
    profile.Update(5.0f, AppRoot::kModeMenu);
    EXPECT_FALSE(profile.get_IsDirty());
    EXPECT_NE(Saved(), first) << "the hold has passed and the change is written";

    // Saving switched off: the mark is cleared and nothing is written.
    PlayerProfile::GetDebugOption(9)->SetValue(1.0f);
    PlayerProfile::GetDebugOption(10)->SetValue(1.0f);
    ASSERT_FALSE(profile.get_SaveEnabled());
    profile.get_Wallet().AddWithReason("coins", 5, 3, 0);
    profile.Update(kFrame, AppRoot::kModeMenu);
    // The mark goes although nothing was written. This is the opposite of a held or failed save,
    // where the mark has to stay.
    EXPECT_FALSE(profile.get_IsDirty());
    EXPECT_TRUE(Saved().empty());
}

// A bucket passes when it is not below the threshold. The two options replace that comparison, and
// the failing one wins when both are on.
TEST_F(ProfileLifetimeTest, TheBucketOptionsOverrideTheThresholdAndTheFailingOneIsCheckedFirst) {
    PlayerProfile profile;
    profile.set_RandomBucket(50);
    // The cast is valid only because options 6 and 7 are switches.
    auto& pass = static_cast<game::DebugOptionBool&>(*PlayerProfile::GetDebugOption(6));
    auto& fail = static_cast<game::DebugOptionBool&>(*PlayerProfile::GetDebugOption(7));
    struct Case {
        bool pass;
        bool fail;
        std::int32_t threshold;
        bool expected;
    };
    // With bucket 50, threshold 0 passes, 100 fails, and 50 passes because the limit itself
    // counts. With both options on, even threshold 0 fails.
    const Case cases[] = {{false, false, 0, true},  {false, false, 100, false}, {true, false, 100, true},
                          {false, true, 0, false},  {true, true, 0, false},     {false, false, 50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pass) + std::to_string(c.fail) + " " + std::to_string(c.threshold));
        pass.SetValue(c.pass, false);
        fail.SetValue(c.fail, false);
        EXPECT_EQ(profile.PassesBucketTest(c.threshold), c.expected);
    }
    // The options are static, so they are switched off again for the tests that follow.
    pass.SetValue(false, false);
    fail.SetValue(false, false);
}
