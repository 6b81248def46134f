/*
 * Drives a MissionSession through set-up, frames, end checks and tear-down, and checks what it
 * leaves in its progress, the player profile, the scene and the scheduler's listeners. The fixture
 * owns a small engine, and Frames steps that engine before it updates the session by hand. Game
 * data must be loaded before a session is set up, and settings that the set-up reads must be
 * changed between those two steps. Destroyed objects are looked for only after a further engine
 * step. Options, the installed profile and the scene singletons are shared state, so tests put
 * them back or build them anew for each case.
 */
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/KindActors.h"

#include "actors/AnimalActor.h"
#include "actors/ActorGroup.h"
#include "actors/ActorSpawnInfo.h"
#include "presentation/RigMarkerGlide.h"
#include "actors/HitValue.h"
#include "app/EventScheduler.h"
#include "engine/Time.h"
#include "engine/Application.h"
#include "common/MissionDatabaseFixture.h"
#include "debug/DebugOptionBool.h"
#include "debug/RunReporter.h"
#include "engine/Engine.h"
#include "engine/iPhone.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionSession.h"
#include "engine/Time.h"
#include "missions/MissionCountdown.h"
#include "missions/TargetActivationDirector.h"
#include "engine/Camera.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"
#include "weapons/ShooterRig.h"
#include "actors/ActorMovePlanner.h"
#include "actors/PropAnchor.h"
#include "actors/FlyingActor.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Ref.h"
#include "engine/Shader.h"
#include "presentation/ViewEffectsManager.h"
#include "presentation/ItemFoundPopup.h"
#include "screens/LabelHolder.h"
#include "missions/PlayerActionRules.h"
#include "services/PlayerActionRouter.h"
#include "vromi/VromiText.h"
#include "weapons/AimTargetDetector.h"
#include "common/ManualTrustedClock.h"
#include "screens/MissionHudController.h"
#include "storage/DateTime.h"
#include "app/ScheduledContent.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/ScheduledMissionDefinition.h"

namespace {

using game::MissionProgress;
using game::MissionSession;
using game::MissionCountdown;

// A loaded database and an engine for the actors and scene singletons.
class MissionRunTest : public MissionDatabaseFixture {
protected:
    // The engine has to exist before a test creates a game object. Low-end scaling is switched off
    // so that goals and time limits are the ones written in the mission row unless a test asks for
    // scaling.
    void SetUp() override {
        engineFixture.SetUp();
        MissionSession::get_LowEndScalingOption().SetValue(false, false);
    }
    // The options are static and outlive the fixture, so they are reset here even when a test
    // stopped early at an ASSERT. The actors are cleared while the engine still exists, and the
    // base fixture goes last.
    void TearDown() override {
        MissionSession::get_LowEndScalingOption().SetValue(false, false);
        MissionSession::get_EndlessTimeOption().SetValue(false, false);
        kindActors.Clear();
        engineFixture.TearDown();
        MissionDatabaseFixture::TearDown();
    }
    // A fresh session on one mission, set up.
    void SetUpMission(const DataAssetRow& mission) {
        // The database is loaded anew on each call, so changes a test made to GlobalSettings have
        // to be made again after this helper.
        LoadDatabase({mission});
        // A test may call this helper several times, and the scheduler from the earlier call is
        // kept so that there is a single one.
        if (!game::EventScheduler::get_Exists())
            engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
        session = std::make_unique<MissionSession>();
        // The id is taken from the row's first field, so mission rows handed to this helper must
        // begin with "id".
        session->set_CurrentMissionId(mission.front().second);
        // A failed ASSERT leaves this helper only; the calling test goes on with a session that is
        // not set up.
        ASSERT_NE(session->get_CurrentDefinition(), nullptr) << log.Dump();
        session->SetUpMission();
    }
    game::AnimalActor* MakeActor(std::int32_t kind) {
        return kindActors.Make(kind);
    }
    // The engine steps first, so the session's Update reads the delta time of the frame just
    // begun. A session must exist; tests that work on a director or countdown alone step the
    // engine directly.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engineFixture.Step();
            session->Update();
        }
    }
    // A profile installed for the scope's length.
    struct ProfileScope {
        // The installed pointer refers to the scope's own member, so the destructor uninstalls it
        // before the profile goes. Anything that writes to the profile, a tear-down for instance,
        // must run while the scope is alive.
        ProfileScope() { game::PlayerProfile::SetInstance(&profile); }
        ~ProfileScope() { game::PlayerProfile::SetInstance(nullptr); }
        game::PlayerProfile profile;
    };
    // The engine inside the fixture's assets and data folder.
    struct World {
        void SetUp() { engine = std::make_unique<engine::Engine>(); }
        void TearDown() {
            engine.reset();
            // The quit request is static state, so one raised in a test is withdrawn here and
            // cannot reach the next engine.
            engine::Application::CancelQuit();
        }
        void Step() { engine->Step(); }
        std::unique_ptr<engine::Engine> engine;
    } engineFixture;
    // TearDown does not reset the session. It is destroyed with the fixture, after the engine has
    // gone.
    std::unique_ptr<MissionSession> session;
    KindActors kindActors;
};

// EvaluateObjective returns the verdict, while the reason is read from the progress. Two rows show
// the precedence: a forbidden kill (2) beats a wounded escape (8), and a wounded escape beats
// having too few targets left (6).
TEST_F(MissionRunTest, EndTestReasonsAndTheFirstReasonWins) {
    struct Case {
        const char* name;
        const char* kind;
        bool forbidden;
        bool wounded;
        // The final test turns an open objective into a lost one: the timed mission with 0 of 2
        // kills is still open before it and lost with reason 7 at it.
        bool final;
        bool liveQuarry;
        std::int32_t code;
        std::int32_t reason;
    };
    const std::vector<Case> cases = {
        {"forbidden kill", "3", true, false, false, true, MissionSession::kObjectiveLost, 2},
        {"forbidden kill before a wounded escape", "3", true, true, true, false, MissionSession::kObjectiveLost, 2},
        {"too few targets left", "3", false, false, false, true, MissionSession::kObjectiveLost, 6},
        {"nothing left at the final test", "3", false, false, true, false, MissionSession::kObjectiveLost, 6},
        {"timed count short at the final test", "8", false, false, true, true, MissionSession::kObjectiveLost, 7},
        {"timed count still running", "8", false, false, false, true, MissionSession::kObjectiveOpen, 0},
        {"wounded target escaped", "3", false, true, true, false, MissionSession::kObjectiveLost, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpMission({{"id", "m"}, {"kind", c.kind}, {"targetId", "deer"}, {"targetCount", "2"}});
        // One live target against a goal of 2 with no kills: the goal is out of reach, so the hunt
        // is lost with reason 6 even before the final test.
        if (c.liveQuarry) MakeActor(0);
        session->get_Progress()->forbiddenKill = c.forbidden;
        session->get_Progress()->woundedEscaped = c.wounded;
        EXPECT_EQ(session->EvaluateObjective(c.final), c.code);
        EXPECT_EQ(session->get_Progress()->get_FailureReason(), c.reason);
        session->TearDownMission();
        // Lets the torn-down actors really disappear, so that the next row counts only its own
        // live targets.
        engineFixture.Step();
    }
}

TEST_F(MissionRunTest, AForbiddenKillEndsTheMissionOnceAndOnlyAForcedEndRunsAgain) {
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}});
    MakeActor(0);
    session->get_Progress()->forbiddenKill = true;
    // This is not the final test; the forbidden kill alone ends the mission.
    session->CheckMissionEnd(false);
    EXPECT_TRUE(session->get_IsEnded());
    EXPECT_FALSE(session->get_Progress()->success);
    EXPECT_EQ(MissionCountdown::get_Instance()->get_State(), MissionCountdown::kStateDone);
    EXPECT_EQ(session->get_ResultDelay(), MissionSession::kFailureResultDelay);

    // Not forced: ignored. Forced: runs again, and the first reason stays.
    session->EndMission(true, false, false, 0, 5.0f);
    EXPECT_FALSE(session->get_Progress()->success);
    // Tries to replace the reason as well as the delay. Only the delay changes, which shows both
    // that the forced end ran and that the reason is written once.
    session->EndMission(false, false, true, MissionProgress::kReasonKilled, 2.5f);
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), MissionProgress::kReasonForbiddenKill);
    EXPECT_EQ(session->get_ResultDelay(), 2.5f);
}

