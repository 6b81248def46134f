/*
 * Tests the game state that charges special missions at each location from play time, bonuses and
 * grants. A first fixture checks only the clock; the second builds a small mission database, a
 * player profile and a session around the shared GameState instance. Its frame helper steps the
 * engine, ticks the play-time charge and then moves pending charge, in that order. The tests
 * follow a mission from the draw through charging and readiness to a win, and also cover saving,
 * migration and the debug options. The instance is static, so both fixtures reset it before and
 * after a test.
 */
#include "missions/GameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/MissionDatabaseFixture.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "missions/MissionCompletionTimes.h"
#include "gamedata/MissionTuningDefinition.h"
#include "missions/EventDataFile.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/RootObject.h"
#include "screens/tutorial/MissionConditions.h"

namespace {

using game::GameState;
using game::LocationState;

class GameStateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // GameState is one shared instance, so whatever an earlier test left in it has to go
        // before the first tick.
        GameState::get_Instance().Reset();
    }
    void TearDown() override {
        GameState::get_Instance().Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(GameStateTest, TickCountsWholeSecondsOfGameTimeAndKeepsTheFraction) {
    GameState& state = GameState::get_Instance();
    (void)state.get_Table();
    state.Tick();  // starts the clock
    // Read after the tick that starts the clock, so the cases measure differences and do not
    // depend on the starting total.
    const std::int64_t start = state.get_ChargedSeconds();
    struct Case {
        float seconds;
        std::int64_t total;
    };
    // 0.75 s: nothing yet; 1.5 s: one second, 0.5 kept; 2.25 s: two; 3.5 s: three.
    const Case cases[] = {{0.75f, 0}, {0.75f, 1}, {0.75f, 2}, {1.25f, 3}};
    // The last step is 1.25 s, which brings the sum to 3.5 s. Dropping the fraction at each tick
    // would leave the first three steps of 0.75 s at zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        StepSeconds(c.seconds);
        state.Tick();
        EXPECT_EQ(state.get_ChargedSeconds() - start, c.total);
    }
    // A second tick in the same frame adds nothing.
    state.Tick();
    EXPECT_EQ(state.get_ChargedSeconds() - start, 3);
}

TEST_F(GameStateTest, NothingIsChargedBeforeTheTableExists) {
    GameState& state = GameState::get_Instance();
    state.Tick();
    StepSeconds(2.0f);
    state.Tick();
    EXPECT_EQ(state.get_ChargedSeconds(), 0);
    // Ticking must not build the table as a side effect; in the test above it exists because
    // get_Table was called first.
    EXPECT_FALSE(state.get_HasTable());
}

