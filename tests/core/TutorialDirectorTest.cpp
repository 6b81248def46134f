/*
 * Drives the tutorial director through its timed steps and its states: idle, the intro with its
 * target view, then the demonstration that ends in the aim prompt. A recorder registered as an
 * action filter collects what the director sends, and most tests compare that list or the current
 * state. The order of calls matters: Init comes first, StartSteps or StartTutorial starts things,
 * and OnTargetViewFinished leads from the intro to the demonstration. Three fixtures supply a bare
 * scene, a scene with actors and a scene with an armed player. The database, the profile and the
 * actor list are shared by the whole program, so the fixtures reset them between tests.
 */
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorDatabaseFixture.h"
#include "actors/AnimalActor.h"
#include "actors/CurveMover.h"
#include "actors/ExplosiveActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameSingletons.h"
#include "common/EngineFixture.h"
#include "core/TutorialDirector.h"
#include "core/TutorialSettings.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/ImpactEffects.h"
#include "presentation/SceneViewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionHudController.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "missions/MissionSession.h"
#include "weapons/AimController.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using game::TutorialDirector;
using game::TutorialSettings;

// The tutorial's actions in order, a step's with its name: "TutorialStep:a".
class TutorialActions : public game::IVromiActionHandler {
public:
    // Recording lasts as long as the object lives: the destructor takes the filter out again, so
    // the dispatcher keeps no pointer to a recorder that is gone.
    TutorialActions() { game::VromiActionDispatch::AddFilter(this); }
    ~TutorialActions() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
    // Returns false for each action, recorded or not, so that the recorder only listens and never
    // reports an action as its own.
    bool HandleAction(const std::string& action, GameObject*, const std::any& data) override {
        // With a start position of 0, rfind can match only at the front, so this is a prefix test.
        if (action.rfind("Tutorial", 0) == 0) {
            // The pointer form of any_cast gives null instead of throwing when the data is empty
            // or no string; such an action is stored under its bare name.
            const auto* name = std::any_cast<std::string>(&data);
            sent.push_back(name != nullptr ? action + ":" + *name : action);
        }
        // Outside the prefix test, so the overlay is counted whether or not its action belongs to
        // the tutorial's own.
        if (action == game::MissionHudController::MissionOverlayOpenedAction) ++overlays;
        return false;
    }
    std::vector<std::string> sent;
    int overlays = 0;
};

// Builds the same text that HandleAction stores for a step, so expected and recorded lists compare
// directly: "a" gives the step action, a colon and "a".
std::string StepAction(const std::string& name) { return std::string(TutorialDirector::kStepAction) + ":" + name; }

const std::string kFinish = TutorialDirector::kFinishAction;

class TutorialDirectorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::GameDatabase::ResetInstance();
        // The fixture keeps its own share of the settings, so a test can still change them after
        // the database has received them.
        settings = std::make_shared<game::GlobalSettings>();
        settings->set_TutorialMissionId("first_hunt");
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        profile = std::make_unique<game::PlayerProfile>();
        // The profile is registered by raw pointer while the fixture stays its owner, so TearDown
        // must clear the registration before the fixture's members are destroyed.
        game::PlayerProfile::SetInstance(profile.get());
    }
    // The recorder leaves first, so nothing sent during the teardown is recorded. The base
    // teardown then runs while the profile and the database are still in place, and only
    // afterwards are those two withdrawn.
    void TearDown() override {
        actions.reset();
        EngineFixture::TearDown();
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
    }

    // Writes the names and delays to the shared settings before Init, so the director finds them
    // there. The recorder is made last and replaces an earlier one, so a test that calls this in a
    // loop starts each pass with an empty list.
    TutorialDirector* Director(const std::string& names, const std::string& delays) {
        settings->set_TutorialStepNames(names);
        settings->set_TutorialStepDelays(delays);
        auto* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
        director->Init(nullptr);
        actions = std::make_unique<TutorialActions>();
        return director;
    }

    std::shared_ptr<game::GlobalSettings> settings;
    std::unique_ptr<game::PlayerProfile> profile;
    std::unique_ptr<TutorialActions> actions;
};

