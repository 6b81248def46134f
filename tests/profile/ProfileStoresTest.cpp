/*
 * Exercises the small stores inside a player profile: best values, play-time stamps, id lists,
 * cached values, flags, dated entries, pending grants and the tutorial state. Many checks turn on
 * the dirty mark, because some stores set it at once while others leave their change to the next
 * save. The tests therefore clear the mark right before the call they examine. Several also write
 * the profile to text and read it into a second one, to show that a state survives a save.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "core/TutorialDirector.h"
#include "debug/DebugOptionBool.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionProgress.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileFixture.h"

namespace {

using game::PlayerProfile;

TEST(ProfileStores, BestValuesCompareWholeNumbersAndBestPerKeyWaitsForTheNextSave) {
    PlayerProfile profile;
    // Starts from a clear mark, so the checks of get_IsDirty below speak for the Raise calls
    // alone.
    profile.set_IsDirty(false);
    EXPECT_TRUE(profile.RaiseBestResult(3.2f));
    EXPECT_FALSE(profile.RaiseBestResult(3.9f)) << "3.9 and 3.2 both count as 3";
    EXPECT_TRUE(profile.RaiseBestResult(4.0f));
    EXPECT_EQ(profile.get_BestResultWhole(), 4);
    EXPECT_FALSE(profile.get_IsDirty()) << "a new best result waits for the next save";

    EXPECT_EQ(profile.GetBestForId("plains"), 0);
    EXPECT_FALSE(profile.RaiseBestForId("plains", 0)) << "0 is what an absent key holds";
    EXPECT_TRUE(profile.RaiseBestForId("plains", 12));
    EXPECT_FALSE(profile.RaiseBestForId("plains", 12));
    EXPECT_FALSE(profile.RaiseBestForId("plains", 7));
    EXPECT_EQ(profile.GetBestForId("plains"), 12);
    EXPECT_FALSE(profile.get_IsDirty());
}

TEST(ProfileStores, PlayTimeStampsAreTakenOnceAndNeverCountBackwards) {
    PlayerProfile profile;
    profile.AddPlayTime(100.0f);
    profile.StampPlayTimeA("sale");
    EXPECT_FALSE(profile.get_IsDirty()) << "the first stamps wait for the next save";
    // The stamp was taken at 100 and the play time is now 40, so the plain difference would be
    // -60. The result has to stop at 0.
    profile.set_PlayTimeSeconds(40.0f);  // a debug tool lowered the play time
    EXPECT_FLOAT_EQ(profile.GetPlayTimeSinceStampA("sale"), 0.0f);
    profile.set_IsDirty(false);
    EXPECT_FALSE(profile.RemovePlayTimeStampA("other"));
    EXPECT_TRUE(profile.RemovePlayTimeStampA("sale"));
    EXPECT_FALSE(profile.HasPlayTimeStampA("sale"));
    EXPECT_FALSE(profile.get_IsDirty()) << "the removal waits for the next save as well";

    profile.set_IsDirty(false);
    profile.StampPlayTimeB("");
    EXPECT_FALSE(profile.HasPlayTimeStampB(""));
    EXPECT_FALSE(profile.get_IsDirty());
    profile.StampPlayTimeB("intro");
    profile.AddPlayTime(5.0f);
    // The first stamp was taken at 40 and the play time is now 45. The second call must leave the
    // stamp alone, so 40 is expected below. Unlike stamp A, this kind marks the profile dirty.
    profile.StampPlayTimeB("intro");
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_FLOAT_EQ(profile.GetPlayTimeStampB("intro"), 40.0f);
    // An absent stamp reads as 0, the same as one taken at play time 0, so only HasPlayTimeStampB
    // can tell whether a stamp exists.
    EXPECT_FLOAT_EQ(profile.GetPlayTimeStampB("absent"), 0.0f);
}

TEST(ProfileStores, IdListsKeepEachIdOnceWithoutMarkingTheProfile) {
    PlayerProfile profile;
    using Add = void (PlayerProfile::*)(const std::string&);
    using Has = bool (PlayerProfile::*)(std::string_view) const;
    // The three lists follow the same rules, so each is driven through a pair of member pointers:
    // the empty id is ignored, a repeated id is harmless, and lookups are case sensitive ("a" is
    // found, "A" is not).
    const std::pair<Add, Has> lists[] = {
        {&PlayerProfile::AddActivatedSaleOffer, &PlayerProfile::IsSaleOfferActivated},
        {&PlayerProfile::AddTriggeredDefinition, &PlayerProfile::IsDefinitionTriggered},
        {&PlayerProfile::AddSelectedLayout, &PlayerProfile::IsLayoutSelected},
    };
    for (const auto& [add, has] : lists) {
        (profile.*add)("");
        (profile.*add)("a");
        (profile.*add)("a");
        EXPECT_TRUE((profile.*has)("a"));
        EXPECT_FALSE((profile.*has)("A"));
        EXPECT_FALSE((profile.*has)(""));
    }
    profile.RecordName("Hunter");
    // Recorded names ignore case, unlike the ids above and the marks below, so both spellings are
    // the same name.
    profile.RecordName("HUNTER");
    EXPECT_TRUE(profile.HasRecordedName("hunter"));
    profile.Mark("k");
    EXPECT_TRUE(profile.IsMarked("k"));
    EXPECT_FALSE(profile.IsMarked("K"));
    EXPECT_FALSE(profile.get_IsDirty());

    // Each list holds one entry: saved and read back, the lists are the same.
    PlayerProfile copy;
    copy.ReadText(profile.WriteText(false));
    EXPECT_TRUE(copy.IsSaleOfferActivated("a") && copy.IsDefinitionTriggered("a") && copy.IsLayoutSelected("a"));
    EXPECT_TRUE(copy.HasRecordedName("Hunter"));
    EXPECT_TRUE(copy.IsMarked("k"));
    copy.RecordName("hunter");
    EXPECT_TRUE(copy.HasRecordedName("HuNtEr"));
}

TEST(ProfileStores, KeyedListsCountsAndCachedValues) {
    PlayerProfile profile;
    EXPECT_EQ(profile.GetIdList("queue"), nullptr);
    profile.SetIdList("queue", {"b", "a"});
    EXPECT_TRUE(profile.get_IsDirty());
    ASSERT_NE(profile.GetIdList("queue"), nullptr);
    // The list keeps the order in which it was given; it is not sorted.
    EXPECT_EQ(*profile.GetIdList("queue"), (std::vector<std::string>{"b", "a"}));

    EXPECT_EQ(profile.GetCount2("x"), 0);
    profile.SetCount2("x", 3);
    EXPECT_EQ(profile.GetCount2("x"), 3);

    profile.SetCachedValue("odds", std::make_unique<game::Ser::SerializableObject>(), 7);
    EXPECT_EQ(profile.get_ValueCacheStamp(), 7);
    ASSERT_NE(profile.GetCachedValue("odds"), nullptr);
    struct Case {
        std::optional<std::int32_t> stamp;  // none: the source is not ready
        bool kept;
    };
    // Both cases work on the one value stored with stamp 7, so their order matters: 7 matches and
    // keeps it, then 8 differs and clears it. With the cases swapped, the value would already be
    // gone when 7 is tried.
    for (const Case c : {Case{7, true}, Case{8, false}}) {
        PlayerProfile::set_ValueCacheStampSource([c] { return c.stamp; });
        profile.ValidateValueCache();
        EXPECT_EQ(profile.GetCachedValue("odds") != nullptr, c.kept);
    }
    // The case with stamp 8 emptied the cache, so it is filled again. Otherwise the check for a
    // source that is not ready would pass without proving anything.
    profile.SetCachedValue("odds", std::make_unique<game::Ser::SerializableObject>(), 7);
    PlayerProfile::set_ValueCacheStampSource([] { return std::optional<std::int32_t>(); });
    profile.ValidateValueCache();
    EXPECT_EQ(profile.GetCachedValue("odds"), nullptr) << "a source that is not ready clears";
    // The source is set through the class and not through this profile, so it is removed here to
    // keep it from reaching later tests.
    PlayerProfile::set_ValueCacheStampSource(nullptr);
}

// The saved form holds no field without a key, so the empty key is never stored.
TEST(ProfileStores, TheEmptyKeyStoresNoFlagAndNoDatedEntry) {
    PlayerProfile profile;
    // With hints off even the empty key reads as set, although nothing was stored for it. Hints
    // must be on again before the check after SetFlag can show whether that call stored something.
    profile.set_HintsEnabled(false);  // every flag read is stored as set
    EXPECT_TRUE(profile.IsFlagSet(""));
    profile.set_HintsEnabled(true);
    profile.set_IsDirty(false);
    profile.SetFlag("", -1);
    EXPECT_FALSE(profile.IsFlagSet(""));
    game::MissionProgress progress;
    profile.CountDatedEntry("", &progress);
    EXPECT_FALSE(profile.get_IsDirty());
    // Captures the log during the write, so an entry with an empty key that slipped into the saved
    // form would show up as an error.
    LogCapture log;
    (void)profile.WriteText(false);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(ProfileStores, DatedEntriesCountSuccessesFirstAndFailuresSecond) {
    PlayerProfile profile;
    game::MissionProgress progress;
    for (const bool success : {true, true, false}) {
        progress.success = success;
        // Cleared in each round, so that every single count has to mark the profile dirty, not
        // just the one that creates the entry.
        profile.set_IsDirty(false);
        profile.CountDatedEntry("mission_1", &progress);
        EXPECT_TRUE(profile.get_IsDirty());
    }
    ASSERT_NE(profile.GetDatedEntry("mission_1"), nullptr);
    EXPECT_EQ(profile.GetDatedEntry("mission_1")->get_FirstCount(), 2);
    EXPECT_EQ(profile.GetDatedEntry("mission_1")->get_SecondCount(), 1);
}

class ProfileTutorialTest : public ProfileFixture {};

// Each reason for a finished tutorial is tried alone. Between the reasons the test returns to the
// one state that is not done: a director exists, the mission id is "intro", hints are on and the
// mission is not completed. Without those steps back, an earlier reason could hide a broken later
// one.
TEST_F(ProfileTutorialTest, TheTutorialIsDoneWithoutADirectorOrTutorialMissionWithHintsOffOrOnceCompleted) {
    engine::Engine world;
    PlayerProfile profile;
    profile.set_HintsEnabled(true);
    LoadDatabase();
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("intro");
    EXPECT_TRUE(profile.IsTutorialDone()) << "no tutorial director";
    engine::GameObject::Create("Director")->AddComponent<game::TutorialDirector>();
    ASSERT_TRUE(game::TutorialDirector::get_Exists());
    EXPECT_FALSE(profile.IsTutorialDone());
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("");
    EXPECT_TRUE(profile.IsTutorialDone()) << "no tutorial mission";
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("intro");
    EXPECT_FALSE(profile.IsTutorialDone());
    EXPECT_FALSE(profile.get_HintsDisabled());
    profile.set_HintsEnabled(false);
    EXPECT_TRUE(profile.IsTutorialDone());
    EXPECT_TRUE(profile.get_HintsForced()) << "hints off sets every flag";
    // Hints off only overrides how the flags read. Turning hints on again brings back the unset
    // state, so nothing was written to the flags in between.
    profile.set_HintsEnabled(true);
    EXPECT_FALSE(profile.get_HintsForced());
    profile.CompleteMission("intro");
    EXPECT_TRUE(profile.IsTutorialDone());
}

class PendingGrantTest : public EngineFixture {};

// A grant's amount is its position in its list, counted from 1, so "first" hands over 1 and
// "second" 2. Redeeming takes the earliest grant that is still pending and returns null for an
// empty key, an unknown list or a list with none left. The second grant keeps its number 2 after
// the first is redeemed.
TEST_F(PendingGrantTest, GrantsAreNumberedInTheirListAndRedeemedInOrderOnce) {
    auto* scheduler = engine::GameObject::Create("Root")->AddComponent<game::EventScheduler>();
    auto listener = std::make_shared<game::GameEventListener>();
    std::vector<std::pair<std::string, std::int32_t>> handed;
    // Records each hand-over as the listener receives it. The id must arrive as a std::string
    // inside the std::any, or any_cast throws.
    listener->profileCounterReached = [&](const std::any& id, std::int32_t amount) {
        handed.emplace_back(std::any_cast<std::string>(id), amount);
    };
    scheduler->AddListener(listener);

    PlayerProfile profile;
    profile.AddPendingGrant("codes", "first");
    profile.AddPendingGrant("codes", "second");
    EXPECT_EQ(profile.CountPendingGrants("codes"), 2);
    EXPECT_EQ(profile.CountPendingGrants("none"), 0);
    EXPECT_EQ(profile.RedeemPendingGrant(""), nullptr);
    EXPECT_EQ(profile.RedeemPendingGrant("none"), nullptr);

    profile.set_IsDirty(false);
    game::PendingGrant* first = profile.RedeemPendingGrant("codes");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_GrantId(), "first");
    EXPECT_EQ(first->get_Amount(), 1);
    EXPECT_FALSE(first->get_IsPending());
    EXPECT_TRUE(profile.get_IsDirty());
    // The effect shows only in the comparison at the end of the test, where "first" may appear
    // once.
    first->Redeem();  // a second hand-over of the same grant gives nothing

    // A grant redeemed before a save stays redeemed after the read.
    PlayerProfile copy;
    copy.ReadText(profile.WriteText(false));
    EXPECT_EQ(copy.CountPendingGrants("codes"), 1);

    game::PendingGrant* second = profile.RedeemPendingGrant("codes");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->get_GrantId(), "second");
    EXPECT_EQ(second->get_Amount(), 2);
    EXPECT_EQ(profile.RedeemPendingGrant("codes"), nullptr);
    EXPECT_EQ(profile.CountPendingGrants("codes"), 0);
    EXPECT_EQ(handed, (std::vector<std::pair<std::string, std::int32_t>>{{"first", 1}, {"second", 2}}));
}

// While the debug option is on, the switch reads as set whatever the profile holds. The option is
// reached through the class and not through one profile, so it has to be off at the start and is
// switched off again before the stored value is tested. Otherwise it would hide what
// SetProgressFlag does.
TEST(ProfileStores, TheProgressSwitchReadsSetWhileItsDebugOptionIsOn) {
    PlayerProfile profile;
    game::DebugOptionBool& option = PlayerProfile::get_ProgressFlagOption();
    ASSERT_FALSE(option.get_BoolValue());
    EXPECT_FALSE(profile.get_ProgressFlag());
    option.SetValue(true, false);
    EXPECT_TRUE(profile.get_ProgressFlag()) << "the option alone reads as set";
    option.SetValue(false, false);
    EXPECT_FALSE(profile.get_ProgressFlag()) << "and stores nothing";
    profile.set_IsDirty(false);
    profile.SetProgressFlag(true);
    EXPECT_TRUE(profile.get_ProgressFlag());
    EXPECT_TRUE(profile.get_IsDirty());
}

}  // namespace
