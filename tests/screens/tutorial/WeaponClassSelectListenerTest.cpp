/*
 * Checks that a tutorial step can ask the player's shooter to switch to a gun of a given class.
 * The listener reaches the shooter through the app root, looks for a slot whose gun has the class,
 * and leaves a request with that slot on the aim controller. The tests call the listener directly
 * and inspect the request, without running it.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "engine/Object.h"
#include "presentation/ImpactEffects.h"
#include "screens/tutorial/TutorialStepListeners.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::AimController;

// A shooter with guns of the classes 1, 3 and 2 in its three slots, slot 0 selected, under a root that does not boot.
class WeaponClassSelectListenerTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::GameObject* rootObject = engine::GameObject::Create("Root");
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        root = rootObject->AddComponent<game::AppRoot>();
        root->set_enabled(false);
        MakeRig();
        shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1))),
                               MakeGun(MakeRecord(MakeGunDefinition("pistol", 3))),
                               MakeGun(MakeRecord(MakeGunDefinition("shotgun", 2)))});
        root->set_Shooter(shooter);
    }
    void TearDown() override {
        // The root lets go of the shooter before the base fixture tears down the objects behind
        // it.
        root->set_Shooter(nullptr);
        WeaponFixture::TearDown();
    }
    game::WeaponClassSelectListener* MakeListener(int weaponClass) {
        auto* listener = engine::GameObject::Create("Step")->AddComponent<game::WeaponClassSelectListener>();
        listener->weaponClass = weaponClass;
        return listener;
    }

    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
};

// Class 3 sits in slot 1 and class 2 in slot 2, so class and slot numbers cannot be confused.
// Class 4 has no gun and makes no request, yet the tutorial switch is still cleared.
TEST_F(WeaponClassSelectListenerTest, TheSlotOfTheClassIsAskedForAndTheTutorialSwitchIsCleared) {
    const struct {
        int weaponClass;
        std::int32_t request;
        int slot;
    } cases[] = {// no step runs between the cases: the class without a gun first, while nothing is asked
                 {4, AimController::kNone, -1},
                 {3, AimController::kWeaponSwitch, 1},
                 {2, AimController::kWeaponSwitch, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weaponClass);
        AimController* aim = shooter->get_AimController();
        ASSERT_NE(aim, nullptr);
        profile->set_TutorialSwitch(true);
        game::WeaponClassSelectListener* listener = MakeListener(c.weaponClass);
        listener->OnStepStarted();
        EXPECT_EQ(aim->get_Request(), c.request);
        if (c.slot >= 0) {
            // This any_cast throws unless the argument was stored as exactly std::int32_t, so the
            // type is checked along with the slot.
            EXPECT_EQ(std::any_cast<std::int32_t>(aim->get_RequestArgument()), c.slot);
        }
        EXPECT_FALSE(profile->get_TutorialSwitch());
        engine::Object::DestroyImmediate(listener->get_gameObject());
    }
}

// Without a shooter the listener stops before touching the profile, unlike the case where only the
// gun is absent.
TEST_F(WeaponClassSelectListenerTest, WithoutAShooterNothingChanges) {
    root->set_Shooter(nullptr);
    MakeListener(1)->OnStepStarted();
    EXPECT_TRUE(profile->get_TutorialSwitch());
}

}  // namespace