// Each name is sent after the delay of the one before; reaching the last name finishes
// the tutorial once, without sending it.
TEST_F(TutorialDirectorTest, EachStepNameButTheLastIsSentAfterTheDelayBeforeItThenTheTutorialFinishesOnce) {
    // The blanks around the names are trimmed. The delays belong to the steps before them: 2 s
    // after "a" comes "b", and 3 s after "b" comes "c", which is the last name and so ends the
    // tutorial.
    TutorialDirector* director = Director("a , b ,c", "2,3");
    EXPECT_EQ(director->get_Steps(), (std::vector<std::string>{"a", "b", "c"}));
    director->StartSteps();
    EXPECT_EQ(actions->sent, (std::vector<std::string>{StepAction("a")}));
    // 1.9 s falls short of the 2 s delay, and the next 0.2 s brings it to 2.1. The second delay is
    // bracketed in the same way, by 2.9 and 3.1.
    director->TickSteps(1.9f);
    EXPECT_EQ(actions->sent.size(), 1u);
    director->TickSteps(0.2f);
    EXPECT_EQ(actions->sent, (std::vector<std::string>{StepAction("a"), StepAction("b")}));
    director->TickSteps(2.9f);
    EXPECT_EQ(actions->sent.size(), 2u);
    director->TickSteps(0.2f);
    const std::vector<std::string> whole{StepAction("a"), StepAction("b"), kFinish};
    EXPECT_EQ(actions->sent, whole);
    EXPECT_TRUE(director->get_Finished());
    // Nothing more, whoever asks.
    director->NextStep();
    director->TickSteps(10.0f);
    director->Finish();
    EXPECT_EQ(actions->sent, whole);
}

// One name (or none: one empty step) is the last one: the tutorial finishes at once without it.
TEST_F(TutorialDirectorTest, AOneNameListFinishesAtOnceWithoutSendingIt) {
    for (const std::string& names : {std::string("only"), std::string()}) {
        SCOPED_TRACE(names);
        TutorialDirector* director = Director(names, "");
        EXPECT_TRUE(director->get_Delays().empty());
        director->StartSteps();
        EXPECT_EQ(actions->sent, (std::vector<std::string>{kFinish}));
        // Finishing does not clear the running flag, so it cannot be used to tell whether the
        // tutorial is over.
        EXPECT_TRUE(director->get_Running());
        // Each pass builds its own director, so the old one has to go before the next is created.
        engine::Object::DestroyImmediate(director->get_gameObject());
    }
}

// The intro action goes first when the settings ask for it; a step without a delay waits for NextStep.
TEST_F(TutorialDirectorTest, AStepWithoutADelayWaitsAndTheIntroActionLeadsWhenAsked) {
    GameObject* root = GameObject::Create("Root");
    auto* tutorial = root->AddComponent<TutorialSettings>();
    tutorial->sendIntroAction = true;
    // The helper has already called Init without settings; the second Init below supplies them.
    // The step names and delays come from the global settings, not from this component.
    TutorialDirector* director = Director("a,b,c", "0, 1");
    director->Init(tutorial);
    director->StartSteps();
    // A delay of 0 means "no timer", not "at once": even 100 s do not move the tutorial past "a".
    director->TickSteps(100.0f);
    EXPECT_EQ(actions->sent, (std::vector<std::string>{TutorialDirector::kIntroAction, StepAction("a")}));
    director->NextStep();
    // Exactly the 1 s delay of "b": reaching the delay is enough, it need not be exceeded. The
    // next name is the last, so the finish follows.
    director->TickSteps(1.0f);
    EXPECT_EQ(actions->sent,
              (std::vector<std::string>{TutorialDirector::kIntroAction, StepAction("a"), StepAction("b"), kFinish}));
}

// Whether the steps or the target view end first, the tutorial finishes once and the
// demonstration still gets the aim prompt.
TEST_F(TutorialDirectorTest, FinishRunsOnceHoweverTheStepsAndTheTargetViewInterleave) {
    for (const bool stepsFirst : {true, false}) {
        SCOPED_TRACE(stepsFirst);
        // "a" goes out at the start, and after 1 s the last name "b" ends the steps. Ticking that
        // second before or after the view's end gives the two orders.
        TutorialDirector* director = Director("a,b", "1");
        director->StartTutorial();
        ASSERT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
        if (stepsFirst) director->TickSteps(1.0f);
        director->OnTargetViewFinished();
        director->OnTargetViewFinished();  // a second call does not enter again
        ASSERT_EQ(director->get_CurrentStateId(), TutorialDirector::kDemo);
        director->get_Machine()->Update();  // without a moving target the view returns at once
        // In the steps-first pass the tutorial has already finished, so this adds nothing. In the
        // other pass it is the tick that brings the finish, after the demonstration is done.
        director->TickSteps(1.0f);
        director->OnTargetViewFinished();
        const std::vector<std::string> expected =
            stepsFirst ? std::vector<std::string>{StepAction("a"), kFinish, TutorialDirector::kDemoDoneAction}
                       : std::vector<std::string>{StepAction("a"), TutorialDirector::kDemoDoneAction, kFinish};
        EXPECT_EQ(actions->sent, expected);
        // The machine hands out its current state as a base type, so the cast also checks that
        // this is the demonstration. The state is read before the director is destroyed below.
        const auto* demo = dynamic_cast<game::TutorialDemoState*>(director->get_Machine()->get_CurrentState());
        ASSERT_NE(demo, nullptr);
        EXPECT_TRUE(demo->get_AimRequested());
        engine::Object::DestroyImmediate(director->get_gameObject());
    }
}