// The mission is set up by hand here because the factors belong to the loaded settings and must be
// changed after LoadDatabase but before SetUpMission scales the goal and the clock.
TEST_F(MissionRunTest, LowEndScalingShowsThreeOfSevenAndWinsAtThree) {
    MissionSession::get_LowEndScalingOption().SetValue(true, false);
    LoadDatabase({{{"id", "m"}, {"kind", "8"}, {"targetCount", "7"}, {"timeLimit", "100"}}});
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    settings->set_LowEndDeviceFactor(0.5f);
    settings->set_LowEndTimeFactor(0.5f);
    session = std::make_unique<MissionSession>();
    session->set_CurrentMissionId("m");
    session->SetUpMission();
    // 7 x 0.5 = 3.5 is rounded down to 3, and the limit of 100 s becomes 50 s. The objective is
    // then judged against 3: two kills leave it open, the third meets it.
    EXPECT_EQ(session->get_TargetsRequired(), 3);
    EXPECT_FLOAT_EQ(session->get_TimeLeft(), 50.0f);
    session->set_TargetsKilled(2);
    EXPECT_EQ(session->EvaluateObjective(false), MissionSession::kObjectiveOpen);
    session->set_TargetsKilled(3);
    EXPECT_EQ(session->EvaluateObjective(false), MissionSession::kObjectiveMet);

    // The last argument selects rounding up: 3.5 becomes 4. Rounding 7 x 0.1 = 0.7 down would give
    // 0, but a goal is kept at 1 at least, so that a mission still has something to do.
    EXPECT_EQ(MissionSession::ScaleGoal(7, 0.5f, true), 4);
    EXPECT_EQ(MissionSession::ScaleGoal(7, 0.1f, false), 1);
}

// With the option off, the device class alone decides. Class 1 devices get 7 x 0.5 = 3.5 rounded
// up to 4; classes 3 and 4 keep the full 7.
TEST_F(MissionRunTest, LowEndScalingFollowsTheDeviceClassOfTheDeviceGeneration) {
    using G = engine::iPhoneGeneration;
    struct Case {
        const char* name;
        G generation;
        std::int32_t required;
    };
    const Case cases[] = {
        {"an iPhone 4 is class 1", G::iPhone4, 4},
        {"a fifth touch device is class 3", G::iPodTouch5Gen, 7},
        {"an iPhone 5C is class 1", G::iPhone5C, 4},
        {"an iPhone 5 is class 3", G::iPhone5, 7},
        {"an unlisted device is class 4", G::iPhone6, 7},
    };
    // The configured device is global, so the destructor restores it however the test ends.
    struct ReferenceDeviceAfterwards {
        ~ReferenceDeviceAfterwards() { engine::iPhone::Reset(); }
    } referenceDevice;
    LoadDatabase({{{"id", "m"}, {"kind", "8"}, {"targetCount", "7"}, {"timeLimit", "100"}}});
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    settings->set_LowEndDeviceFactor(0.5f);
    settings->set_LowEndRoundUp(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::iPhoneSettings device;
        device.generation = c.generation;
        // The device is configured before the session is made and set up, because the goal is
        // fixed at set-up.
        engine::iPhone::Configure(device);
        session = std::make_unique<MissionSession>();
        session->set_CurrentMissionId("m");
        session->SetUpMission();
        EXPECT_EQ(session->get_TargetsRequired(), c.required);
    }
}

TEST_F(MissionRunTest, EachMissionIsOneSectionOfTheRunReport) {
    game::RunReporter::set_BuildFlagOverride(false);  // a development build, whose report keeps the events
    // Takes the build flag override away again when the test leaves, also by a failed ASSERT.
    struct ShippedBuildAfterwards {
        ~ShippedBuildAfterwards() { game::RunReporter::set_BuildFlagOverride(std::nullopt); }
    } shippedBuild;
    game::RunReporter* reporter = game::RunReporter::get_Instance();
    ASSERT_NE(reporter, nullptr);
    // The report is started before the set-up, so that the section the mission opens has a report
    // to belong to.
    reporter->StartReport("missions");
    SetUpMission({{"id", "m"}, {"kind", "8"}, {"targetCount", "5"}, {"timeLimit", "100"}});
    const game::MissionSection* section = reporter->get_Section();
    ASSERT_NE(section, nullptr);
    // the mission metric's section, for the mission's id
    EXPECT_EQ(section->context1, std::optional<std::string>(game::MissionSession::kMissionMetricName));
    EXPECT_EQ(section->context2, std::optional<std::string>("m"));
    EXPECT_EQ(section->context3, std::optional<std::string>(""));
    // Steps the engine without updating the session: three frames give three samples, so the
    // section is fed by the engine's frames and not by MissionSession::Update.
    for (int frame = 0; frame < 3; ++frame) engineFixture.Step();
    EXPECT_EQ(section->samples, 3) << "fed every frame";
    session->TearDownMission();
    // The tear-down closes the section, and the frame rate event is then among the report's
    // pending events.
    EXPECT_EQ(reporter->get_Section(), nullptr);
    std::vector<std::string> names;
    for (const game::RunReportEvent& event : reporter->GetPendingEvents()) names.push_back(event.name);
    EXPECT_NE(std::find(names.begin(), names.end(), game::RunReporter::kFpsEventName), names.end());
    reporter->EndReport();
}

// Follows one timed mission from a held clock to its time-up and result. A result delay above zero
// holds the clock; once it is back at zero the one second runs out and both broadcasts arrive a
// single time.
TEST_F(MissionRunTest, TheClockStopsWhileAnEndIsPendingAndAtZeroBroadcastsTimeUpOnce) {
    SetUpMission({{"id", "m"}, {"kind", "8"}, {"targetCount", "5"}, {"timeLimit", "1"}});
    game::EventScheduler* scheduler = game::EventScheduler::get_Instance();
    int timeUps = 0;
    int ended = 0;
    auto listener = std::make_shared<game::GameEventListener>();
    listener->missionTimeUp = [&](const std::any&) { ++timeUps; };
    listener->missionEnded = [&](const std::string& id, MissionProgress* progress) {
        EXPECT_EQ(id, "m");
        EXPECT_EQ(progress, session->get_Progress());
        ++ended;
    };
    scheduler->AddListener(listener);
    MakeActor(1);

    // Stands in for a pending end: five frames pass and the full second is still there.
    session->set_ResultDelay(10.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(session->get_TimeLeft(), 1.0f);
    session->set_ResultDelay(0.0f);
    Frames(2);
    EXPECT_LT(session->get_TimeLeft(), 1.0f);
    // About two seconds of frames against one second of clock, so the clock is seen to stop at
    // exactly 0 and the broadcast not to repeat in the frames that follow.
    Frames(120);
    EXPECT_EQ(session->get_TimeLeft(), 0.0f);
    EXPECT_TRUE(session->get_IsTimeUp());
    EXPECT_EQ(timeUps, 1);
    // A timed mission's time-up starts its result routine, which broadcasts the
    // mission's end once; the final test fails it with reason 7.
    EXPECT_TRUE(session->get_ResultRoutineStarted());
    // The result routine needs some frames of its own before it broadcasts the end.
    Frames(3);
    EXPECT_EQ(ended, 1);
    // Kills stand at 0 of 5, so finishing fails the mission. The streak is 0 because the scene has
    // no TargetActivationDirector to take it from.
    session->FinishMission();
    EXPECT_FALSE(session->get_Progress()->success);
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), MissionProgress::kReasonGoalMissed);
    EXPECT_EQ(session->get_Progress()->bestStreak, 0);
}

TEST_F(MissionRunTest, ThePendingAlarmCountsDownAndGoesOffOnceAndANewSetUpDropsIt) {
    SetUpMission({{"id", "m"}, {"kind", "8"}, {"targetCount", "5"}, {"timeLimit", "100"}});
    int alarms = 0;
    auto listener = std::make_shared<game::GameEventListener>();
    listener->alarmRaised = [&] { ++alarms; };
    game::EventScheduler::get_Instance()->AddListener(listener);
    // Zero means that no alarm is pending, so the frames that follow must not raise one.
    EXPECT_EQ(session->get_AlarmCountdown(), 0.0f);
    Frames(3);
    EXPECT_EQ(alarms, 0);

    // The first frame takes a little off the 0.25 s without raising the alarm. Sixty more frames
    // run far past it, and the countdown rests at 0 instead of firing again.
    session->set_AlarmCountdown(0.25f);
    Frames(1);
    const float left = session->get_AlarmCountdown();
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, 0.25f);
    EXPECT_EQ(alarms, 0);
    Frames(60);
    EXPECT_EQ(session->get_AlarmCountdown(), 0.0f);
    EXPECT_EQ(alarms, 1);

    // Leaves five seconds pending across the tear-down. If they survived, the alarm of the old
    // mission would go off in the new one.
    session->set_AlarmCountdown(5.0f);
    session->TearDownMission();
    session->SetUpMission();
    EXPECT_EQ(session->get_AlarmCountdown(), 0.0f);
    // The callback refers to a local counter, so the listener is taken off before that goes out of
    // scope.
    game::EventScheduler::get_Instance()->RemoveListener(listener);
}