// Special missions over a small database: the forest (location kind 1) holds
// an intro, a three-play and a one-play special mission and an ordinary one;
// the canyon (location kind 2) holds a special and an ordinary mission.
class SpecialMissionTest : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        GameState::get_Instance().Reset();
        game::PlayerProfile::SetInstance(&profile);
        // The locations must be open in the profile, since the draw offers nothing at a closed
        // one; a later test closes the forest to get that result.
        profile.OpenLocationName("forest");
        profile.OpenLocationName("canyon");
        profile.OpenLocationName("lake");
        // The first list holds the missions, the second their tuning records and the last the
        // locations. f_plain and c_plain have no tuning record, which is what makes them ordinary
        // missions.
        LoadDatabase({{{"id", "f_intro"}, {"locationKey", "forest_ml"}},
                      {{"id", "f_three"}, {"locationKey", "forest_ml"}},
                      {{"id", "f_once"}, {"locationKey", "forest_ml"}},
                      {{"id", "f_plain"}, {"locationKey", "forest_ml"}},
                      {{"id", "c_special"}, {"locationKey", "canyon_ml"}},
                      {{"id", "c_plain"}, {"locationKey", "canyon_ml"}},
                      {{"id", "l_still"}, {"locationKey", "lake_ml"}}},
                     {{{"id", "f_intro"}, {"minCount", "1"}, {"minCountFactor", "1"}, {"targetCount", "30"},
                       {"stepBonus", "5"}, {"altMode", "true"}},
                      {{"id", "f_three"}, {"minCount", "3"}, {"minCountFactor", "2"}, {"targetCount", "100"},
                       {"stepBonus", "10"}},
                      {{"id", "f_once"}, {"minCount", "1"}, {"minCountFactor", "0.5"}, {"targetCount", "50"},
                       {"stepBonus", "10"}, {"secondMinCount", "1"}},
                      {{"id", "c_special"}, {"minCount", "1"}, {"minCountFactor", "1"}, {"targetCount", "40"},
                       {"stepBonus", "7"}},
                      // Eligible at the lake with a draw weight of 0.
                      {{"id", "l_still"}, {"minCount", "2"}, {"minCountFactor", "0"}, {"targetCount", "20"}},
                      // Never drawn (no plays, no mission): only set as a current mission.
                      {{"id", "t_short"}, {"targetCount", "10"}},
                      {{"id", "t_none"}, {"targetCount", "0"}},
                      {{"id", "t_below"}, {"targetCount", "-10"}}},
                     "",
                     {{{"id", "forest_ml"}, {"kind", "1"}, {"sceneName", "forest"}},
                      {{"id", "canyon_ml"}, {"kind", "2"}, {"sceneName", "canyon"}},
                      {{"id", "lake_ml"}, {"kind", "1"}, {"sceneName", "lake"}}});
        session.Init();
        GameState::set_ForceFeature(true);
    }
    void TearDown() override {
        GameState::get_Instance().Reset();
        // The profile is a fixture member that was installed by address, so it is detached before
        // the fixture is destroyed.
        game::PlayerProfile::SetInstance(nullptr);
        world.reset();
        // Cancelled after the engine is gone, so a pending quit cannot carry over into the next
        // test.
        engine::Application::CancelQuit();
        MissionDatabaseFixture::TearDown();
    }
    // One call is one engine frame of 1/60 s, so 30 frames are half a second. Play time is charged
    // before transfers move, and both happen once per frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Step();
            state().Tick();
            state().UpdateTransfers();
        }
    }
    static GameState& state() { return GameState::get_Instance(); }
    // Creates the forest's state on first use. Tests fetch it again after ClearSavedRecords,
    // because a reference taken earlier would belong to the cleared table.
    static LocationState& Forest() { return state().get_Table().GetOrCreate("forest"); }
    static const game::MissionTuningDefinition& Tuning(const std::string& id) {
        return *game::GameDatabase::get_Instance().GetMissionTuning(id);
    }

    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    game::MissionSession session;
};

TEST_F(SpecialMissionTest, ChargeCountsWholeSecondsOfPlay) {
    Forest().currentMissionId = "f_three";
    Frames(1);  // the first tick starts the clock
    // The checks compare with this value. Frames add up to 36, 66 and 120, which is 0.6 s, 1.1 s
    // and 2.0 s of play, so the charge rises by 0, 1 and 2.
    const std::int32_t start = Forest().charge;
    Frames(36);  // 0.6 s
    EXPECT_EQ(Forest().charge, start);
    Frames(30);  // 0.5 s more: one whole second, 0.1 kept
    EXPECT_EQ(Forest().charge, start + 1);
    Frames(54);  // 0.9 s more makes the second second
    EXPECT_EQ(Forest().charge, start + 2);
}