TEST_F(TutorialDirectorTest, TheAccessorsGiveTheirDefaultsWithoutSettings) {
    // The helper passes no TutorialSettings to Init, so these getters have to fall back on
    // built-in values. Init alone starts nothing, which is why the state is still idle.
    TutorialDirector* director = Director("a", "");
    EXPECT_FALSE(director->get_ExtraFlag());
    EXPECT_TRUE(director->get_ScreenHintFlag());
    EXPECT_FLOAT_EQ(director->get_MoverSpeed(), 9.0f);
    EXPECT_EQ(director->get_CurveKeyIndex(), 5);
    EXPECT_FLOAT_EQ(director->get_FlightDuration(), 10.0f);
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIdle);
}

// The start-up creates the director only for enabled settings on the root and a pending
// tutorial; the pending answer comes from the profile whether or not settings exist.
TEST_F(TutorialDirectorTest, TheDirectorIsCreatedOnlyForEnabledSettingsAndAPendingTutorial) {
    // The first four fields set the scene up, the last two are the expected answers. They are
    // separate because a tutorial can be pending although no director is created for it.
    struct Case {
        bool withSettings;
        bool enabled;
        std::string tutorialId;
        bool played;
        bool pending;
        bool created;
    };
    // The first two rows are pending but lack settings or have them switched off. The third is the
    // one row that creates a director. In the fourth the mission has been played, and in the fifth
    // no tutorial mission is named.
    const Case cases[] = {
        {false, true, "first_hunt", false, true, false}, {true, false, "first_hunt", false, true, false},
        {true, true, "first_hunt", false, true, true},   {true, true, "first_hunt", true, false, false},
        {true, true, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.withSettings) + std::to_string(c.enabled) + c.tutorialId + std::to_string(c.played));
        // A new profile for each row, so a mission played in one row does not count in the next.
        // The assignment frees the old profile, so the instance must be pointed at the new one
        // before anything reads it.
        profile = std::make_unique<game::PlayerProfile>();
        game::PlayerProfile::SetInstance(profile.get());
        // A tutorial counts as played once the profile holds its mission's id.
        if (c.played) profile->AddId("first_hunt");
        settings->set_TutorialMissionId(c.tutorialId);
        GameObject* root = GameObject::Create("Root");
        if (c.withSettings) root->AddComponent<TutorialSettings>()->tutorialEnabled = c.enabled;
        EXPECT_EQ(TutorialDirector::IsTutorialPending(), c.pending);
        TutorialDirector* director = TutorialDirector::CreateIfPending(root);
        EXPECT_EQ(director != nullptr, c.created);
        EXPECT_EQ(TutorialDirector::get_Exists(), c.created);
        if (director != nullptr) {
            EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIdle);
            // Without this, get_Exists would still report the director in the next row, where none
            // may be expected.
            engine::Object::DestroyImmediate(director->get_gameObject());
        }
        engine::Object::DestroyImmediate(root);
    }
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_FALSE(TutorialDirector::IsTutorialPending());  // no profile: nothing to play
}

// --- the actors -------------------------------------------------------------------------