// Contrasts a hunt (kind 3) with a timed mission (kind 8). For the hunt a shot multiplies the time
// left by its factor and an alert empties the clock; the timed mission ignores both.
TEST_F(MissionRunTest, AnAlertEndsTheClockOfAHuntOnlyAndShotsCostTime) {
    SetUpMission({{"id", "hunt"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}, {"timeLimit", "120"}});
    game::AnimalActor* source = MakeActor(0);
    session->OnShotFired(1.0f);
    EXPECT_FLOAT_EQ(session->get_TimeLeft(), 120.0f);
    // The meter is the clock: empty at the limit, full at 0.
    EXPECT_FLOAT_EQ(session->get_MeterValue(), 120.0f);
    EXPECT_FLOAT_EQ(session->GetMeterRatio(), 0.0f);
    // 120 s x 0.5 leaves 60 s. The ratio is the share already used, 1 - 60 / 120 = 0.5.
    session->OnShotFired(0.5f);
    EXPECT_FLOAT_EQ(session->get_TimeLeft(), 60.0f);
    EXPECT_FLOAT_EQ(session->get_MeterValue(), 60.0f);
    EXPECT_FLOAT_EQ(session->GetMeterRatio(), 0.5f);
    // An alert without a source is ignored; the next one, with an actor, stops the clock.
    session->OnTargetAlerted(nullptr);
    EXPECT_FALSE(session->get_IsClockStopped());
    session->OnTargetAlerted(source);
    EXPECT_TRUE(session->get_IsClockStopped());
    EXPECT_EQ(session->get_TimeLeft(), 0.0f);
    EXPECT_FLOAT_EQ(session->GetMeterRatio(), 1.0f);
    // Without a current mission there is no limit to measure against and the ratio is 0, although
    // the clock itself is empty. The id is put back so that the tear-down works on the mission
    // that was set up.
    session->set_CurrentMissionId("");
    EXPECT_FLOAT_EQ(session->GetMeterRatio(), 0.0f);
    session->set_CurrentMissionId("hunt");
    session->TearDownMission();
    engineFixture.Step();

    SetUpMission({{"id", "timed"}, {"kind", "8"}, {"targetCount", "1"}, {"timeLimit", "120"}});
    source = MakeActor(0);
    session->OnTargetAlerted(source);
    // Factor 0 would wipe out the whole clock if the timed mission applied it.
    session->OnShotFired(0.0f);
    EXPECT_FALSE(session->get_IsClockStopped());
    EXPECT_FLOAT_EQ(session->get_TimeLeft(), 120.0f);
    EXPECT_FLOAT_EQ(session->get_MeterValue(), 120.0f);
    session->TearDownMission();
    engineFixture.Step();

    // Without a limit of its own a mission's meter runs on the default clock.
    SetUpMission({{"id", "unlimited"}, {"kind", "8"}, {"targetCount", "1"}});
    EXPECT_FLOAT_EQ(session->get_MeterValue(), game::MissionSession::kDefaultTimeLimit);
    // A quarter of the default limit left means three quarters used, hence 0.75.
    session->set_TimeLeft(game::MissionSession::kDefaultTimeLimit / 4.0f);
    EXPECT_FLOAT_EQ(session->GetMeterRatio(), 0.75f);
}

// Endless time holds the clock of a plain hunt only: a mission with a timed
// objective (kind 7) or in counted mode (kind 12) keeps its clock running.
TEST_F(MissionRunTest, EndlessTimeHoldsOnlyTheClockOfAMissionWithoutTimedObjectiveOrCountedMode) {
    struct Case {
        const char* kind;
        bool heldWhenEndless;
    };
    for (const Case c : {Case{"3", true}, Case{"7", false}, Case{"12", false}}) {
        for (const bool endless : {false, true}) {
            SCOPED_TRACE(std::string("kind ") + c.kind + (endless ? ", endless" : ""));
            SetUpMission({{"id", "m"}, {"kind", c.kind}, {"targetCount", "1"}, {"timeLimit", "120"}});
            MakeActor(0);
            // Switched after the set-up, so the option has to act on a clock that is already
            // running.
            MissionSession::get_EndlessTimeOption().SetValue(endless, false);
            // Thirty frames are about half a second: a running clock falls from 120 to 119.5, a
            // held one stays at 120.
            Frames(30);
            EXPECT_FALSE(session->get_IsEnded());
            if (endless && c.heldWhenEndless)
                EXPECT_FLOAT_EQ(session->get_TimeLeft(), 120.0f);
            else
                EXPECT_NEAR(session->get_TimeLeft(), 119.5f, 0.05f);
            MissionSession::get_EndlessTimeOption().SetValue(false, false);
            session->TearDownMission();
            engineFixture.Step();
        }
    }
}