TEST_F(SpecialMissionTest, TheIntroComesFirstChargedThenTheDrawTakesOver) {
    (void)game::EventDataFile::EnsureInstance();
    state().RefreshLocation("forest");
    EXPECT_EQ(Forest().currentMissionId, "f_intro");
    // 30 is the intro's targetCount: it is assigned with a full charge and is therefore ready at
    // once.
    EXPECT_EQ(Forest().charge, 30);
    EXPECT_EQ(Forest().status, LocationState::kStatusAssigned);
    EXPECT_TRUE(state().IsReady("forest"));
    EXPECT_TRUE(state().get_IntroAssigned());

    // Played and won once: retired, the intro is done and the draw picks another.
    state().OnMissionSetUp(Mission("f_intro"));
    EXPECT_TRUE(Forest().specialPlayed);
    state().OnMissionEnded(Mission("f_intro"), true);
    EXPECT_TRUE(state().get_Table().introDone);
    EXPECT_FALSE(state().get_IntroAssigned());
    // f_intro has a minCount of 1, so a single win uses it up and the next refresh has to choose
    // another mission.
    EXPECT_TRUE(Forest().IsUsed("f_intro"));
    state().RefreshLocation("forest");
    // One special win now makes f_once eligible beside f_three.
    const std::string drawn = Forest().currentMissionId;
    // The draw is random and both missions are eligible, so either is accepted; the checks below
    // look up the target of the one drawn.
    ASSERT_TRUE(drawn == "f_three" || drawn == "f_once") << drawn;
    EXPECT_FALSE(Forest().specialPlayed);
    EXPECT_EQ(Forest().charge, 0);
    // Nothing is charged yet, so the remaining amount is the whole target: 100 for f_three or 50
    // for f_once.
    EXPECT_EQ(Forest().initialRemaining, static_cast<float>(Tuning(drawn).get_TargetCount()));
}

TEST_F(SpecialMissionTest, WeightShrinksWithWinsThisRunAndIsFullAfterARestart) {
    LocationState& forest = Forest();
    // One special win is needed before f_once counts as eligible, as its secondMinCount is 1;
    // without it the weight of 0.5 expected below would be 0.
    forest.specialSuccesses = 1;
    // The weight is the plays left times the factor: 3 x 2 = 6 before a win, and (3 - 2) x 2 = 2
    // after the two wins below.
    EXPECT_FLOAT_EQ(state().GetDrawWeight(Tuning("f_three"), forest), 3.0f * 2.0f);
    forest.currentMissionId = "f_three";
    state().OnMissionEnded(Mission("f_three"), true);
    state().OnMissionEnded(Mission("f_three"), true);
    EXPECT_EQ(forest.GetPlayCount("f_three"), 2);
    EXPECT_FLOAT_EQ(state().GetDrawWeight(Tuning("f_three"), forest), (3.0f - 2.0f) * 2.0f);
    EXPECT_FLOAT_EQ(state().GetDrawWeight(Tuning("f_once"), forest), 0.5f);
    // Not eligible: never offered, or too few special wins.
    EXPECT_FLOAT_EQ(state().GetDrawWeight(Tuning("c_special"), forest), 0.0f);

    // The counts live in memory only: saved and read back, the weight is full again.
    profile.BindGameStateRecordA(&state().get_Table());
    const std::string saved = profile.WriteText(false);
    // Clearing the table first proves that the values checked below come from the saved text and
    // not from memory.
    state().ClearSavedRecords();
    game::PlayerProfile reread;
    reread.BindGameStateRecordA(&state().get_Table());
    reread.ReadText(saved);
    LocationState& again = Forest();
    EXPECT_EQ(again.currentMissionId, "f_three");
    // One success was set by hand and two came from the wins. This total is saved, while the play
    // counts per mission are not.
    EXPECT_EQ(again.specialSuccesses, 3);
    EXPECT_FLOAT_EQ(state().GetDrawWeight(Tuning("f_three"), again), 3.0f * 2.0f);
}

TEST_F(SpecialMissionTest, AnEligibleMissionOfWeightZeroIsStillDrawnWhenItIsTheOnlyOne) {
    LocationState& lake = state().get_Table().GetOrCreate("lake");
    // 2 plays left times a factor of 0 gives 0. The mission is eligible all the same, so a draw
    // whose weights add up to nothing must still pick it.
    EXPECT_FLOAT_EQ(state().GetDrawWeight(Tuning("l_still"), lake), 0.0f);
    EXPECT_EQ(state().GetDrawResult("lake"), GameState::kDrawPicked);
    state().RefreshLocation("lake");
    EXPECT_EQ(lake.currentMissionId, "l_still");
    EXPECT_EQ(lake.status, LocationState::kStatusAssigned);
}

