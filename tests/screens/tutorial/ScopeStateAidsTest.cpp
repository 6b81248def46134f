/*
 * Drives a shooter through scoping and weapon switching and checks that two tutorial aids follow
 * its aim state. The tests make requests on the aim controller and then step frames, because each
 * transition takes time to play out. Aim state 1 is the ready state the set-up waits for, and 3 is
 * the open scope. Sent actions are gathered by a filter on the action dispatch, and the tests
 * count them by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AppRoot.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/ActionWatch.h"
#include "screens/RootObject.h"
#include "screens/tutorial/ActionTriggers.h"
#include "screens/tutorial/SpotHintPause.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponFixture.h"

namespace {

// A shooter with two rifles whose raise, lower and scope each take a second,
// raised and ready in the root's hands.
class ScopeStateAidsTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        root = CreateRootObject();
        (void)MakeRig();
        auto first = MakeGunDefinition("rifle");
        auto second = MakeGunDefinition("carbine");
        // A blend of one second spans about 60 frames, long enough for the tests to look at the
        // rifle while it is still between two states.
        first->set_BlendTime(1.0f);
        second->set_BlendTime(1.0f);
        shooter = MakeShooter({MakeGun(MakeRecord(first)), MakeGun(MakeRecord(second))});
        root->set_Shooter(shooter);
        aim = shooter->get_AimController();
        Step(1);
        aim->Begin();
        for (int i = 0; i < 120 && !(Controller()->get_CurrentState() == 1 && AimState() == 1); ++i) Step(1);
        ASSERT_EQ(AimState(), 1);
        // The dispatch is given the address of a fixture member, so TearDown has to remove the
        // filter before the fixture is destroyed.
        game::VromiActionDispatch::AddFilter(&watch);
    }
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        WeaponFixture::TearDown();
    }

    [[nodiscard]] game::WeaponController* Controller() const { return shooter->get_CurrentWeapon()->get_Controller(); }
    [[nodiscard]] int AimState() const { return aim->get_AimMachine().get_CurrentStateId(); }
    // Frames until the aim machine is in `state` (at most two seconds).
    void StepUntilAimState(int state) {
        for (int i = 0; i < 120 && AimState() != state; ++i) Step(1);
        ASSERT_EQ(AimState(), state);
    }
    [[nodiscard]] long Sent(const std::string& action) const {
        return std::count(watch.actions.begin(), watch.actions.end(), action);
    }

    ActionWatch watch;
    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
    game::AimController* aim = nullptr;
};

TEST_F(ScopeStateAidsTest, TheAimStateTriggerSendsWhileTheScopeOpensAndIsOpenButNotAsItCloses) {
    auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<game::AimStateTrigger>();
    trigger->ActionName = "ScopedIn";
    Step(2);
    EXPECT_EQ(Sent("ScopedIn"), 0) << "ready, not scoped";

    aim->RequestScopeToggle();
    Step(2);
    ASSERT_TRUE(aim->IsEnteringScope());
    EXPECT_GE(Sent("ScopedIn"), 1) << "entering the scope counts";
    StepUntilAimState(3);
    // The count is taken once the scope is open, so the three frames that follow can be checked
    // exactly.
    const long whileOpening = Sent("ScopedIn");
    Step(3);
    EXPECT_EQ(Sent("ScopedIn"), whileOpening + 3) << "one send per scoped frame";

    aim->RequestScopeToggle();
    Step(2);
    ASSERT_TRUE(aim->IsLeavingScope());
    // Sends made before the closing began are already in this count, so only a send during the
    // closing could raise it.
    const long leaving = Sent("ScopedIn");
    Step(2);
    EXPECT_EQ(Sent("ScopedIn"), leaving) << "closing the scope sends nothing";
}

TEST_F(ScopeStateAidsTest, TheSpottingHintWaitsOutTheScopeTransitionButNotAWeaponSwitch) {
    engine::GameObject* step = engine::GameObject::Create("Step");
    auto* hintPause = step->AddComponent<game::SpotHintPause>();
    engine::GameObject* hint = engine::GameObject::Create("Hint");
    hint->get_transform()->SetParent(step->get_transform());
    hint->SetActive(false);
    hintPause->hintObject = hint;
    // The delay is far shorter than the one-second opening: after 0.2 seconds it has run out while
    // the scope is still moving, so only the transition can be keeping the hint hidden.
    hintPause->delay = 0.05f;

    aim->RequestScopeToggle();
    Step(1);
    ASSERT_TRUE(aim->IsEnteringScope());
    hintPause->OnStepStarted();
    StepSeconds(0.2f);
    ASSERT_TRUE(aim->IsEnteringScope());
    EXPECT_FALSE(hint->get_activeSelf()) << "retries every half second while the scope opens";
    StepUntilAimState(3);
    // Waiting 0.6 seconds outlasts the half-second retry interval, so at least one retry falls
    // while the scope is open.
    StepSeconds(0.6f);
    EXPECT_TRUE(hint->get_activeSelf()) << "scoped: the retry shows it";

    // The hint is closed by its own action so that the weapon-switch half starts with it hidden.
    EXPECT_TRUE(game::VromiActionDispatch::SendAction(game::SpotHintPause::kCloseAction, hint, {}));
    ASSERT_FALSE(hint->get_activeSelf());
    aim->RequestScopeToggle();
    StepUntilAimState(1);
    aim->RequestWeaponSwitch(1);
    Step(1);
    ASSERT_TRUE(aim->IsSwitchingWeapon());
    hintPause->OnStepStarted();
    // 0.1 seconds is past the 0.05 delay but short of a half-second retry, so the hint must have
    // been shown at the first try, during the switch.
    StepSeconds(0.1f);
    ASSERT_TRUE(aim->IsSwitchingWeapon());
    EXPECT_TRUE(hint->get_activeSelf()) << "a weapon switch does not hold the hint back";
}

}  // namespace
