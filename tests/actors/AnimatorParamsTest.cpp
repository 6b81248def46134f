/*
 * Checks the layer between game code and the animator: a wrapper that sets parameters and
 * remembers some of them for a later reset, the constant parameter hashes, and the relay that
 * passes an alarm on to actors. The wrapper tests run against a real animator with a small parsed
 * controller, so results are read back from the animator itself. The hash tests need no engine
 * objects, while the relay test goes from the scheduler's broadcast through the relay to the
 * actors.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/ActorAlarmRelay.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RuntimeAnimatorController.h"

using engine::Animator;
using game::ActorAnimHashes;
using game::AnimatorHashes;
using game::AnimatorParams;

namespace {

// Idle (tag Idle) goes to Walk (tag Walk) over 0.5 s while the Walk bool is set.
constexpr const char* kController = R"({
  "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Run", "type": "Bool"},
                 {"name": "Hit", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
  "states": [
    {"name": "Idle", "tag": "Idle", "length": 1, "loop": true,
     "transitions": [{"to": "Walk", "duration": 0.5, "conditions": [{"parameter": "Walk", "mode": "If"}]}]},
    {"name": "Walk", "tag": "Walk", "length": 1, "loop": true}
  ]})";

class AnimatorParamsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = engine::RuntimeAnimatorController::Parse(kController, "test");
        animator = engine::GameObject::Create("Animal")->AddComponent<Animator>();
        // The controller brings the parameters and states, so it is set before the wrapper is
        // built. The animator gets a raw pointer; the fixture keeps ownership.
        animator->set_runtimeAnimatorController(controller.get());
        params = std::make_unique<AnimatorParams>(animator);
    }

    std::unique_ptr<engine::RuntimeAnimatorController> controller;
    Animator* animator = nullptr;
    std::unique_ptr<AnimatorParams> params;
};

TEST_F(AnimatorParamsTest, ClearBoolsResetsRememberedBoolsAndPendingTriggers) {
    params->SetBoolOn(AnimatorHashes::Run);
    params->SetTrigger(ActorAnimHashes::Hit, true);
    params->SetTrigger(ActorAnimHashes::Hit, true);  // remembered once
    params->SetBool(AnimatorHashes::Walk, true);     // not remembered
    // Two entries, Run and Hit: the repeated trigger is stored once, and the plain SetBool for
    // Walk is not stored at all.
    EXPECT_EQ(params->get_RememberedHashes().size(), 2u);
    // A pending trigger is read with GetBool, which is true until the trigger is used up or reset.
    ASSERT_TRUE(animator->GetBool(ActorAnimHashes::Hit));
    params->ClearBools();
    EXPECT_FALSE(animator->GetBool(AnimatorHashes::Run));
    EXPECT_FALSE(animator->GetBool(ActorAnimHashes::Hit));
    EXPECT_TRUE(animator->GetBool(AnimatorHashes::Walk));
    EXPECT_TRUE(params->get_RememberedHashes().empty());
}

TEST_F(AnimatorParamsTest, ATriggerSetWithoutRememberIsLeftPending) {
    params->SetTrigger(ActorAnimHashes::Hit, false);
    // ClearBools touches only remembered hashes, so this trigger survives it.
    params->ClearBools();
    EXPECT_TRUE(animator->GetBool(ActorAnimHashes::Hit));
}

TEST_F(AnimatorParamsTest, SetBoolOffForgetsOneOfTwoRememberedCopies) {
    params->SetBoolOn(AnimatorHashes::Run);
    // Unlike a trigger, a bool switched on twice is stored twice. SetBoolOff turns the animator's
    // bool off at once but removes just one copy.
    params->SetBoolOn(AnimatorHashes::Run);
    params->SetBoolOff(AnimatorHashes::Run);
    EXPECT_FALSE(animator->GetBool(AnimatorHashes::Run));
    ASSERT_EQ(params->get_RememberedHashes().size(), 1u);
    // Set directly on the animator, behind the wrapper's back. ClearBools still resets it because
    // of the copy left over.
    animator->SetBool(AnimatorHashes::Run, true);
    params->ClearBools();
    EXPECT_FALSE(animator->GetBool(AnimatorHashes::Run));
}

TEST_F(AnimatorParamsTest, StateTestsCompareTagsAndEnteringNeedsATransition) {
    EXPECT_TRUE(params->IsInState(AnimatorHashes::Idle));
    EXPECT_FALSE(params->IsEnteringState(AnimatorHashes::Idle));  // in the state, not entering it
    params->SetBoolOn(AnimatorHashes::Walk);
    // 0.1 s is within the 0.5 s blend, so Idle is still the current state while Walk is the one
    // being entered. The further 1.0 s completes the blend, and Walk is then current and no longer
    // being entered.
    animator->Update(0.1f);
    EXPECT_TRUE(params->IsInState(AnimatorHashes::Idle));
    EXPECT_TRUE(params->IsEnteringState(AnimatorHashes::Walk));
    animator->Update(1.0f);
    EXPECT_TRUE(params->IsInState(AnimatorHashes::Walk));
    EXPECT_FALSE(params->IsEnteringState(AnimatorHashes::Walk));
}

TEST_F(AnimatorParamsTest, SpeedFloatsAndIntegersGoToTheAnimator) {
    // The animator's playback speed and the controller's parameter called Speed are separate
    // values: 0.25 goes to the first, 0.75 to the second.
    params->set_Speed(0.25f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.25f);
    params->SetFloat(AnimatorHashes::Speed, 0.75f);
    EXPECT_FLOAT_EQ(params->GetFloat(AnimatorHashes::Speed), 0.75f);
}

// Constants: a hash read by another file's constant initialiser is already set.
static_assert(ActorAnimHashes::Trot == Animator::StringToHash("Trot"));
static_assert(AnimatorHashes::Idle == Animator::StringToHash("Idle"));
static_assert(game::PopUpHashes::Up != 0);

TEST(AnimatorHashesTest, FieldsHoldTheHashOfTheirNames) {
    EXPECT_EQ(AnimatorHashes::Walk, Animator::StringToHash("Walk"));
    // Slot positions matter as well as names: the hit reaction test below expects its results at
    // fixed indices of this table.
    EXPECT_EQ(ActorAnimHashes::Slots()[12], Animator::StringToHash("HitFront"));
    EXPECT_EQ(AnimatorHashes::Slots()[1], AnimatorHashes::Walk);
}

TEST(AnimatorHashesTest, HitReactionHashByZoneAndSide) {
    // Zones 2, 3, 5, 9, 10 and 12 give slot 15 whatever the side. Zone 4 alone looks at the side:
    // -0.5 gives slot 13, while 0 and 2 give slot 14. The other zones, including the out-of-range
    // 99, fall back to slot 12, even with a side of -3.
    const auto& slots = ActorAnimHashes::Slots();
    const struct {
        int zone;
        float side;
        int slot;
    } cases[] = {{2, 1, 15}, {3, -1, 15}, {5, 0, 15}, {9, 0, 15}, {10, 0, 15}, {12, 0, 15}, {4, -0.5f, 13},
                 {4, 0, 14},  {4, 2, 14},   {0, 0, 12}, {1, 0, 12}, {6, 0, 12},  {7, 0, 12},  {8, 0, 12},
                 {11, 0, 12}, {13, -3, 12}, {99, 0, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ActorAnimHashes::GetHitReactionHash(c.zone, c.side), slots[c.slot]) << c.zone << " " << c.side;
}

class ActorAlarmRelayTest : public EngineFixture {};

TEST_F(ActorAlarmRelayTest, TheAlarmBroadcastRaisesEventTwoOnEveryLiveActor) {
    auto* scheduler = engine::GameObject::Create("Root")->AddComponent<game::EventScheduler>();
    auto* relay = engine::GameObject::Create("Relay")->AddComponent<game::ActorAlarmRelay>();
    auto* first = engine::GameObject::Create("A")->AddComponent<game::AnimalActor>();
    auto* second = engine::GameObject::Create("B")->AddComponent<game::AnimalActor>();
    // Lets the relay and both actors start up before the alarm is raised.
    Step();
    scheduler->BroadcastAlarm();
    EXPECT_EQ(first->get_LastEventId(), 2);
    EXPECT_EQ(second->get_LastEventId(), 2);
    EXPECT_TRUE(first->get_LastEventArgs().empty());

    // Immediate, since the second broadcast follows without a Step in between.
    engine::Object::DestroyImmediate(relay->get_gameObject());
    // Overwrites the remembered id 2 with 0; otherwise a second alarm that got through would look
    // the same as none.
    first->SendEvent(0, {});
    scheduler->BroadcastAlarm();  // the relay is gone: nothing reaches the actors
    EXPECT_EQ(first->get_LastEventId(), 0);
    // The relay's destruction also removed its listener, so the scheduler holds no callback into a
    // dead object.
    EXPECT_EQ(scheduler->get_ListenerCount(), 0);
}

}  // namespace