TEST_F(SpecialMissionTest, DrawCodesTellNothingEligibleFromAllRetired) {
    LocationState& canyon = state().get_Table().GetOrCreate("canyon");
    // Asking for the result does not use up the mission: the refresh that follows still assigns
    // it.
    EXPECT_EQ(state().GetDrawResult("canyon"), GameState::kDrawPicked);
    state().RefreshLocation("canyon");
    ASSERT_EQ(canyon.currentMissionId, "c_special");
    // Won once with maxPlays 1: retired; nothing is left and the code is 2.
    state().OnMissionEnded(Mission("c_special"), true);
    EXPECT_TRUE(canyon.IsUsed("c_special"));
    // Retiring the current mission also clears it, so the location has no special mission until a
    // refresh finds one.
    EXPECT_EQ(canyon.currentMissionId, "");
    EXPECT_EQ(state().GetDrawResult("canyon"), GameState::kDrawAllRetired);
    EXPECT_FALSE(state().HasNewSpecialMissions("canyon"));

    // A location with nothing eligible and nothing retired answers 1.
    profile.SetLocationNameFlag("forest", false);
    // Closing the location removes its missions from the draw. None has been won there, which
    // separates this code from the one for all retired.
    EXPECT_EQ(state().GetDrawResult("forest"), GameState::kDrawNothingEligible);
}

TEST_F(SpecialMissionTest, ATransferWaitsASecondThenMovesAtLeastOnePerFrame) {
    LocationState& forest = Forest();
    forest.currentMissionId = "f_three";
    forest.pendingCharge = 3;
    state().set_Enabled(false);  // no play-time charge in the way
    state().StartTransfer("forest");
    ASSERT_TRUE(forest.transferActive);
    // 58 frames are just under one second, so the pending charge must not have moved yet.
    Frames(58);  // within the second's wait
    EXPECT_EQ(forest.charge, 0);
    int waited = 58;
    // Stepping singly finds the frame in which the wait ends. The limit of 62 leaves a little room
    // for rounding around the 60 frames of one second and keeps a stuck transfer from looping for
    // ever.
    while (forest.charge == 0 && waited < 62) {
        Frames(1);
        ++waited;
    }
    EXPECT_GE(waited, 60);
    // Then at least one per frame (2 per second x 1/60 s rounds up to 1), never above the pending.
    for (std::int32_t last = forest.charge; forest.transferActive;) {
        Frames(1);
        EXPECT_GE(forest.charge, last + 1);
        EXPECT_LE(forest.charge, 3);
        last = forest.charge;
    }
    EXPECT_EQ(forest.charge, 3);
    EXPECT_EQ(forest.pendingCharge, 0);
    EXPECT_FALSE(forest.transferActive);
}

TEST_F(SpecialMissionTest, TheReadyEventIsRaisedOnce) {
    std::vector<std::string> ready;
    state().add_Ready([&](const std::string& id) { ready.push_back(id); });
    LocationState& forest = Forest();
    forest.currentMissionId = "f_three";
    forest.pendingCharge = 100;
    state().StartTransfer("forest");
    // The wait takes about 60 frames and the 100 pending need at most 100 more at one or more per
    // frame, so the charge is full by about frame 160. The remaining frames show that the event is
    // not raised again.
    Frames(200);
    EXPECT_TRUE(state().IsReady("forest"));
    EXPECT_EQ(ready, (std::vector<std::string>{"f_three"}));
}