class TutorialActorsTest : public ActorDatabaseFixture {
protected:
    // The actor list and the singletons are static and would carry over into the next test. The
    // actors are dropped before the base teardown, the singletons after it.
    void TearDown() override {
        game::AnimalActor::ResetInstances();
        ActorDatabaseFixture::TearDown();
        game::ResetGameSingletons();
    }
    // The animator and the position are set before Build turns the object into an actor, so Build
    // already finds both on it.
    game::AnimalActor* Actor(const std::string& id, const engine::Vector3& at) {
        GameObject* object = GameObject::Create(id);
        object->AddComponent<engine::Animator>();
        object->get_transform()->set_localPosition(at);
        return Build(id, "", false, object);
    }
    // A running mission whose level holds the aim object and the path points; the aim object.
    static GameObject* Level(const engine::Vector3& aimAt, const std::vector<engine::Vector3>& pathPoints) {
        // Builds Level, then Points, with the aim object and the path side by side below it. The
        // path's points are its children, in the order of the list. The positions are set in world
        // space after parenting, and the session gets the level only when the tree is complete.
        const RunningMission running = StartMission("none");
        GameObject* level = GameObject::Create("Level");
        GameObject* points = GameObject::Create("Points");
        points->get_transform()->SetParent(level->get_transform(), false);
        GameObject* aim = GameObject::Create(TutorialDirector::kAimObjectsName);
        aim->get_transform()->SetParent(points->get_transform(), false);
        aim->get_transform()->set_position(aimAt);
        GameObject* path = GameObject::Create(TutorialDirector::kPathName);
        path->get_transform()->SetParent(points->get_transform(), false);
        for (const engine::Vector3& at : pathPoints) {
            GameObject* point = GameObject::Create("Point");
            point->get_transform()->SetParent(path->get_transform(), false);
            point->get_transform()->set_position(at);
        }
        running.session->set_LevelRoot(level);
        return aim;
    }
    // A vehicle target and an animal watching it, both animated by the controller;
    // the target's path runs through four points 20 m apart.
    struct DemoCast {
        // Plain pointers into the scene: the cast owns nothing, and a test that runs several
        // passes has to destroy these objects itself.
        game::AnimalActor* target = nullptr;
        game::AnimalActor* watcher = nullptr;
        game::CurveMover* mover = nullptr;
        std::vector<GameObject*> points;
    };
    DemoCast Cast(engine::RuntimeAnimatorController* controller) {
        DemoCast cast;
        cast.target = Actor("k5", {0.0f, 0.0f, 0.0f});
        cast.watcher = Actor("k0", {8.0f, 0.0f, 0.0f});
        cast.target->get_Animator()->set_runtimeAnimatorController(controller);
        cast.watcher->get_Animator()->set_runtimeAnimatorController(controller);
        cast.mover = cast.target->get_gameObject()->GetComponent<game::CurveMover>();
        game::ExplosiveActor* vehicle = cast.target->get_Explosive();
        // ASSERT_NE would not compile here, because it returns without a value and this method
        // returns a cast. The failure is recorded, the incomplete cast is returned, and the caller
        // has to check before using it.
        EXPECT_NE(vehicle, nullptr);
        if (vehicle == nullptr) return cast;
        // The two points are children of the target, 1 m ahead of and 1 m behind its origin, so
        // they travel and turn with it. The sign of z decides which end of the vehicle a point
        // becomes.
        for (const auto& [name, z] : {std::pair{"FrontPoint", 1.0f}, std::pair{"RearPoint", -1.0f}}) {
            GameObject* point = GameObject::Create(name);
            point->get_transform()->SetParent(cast.target->get_transform(), false);
            point->get_transform()->set_localPosition({0.0f, 0.0f, z});
            (z > 0.0f ? vehicle->set_FrontPoint(point) : vehicle->set_RearPoint(point));
        }
        // The target must survive the end of its path, because the tests still read its mover
        // after it has stopped there.
        vehicle->destroyAtPathEnd = false;
        // 60 m in all: at the 10 m/s set in Director the target needs about 6 s, well within the
        // frame limits of the waiting loops.
        for (const float x : {0.0f, 20.0f, 40.0f, 60.0f}) {
            cast.points.push_back(GameObject::Create("Point"));
            cast.points.back()->get_transform()->set_position({x, 0.0f, 0.0f});
        }
        return cast;
    }
    // A director with the settings' stop key and a 10 m/s target, its tutorial started.
    static TutorialDirector* Director(std::int32_t curveKeyIndex) {
        // The actors must exist before this is called, because StartTutorial looks for them. The
        // tests start the mover's path only afterwards and then end the view by hand, without
        // waiting for the intro.
        auto* tutorial = GameObject::Create("Settings")->AddComponent<TutorialSettings>();
        tutorial->curveKeyIndex = curveKeyIndex;
        tutorial->moverSpeed = 10.0f;
        auto* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
        director->Init(tutorial);
        director->StartTutorial();
        return director;
    }
};

// The moving target hides out of sight until the intro's timer sends it running.
TEST_F(TutorialActorsTest, TheMovingTargetIsHiddenBelowTheLevelAndComesBackWhenItStartsRunning) {
    // This actor carries a CurveMover and becomes actor B, the moving one; the other becomes actor
    // A and stays where it is.
    game::AnimalActor* target = Actor("k5", {3.0f, 1.0f, 4.0f});
    game::AnimalActor* watcher = Actor("k0", {8.0f, 0.0f, 0.0f});
    game::CurveMover* mover = target->get_gameObject()->GetComponent<game::CurveMover>();
    ASSERT_NE(mover, nullptr);
    GameObject* root = GameObject::Create("Root");
    auto* tutorial = root->AddComponent<TutorialSettings>();
    // Differs from the default of 9, so the speed check below proves that the setting reached the
    // mover.
    tutorial->moverSpeed = 7.0f;
    auto* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
    director->Init(tutorial);
    director->StartTutorial();
    EXPECT_EQ(director->get_ActorB(), target);
    EXPECT_EQ(director->get_ActorA(), watcher);
    EXPECT_EQ(director->get_Mover(), mover);
    EXPECT_EQ(target->get_transform()->get_localPosition(), engine::Vector3(0.0f, -1000.0f, 0.0f));
    EXPECT_FLOAT_EQ(mover->get_Speed(), 7.0f);
    // Half a second is too early and 1.1 s is enough: the intro's timer ends somewhere between.
    // The target then returns to the exact place it had before it was hidden.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(target->get_transform()->get_localPosition().y, -1000.0f);
    StepSeconds(0.6f);
    EXPECT_EQ(target->get_transform()->get_localPosition(), engine::Vector3(3.0f, 1.0f, 4.0f));
    EXPECT_EQ(target->get_CurrentStateId(), 12);
    EXPECT_EQ(watcher->get_transform()->get_localPosition(), engine::Vector3(8.0f, 0.0f, 0.0f));
}

