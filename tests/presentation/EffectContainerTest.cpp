/*
 * Tests the state machine of EffectContainer: play, stop and kill requests, the delays that hold
 * each of them back, and what happens to the target along the way. The fixture builds a container
 * whose target carries a particle system and an emitter, with a recorder beside it that logs the
 * hooks raised on conductors. One Step completes the set-up and leaves the effect stopped;
 * requests and further time then move it between states. A stopped target is recognised by its
 * parked position and its emission switches. The later tests cover placement through two cameras
 * and screen positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/EffectContainer.h"
#include "presentation/EffectPlayback.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::EffectConductor;
using game::EffectContainer;
namespace EffectState = game::EffectState;

// Used for all three coordinates of a parked target.
constexpr float kParked = EffectContainer::kParkedCoordinate;

// Writes down every hook the container raises on it.
class HookRecorder : public EffectConductor {
public:
    // Ties the recorder to the container on its own object. Without that link the container would
    // have no reason to raise its hooks here.
    void Awake() override { FindContainer(); }
    void OnEffectHookA() override { calls.push_back("A"); }
    void OnEffectHookB() override { calls.push_back("B"); }
    void OnEffectHookC() override { calls.push_back("C"); }
    void OnEffectHookD() override { calls.push_back("D"); }
    void OnScreenPosition(float x, float y) override {
        // The cast drops the fraction, so a position of 120, 45 is logged as "screen 120,45"
        // rather than with the six decimals std::to_string gives a float.
        calls.push_back("screen " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
    void OnEffectKill(bool silent) override {
        calls.push_back(silent ? "kill silent" : "kill");
        // The base class still gets the kill, so the recorder behaves as an ordinary conductor
        // apart from its notes.
        EffectConductor::OnEffectKill(silent);
    }
    void OnEffectEnded() override { calls.push_back("ended"); }
    std::vector<std::string> calls;
};

// Keeps bare pointers to the parts of the latest effect built. A test that calls MakeEffect again
// loses the earlier ones, and a test that kills the effect must not use pointers to what the kill
// destroyed.
class EffectContainerTest : public EngineFixture {
protected:
    // A container with a target that carries a particle system and, on a child, an older emitter.
    EffectContainer* MakeEffect(float startDelay = 0.0f, float stopDelay = 0.0f, float killDelay = 0.0f) {
        owner = GameObject::Create("Effect");
        target = GameObject::Create("Glow");
        particles = target->AddComponent<engine::ParticleSystem>();
        GameObject* spark = GameObject::Create("Spark");
        spark->get_transform()->SetParent(target->get_transform());
        emitter = spark->AddComponent<engine::ParticleEmitter>();
        auto* container = owner->AddComponent<EffectContainer>();
        container->set_TargetObject(target);
        container->set_StartDelay(startDelay);
        container->set_StopDelay(stopDelay);
        container->set_KillDelay(killDelay);
        // Added before the Step so that the hooks of the set-up are recorded too; the tests expect
        // "B" and "C" from it.
        recorder = owner->AddComponent<HookRecorder>();
        Step();  // Start: the target is set and the effect stops
        return container;
    }

    // An exact comparison works because a parked position is assigned as it stands and not
    // computed.
    bool Parked() const { return target->get_transform()->get_position() == Vector3(kParked, kParked, kParked); }

    GameObject* owner = nullptr;
    GameObject* target = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::ParticleEmitter* emitter = nullptr;
    HookRecorder* recorder = nullptr;
};

// The set-up itself stops the effect, so parking and switched-off emission are seen without any
// Stop call. Play then turns both emitters on and raises "A".
TEST_F(EffectContainerTest, AStoppedTargetIsParkedFarAwayWithEmissionOff) {
    EffectContainer* container = MakeEffect();
    EXPECT_EQ(container->get_State(), EffectState::Stopped);
    EXPECT_TRUE(Parked());
    EXPECT_FALSE(particles->get_enableEmission());
    EXPECT_FALSE(emitter->get_emit()) << "emitters under the target are switched too";
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"B", "C"}));

    container->Play();
    EXPECT_EQ(container->get_State(), EffectState::Playing);
    EXPECT_TRUE(particles->get_enableEmission());
    EXPECT_TRUE(emitter->get_emit());
    EXPECT_EQ(recorder->calls.back(), "A");
}

TEST_F(EffectContainerTest, ADelayedPlayStoppedBeforeItShowsNeverShows) {
    EffectContainer* container = MakeEffect(0.5f);
    container->Play();
    EXPECT_EQ(container->get_State(), EffectState::WaitingToStart);
    StepSeconds(0.2f);
    container->Stop();
    EXPECT_EQ(container->get_State(), EffectState::Stopped);
    // The start was due 0.5 s after the play. Waiting until 1.2 s would reveal a start that the
    // stop had failed to cancel.
    StepSeconds(1.0f);
    EXPECT_EQ(container->get_State(), EffectState::Stopped);
    EXPECT_TRUE(Parked());
    EXPECT_FALSE(particles->get_enableEmission());
    for (const std::string& call : recorder->calls) EXPECT_NE(call, "A") << "the effect never started playing";
}

// The start time is fixed by the first Play as the current time plus the delay. It is still
// waiting at 0.4 s and playing at 0.6 s.
TEST_F(EffectContainerTest, ADelayedPlayShowsOnceItsDelayHasPassed) {
    EffectContainer* container = MakeEffect(0.5f);
    container->Play();
    const float deadline = container->get_Deadline();
    EXPECT_NEAR(deadline, engine::Time::get_time() + 0.5f, 1e-5f);
    container->Play();
    EXPECT_FLOAT_EQ(container->get_Deadline(), deadline) << "a second play does not move the start";
    StepSeconds(0.4f);
    EXPECT_EQ(container->get_State(), EffectState::WaitingToStart);
    StepSeconds(0.2f);
    EXPECT_EQ(container->get_State(), EffectState::Playing);
    EXPECT_TRUE(particles->get_enableEmission());
}

// Once a delayed kill is pending, further requests change neither the state nor the time of death.
TEST_F(EffectContainerTest, AKillDuringADelayedKillKeepsItsDeadline) {
    EffectContainer* container = MakeEffect(0.0f, 0.0f, 1.0f);
    container->Play();
    container->Kill();
    ASSERT_EQ(container->get_State(), EffectState::WaitingToDie);
    const float deadline = container->get_Deadline();
    // The kill is due at 1.0 s. If the second Kill at 0.5 s restarted the delay, death would move
    // to 1.5 s and the check at 1.1 s would still find the container.
    StepSeconds(0.5f);
    container->Kill();
    container->Play();
    container->Stop();
    EXPECT_FLOAT_EQ(container->get_Deadline(), deadline);
    EXPECT_EQ(container->get_State(), EffectState::WaitingToDie) << "requests while dying are ignored";

    // These references turn null when their object is destroyed. The raw pointers would dangle
    // after the kill, so they are not used for the checks that follow.
    const engine::Ref<EffectContainer> held(container);
    const engine::Ref<GameObject> heldTarget(target);
    StepSeconds(0.6f);
    EXPECT_EQ(held.get(), nullptr) << "the container component is gone after its kill";
    EXPECT_EQ(heldTarget.get(), nullptr) << "and its target with it";
    // The owner stays because destroyObjectOnKill was not asked for, and the recorder on it can
    // still be read.
    EXPECT_NE(owner->get_transform(), nullptr);
    EXPECT_EQ(recorder->calls.back(), "ended");
    EXPECT_EQ(recorder->get_Container(), nullptr);
}

// A pending stop leaves the effect showing until its deadline. A Play in that time withdraws it,
// while a second Stop changes nothing.
TEST_F(EffectContainerTest, ADelayedStopKeepsItsDeadlineAndAPlayMeanwhileKeepsTheEffectOn) {
    struct Case {
        const char* name;
        bool playMeanwhile;
        int stateAfter;
    };
    for (const Case c : {Case{"stop waits out its delay", false, EffectState::Stopped},
                         Case{"a play in the delay cancels the stop", true, EffectState::Playing}}) {
        SCOPED_TRACE(c.name);
        // Each round builds a new effect, and the fixture's pointers move on to it, so Parked and
        // particles speak of the current round.
        EffectContainer* container = MakeEffect(0.0f, 0.5f);
        container->set_PlacementMode(1);  // shown on its object, so a hidden target is told apart
        container->Play();
        container->Stop();
        ASSERT_EQ(container->get_State(), EffectState::WaitingToStop);
        const float deadline = container->get_Deadline();
        StepSeconds(0.3f);
        container->Stop();
        EXPECT_FLOAT_EQ(container->get_Deadline(), deadline) << "a second stop does not move it";
        EXPECT_TRUE(particles->get_enableEmission()) << "still on while the stop waits";
        if (c.playMeanwhile) container->Play();
        // This makes 0.7 s since the stop, past its 0.5 s delay. A deadline restarted by the
        // second Stop at 0.3 s would be 0.8 s, and the effect would wrongly still be waiting.
        StepSeconds(0.4f);
        EXPECT_EQ(container->get_State(), c.stateAfter);
        EXPECT_EQ(Parked(), c.stateAfter == EffectState::Stopped);
        EXPECT_EQ(particles->get_enableEmission(), c.stateAfter == EffectState::Playing);
    }
}

// The stop takes effect at once and the kill delay runs afterwards, so the target is hidden while
// the container lives on for another 0.5 s.
TEST_F(EffectContainerTest, StopAndKillHidesAtOnceAndKillsAfterTheKillDelay) {
    EffectContainer* container = MakeEffect(0.0f, 0.0f, 0.5f);
    container->set_PlacementMode(1);
    container->Play();
    ASSERT_FALSE(Parked());
    const engine::Ref<EffectContainer> held(container);
    game::EffectPlayback::StopAndKill(owner);
    EXPECT_TRUE(Parked()) << "stopped before the kill waits";
    EXPECT_EQ(container->get_State(), EffectState::WaitingToDie);
    StepSeconds(0.6f);
    EXPECT_EQ(held.get(), nullptr);

    GameObject* bare = GameObject::Create("No effect");
    game::EffectPlayback::StopAndKill(bare);
    // The cast picks the overload that takes a container; a bare nullptr would fit the GameObject
    // version just as well.
    game::EffectPlayback::StopAndKill(static_cast<EffectContainer*>(nullptr));
    EXPECT_NE(bare->get_transform(), nullptr) << "an object without a container is left alone";
}

TEST_F(EffectContainerTest, KillNowTellsEveryConductorThenForgetsThem) {
    EffectContainer* container = MakeEffect();
    container->SetDestroyObjectOnKill(true);
    const engine::Ref<GameObject> heldOwner(owner);
    container->KillNow(true);
    EXPECT_EQ(container->get_State(), EffectState::Dead);
    EXPECT_TRUE(container->get_Conductors().empty());
    EXPECT_EQ(container->get_Target(), nullptr);
    // The last two calls are read before the next Step, while the recorder still exists: the owner
    // is destroyed in that Step, not inside KillNow. The set-up has already logged two calls, so
    // stepping back two from the end stays within the list.
    const std::vector<std::string> tail(recorder->calls.end() - 2, recorder->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"kill silent", "ended"}));
    Step();
    EXPECT_EQ(heldOwner.get(), nullptr) << "destroyObjectOnKill takes the container's object too";
}

// The container stands in the world and its target on a layer drawn by another camera. The target
// has to appear at the same screen point as its owner, which takes a different world position.
TEST_F(EffectContainerTest, ATargetOnAnotherLayerFollowsTheContainersScreenPosition) {
    auto* world = GameObject::Create("World camera")->AddComponent<engine::Camera>();
    // A culling mask holds one bit per layer: this camera draws layer 0, where new objects start,
    // and the other draws layer 5, where the marker is put.
    world->set_cullingMask(1 << 0);
    world->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
    auto* ui = GameObject::Create("UI camera")->AddComponent<engine::Camera>();
    ui->set_cullingMask(1 << 5);
    ui->set_orthographic(true);
    // Set far to the side so that a target merely copied to the owner's world position would fail
    // the check.
    ui->get_transform()->set_position(Vector3(100.0f, 0.0f, 0.0f));

    owner = GameObject::Create("Effect");
    owner->get_transform()->set_position(Vector3(1.0f, 2.0f, 0.0f));
    target = GameObject::Create("Marker");
    target->set_layer(5);
    auto* container = owner->AddComponent<EffectContainer>();
    container->set_TargetObject(target);
    container->set_PlacementMode(1);
    container->set_StartWhenReady(true);
    Step();
    ASSERT_EQ(container->get_TargetCamera(), ui);

    auto expected = [&] {
        // The owner's point goes to the screen through the world camera and back to the world
        // through the UI camera. The depth of 1 replaces the owner's own distance, so the marker
        // lies one unit in front of the UI camera.
        const Vector3 screen = world->WorldToScreenPoint(owner->get_transform()->get_position());
        return ui->ScreenToWorldPoint(Vector3(screen.x, screen.y, 1.0f));
    };
    EXPECT_TRUE(testing_math::Near(target->get_transform()->get_position(), expected(), 1e-3f));
    const engine::Vector2 before = container->GetScreenPosition();

    // Nothing but the owner is moved; the container has to notice it in the next Step.
    owner->get_transform()->set_position(Vector3(-2.0f, 0.5f, 0.0f));
    Step();
    EXPECT_TRUE(testing_math::Near(target->get_transform()->get_position(), expected(), 1e-3f));
    const engine::Vector2 after = container->GetScreenPosition();
    EXPECT_LT(after.x, before.x) << "the marker moved left on the screen with its owner";

    // Setting a position by hand ends the following for good, so the Step after it must not pull
    // the target back to the owner.
    container->SetPosition(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(container->get_FollowsOwner());
    Step();
    EXPECT_EQ(target->get_transform()->get_position(), Vector3(0.0f, 0.0f, 0.0f)) << "an explicit position holds";
}

// A position told to the container is passed to the conductors even though this fixture has no
// camera. Reading it back gives (0, 0), because that answer comes from a camera and not from the
// value told.
TEST_F(EffectContainerTest, ScreenPositionsReachTheConductors) {
    EffectContainer* container = MakeEffect();
    container->SetScreenPosition(120.0f, 45.0f);
    EXPECT_EQ(recorder->calls.back(), "screen 120,45");
    EXPECT_EQ(container->GetScreenPosition(), engine::Vector2(0.0f, 0.0f)) << "no camera draws the target";
}

// Builds its objects by hand because MakeEffect would already run the Step. The position is held
// back and delivered after the set-up hooks "B" and "C", so a conductor is not told where to show
// a target that is not ready.
TEST_F(EffectContainerTest, AScreenPositionToldBeforeTheSetUpArrivesAfterIt) {
    GameObject* object = GameObject::Create("Fresh");
    auto* container = object->AddComponent<EffectContainer>();
    container->set_TargetObject(GameObject::Create("Glow"));
    auto* early = object->AddComponent<HookRecorder>();
    container->SetScreenPosition(30.0f, 40.0f);
    EXPECT_TRUE(early->calls.empty()) << "kept until the target is set up";
    Step();
    EXPECT_EQ(early->calls, (std::vector<std::string>{"B", "C", "screen 30,40"}));
}

}  // namespace