TEST_F(SpecialMissionTest, OrdinaryWinsGiveABonusExceptAtLocationKind2) {
    Forest().currentMissionId = "f_three";
    LocationState& canyon = state().get_Table().GetOrCreate("canyon");
    canyon.currentMissionId = "c_special";
    state().OnMissionEnded(Mission("f_plain"), true);
    state().OnMissionEnded(Mission("c_plain"), true);
    // 10 is the stepBonus of f_three, the forest's current special mission; f_plain itself has no
    // tuning. The canyon's 7 is withheld because its location kind is 2.
    EXPECT_EQ(Forest().pendingCharge, 10);
    EXPECT_EQ(Forest().bonusCount, 1);
    EXPECT_EQ(canyon.pendingCharge, 0);
    EXPECT_EQ(canyon.bonusCount, 0);
    // A lost special mission counts as a failure only.
    state().OnMissionEnded(Mission("f_three"), false);
    // The failure is counted without touching the play count, so a lost mission keeps its full
    // draw weight.
    EXPECT_EQ(Forest().specialFailures, 1);
    EXPECT_EQ(Forest().GetPlayCount("f_three"), 0);
}

// An empty key names no location: nothing keyed by it makes a state, which the profile would save.
TEST_F(SpecialMissionTest, NoStateIsMadeWithoutALocation) {
    game::MissionDefinition* intro = Mission("f_intro");
    // Kept so that it can be put back below; the mission record belongs to the database and not to
    // this test.
    game::MissionLocation* location = intro->get_Location();
    intro->set_Location(nullptr);
    // Confirms the premise: without a location the scene name, which is the key for the state, is
    // empty.
    ASSERT_TRUE(intro->get_LocationSceneName().empty());
    state().RefreshLocation("");
    state().ResetLocation("");
    state().RequestRecount("");
    EXPECT_FALSE(state().HasNewSpecialMissions(""));
    state().OnMissionSetUp(intro);
    state().OnMissionEnded(intro, true);
    EXPECT_EQ(state().get_Table().Find(""), nullptr);
    // Looks at the whole list as well, so a state created under some other key would be noticed
    // too.
    EXPECT_TRUE(state().GetStates().empty());
    // What belongs to the table still happens: the intro has been won.
    EXPECT_TRUE(state().get_Table().introDone);
    intro->set_Location(location);
    // A location key still makes its state.
    state().RefreshLocation("forest");
    EXPECT_NE(state().get_Table().Find("forest"), nullptr);
}

TEST_F(SpecialMissionTest, GrantsAddAnAmountAFractionOrABonusAndMarkACompletedCharge) {
    LocationState& forest = Forest();
    forest.currentMissionId = "f_three";  // target 100, bonus 10
    struct Case {
        std::int32_t amount;
        float fraction;
        std::int32_t pendingAfter;
    } cases[] = {{25, 0.5f, 25}, {0, 0.25f, 50}, {0, 0.0f, 60}};
    // An amount beats a fraction, so the first case adds 25 and ignores 0.5. The second adds a
    // quarter of 100, giving 50. With neither, the third falls back to the bonus of 10, giving 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pendingAfter);
        state().Grant("forest", c.amount, c.fraction);
        EXPECT_EQ(forest.pendingCharge, c.pendingAfter);
    }
    EXPECT_EQ(forest.grantCount, 3);
    // All three calls count as grants, but only the last one took the bonus.
    EXPECT_EQ(forest.bonusCount, 1);
    EXPECT_NE(forest.status, LocationState::kStatusGranted);
    // The charge is set to the target of 100, because a grant changes the status to granted only
    // when the charge is already complete.
    forest.charge = 100;
    state().Grant("forest", 1, 0.0f);
    EXPECT_EQ(forest.status, LocationState::kStatusGranted);
    // With the charge complete a transfer only drops the pending charge.
    state().StartTransfer("forest");
    EXPECT_FALSE(forest.transferActive);
    EXPECT_EQ(forest.pendingCharge, 0);
}

