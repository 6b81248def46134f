#pragma once

#include <memory>

#include "app/TimeScaleController.h"
#include "common/WokenRoot.h"
#include "common/BulletShotAssets.h"
#include "common/TempAssets.h"
#include "presentation/BulletCamera.h"
#include "weapons/WeaponFixture.h"

// A rig at the origin looking along +z with a shooter holding a gun whose muzzle
// is 0.5 ahead, and a target 10 ahead that one shot kills (the hit is on its
// sphere, at z = 9). The bullet camera's shot puts the view 1 behind the bullet
// with the game at 0.1 during the flight. The shooter is the player's: the one
// an application root holds (woken only, and left inactive).
class KillShotFixture : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        ASSERT_NE(game::TimeScaleController::get_Instance(), nullptr);
        assets = std::make_unique<TempAssets>();
        WriteBulletShot(*assets);
        rig = MakeRig();
        gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")), kClipLength, true);
        shooter = MakeShooter({gun});
        root = CreateWokenRoot();
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        target = MakeActor({0, 0, 10});
        target->set_Health(50.0f);
        Step(1);
    }
    void TearDown() override {
        WeaponFixture::TearDown();
        assets.reset();
    }
    void Fire() { gun->get_Controller()->get_Machine()->ChangeState(2); }
    [[nodiscard]] game::BulletCamera* Camera() const { return dynamic_cast<game::BulletCamera*>(rig->get_KillCamera()); }
    void RunUntilArrived() {
        for (int i = 0; i < 2000 && Camera() != nullptr && Camera()->get_State() == 1; ++i) Step(1);
    }
    // Two seconds of game time after arrival, with the game still slowed by the shot.
    void RunUntilGone() {
        for (int i = 0; i < 3000 && rig->get_IsKillCameraActive(); ++i) Step(1);
    }

    std::unique_ptr<TempAssets> assets;
    game::ShooterRig* rig = nullptr;
    game::RangedWeapon* gun = nullptr;
    game::PlayerShooter* shooter = nullptr;
    engine::GameObject* root = nullptr;
    game::AnimalActor* target = nullptr;
};