// The session hears a prop's blast as an alert and an actor's leaving the scene as an escape,
// through the scheduler's broadcasts that the props and the actor behaviours raise.
TEST_F(MissionRunTest, ABlastIsAnAlertAndAnActorLeavingTheSceneHasEscaped) {
    // Only the scheduler is called here, not the session, so the test also covers the session's
    // listening between set-up and tear-down.
    SetUpMission({{"id", "hunt"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "2"}, {"timeLimit", "120"}});
    game::EventScheduler* scheduler = game::EventScheduler::get_Instance();
    ASSERT_NE(scheduler, nullptr);
    game::AnimalActor* vehicle = MakeActor(5);
    // Has the same effect on the hunt as a direct OnTargetAlerted call with a source: the clock
    // stops and drops to 0.
    scheduler->BroadcastPropDestroyed(vehicle);
    EXPECT_TRUE(session->get_IsClockStopped());
    EXPECT_EQ(session->get_TimeLeft(), 0.0f);

    struct Case {
        const char* name;
        std::int32_t kind;
        // A running total, not a count for the row. The rows share one session, so it goes 0, 0,
        // 1, 2, 3, and moving or adding a row changes the numbers after it.
        std::int32_t escapedAfter;
    };
    // A vehicle reaching its road's end and a bystander doe are no escaped targets; others are.
    const std::vector<Case> cases = {
        {"a vehicle", 5, 0}, {"a doe", 3, 0}, {"a ground animal", 1, 1}, {"a flier", 4, 2}, {"a roamer", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::AnimalActor* actor = MakeActor(c.kind);
        scheduler->BroadcastActorStateChanged(actor);
        EXPECT_TRUE(actor->get_HasLeftScene());
        EXPECT_EQ(session->get_EscapedTargets(), c.escapedAfter);
    }
    // Torn down, the session no longer listens.
    session->TearDownMission();
    // The flag stays false because it is the listening session that marks an actor as gone; the
    // broadcast alone does not.
    game::AnimalActor* late = MakeActor(1);
    scheduler->BroadcastActorStateChanged(late);
    EXPECT_FALSE(late->get_HasLeftScene());
}

// Despite its name, RecountTargetsKilled also adds the actor's bonus to the clock and copies a
// wounded escape into the progress. The bonus needs a target of the timed kind: 60 + 5 = 65 for
// kind 8, but still 60 for kind 0 with the same bonus.
TEST_F(MissionRunTest, ATimedTargetsKillAddsItsBonusSecondsAndAWoundedEscapeIsNoted) {
    SetUpMission({{"id", "m"}, {"kind", "8"}, {"targetCount", "5"}, {"timeLimit", "60"}});
    struct Case {
        const char* name;
        std::int32_t kind;
        float bonus;
        bool wounded;
        float timeLeft;
    };
    const std::vector<Case> cases = {
        {"a timed target with a bonus", 8, 5.0f, false, 65.0f},
        {"a timed target without one", 10, 0.0f, false, 60.0f},
        {"a bonus on a target of another kind", 0, 5.0f, false, 60.0f},
        {"a wounded target that got away", 0, 0.0f, true, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one session, so the clock and the wounded flag are set back before each;
        // otherwise the first row's 65 s would carry over.
        session->set_TimeLeft(60.0f);
        session->get_Progress()->woundedEscaped = false;
        game::AnimalActor* actor = MakeActor(c.kind);
        actor->set_TimeBonus(c.bonus);
        actor->set_WoundedEscape(c.wounded);
        session->RecountTargetsKilled(actor);
        EXPECT_FLOAT_EQ(session->get_TimeLeft(), c.timeLeft);
        EXPECT_EQ(session->get_Progress()->woundedEscaped, c.wounded);
    }
}

TEST_F(MissionRunTest, TheTimeUpStopsTheActorsHeadingForNewDestinations) {
    for (const char* kind : {"8", "3"}) {
        SCOPED_TRACE(kind);
        SetUpMission({{"id", "m"}, {"kind", kind}, {"targetId", "deer"}, {"targetCount", "1"}});
        ASSERT_NE(session->get_MovePlanner(), nullptr);
        // Makes sure the factor starts at a value other than 0, so that the 0 after the time-up is
        // a change. Both a timed mission and a hunt are tried.
        ASSERT_EQ(session->get_MovePlanner()->get_SpeedFactor(), -1.0f);
        session->OnTimeUp();
        EXPECT_EQ(session->get_MovePlanner()->get_SpeedFactor(), 0.0f);
        session->TearDownMission();
        engineFixture.Step();
    }
}

TEST_F(MissionRunTest, FinishingTakesTheBestStreakFromTheDirectorWhenThereIsOne) {
    SetUpMission({{"id", "m"}, {"kind", "8"}, {"targetCount", "1"}});
    session->set_TargetsKilled(1);
    session->FinishMission();
    EXPECT_TRUE(session->get_Progress()->success);
    EXPECT_EQ(session->get_Progress()->bestStreak, 0);
    auto* director = engine::GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
    director->set_BestStreak(4);
    // Finishing a second time reads the streak again. It was 0 while the scene had no director and
    // becomes 4 now that one exists.
    session->FinishMission();
    EXPECT_EQ(session->get_Progress()->bestStreak, 4);
}

// Both rows use one profile, so the lost mission has to come first: after the won one the highest
// number would already be 4.
TEST_F(MissionRunTest, AWonMissionIsRecordedAsTheLastAndHighestPlayedAtTearDown) {
    ProfileScope scope;
    game::PlayerProfile& profile = scope.profile;
    struct Case {
        const char* name;
        bool won;
        std::int32_t highest;
        const char* highestId;
    };
    for (const Case c : {Case{"lost", false, 0, ""}, Case{"won", true, 4, "m"}}) {
        SCOPED_TRACE(c.name);
        SetUpMission({{"id", "m"}, {"kind", "8"}, {"targetCount", "1"}, {"missionNumber", "4"}});
        session->set_TargetsKilled(c.won ? 1 : 0);
        session->FinishMission();
        ASSERT_EQ(session->get_Progress()->success, c.won);
        // The profile is checked after this call because the tear-down, not FinishMission, writes
        // the record.
        session->TearDownMission();
        EXPECT_EQ(profile.get_HighestMissionNumber(), c.highest);
        EXPECT_EQ(profile.GetHighestMissionId(), c.highestId);
    }
}

// The mission is tied to its location by locationKey. Kinds 0 and 1 record mission number 4; kinds
// 2 and -1 leave the profile at 0 although the mission is won.
TEST_F(MissionRunTest, OnlyAWonMissionOfALocationOfKindZeroOrOneIsRecordedAsTheLastPlayed) {
    struct Case {
        const char* locationKind;
        std::int32_t highest;
    };
    for (const Case c : {Case{"0", 4}, Case{"1", 4}, Case{"2", 0}, Case{"-1", 0}}) {
        SCOPED_TRACE(c.locationKind);
        // A new profile for each row, so that a 4 recorded for one location kind cannot pass for
        // the result of the next.
        ProfileScope scope;
        LoadDatabase({{{"id", "m"}, {"locationKey", "ml"}, {"kind", "8"}, {"targetCount", "1"}, {"missionNumber", "4"}}},
                     {}, "", {{{"id", "ml"}, {"kind", c.locationKind}, {"sceneName", "forest"}}});
        if (!game::EventScheduler::get_Exists())
            engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
        session = std::make_unique<MissionSession>();
        session->Init();
        session->set_CurrentMissionId("m");
        session->SetUpMission();
        session->set_TargetsKilled(1);
        session->FinishMission();
        ASSERT_TRUE(session->get_Progress()->success);
        session->TearDownMission();
        engineFixture.Step();
        EXPECT_EQ(scope.profile.get_HighestMissionNumber(), c.highest);
    }
}

TEST_F(MissionRunTest, TearDownLeavesNoActorOrMissionSingleton) {
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}});
    MakeActor(1);
    engine::GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
    ASSERT_TRUE(MissionCountdown::get_Exists());
    session->TearDownMission();
    // The actors and singletons are gone only after this step; right after the tear-down they may
    // still be registered.
    engineFixture.Step();
    EXPECT_TRUE(game::AnimalActor::get_Instances().empty());
    EXPECT_FALSE(MissionCountdown::get_Exists());
    EXPECT_FALSE(game::TargetActivationDirector::get_Exists());
    EXPECT_FALSE(session->get_IsMissionSetUp());
    // A second tear-down changes nothing; a new set-up works again.
    session->TearDownMission();
    session->SetUpMission();
    EXPECT_TRUE(session->get_IsMissionSetUp());
}

TEST_F(MissionRunTest, TheSetUpShowsTheMissionOnTheLabelAndStartsTheAimDetectorAndTheTearDownTakesThemBack) {
    // The scene's overlay carries the label and a detector of its own.
    engine::GameObject* overlay = engine::GameObject::Create("Overlay");
    // The overlay is kept inactive while it is put together, so that the label does not go live
    // before its text object is assigned.
    overlay->SetActive(false);
    auto* label = overlay->AddComponent<game::LabelHolder>();
    label->freeLabel = engine::GameObject::Create("Label")->AddComponent<game::VromiText>();
    overlay->AddComponent<game::AimTargetDetector>();
    overlay->SetActive(true);
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}});
    EXPECT_EQ(label->GetLabelText(), "m");
    // The set-up uses the detector found in the scene and does not make a second one.
    EXPECT_EQ(game::AimTargetDetector::get_Instance()->get_gameObject(), overlay);
    engine::GameObject::Create("Popup")->AddComponent<game::ItemFoundPopup>();
    // Gives the planner a destination, so that the empty target after the tear-down is a real
    // change.
    session->get_MovePlanner()->AddDestination(engine::Vector3(1, 0, 2));

    session->TearDownMission();
    engineFixture.Step();
    EXPECT_EQ(label->GetLabelText(), "");  // the overlay stays, its detector goes
    EXPECT_FALSE(game::AimTargetDetector::get_Exists());
    EXPECT_FALSE(game::ItemFoundPopup::get_Exists());
    EXPECT_FALSE(session->get_MovePlanner()->get_CurrentTarget().has_value());

    // Without one the set-up makes a detector on an object of its own, which the tear-down removes.
    session->SetUpMission();
    ASSERT_TRUE(game::AimTargetDetector::get_Exists());
    engine::GameObject* own = game::AimTargetDetector::get_Instance()->get_gameObject();
    EXPECT_NE(own, overlay);
    // A raw pointer cannot tell whether its object still exists. The Ref reads as null once the
    // object is destroyed, which the last check relies on.
    const engine::Ref<engine::GameObject> ownRef(own);
    session->TearDownMission();
    engineFixture.Step();
    EXPECT_EQ(ownRef.get(), nullptr);
}

TEST_F(MissionRunTest, TheDefaultMissionSpotsItsTargetsWithoutTheVoice) {
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}});
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    ASSERT_NE(settings, nullptr);
    // The voice is off when the default mission is the one running: "m" gives false, while "other"
    // leaves it on.
    for (const auto& [defaultId, voice] : {std::pair{"", true}, std::pair{"m", false}, std::pair{"other", true}}) {
        SCOPED_TRACE(defaultId);
        // The detector gets its voice setting at set-up, so each value needs a full tear-down and
        // a new set-up to take effect.
        session->TearDownMission();
        engineFixture.Step();
        settings->set_DefaultMissionId(defaultId);
        session->SetUpMission();
        ASSERT_TRUE(game::AimTargetDetector::get_Exists());
        EXPECT_EQ(game::AimTargetDetector::get_Instance()->get_VoiceEnabled(), voice);
    }
}