TEST_F(SpecialMissionTest, ALocationRewardAnswersTheChargeItAdds) {
    Forest().currentMissionId = "f_three";  // target 100, bonus 10
    struct Case {
        std::int32_t amount;
        float fraction;
        std::int32_t added;
    } cases[] = {{25, 0.5f, 25}, {0, 0.25f, 25}, {0, 0.0f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        // The return value is what this call added and not the new total: 25, 25 and 10, which
        // together make the 60 pending below.
        EXPECT_EQ(state().GrantLocationReward("forest", c.amount, c.fraction), c.added);
    }
    EXPECT_EQ(Forest().pendingCharge, 60);
    EXPECT_EQ(Forest().grantCount, 3);
    EXPECT_EQ(state().GrantLocationReward("nowhere", 25, 0.0f), 0) << "a location without a state";
}

TEST_F(SpecialMissionTest, TheChargeFollowsTheTuningRecordsCounterRules) {
    struct Case {
        const char* missionId;
        std::int32_t charge;
        bool ready;
        float fraction;
        double remainingSeconds;
    } cases[] = {
        {"f_three", 0, false, 0.0f, 100},  {"f_three", 40, false, 0.4f, 60}, {"f_three", 100, true, 1.0f, 0},
        {"f_three", 130, true, 1.0f, 0},   {"f_three", -5, false, 0.0f, 100},
        // A target of nothing is reached from the start; its meter stays empty.
        {"t_none", 0, true, 0.0f, 0},
        // Below nothing: charge / target is negative, so the meter is empty too.
        {"t_below", 5, true, 0.0f, 0},
    };
    // The fraction stays within 0 and 1, and the remaining time within 0 and the target: 130 of
    // 100 gives 1 and no time left, while -5 gives 0 and 100 seconds, not 105. For t_below, 5 /
    // -10 is -0.5 and shows as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missionId) + " at " + std::to_string(c.charge));
        Forest().currentMissionId = c.missionId;
        Forest().charge = c.charge;
        EXPECT_EQ(state().IsReady("forest"), c.ready);
        EXPECT_FLOAT_EQ(state().GetChargeFraction("forest"), c.fraction);
        EXPECT_DOUBLE_EQ(state().GetRemainingTime("forest").get_TotalSeconds(), c.remainingSeconds);
    }

    // The debug actions on the session location's current special mission.
    game::AppRoot* root = CreateRootObject();
    // Switched off so that the root's own updates do not run; the test needs only its session,
    // which names the location the debug actions work on.
    root->set_enabled(false);
    root->get_MissionSession()->SetLocationSceneName("forest");
    // The nearly full action leaves 15 to go, so a target of 100 gives 85; filling sets the charge
    // to the target itself.
    struct Action {
        const char* missionId;
        void (GameState::*action)();
        std::int32_t charge;
    } actions[] = {{"f_three", &GameState::DebugNearlyFull, 85},
                   {"t_short", &GameState::DebugNearlyFull, 0},  // 10 - 15 stops at 0
                   {"f_three", &GameState::DebugFillCharge, 100}};
    for (const Action& a : actions) {
        SCOPED_TRACE(a.missionId);
        Forest().currentMissionId = a.missionId;
        // Starting from 3, which is none of the expected results, shows that the action really set
        // the charge.
        Forest().charge = 3;
        (state().*a.action)();
        EXPECT_EQ(Forest().charge, a.charge);
    }
    engine::Object::DestroyImmediate(root->get_gameObject());
}

TEST_F(SpecialMissionTest, NewSpecialMissionsCountUntilMarkedSeenAfterARecount) {
    // Three offerable tuning records lie in the visited forest.
    EXPECT_TRUE(state().HasNewSpecialMissions("forest"));
    // Marking as seen stores the last count taken. None has been asked for, so 0 is stored and the
    // three missions still look new.
    state().MarkSeen("forest");  // no recount asked: the count seen stays 0
    EXPECT_TRUE(state().HasNewSpecialMissions("forest"));
    state().RequestRecount("forest");
    state().MarkSeen("forest");
    // The three are f_intro, f_three and f_once. f_once is counted although its required special
    // win is still missing, and f_plain is not, having no tuning record.
    EXPECT_EQ(Forest().seenCount, 3);
    EXPECT_FALSE(state().HasNewSpecialMissions("forest"));
}