// On the level: the aim object gives the aim point, the intro hands the view from the
// scene camera to the target view toward the path, and its end leads through the
// demonstration (no moving target here) back to the rig.
TEST_F(TutorialActorsTest, TheIntroFramesTheAimPointFromThePathAndItsEndReturnsTheViewToTheRig) {
    GameObject* aim = Level({10.0f, 2.0f, 30.0f}, {{0.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 5.0f}});
    GameObject* sceneView = GameObject::Create("SceneView");
    sceneView->AddComponent<engine::Camera>();
    // The scene camera gets a target here so that finding none after the start shows that the
    // intro released it.
    sceneView->AddComponent<game::SceneViewCamera>()->set_Target(aim);
    GameObject* targetView = GameObject::Create("TargetView");
    targetView->AddComponent<engine::Camera>();
    auto* targetCamera = targetView->AddComponent<game::TargetViewCamera>();
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    rigObject->AddComponent<game::ShooterRig>();
    auto* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
    director->Init(nullptr);
    TutorialActions actions;

    director->StartTutorial();
    EXPECT_EQ(director->get_AimObject(), aim);
    EXPECT_EQ(director->get_AimPoint(), engine::Vector3(10.0f, 2.0f, 30.0f));
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
    EXPECT_EQ(game::SceneViewCamera::get_Instance()->get_Target(), nullptr);
    EXPECT_FALSE(sceneView->get_activeSelf());
    // One view at a time: during the intro only the target view's object is active, and after it
    // only the rig's.
    EXPECT_TRUE(targetView->get_activeSelf());
    EXPECT_FALSE(rigObject->get_activeSelf());
    EXPECT_TRUE(targetCamera->get_IsActive());
    // The view ends at the first of the two path points.
    EXPECT_EQ(targetCamera->get_EndPosition(), engine::Vector3(0.0f, 5.0f, 0.0f));
    // The view lasts between 3.5 and 4.5 s; the two waits bracket its end.
    StepSeconds(3.5f);
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
    StepSeconds(1.0f);
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kDemo);
    EXPECT_FALSE(targetCamera->get_IsActive());
    EXPECT_FALSE(targetView->get_activeSelf());
    EXPECT_FALSE(sceneView->get_activeSelf());
    EXPECT_TRUE(rigObject->get_activeSelf());
    EXPECT_FALSE(game::ShooterRig::get_Instance()->get_AimLocked());
    EXPECT_EQ(actions.sent, (std::vector<std::string>{kFinish, TutorialDirector::kDemoDoneAction}));
}

// A level without a scene view: the intro does not wait for a view that never
// starts; it ends when the view would have, and the tutorial finishes.
TEST_F(TutorialActorsTest, WithoutAViewTheIntroEndsWhenTheViewWouldHaveAndTheTutorialFinishes) {
    (void)Level({10.0f, 2.0f, 30.0f}, {{0.0f, 5.0f, 0.0f}});
    auto* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
    director->Init(nullptr);
    TutorialActions actions;
    director->StartTutorial();
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
    // Half a second before the view's length and half a second after it, so the test follows the
    // constant if that changes.
    StepSeconds(TutorialDirector::kTargetViewDuration - 0.5f);
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
    StepSeconds(1.0f);
    EXPECT_NE(director->get_CurrentStateId(), TutorialDirector::kIntro);
    EXPECT_TRUE(director->get_Finished());
    // Counts the finish instead of comparing the whole list, since the demonstration may send
    // actions of its own after the intro.
    EXPECT_EQ(std::count(actions.sent.begin(), actions.sent.end(), kFinish), 1);
}