// The running entry "spring" (10 to 20 January 2026) with its scheduled missions,
// for as long as it lives. Each mission's own window is the entry's unless
// given (days of January 2026).
struct SpringEntry {
    // Days left out fall back to the entry's own window, so {"ev"} runs from the 10th to the 20th
    // and {"late", 15, 20} opens five days later.
    struct Scheduled {
        const char* missionId;
        int firstDay = 10;
        int lastDay = 20;
    };
    // Fills two managers: the content manager gets the entry itself, the mission manager the
    // missions, which point back to the entry by its id "spring". Both lists are replaced, so two
    // SpringEntry objects at a time would overwrite each other.
    explicit SpringEntry(std::initializer_list<Scheduled> missions) {
        auto entry = std::make_shared<game::ScheduledContentEntry>();
        entry->set_Id("spring");
        entry->set_Start(game::DateTime::FromCivil(2026, 1, 10, 0, 0, 0, game::DateTimeKind::Utc));
        entry->set_End(game::DateTime::FromCivil(2026, 1, 20, 0, 0, 0, game::DateTimeKind::Utc));
        game::ScheduledContentManager::get_Instance()->set_Entries(
            std::vector<std::shared_ptr<game::ScheduledContentEntry>>{entry});
        std::vector<std::shared_ptr<game::ScheduledMissionDefinition>> scheduled;
        for (const Scheduled& mission : missions) {
            scheduled.push_back(std::make_shared<game::ScheduledMissionDefinition>());
            scheduled.back()->set_MissionId(mission.missionId);
            scheduled.back()->set_EntryId("spring");
            // Windows begin and end at midnight, so a mission with last day 20 ends as the 20th
            // begins.
            scheduled.back()->SetStart(2026, 1, mission.firstDay, 0, 0);
            scheduled.back()->SetEnd(2026, 1, mission.lastDay, 0, 0);
        }
        game::ScheduledMissionManager::get_Instance()->set_Records(scheduled);
    }
    // Hands both managers back without a list of their own, so that the schedule does not reach
    // later tests.
    ~SpringEntry() {
        game::ScheduledContentManager::get_Instance()->set_Entries(std::nullopt);
        game::ScheduledMissionManager::get_Instance()->set_Records(std::nullopt);
    }
    // A copy's destructor would empty the managers while the first object still counts on them.
    SpringEntry(const SpringEntry&) = delete;
    SpringEntry& operator=(const SpringEntry&) = delete;
};

TEST_F(MissionRunTest, TheSetUpRegistersTheScenesSceneryWithTheViewEffects) {
    engine::Shader::Register("Shader \"Test/Thermal\" { }");
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
    effects->thermalShaderNames = {"Test/Thermal", "Test/Thermal"};
    engine::Material material(engine::Shader::Find("Diffuse"));
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    // Builds one child of the scene per tag. Both children share a material, so the tag is what
    // sets the two renderers apart.
    const auto part = [&](const char* tag) {
        engine::GameObject* child = engine::GameObject::Create(tag);
        child->get_transform()->SetParent(scene->get_transform(), false);
        child->set_tag(tag);
        auto* renderer = child->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterials({&material});
        return renderer;
    };
    engine::MeshRenderer* scenery = part("Scenery");
    engine::MeshRenderer* other = part("Untagged");
    LoadDatabase({{{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}}});
    if (!game::EventScheduler::get_Exists())
        engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
    session = std::make_unique<MissionSession>();
    session->set_CurrentMissionId("m");
    // The root must be known before the set-up, which looks through the scene below it and
    // registers the renderers.
    session->set_SceneRoot(scene);
    session->SetUpMission();
    // Registered renderers the effect does not reach are hidden by the thermal view.
    effects->EnableThermal(false);
    // The renderer tagged "Scenery" stays visible under the thermal view, while the untagged one
    // is hidden until the tear-down gives it back.
    EXPECT_TRUE(scenery->get_enabled());
    EXPECT_FALSE(other->get_enabled());
    session->TearDownMission();
    EXPECT_TRUE(other->get_enabled());
    engine::Shader::ClearGlobals();
}

TEST_F(MissionRunTest, TheRunningEntrysMissionsJoinTheirLocationsListOnceSchedulingIsOpen) {
    ManualTrustedClock clock;
    // The 15th lies inside the entry's window of 10 to 20 January, so time is not what keeps the
    // mission out at first.
    clock.Sync(game::DateTime::FromCivil(2026, 1, 15, 12, 0, 0, game::DateTimeKind::Utc));
    ProfileScope scope;
    // The north offers one mission at a time: the event's mission is not among its offers.
    LoadDatabase({{{"id", "n1"}, {"locationKey", "north"}},
                  {{"id", "ev"}, {"locationKey", "north"}},
                  {{"id", "far"}, {"locationKey", "south"}}},
                 {}, "",
                 {{{"id", "north"}, {"sceneName", "canyon"}, {"capacity", "1"}},
                  {{"id", "south"}, {"sceneName", "ridge"}, {"capacity", "1"}}});
    // Names the id that the profile must hold before scheduled missions are listed; AddId grants
    // it below.
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_ScheduledContentUnlockId("unlock.schedule");
    MissionSession queries;
    queries.Init();
    queries.SyncProfileLocations();
    scope.profile.UnlockMissionLocation(queries.GetMissionLocation("north"));
    // "far" belongs to the entry too but is played in the ridge scene, so it must stay out of the
    // canyon's list even after the schedule opens.
    const SpringEntry spring({{"ev"}, {"far"}});
    const auto ids = [&queries] {
        std::vector<std::string> found;
        for (const auto& listed : queries.GetLocationMissionEntries("canyon", "")) found.push_back(listed.mission->get_Id());
        return found;
    };
    EXPECT_EQ(ids(), std::vector<std::string>{"n1"});  // the schedule is not unlocked yet
    scope.profile.AddId("unlock.schedule");
    // The location's own mission comes first and the entry's mission follows.
    EXPECT_EQ(ids(), (std::vector<std::string>{"n1", "ev"}));
}

// The game flow's offers for an area: its own missions, then the running entry's
// missions played in the area's scene and sub-scene (an event area listed apart),
// once the schedule is open; an event mission of another sub-scene stays out.
TEST_F(MissionRunTest, AnAreasOffersTakeInTheRunningEntrysMissionsOfItsSceneAndSubSceneOnceSchedulingIsOpen) {
    ManualTrustedClock clock;
    clock.Sync(game::DateTime::FromCivil(2026, 1, 15, 12, 0, 0, game::DateTimeKind::Utc));
    ProfileScope scope;
    LoadDatabase({{{"id", "n1"}, {"locationKey", "north"}},
                  {{"id", "ev"}, {"locationKey", "season"}},
                  {{"id", "west_ev"}, {"locationKey", "season_west"}}},
                 {}, "",
                 {{{"id", "north"}, {"sceneName", "canyon"}, {"secondName", "n"}, {"capacity", "3"}},
                  {{"id", "season"}, {"sceneName", "canyon"}, {"secondName", "n"}, {"kind", "8"}, {"capacity", "1"}},
                  {{"id", "season_west"}, {"sceneName", "canyon"}, {"secondName", "w"}, {"kind", "8"}, {"capacity", "1"}}});
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_ScheduledContentUnlockId("unlock.schedule");
    MissionSession queries;
    queries.Init();
    queries.SyncProfileLocations();
    // Both missions are in the entry and in the same scene. "ev" shares the second name "n" with
    // the north area and joins its offers; "west_ev" sits under "w" and does not.
    const SpringEntry spring({{"ev"}, {"west_ev"}});
    // The two queries name places differently: the first argument is a scene name, the second the
    // id of a location.
    const auto ids = [&queries](const char* location, const char* area) {
        std::vector<std::string> found;
        for (const auto& offer : queries.GetOfferedMissions(location, area)) found.push_back(offer.mission->get_Id());
        return found;
    };
    EXPECT_EQ(ids("canyon", "north"), std::vector<std::string>{"n1"});  // the schedule is not unlocked yet
    scope.profile.AddId("unlock.schedule");
    EXPECT_EQ(ids("canyon", "north"), (std::vector<std::string>{"n1", "ev"}));
    // An area asked for under another location offers nothing.
    EXPECT_TRUE(ids("ridge", "north").empty());
    // Outside the entry's window the area offers its own missions only.
    clock.Sync(game::DateTime::FromCivil(2026, 2, 1, 12, 0, 0, game::DateTimeKind::Utc));
    EXPECT_EQ(ids("canyon", "north"), std::vector<std::string>{"n1"});
}

