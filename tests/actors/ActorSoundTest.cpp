/*
 * Checks that an animal actor listens to the sound player on its own object and changes the
 * minimum distance of the sounds played there while the shooter looks through the scope. The
 * fixture hands the shooter to the root before it creates the actor, then keeps the aim controller
 * and the actor's player for the tests. Each distance check sends one new source through that
 * player and reads the source back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "weapons/AimController.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;
using game::TSoundThemeEventClip;
using game::TSoundThemePlayer;

// An actor and the root's shooter with its rig at the origin, looking along +z.
class ActorSoundTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        GameObject::Create("Root")->AddComponent<game::AppRoot>();
        MakeRig();
        game::PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle")))});
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        aim = shooter->get_AimController();
        actor = GameObject::Create("Deer")->AddComponent<AnimalActor>();
        player = actor->get_gameObject()->GetComponent<TSoundThemePlayer>();
    }

    // The minimum distance a sound at the point ends with (it starts at 1).
    float MinDistanceAt(const Vector3& point) {
        GameObject* object = GameObject::Create("Sound");
        object->get_transform()->set_position(point);
        auto* source = object->AddComponent<engine::AudioSource>();
        auto sound = std::make_shared<TSoundThemeEventClip>();
        sound->Start(source, std::make_shared<game::TSoundThemeEvent>(), nullptr);
        // The distance is read straight after this call, so the listener must have done its work
        // by the time it returns.
        player->RaiseSoundPlayed(*sound);
        return source->get_minDistance();
    }

    game::AimController* aim = nullptr;
    AnimalActor* actor = nullptr;
    TSoundThemePlayer* player = nullptr;
};

TEST_F(ActorSoundTest, TheActorListensToItsOwnSoundPlayerUntilItIsDestroyed) {
    ASSERT_NE(player, nullptr);  // added at wake
    EXPECT_EQ(player->get_SoundPlayedCount(), 1u);
    // A prefab's own player is kept.
    GameObject* object = GameObject::Create("Boar");
    auto* own = object->AddComponent<TSoundThemePlayer>();
    object->AddComponent<AnimalActor>();
    EXPECT_EQ(object->GetComponents<TSoundThemePlayer>().size(), 1u);
    EXPECT_EQ(own->get_SoundPlayedCount(), 1u);
    // Only the component is destroyed. Its object and the sound player stay, so the player can
    // still be asked for its listener count.
    engine::Object::DestroyImmediate(actor);
    EXPECT_EQ(player->get_SoundPlayedCount(), 0u);
}

TEST_F(ActorSoundTest, ThroughTheScopeASoundNearTheAimLinePlaysAtFullVolume) {
    aim->get_AimMachine().ChangeState(3);
    ASSERT_TRUE(aim->IsScoped());
    struct Case {
        Vector3 point;
        float minDistance;
    };
    // The expected value falls from the sound's distance on the aim line to the source's own 1 at
    // 4 units off it. The second point is 2 off and sqrt(4 + 100) = 10.2 away, which gives (10.2 +
    // 1) / 2 = 5.6.
    const Case cases[] = {
        {Vector3(0, 0, 10), 10.0f},                                   // on the line: its distance
        {Vector3(2, 0, 10), (std::sqrt(104.0f) + 1.0f) * 0.5f},       // half way out
        {Vector3(0, -4, 10), 1.0f},                                   // 4 off the line: its own
        {Vector3(6, 0, -3), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        EXPECT_NEAR(MinDistanceAt(c.point), c.minDistance, 1e-4f);
    }
}

TEST_F(ActorSoundTest, OutsideTheScopeSoundsKeepTheirMinimumDistance) {
    EXPECT_FALSE(aim->IsScoped());
    // The same point gives 10 through the scope.
    EXPECT_FLOAT_EQ(MinDistanceAt(Vector3(0, 0, 10)), 1.0f);
    auto silent = std::make_shared<TSoundThemeEventClip>();  // never started: no source, nothing to change
    // The scope is on here, so the clip without a source reaches the listener in the state where
    // it changes distances. Returning normally is the whole check.
    aim->get_AimMachine().ChangeState(3);
    player->RaiseSoundPlayed(*silent);
}

}  // namespace