// The turn in place, then the flight through the path over the flight duration while facing the aim point.
TEST_F(TutorialActorsTest, TheRigFliesThroughThePathOverTheFlightDurationFacingTheAimPoint) {
    (void)Level({30.0f, 0.0f, 40.0f}, {{10.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}});
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    rigObject->AddComponent<game::ShooterRig>();
    auto* tutorial = GameObject::Create("Settings")->AddComponent<TutorialSettings>();
    // Far shorter than the default of 10 s, so the whole flight fits into the few seconds stepped
    // below.
    tutorial->flightDuration = 2.0f;
    auto* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
    director->Init(tutorial);
    // StartTutorial is never called here, so the aim point has to be found by this direct call
    // before FlyBack can face it.
    director->PlaceActors();
    ASSERT_EQ(director->get_AimPoint(), engine::Vector3(30.0f, 0.0f, 40.0f));

    auto* rig = rigObject->GetComponent<game::ShooterRig>();
    EXPECT_FALSE(rig->get_MoveFlag());
    game::TutorialIntroState::FlyBack(*director);
    EXPECT_TRUE(rig->get_MoveFlag());  // raised as soon as the turn has started
    StepSeconds(0.9f);
    EXPECT_EQ(rigObject->get_transform()->get_position(), engine::Vector3::zero);  // turning in place
    // 2.1 s after the start the rig has to be on its way: past x = 0.5 but not yet at the last
    // point, x = 20.
    StepSeconds(1.2f);
    const float x = rigObject->get_transform()->get_position().x;
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 19.5f);
    // Through the path, looking at the aim point all along.
    float farthest = x;
    float facingAtEnd = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds more
        Step(1);
        const engine::Transform* transform = rigObject->get_transform();
        // Only frames that bring the rig farther along x are sampled, so whatever it does after
        // the flight cannot overwrite the result. The two values kept are the farthest x and the
        // facing there.
        if (transform->get_position().x <= farthest) continue;
        farthest = transform->get_position().x;
        const engine::Vector3 toAim = (engine::Vector3(30.0f, 0.0f, 40.0f) - transform->get_position()).get_normalized();
        // The dot product of two unit vectors is 1 when the rig looks straight at the aim point;
        // the 0.99 asked for below allows about 8 degrees. The start value of 0 makes the check
        // fail if the rig never advances.
        facingAtEnd = engine::Vector3::Dot(transform->get_forward(), toAim);
    }
    EXPECT_NEAR(farthest, 20.0f, 0.05f);
    EXPECT_GT(facingAtEnd, 0.99f);
}