// A mission of the running entry joins the offers only inside its own window,
// and a mission the area lists already is offered once.
TEST_F(MissionRunTest, AnEntrysMissionIsOfferedOnlyInsideItsOwnWindowAndNeverTwice) {
    ManualTrustedClock clock;
    ProfileScope scope;
    LoadDatabase({{{"id", "n1"}, {"locationKey", "north"}},
                  {{"id", "both"}, {"locationKey", "north"}},
                  {{"id", "ev"}, {"locationKey", "season"}},
                  {{"id", "late"}, {"locationKey", "season"}}},
                 {}, "",
                 {{{"id", "north"}, {"sceneName", "canyon"}, {"secondName", "n"}, {"capacity", "2"}},
                  {{"id", "season"}, {"sceneName", "canyon"}, {"secondName", "n"}, {"kind", "8"}, {"capacity", "2"}}});
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_ScheduledContentUnlockId("unlock.schedule");
    MissionSession queries;
    queries.Init();
    queries.SyncProfileLocations();
    scope.profile.UnlockMissionLocation(queries.GetMissionLocation("north"));
    scope.profile.AddId("unlock.schedule");
    // "both" is the area's own and the entry's; "late" opens on the 15th, "ev" twice in the entry.
    const SpringEntry spring({{"both"}, {"late", 15, 20}, {"ev"}, {"ev"}});
    const auto offers = [&queries] {
        std::vector<std::string> found;
        for (const auto& offer : queries.GetOfferedMissions("canyon", "north")) found.push_back(offer.mission->get_Id());
        return found;
    };
    // Asks the other query for the same place, by scene and second name instead of location id.
    // Both queries must give the same missions in the same order.
    const auto entries = [&queries] {
        std::vector<std::string> found;
        for (const auto& listed : queries.GetLocationMissionEntries("canyon", "n")) found.push_back(listed.mission->get_Id());
        return found;
    };
    struct Case {
        int day;
        int hour;
        // The area's own missions come first, then the entry's in the order they were scheduled,
        // which puts "late" before "ev". "both" keeps its place among the area's own.
        std::vector<std::string> expected;
    };
    // The second row is one hour before "late" opens and the third is exactly its start, so the
    // start of a window belongs to it. In all four rows "ev", scheduled twice, is listed once.
    for (const Case& c : {Case{12, 12, {"n1", "both", "ev"}},
                          Case{14, 23, {"n1", "both", "ev"}},
                          Case{15, 0, {"n1", "both", "late", "ev"}},  // the window's first instant
                          Case{19, 12, {"n1", "both", "late", "ev"}}}) {
        SCOPED_TRACE(testing::Message() << "January " << c.day << ", " << c.hour << " h");
        clock.Sync(game::DateTime::FromCivil(2026, 1, c.day, c.hour, 0, 0, game::DateTimeKind::Utc));
        EXPECT_EQ(offers(), c.expected);
        EXPECT_EQ(entries(), c.expected);
    }
}

// The director tells a flier by its FlyingActor component, which is therefore added before
// Release. Just the first release of a director waits, with a delay that depends on the kind of
// actor; the next one starts at once.
TEST_F(MissionRunTest, TheFirstReleasedTargetWaitsLongerThanAFirstFlierAndTheLaterOnesNotAtAll) {
    LoadDatabase({{{"id", "m"}}});
    struct Case {
        const char* name;
        bool flier;
        float first;
    };
    for (const Case c : {Case{"walker", false, game::TargetActivationDirector::kFirstReleaseDelay},
                         Case{"flier", true, game::TargetActivationDirector::kFirstFlierReleaseDelay}}) {
        SCOPED_TRACE(c.name);
        auto* director = engine::GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
        game::AnimalActor* first = MakeActor(1);
        if (c.flier) first->get_gameObject()->AddComponent<game::FlyingActor>();
        director->Release(first);
        EXPECT_FLOAT_EQ(director->get_LastReleaseDelay(), c.first);
        director->Release(MakeActor(1));
        EXPECT_FLOAT_EQ(director->get_LastReleaseDelay(), 0.0f);
        // Each row needs a director that has released nothing yet, so the old one is destroyed and
        // a step taken before the next is made.
        engine::Object::Destroy(director->get_gameObject());
        engineFixture.Step();
    }
}

// The rows share a profile and the won tutorial comes last, because it changes the flag to -1 and
// the rows before it expect the initial value.
TEST_F(MissionRunTest, OnlyAWonTutorialMissionSetsTheTutorialFlag) {
    ProfileScope scope;
    game::PlayerProfile& profile = scope.profile;
    struct Case {
        const char* name;
        const char* tutorialId;
        bool won;
        std::int32_t flag;
    };
    const std::int32_t initial = profile.GetFlagValue(MissionSession::kTutorialDoneFlag);
    for (const Case c : {Case{"lost tutorial", "m", false, initial}, Case{"won other mission", "t", true, initial},
                         Case{"won tutorial", "m", true, -1}}) {
        SCOPED_TRACE(c.name);
        SetUpMission({{"id", "m"}, {"kind", "8"}, {"targetCount", "1"}});
        // Set after the helper, which loads the database with its settings. It still counts, since
        // the tutorial id matters when the mission finishes, not when it is set up.
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId(c.tutorialId);
        session->set_TargetsKilled(c.won ? 1 : 0);
        session->FinishMission();
        session->TearDownMission();
        EXPECT_EQ(profile.GetFlagValue(MissionSession::kTutorialDoneFlag), c.flag);
        engineFixture.Step();
    }
}

// The pulse moves only for a hunt's shot that really costs time: factor 1 takes nothing off the
// clock, and the timed mission ignores the factor.
TEST_F(MissionRunTest, TheHudHearsTheShotsThatCostAHuntTime) {
    struct Case {
        const char* kind;
        float factor;
        bool heard;
    };
    for (const Case c : {Case{"3", 1.0f, false}, Case{"8", 0.5f, false}, Case{"3", 0.5f, true}}) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.factor));
        // Each mission its own HUD: the tear-down takes the last one with it.
        auto* hud = engine::GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
        SetUpMission({{"id", "m"}, {"kind", c.kind}, {"targetCount", "1"}, {"timeLimit", "120"}});
        // Read after the set-up, so that a change can come only from the shot.
        const float before = hud->get_PulseEnd();
        session->OnShotFired(c.factor);
        EXPECT_EQ(hud->get_PulseEnd() != before, c.heard);
        session->TearDownMission();
        engineFixture.Step();
        EXPECT_FALSE(game::MissionHudController::get_Exists());
    }
}

// Covers both ways a hold on saving ends: by the mission's own clock, and by the tear-down when
// the mission stops first. MinValue as the hold time means that nothing is held.
TEST_F(MissionRunTest, AHeldSaveIsReleasedThreeSecondsIntoTheMissionAndAtTheTearDown) {
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    ProfileScope scope;
    game::PlayerProfile& profile = scope.profile;
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}, {"timeLimit", "120"}});
    MakeActor(0);
    profile.MarkSaveHold();
    // Cleared so that the dirty flag found later shows that releasing the hold marks the profile
    // for saving.
    profile.set_IsDirty(false);
    ASSERT_NE(profile.get_SaveHoldTime(), game::DateTime::MinValue());
    // Runs up to 2.5 s, short of the release, to show that the hold lasts. The limit of 1000
    // frames ends the loop if the mission's clock should stand still.
    for (int i = 0; i < 1000 && session->get_TimeSinceSetUp() <= 2.5f; ++i) Frames(1);
    EXPECT_NE(profile.get_SaveHoldTime(), game::DateTime::MinValue());
    for (int i = 0; i < 1000 && session->get_TimeSinceSetUp() <= MissionSession::kSaveHoldReleaseSeconds; ++i)
        Frames(1);
    // One more frame, as the release may come in the update after the clock has passed the mark.
    Frames(1);
    EXPECT_EQ(profile.get_SaveHoldTime(), game::DateTime::MinValue());
    EXPECT_TRUE(profile.get_IsDirty());

    // The timed release is over by now, so this second hold can be lifted only by the tear-down.
    profile.MarkSaveHold();
    session->TearDownMission();
    EXPECT_EQ(profile.get_SaveHoldTime(), game::DateTime::MinValue());
}

TEST_F(MissionRunTest, TheCountdownStartsOnceThoughEndChecksStartItAgain) {
    auto* countdown = engine::GameObject::Create("Countdown")->AddComponent<MissionCountdown>();
    // The first argument picks the lead-in, the second gives the seconds. The result tells whether
    // the call began something, so repeated end checks may call Start freely.
    EXPECT_TRUE(countdown->Start(0, 5.0f));
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateStarting);
    // Later starts keep the times; only the second lead-in may still begin.
    EXPECT_FALSE(countdown->Start(0, 5.0f));
    EXPECT_TRUE(countdown->Start(1, 9.0f));
    EXPECT_FALSE(countdown->Start(1, 9.0f));
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateSecondStart);
    // The second lead-in was started with 9 s, yet the 5 s of the first start stand.
    EXPECT_FLOAT_EQ(countdown->get_TimeLeft(), 5.0f);
    // A start with 0 s ends the countdown at once and reports false, because no lead-in begins.
    EXPECT_FALSE(countdown->Start(0, 0.0f));
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateDone);

    // The closing sequence waits its delay and, without a closing object, ends.
    auto* other = engine::GameObject::Create("Other");
    // The old countdown must be gone before another component of the singleton type is added.
    engine::Object::Destroy(countdown->get_gameObject());
    engineFixture.Step();
    auto* fresh = other->AddComponent<MissionCountdown>();
    // Puts the countdown straight into its closing state, without running through the lead-ins.
    fresh->set_State(MissionCountdown::kStateClosing);
    const auto stepSeconds = [this](float seconds) {
        const float end = engine::Time::get_time() + seconds;
        while (engine::Time::get_time() < end) engineFixture.Step();
    };
    // After one second it is still closing and after two it is done, so the wait ends between
    // these marks.
    stepSeconds(1.0f);
    EXPECT_TRUE(fresh->get_IsClosing());
    stepSeconds(1.0f);
    EXPECT_EQ(fresh->get_State(), MissionCountdown::kStateDone);
}

