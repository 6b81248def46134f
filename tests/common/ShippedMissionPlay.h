#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "missions/DebugMissionPicker.h"
#include "missions/MissionSession.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

// The shipped game booted to its menu with the player's weapons built, a
// mission started through the debug mission picker (which loads its level),
// and shots aimed through the rig and fired through the aim controller.
class ShippedMissionPlay : public ShippedGameFixture {
protected:
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
        LeaveTutorialAside();
        bool built = false;
        root->LoadPlayerWeapons([&built] { built = true; });
        ASSERT_TRUE(StepUntil([&] { return built; })) << log.Dump();
    }

    // Boots, starts the mission and waits until it runs.
    void StartMission(const std::string& id) {
        BootToMenu();
        if (HasFatalFailure()) return;
        game::DebugMissionPicker::StartMission(id);
        ASSERT_TRUE(StepUntil(
            [&] {
                return root->get_Mode() == game::AppRoot::kModeMission &&
                       root->get_MissionSession()->get_CurrentMissionId() == id;
            },
            900))
            << log.Dump();
        Step();  // the spawned actors start
    }

    static std::vector<game::AnimalActor*> LiveActors() {
        std::vector<game::AnimalActor*> live;
        for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances())
            if (ref.get() != nullptr && !ref->get_IsDead()) live.push_back(ref.get());
        return live;
    }

    // The live actors of definition kind 3 (protected ones), or the others.
    static std::vector<game::AnimalActor*> LiveOfKind3(bool kind3) {
        std::vector<game::AnimalActor*> found;
        for (game::AnimalActor* actor : LiveActors())
            if (actor->get_IsDefinitionKind3() == kind3) found.push_back(actor);
        return found;
    }

    // Fires at the actor's aim point until it falls or is gone; whether it did.
    bool ShootDown(game::AnimalActor* actor) {
        const engine::Ref<game::AnimalActor> ref(actor);
        return FireAt([&] { return ref.get() != nullptr ? ref->get_AimPoint() : engine::Vector3(); },
                      [&] { return ref.get() == nullptr || ref->get_IsDead(); }, 900);
    }

    // The rig turned at the point each frame and the trigger pulled every tenth
    // frame, until done or the frames run out; whether it is done.
    bool FireAt(const std::function<engine::Vector3()>& point, const std::function<bool()>& done, int frames = 600) {
        game::ShooterRig* rig = game::ShooterRig::get_Instance();
        game::AimController* aim = root->get_Shooter() != nullptr ? root->get_Shooter()->get_AimController() : nullptr;
        if (rig == nullptr || aim == nullptr) return false;
        for (int frame = 0; frame < frames && !done(); ++frame) {
            rig->AimAt(point(), 0.0f);
            if (frame % 10 == 0) aim->Fire();
            Step();
        }
        return done();
    }

    LogCapture log;
    game::AppRoot* root = nullptr;
};