TEST_F(SpecialMissionTest, MigrationForgetsMissionsByVersion) {
    struct Case {
        int version;
        const char* kept;  // the known mission after the read
    } cases[] = {{0, ""}, {1, "f_three"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        state().ClearSavedRecords();
        LocationState& forest = Forest();
        forest.currentMissionId = "f_three";
        // "gone" has no record in the database, so it must be dropped under both versions, while
        // f_three is lost only when the text says version 0.
        state().get_Table().GetOrCreate("canyon").currentMissionId = "gone";
        // Set before writing, so that the text carries the old version and the read has something
        // to migrate.
        state().get_Table().version = c.version;
        const std::string text = state().get_Table().WriteText(false);
        state().ClearSavedRecords();
        state().get_Table().ReadText(text);
        EXPECT_EQ(Forest().currentMissionId, c.kept);
        EXPECT_EQ(state().get_Table().GetOrCreate("canyon").currentMissionId, "");
        // Reading brings the table up to the current version, so the text saved next time is not
        // migrated again.
        EXPECT_EQ(state().get_Table().version, 1);
    }
}

// The tutorial's game-state condition asks whether the special mission of the
// session's location is charged.
TEST_F(SpecialMissionTest, TheGameStateConditionIsMetWhileTheSessionLocationsSpecialMissionIsCharged) {
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::GameStateCondition>();
    // With no application root there is no session to name a location, and the condition must
    // answer false rather than fail.
    EXPECT_FALSE(condition->IsMet()) << "no application root";
    game::AppRoot* root = CreateRootObject();
    root->set_enabled(false);
    root->get_MissionSession()->SetLocationSceneName("forest");
    EXPECT_FALSE(condition->IsMet()) << "the forest has no special mission yet";
    (void)game::EventDataFile::EnsureInstance();
    // The first mission assigned is the intro, which arrives fully charged, so the condition can
    // be met without playing any time.
    state().RefreshLocation("forest");
    ASSERT_TRUE(state().IsReady("forest"));
    EXPECT_TRUE(condition->IsMet());
    Forest().charge = 0;
    EXPECT_FALSE(condition->IsMet()) << "not charged";
    // 30 is the intro's target, so the forest is ready again and the false answer below is due to
    // the change of location alone.
    Forest().charge = 30;
    root->get_MissionSession()->SetLocationSceneName("canyon");
    EXPECT_FALSE(condition->IsMet()) << "another location";
    engine::Object::DestroyImmediate(root->get_gameObject());
}

TEST(SpecialMissionOptions, TheSwitchesButtonsAndWindowOptionAreOnTheDebugPageFromTheStart) {
    // Looked up by name, before anything asks the classes for them.
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    const auto find = [&page](const std::string& name) -> game::DebugOption* {
        for (int at = 0; at < page.get_Count(); ++at)
            if (page.GetOption(at).get_Name() == name) return &page.GetOption(at);
        return nullptr;
    };
    struct Case {
        const char* name;
        bool isAction;
        // Checked only where the option is a switch; for the three buttons the value has no
        // meaning.
        bool on;  // a switch's default
    } cases[] = {{"Special missions: force on", false, false}, {"Special missions: verbose", false, true},
                 {"Special mission: fill charge", true, false}, {"Special mission: grant bonus", true, false},
                 {"Special mission: nearly full", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::DebugOption* option = find(c.name);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->get_IsAction(), c.isAction);
        // The cast gives null for an option that is not a switch, so the default is compared for
        // the first two cases and skipped for the actions.
        if (auto* toggle = dynamic_cast<game::DebugOptionBool*>(option)) {
            EXPECT_EQ(toggle->get_BoolValue(), c.on);
        }
    }
    ASSERT_NE(find("Completion window forced open"), nullptr);
    EXPECT_EQ(find("Completion window forced open")->get_Value(), -1.0f);
    // Compares addresses: the option found on the page must be the very one the completion times
    // use, not another with the same name.
    EXPECT_EQ(find("Completion window forced open"), &game::MissionCompletionTimes::get_ForcedWindowOption());
}

}  // namespace