// Hits are gathered per shot and judged in EndShot. Two hits on one target within a shot raise the
// streak by 1, and a shot without a hit sets it back to 0 while the best streak of 3 stays.
TEST_F(MissionRunTest, TheStreakCountsShotsThatHitAndTheSameTargetOncePerShot) {
    auto* director = engine::GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
    game::AnimalActor* target = MakeActor(0);
    game::HitValue hit;
    hit.score = 10;
    const std::vector<bool> shots = {true, true, true, false};
    const std::vector<int> streaks = {1, 2, 3, 0};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (shots[i]) {
            director->OnTargetHit(target, &hit);
            director->OnTargetHit(target, &hit);
        }
        director->EndShot();
        EXPECT_EQ(director->get_Streak(), streaks[i]);
    }
    EXPECT_EQ(director->get_BestStreak(), 3);
    EXPECT_EQ(director->get_HitCount(), 3);
    // A hit that carries no score does not count, so the hit count remains 3.
    game::HitValue none;
    director->OnTargetHit(target, &none);
    director->EndShot();
    EXPECT_EQ(director->get_HitCount(), 3);
}

}  // namespace

namespace {

// One clock for the running mission: it counts game-clock seconds from the
// set-up, and the next set-up starts it again from zero.
TEST_F(MissionRunTest, TheMissionClockCountsFromEachSetUp) {
    // No kill or alert happens here, so the clock depends on the frames and the set-ups alone.
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}, {"timeLimit", "120"}});
    EXPECT_EQ(session->get_MissionTime(), 0.0f);
    Frames(30);
    const float first = session->get_MissionTime();
    EXPECT_NEAR(first, 30.0f * engine::Time::get_deltaTime(), 1e-4f);
    EXPECT_EQ(session->get_TimeSinceSetUp(), first) << "the mission time and the time since the set-up are one clock";
    session->TearDownMission();
    // The session is still updated in these frames, so it is the missing mission that holds the
    // clock.
    Frames(10);
    EXPECT_EQ(session->get_MissionTime(), first) << "the clock stands between missions";
    session->SetUpMission();
    EXPECT_EQ(session->get_MissionTime(), 0.0f) << "a new mission starts its clock again";
    Frames(5);
    EXPECT_NEAR(session->get_MissionTime(), 5.0f * engine::Time::get_deltaTime(), 1e-4f);
}

TEST_F(MissionRunTest, TheRunningClockAddsRealSecondsToTheProfilesPlayTimeAndMissionTime) {
    ProfileScope scope;
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}, {"timeLimit", "120"}});
    MakeActor(1);
    // At half speed the frame's delta time is half the real time, and the play time must make up
    // for that. With a scaled frame of 1/120 s, ten frames are 0.083 s of game time but 0.167 s
    // for the profile.
    engine::Time::set_timeScale(0.5f);
    Frames(10);
    // Read before the scale is put back, while deltaTime is still the scaled value the ten frames
    // used.
    const float scaled = 10.0f * engine::Time::get_deltaTime();
    engine::Time::set_timeScale(1.0f);
    EXPECT_NEAR(scope.profile.get_MissionTimeSeconds(), scaled / 0.5f, 1e-4f) << "frame time over the time scale";
    EXPECT_NEAR(scope.profile.get_PlayTimeSeconds(), scaled / 0.5f, 1e-4f);
}

TEST_F(MissionRunTest, TheWrapUpCountdownRunningOutWithTargetsLeftGivesTheHint) {
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}, {"timeLimit", "100"}});
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    ASSERT_NE(rigObject->AddComponent<game::ShooterRig>(), nullptr);
    auto* deer = engine::GameObject::Create("Deer")->AddComponent<game::AnimalActor>();
    // A living deer keeps the goal of 1 unmet, which is the condition for the hint when the
    // countdown runs out.
    deer->set_Definition(game::GameDatabase::get_Instance().GetAnimal("deer"));
    MissionCountdown* countdown = MissionCountdown::get_Instance();
    ASSERT_NE(countdown, nullptr);
    ASSERT_TRUE(countdown->Start(0, 0.5f));
    // The lead-in (0.6 s and 2 s) and part of the countdown: no hint yet.
    const auto frameSeconds = [this](float seconds) {
        const float end = engine::Time::get_time() + seconds;
        while (engine::Time::get_time() < end) Frames(1);
    };
    // The lead-ins take 2.6 s, so 2.9 s is 0.3 s into the half-second countdown. The next 0.5 s
    // brings the total to 3.4 s, past its end at 3.1 s.
    frameSeconds(2.9f);
    ASSERT_TRUE(countdown->get_IsCountingDown());
    EXPECT_FALSE(session->get_HintSoundPlayed());
    frameSeconds(0.5f);
    EXPECT_TRUE(countdown->get_TimeUp());
    EXPECT_TRUE(session->get_HintSoundPlayed());
    // The mission's own clock is not the countdown's.
    EXPECT_FALSE(session->get_IsTimeUp());
    // The mission's 100 s have lost only the few seconds stepped here.
    EXPECT_GT(session->get_TimeLeft(), 90.0f);
}

TEST_F(MissionRunTest, ResettingTheKillCountKeepsAContinuedMissionsKillsAndTheMenuGlide) {
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "2"}});
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    rigObject->AddComponent<game::ShooterRig>();
    rigObject->AddComponent<game::RigMarkerGlide>();
    struct Case {
        bool continuing;
        std::int32_t kills;
    };
    // The continued case comes last, since both rows share the session and ContinueMission is not
    // undone between them. The same three kills are cleared in the first row and kept in the
    // second.
    for (const Case c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.continuing);
        if (c.continuing) session->ContinueMission();
        session->set_TargetsKilled(3);
        session->ResetKillCount();
        EXPECT_EQ(session->get_TargetsKilled(), c.kills);
        // The orbit view cannot preview a target, so the glide stays.
        engineFixture.Step();
        EXPECT_NE(rigObject->GetComponent<game::RigMarkerGlide>(), nullptr);
    }
    session->TearDownMission();
}

// The check has two overloads: one reads the kind from a definition, the other takes a spawn
// record and finds the animal by the record's id.
TEST_F(MissionRunTest, OnlyActorsOfKindFourOrFiveAreKindFourOrFiveAndARecordIsLookedUpByItsId) {
    LoadDatabase({{{"id", "m"}, {"kind", "3"}}});
    for (const std::int32_t kind : {0, 1, 3, 4, 5, 6}) {
        auto definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
        definition->set_Kind(kind);
        EXPECT_EQ(MissionSession::IsActorKind4Or5(definition.get()), kind == 4 || kind == 5) << kind;
    }
    // The cast picks the overload, as a bare nullptr would fit both. Each of them answers false
    // for null.
    EXPECT_FALSE(MissionSession::IsActorKind4Or5(static_cast<const game::AnimalDefinition*>(nullptr)));
    const std::vector<std::pair<const char*, bool>> records = {{"wolf", true}, {"bird", true}, {"deer", false}};
    for (const auto& [id, expected] : records) {
        const game::ActorSpawnInfo record{std::string(id)};
        EXPECT_EQ(MissionSession::IsActorKind4Or5(&record), expected) << id;
    }
    EXPECT_FALSE(MissionSession::IsActorKind4Or5(static_cast<const game::ActorSpawnInfo*>(nullptr)));
}

TEST_F(MissionRunTest, TheTearDownShowsTheTargetCountAgain) {
    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}});
    // The switch is static, so without the reset a count hidden in one mission would stay hidden
    // in the next.
    game::MissionHudController::HideTargetCount = true;
    session->TearDownMission();
    EXPECT_FALSE(game::MissionHudController::HideTargetCount);
}