// The demonstration: the moving target stops at its key, calls (state B) while the
// watcher watches (state A), runs on once the call is over while the watcher answers
// (state C), and the answer's end hands the view back to the rig.
TEST_F(TutorialActorsTest, TheDemonstrationStopsTheTargetPlaysBothAnimalsInTurnAndReturnsToTheRig) {
    // No transition leads into TutorialWatch, so it can be entered only by playing it directly,
    // while the call and the answer are fired by triggers. Both of those last 0.5 s and then fall
    // back to Stand, which sets the waits of 0.6 s below.
    static constexpr const char* kScene = R"({"parameters": [
        {"name": "TutorialCall", "type": "Trigger"}, {"name": "TutorialAnswer", "type": "Trigger"}],
      "defaultState": "Stand",
      "states": [
        {"name": "Stand", "length": 1, "loop": true,
         "transitions": [{"to": "TutorialCall", "duration": 0, "conditions": [{"parameter": "TutorialCall", "mode": "If"}]},
                         {"to": "TutorialAnswer", "duration": 0,
                          "conditions": [{"parameter": "TutorialAnswer", "mode": "If"}]}]},
        {"name": "TutorialWatch", "length": 1, "loop": true,
         "transitions": [{"to": "TutorialAnswer", "duration": 0,
                          "conditions": [{"parameter": "TutorialAnswer", "mode": "If"}]}]},
        {"name": "TutorialCall", "length": 0.5, "transitions": [{"to": "Stand", "duration": 0, "exitTime": 1}]},
        {"name": "TutorialAnswer", "length": 0.5, "transitions": [{"to": "Stand", "duration": 0, "exitTime": 1}]}]})";
    const std::unique_ptr<engine::RuntimeAnimatorController> scene =
        engine::RuntimeAnimatorController::Parse(kScene, "Scene");
    const DemoCast cast = Cast(scene.get());
    // Cast can only record a failure, not stop the test, so it is stopped here before the pointers
    // are used.
    ASSERT_FALSE(HasFailure());
    game::AnimalActor* target = cast.target;
    game::AnimalActor* watcher = cast.watcher;
    game::CurveMover* mover = cast.mover;
    TutorialActions actions;
    TutorialDirector* director = Director(2);  // stop at the second key
    // The path starts before the demonstration is entered, so that state finds a target already on
    // the move.
    mover->StartPath(cast.points, true, 0.0f);
    director->OnTargetViewFinished();
    ASSERT_EQ(director->get_CurrentStateId(), TutorialDirector::kDemo);
    const auto* demo = dynamic_cast<game::TutorialDemoState*>(director->get_Machine()->get_CurrentState());
    ASSERT_NE(demo, nullptr);
    // The setting counts keys from 1 and GetKeyTime from 0: key 2 is index 1. Key times are
    // compared with the mover's distance, so they measure the way along the path.
    const float stopKey = mover->get_Curve().GetKeyTime(1);
    // The frame limit turns a demonstration that never gets there into a failed check instead of
    // an endless loop.
    for (int frame = 0; frame < 600 && !demo->get_Reached(); ++frame) Step(1);
    ASSERT_TRUE(demo->get_Reached());
    EXPECT_GE(mover->get_Distance(), stopKey);
    for (int frame = 0; frame < 600 && !demo->get_Triggered(); ++frame) Step(1);
    ASSERT_TRUE(demo->get_Triggered());
    // The target comes to rest at or beyond its stop key, not exactly on it, so the test only asks
    // that it halts before the third key.
    const float stoppedAt = mover->get_Distance();
    EXPECT_LT(stoppedAt, mover->get_Curve().GetKeyTime(2));
    // Gives the animators frames in which to take up the new states before they are read.
    Step(2);
    EXPECT_TRUE(watcher->get_Animator()->GetCurrentAnimatorStateInfo(0).IsName(TutorialDirector::kAnimatorStateA));
    EXPECT_TRUE(target->get_Animator()->GetCurrentAnimatorStateInfo(0).IsName(TutorialDirector::kAnimatorStateB));
    EXPECT_FLOAT_EQ(mover->get_Distance(), stoppedAt);  // waits while the target calls
    EXPECT_EQ(std::count(actions.sent.begin(), actions.sent.end(), TutorialDirector::kDemoDoneAction), 0);
    // The 0.5 s call is over by now, but the answer that follows it is not, so the done action
    // must still be missing. The next 0.6 s outlast the answer.
    StepSeconds(0.6f);  // the call is over: the target runs on, the watcher answers
    EXPECT_GT(mover->get_Distance(), stoppedAt);
    EXPECT_TRUE(watcher->get_Animator()->GetCurrentAnimatorStateInfo(0).IsName(TutorialDirector::kAnimatorStateC));
    EXPECT_EQ(std::count(actions.sent.begin(), actions.sent.end(), TutorialDirector::kDemoDoneAction), 0);
    StepSeconds(0.6f);
    EXPECT_EQ(actions.sent,
              (std::vector<std::string>{kFinish, TutorialDirector::kDemoDoneAction}));
    EXPECT_TRUE(demo->get_AimRequested());
}

// A stop key past the path's end, or animals without the scene's states, must
// not leave the demonstration waiting for good: it plays what it can and ends.
TEST_F(TutorialActorsTest, TheDemonstrationEndsWithoutTheStopKeyOrTheAnimalsStates) {
    static constexpr const char* kPlain = R"({"parameters": [], "defaultState": "Stand",
      "states": [{"name": "Stand", "length": 1, "loop": true}]})";
    // Here Stand has no transition to the answer, so the watcher can answer only out of
    // TutorialWatch.
    static constexpr const char* kScene = R"({"parameters": [
        {"name": "TutorialCall", "type": "Trigger"}, {"name": "TutorialAnswer", "type": "Trigger"}],
      "defaultState": "Stand",
      "states": [
        {"name": "Stand", "length": 1, "loop": true,
         "transitions": [{"to": "TutorialCall", "duration": 0, "conditions": [{"parameter": "TutorialCall", "mode": "If"}]}]},
        {"name": "TutorialWatch", "length": 1, "loop": true,
         "transitions": [{"to": "TutorialAnswer", "duration": 0,
                          "conditions": [{"parameter": "TutorialAnswer", "mode": "If"}]}]},
        {"name": "TutorialCall", "length": 0.5, "transitions": [{"to": "Stand", "duration": 0, "exitTime": 1}]},
        {"name": "TutorialAnswer", "length": 0.5, "transitions": [{"to": "Stand", "duration": 0, "exitTime": 1}]}]})";
    struct Case {
        const char* controller;
        std::int32_t curveKeyIndex;
        bool stopsAtEnd;
    };
    // The path has four points, so a ninth key is never reached and the target runs to the end and
    // stops there. With key 2 and the plain controller the stop key exists but the animals have
    // nothing to play; the target may then still be moving, so its halt is not checked.
    const Case cases[] = {{kScene, 9, true}, {kPlain, 2, false}, {kPlain, 9, true}};
    for (const Case& c : cases) {
        // Comparing the pointers is enough, since each case holds one of the two constants
        // themselves.
        SCOPED_TRACE(std::string(c.controller == kPlain ? "plain" : "scene") + ", key " +
                     std::to_string(c.curveKeyIndex));
        const std::unique_ptr<engine::RuntimeAnimatorController> controller =
            engine::RuntimeAnimatorController::Parse(c.controller, "Scene");
        const DemoCast cast = Cast(controller.get());
        ASSERT_NE(cast.mover, nullptr);
        TutorialActions actions;
        TutorialDirector* director = Director(c.curveKeyIndex);
        cast.mover->StartPath(cast.points, true, 0.0f);
        director->OnTargetViewFinished();
        ASSERT_EQ(director->get_CurrentStateId(), TutorialDirector::kDemo);
        const auto demoDone = [&actions] {
            return std::count(actions.sent.begin(), actions.sent.end(), TutorialDirector::kDemoDoneAction);
        };
        // Ends as soon as the done action arrives. The check after it also fails if the action
        // came more than once.
        for (int frame = 0; frame < 1200 && demoDone() == 0; ++frame) Step(1);
        EXPECT_EQ(demoDone(), 1);
        if (c.stopsAtEnd) {
            EXPECT_FALSE(cast.mover->get_IsMoving()) << "the scene played where the target stopped";
        }
        // The next pass casts the same two ids again, so the old objects and the static actor list
        // must be cleared, or the new director could pick up actors of this pass. The controller
        // outlives its actors, being declared first.
        for (GameObject* object : cast.points) engine::Object::DestroyImmediate(object);
        engine::Object::DestroyImmediate(cast.target->get_gameObject());
        engine::Object::DestroyImmediate(cast.watcher->get_gameObject());
        engine::Object::DestroyImmediate(director->get_gameObject());
        game::AnimalActor::ResetInstances();
    }
}