// Two groups share slot 2: the first one made is found, and the second takes over once the first
// is destroyed. A group that was given no slot keeps -1 and is not found, not even by asking for
// -1.
TEST_F(MissionRunTest, ALevelsGroupIsFoundByItsSlotWhileItLives) {
    auto* first = engine::GameObject::Create("GroupA")->AddComponent<game::ActorGroup>();
    first->groupIndex = 2;
    auto* second = engine::GameObject::Create("GroupB")->AddComponent<game::ActorGroup>();
    second->groupIndex = 2;
    auto* other = engine::GameObject::Create("GroupC")->AddComponent<game::ActorGroup>();
    other->groupIndex = 0;
    auto* unassigned = engine::GameObject::Create("Leader")->AddComponent<game::ActorGroup>();
    EXPECT_EQ(unassigned->groupIndex, -1);
    EXPECT_EQ(game::ActorGroup::FindRegistered(2), first);
    EXPECT_EQ(game::ActorGroup::FindRegistered(0), other);
    EXPECT_EQ(game::ActorGroup::FindRegistered(1), nullptr);
    EXPECT_EQ(game::ActorGroup::FindRegistered(-1), nullptr);
    engine::Object::Destroy(first->get_gameObject());
    engineFixture.Step();
    EXPECT_EQ(game::ActorGroup::FindRegistered(2), second);
    engine::Object::Destroy(second->get_gameObject());
    engine::Object::Destroy(other->get_gameObject());
    engine::Object::Destroy(unassigned->get_gameObject());
    engineFixture.Step();
    // Destroyed groups leave the registry by themselves, so a later level does not find groups of
    // an earlier one.
    EXPECT_TRUE(game::ActorGroup::get_Instances().empty());
}

}  // namespace

TEST_F(MissionRunTest, TheSetUpRecordsTheMissionStartInTheProfileAndASaveKeepsIt) {
    struct Case {
        const char* name;
        const char* locationKind;
        const char* scene;
        // Position of the scene among the game data's locations, counted from 0, so the second
        // location is 1. A scene that is not listed there gives -1.
        std::int32_t locationIndex;
        bool kind6Seen;
    };
    const std::vector<Case> cases = {
        {"kind-6 location, second of the game data", "6", "canyon", 1, true},
        {"kind-1 location, third of the game data", "1", "ridge", 2, false},
        {"a scene the game data has no location for", "6", "nowhere", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileScope scope;
        game::PlayerProfile& profile = scope.profile;
        LoadDatabase({{{"id", "m7"}, {"locationKey", "ml"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"},
                       {"missionNumber", "7"}}},
                     {}, "", {{{"id", "ml"}, {"kind", c.locationKind}, {"sceneName", c.scene}}});
        if (!game::EventScheduler::get_Exists())
            engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
        session = std::make_unique<MissionSession>();
        session->Init();
        session->set_CurrentMissionId("m7");
        // An untouched profile also reads -1. In the row with the unknown scene it is therefore
        // the other values that show that the start was recorded.
        ASSERT_EQ(profile.get_MissionSetupValue3(), -1);
        session->SetUpMission();
        EXPECT_EQ(profile.get_MissionSetupValue(), 7);
        EXPECT_EQ(profile.get_MissionSetupValue2(), std::atoi(c.locationKind));
        EXPECT_EQ(profile.get_MissionSetupValue3(), c.locationIndex);
        EXPECT_EQ(profile.get_LastMissionId(), "m7");
        EXPECT_EQ(profile.get_LocationKind6Seen(), c.kind6Seen);

        game::PlayerProfile copy;
        // The copy is the installed profile only while it reads the text. The original is put back
        // before the tear-down, which would otherwise work on the copy.
        game::PlayerProfile::SetInstance(&copy);
        copy.ReadText(profile.WriteText(false));
        game::PlayerProfile::SetInstance(&profile);
        EXPECT_EQ(copy.get_MissionSetupValue(), 7);
        EXPECT_EQ(copy.get_MissionSetupValue2(), std::atoi(c.locationKind));
        EXPECT_EQ(copy.get_MissionSetupValue3(), c.locationIndex);
        EXPECT_EQ(copy.get_LastMissionId(), "m7");
        EXPECT_EQ(copy.get_LocationKind6Seen(), c.kind6Seen);
        session->TearDownMission();
        engineFixture.Step();
    }
}

// The mission row lists its prefabs in "string4", parted by commas, and they are looked up in a
// folder named after the location's scene. An empty item is skipped, and a name missing from that
// folder gives a warning without stopping the rest.
TEST_F(MissionRunTest, TheSetUpInstantiatesTheMissionsPrefabsFromItsLocationFolderAndTheTearDownRemovesThem) {
    assets.Write("Resources/MissionPrefabs/canyon/Crate.prefab.json", R"({"objects": [{"name": "Crate"}]})");
    assets.Write("Resources/MissionPrefabs/canyon/Fence.prefab.json",
                 R"({"objects": [{"name": "Fence", "children": [{"name": "Post"}]}]})");
    // Another location's folder holds a prefab of the same name: not this mission's.
    assets.Write("Resources/MissionPrefabs/ridge/Missing.prefab.json", R"({"objects": [{"name": "Missing"}]})");
    LoadDatabase({{{"id", "m"}, {"locationKey", "ml"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"},
                   {"string4", "Crate,,Missing,Fence"}},
                  {{"id", "plain"}, {"locationKey", "ml"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}}},
                 {}, "", {{{"id", "ml"}, {"sceneName", "canyon"}}});
    // Loads from the Resources folder in which the test has just written its prefab files.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    if (!game::EventScheduler::get_Exists()) engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
    session = std::make_unique<MissionSession>();
    session->Init();
    session->set_CurrentMissionId("m");
    session->SetUpMission();

    engine::GameObject* holder = engine::GameObject::Find("MissionPrefabs");
    ASSERT_NE(holder, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < holder->get_transform()->get_childCount(); ++i)
        names.push_back(holder->get_transform()->GetChild(i)->get_gameObject()->get_name());
    // Of the four items in "Crate,,Missing,Fence" two become objects, and they keep the order of
    // the list.
    ASSERT_EQ(names.size(), 2u);
    // Compares the beginning of the name only, so that an ending added to an instantiated object's
    // name does no harm.
    EXPECT_EQ(names[0].rfind("Crate", 0), 0u) << names[0];
    EXPECT_EQ(names[1].rfind("Fence", 0), 0u) << names[1];
    EXPECT_EQ(holder->get_transform()->GetChild(1)->get_childCount(), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "MissionPrefabs/canyon/Missing"));

    session->TearDownMission();
    engineFixture.Step();
    EXPECT_EQ(engine::GameObject::Find("MissionPrefabs"), nullptr);
    // The fence's child is looked for as well, to show that whole prefab trees go and not just the
    // holder.
    EXPECT_EQ(engine::GameObject::Find("Post"), nullptr);

    // A mission without a list makes no holder.
    session->set_CurrentMissionId("plain");
    session->SetUpMission();
    EXPECT_EQ(engine::GameObject::Find("MissionPrefabs"), nullptr);
    session->TearDownMission();
    engineFixture.Step();
    // Drops the loaded prefabs, so that a later test with files of the same path reads its own.
    engine::Resources::UnloadAll();
}

// The table row links the anchor's recordId to a prefab path. The row, the prefab file and the
// anchors must all be in place before the set-up, which goes through the anchors once.
TEST_F(MissionRunTest, TheSetUpPlacesThePropOfEachAnchorsRecordOnceAtTheAnchor) {
    extraTables.push_back({"ActorAttachments", "ActorAttachmentDefinition",
                           {{{"id", "salt_lick"}, {"prefabPath", "Props/SaltLick"}}}, "ActorAttachments"});
    assets.Write("Resources/Props/SaltLick.prefab.json", R"({"objects": [{"name": "SaltLick"}]})");
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    engine::GameObject* placed = engine::GameObject::Create("SaltLickAnchor");
    placed->get_transform()->set_position({-10.0f, 0.0f, 8.0f});
    placed->AddComponent<game::PropAnchor>()->recordId = "salt_lick";
    engine::GameObject* unknown = engine::GameObject::Create("EmptyAnchor");
    // An anchor whose id has no record stays empty, and the set-up carries on with the others.
    unknown->AddComponent<game::PropAnchor>()->recordId = "no_such_record";

    SetUpMission({{"id", "m"}, {"kind", "3"}, {"targetId", "deer"}, {"targetCount", "1"}});
    ASSERT_EQ(placed->get_transform()->get_childCount(), 1) << log.Dump();
    engine::Transform* prop = placed->get_transform()->GetChild(0);
    EXPECT_EQ(prop->get_gameObject()->get_name().rfind("SaltLick", 0), 0u);
    // The prop is a child of the anchor and stands exactly where the anchor is.
    EXPECT_NEAR(engine::Vector3::Distance(prop->get_position(), {-10.0f, 0.0f, 8.0f}), 0.0f, 1e-5f);
    EXPECT_EQ(unknown->get_transform()->get_childCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Prop anchor 'SaltLickAnchor' placed 'salt_lick'")) << log.Dump();

    // The next mission in the same level finds the prop standing.
    session->TearDownMission();
    engineFixture.Step();
    session->SetUpMission();
    // The count is still 1: the tear-down leaves the prop in place, and the second set-up adds no
    // other beside it.
    EXPECT_EQ(placed->get_transform()->get_childCount(), 1);
    session->TearDownMission();
    engineFixture.Step();
    engine::Resources::UnloadAll();
}