// --- the aim prompt ---------------------------------------------------------------------

class TutorialAimTest : public WeaponFixture {
protected:
    void TearDown() override {
        WeaponFixture::TearDown();
        game::ResetGameSingletons();
    }
};

// The overlay shows once the player has aimed and then stopped, not on aiming.
TEST_F(TutorialAimTest, TheOverlayShowsOnlyAfterThePlayerEntersAndLeavesTheAimingState) {
    game::RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    game::PlayerShooter* shooter = MakeShooter({gun});
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<game::EventScheduler>();
    root->AddComponent<game::ImpactEffects>();
    // Init gets no settings and no shooter, so the player must be registered with the root before
    // the tutorial starts.
    root->AddComponent<game::AppRoot>()->set_Shooter(shooter);
    Step(1);  // the controller starts
    game::WeaponController* controller = gun->get_Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->get_Machine(), nullptr);
    auto* director = GameObject::Create("Director")->AddComponent<TutorialDirector>();
    director->Init(nullptr);
    TutorialActions actions;
    game::AimController* aim = shooter->get_AimController();
    // Puts the aim machine into a state other than 0, so that the return to 0 below is a visible
    // effect of the finish.
    aim->get_AimMachine().ChangeState(1);
    director->StartTutorial();
    director->OnTargetViewFinished();
    game::StateMachine<TutorialDirector>& machine = *director->get_Machine();
    machine.Update();  // back to the rig, the tutorial finished and the prompt asked
    EXPECT_EQ(aim->get_AimMachine().get_CurrentStateId(), 0);  // the finish resets the aim
    // From here the controller's states are set by hand and no frame is stepped, so the
    // demonstration advances only with machine.Update(). In this test 7 is the aiming state and 1
    // is not.
    controller->get_Machine()->ChangeState(1);
    machine.Update();
    const auto* demo = dynamic_cast<game::TutorialDemoState*>(machine.get_CurrentState());
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->get_AimRequested());
    EXPECT_FALSE(demo->get_PlayerAimed());
    controller->get_Machine()->ChangeState(7);
    // Aiming alone is only noted: the overlay count stays at 0 however long the player goes on
    // aiming.
    machine.Update();
    machine.Update();
    EXPECT_TRUE(demo->get_PlayerAimed());
    EXPECT_EQ(actions.overlays, 0);
    // Leaving the aiming state after it has been noted is what opens the overlay and completes the
    // prompt.
    controller->get_Machine()->ChangeState(1);
    machine.Update();
    EXPECT_EQ(actions.overlays, 1);
    EXPECT_TRUE(demo->get_AimDone());
    // A second round of aiming and stopping: the prompt is already done, so the count must stay at
    // 1.
    controller->get_Machine()->ChangeState(7);
    machine.Update();
    controller->get_Machine()->ChangeState(1);
    machine.Update();
    EXPECT_EQ(actions.overlays, 1);
}

}  // namespace
