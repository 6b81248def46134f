/*
 * Checks how a tracer works out its speed and lifetime at launch, and how it then moves frame by
 * frame until it is destroyed. Defaults come from the global settings in the game database, with
 * built-in values when there are none. In flight the tracer also reads the animation speed of the
 * gun held by the application root's shooter, so the last test builds that whole chain. The
 * database is shared by the process, which is why tests replace it and the teardown resets it.
 */
#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "core/AnimationStateHelper.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "weapons/ShotTracer.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShotTracer;

class ShotTracerTest : public WeaponFixture {
protected:
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        WeaponFixture::TearDown();
    }
    // The tracer is not positioned here, so it starts at the origin and its z is the distance
    // flown.
    ShotTracer* MakeTracer() { return engine::GameObject::Create("Tracer")->AddComponent<ShotTracer>(); }
    // The global settings of a fresh game database.
    static game::GlobalSettings* Settings() {
        game::GameDatabase::ResetInstance();
        auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        // The database holds this same object, so values set through the pointer later take effect
        // at the next read.
        return settings.get();
    }
};

TEST_F(ShotTracerTest, WithoutGameDataTheSettingsDefaultsServe) {
    EXPECT_FLOAT_EQ(ShotTracer::get_DefaultSpeed(), 300.0f);
    EXPECT_FLOAT_EQ(ShotTracer::get_DefaultLifetime(), 1.0f);
    EXPECT_FLOAT_EQ(ShotTracer::get_SpeedUpDistance(), 0.0f);
    game::GlobalSettings* settings = Settings();
    settings->set_DefaultTracerSpeed(250.0f);
    settings->set_TracerLifetime(1.5f);
    settings->set_TracerSpeedUpDistance(40.0f);
    EXPECT_FLOAT_EQ(ShotTracer::get_DefaultSpeed(), 250.0f);
    EXPECT_FLOAT_EQ(ShotTracer::get_DefaultLifetime(), 1.5f);
    EXPECT_FLOAT_EQ(ShotTracer::get_SpeedUpDistance(), 40.0f);
}

TEST_F(ShotTracerTest, LaunchTakesDefaultsSpeedsUpLongShotsAndEndsOnArrival) {
    game::GlobalSettings* settings = Settings();
    settings->set_TracerLifetime(2.0f);
    struct Case {
        float speed, lifetime, distance, speedUp;
        float wantSpeed, wantLifetime;
    };
    // A distance beyond the speed-up distance multiplies the speed by their ratio: 100 x 200 / 50
    // = 400. The lifetime is the shorter of the requested one, or the default for 0, and the
    // flight time: 200 / 400 = 0.5, unless 0.2 was asked for. At 20 there is no speed-up, and 20 /
    // 100 = 0.2 cuts the requested 5. A distance of 0 has no flight time, so 0.7 stays.
    for (const Case& c : {Case{0, 0, 600, 0, 300, 2.0f}, Case{100, 0, 200, 50, 400, 0.5f},
                          Case{100, 0.2f, 200, 50, 400, 0.2f}, Case{100, 5, 20, 50, 100, 0.2f},
                          Case{100, 0.7f, 0, 50, 100, 0.7f}}) {
        settings->set_TracerSpeedUpDistance(c.speedUp);
        ShotTracer* tracer = MakeTracer();
        tracer->Launch(c.speed, c.lifetime, {0, 0, c.distance});
        EXPECT_FLOAT_EQ(tracer->get_Speed(), c.wantSpeed) << c.distance;
        EXPECT_FLOAT_EQ(tracer->get_Lifetime(), c.wantLifetime) << c.distance;
    }
}

TEST_F(ShotTracerTest, TheTracerFliesThenDisappearsAndAStillOneStaysPut) {
    ShotTracer* flying = MakeTracer();
    // The flight takes 30 / 60 = 0.5 s, which is shorter than the default lifetime of 1 s.
    flying->Launch(60.0f, 0.0f, {0, 0, 30});
    ShotTracer* still = MakeTracer();
    still->Launch(60.0f, 0.25f, engine::Vector3::zero);
    // These references turn null once the object is destroyed; a raw pointer would dangle.
    engine::Ref<engine::GameObject> flyingObject = flying->get_gameObject();
    engine::Ref<engine::GameObject> stillObject = still->get_gameObject();
    Step(12);
    ASSERT_NE(flyingObject.get(), nullptr);
    ASSERT_NE(stillObject.get(), nullptr);
    EXPECT_NEAR(flyingObject->get_transform()->get_position().z, 12.0f, 1e-3f);
    EXPECT_EQ(stillObject->get_transform()->get_position(), engine::Vector3::zero);
    // Now 18 frames, or 0.3 s, have passed: more than the still tracer's 0.25 s, less than the
    // flying one's 0.5 s. The next 14 frames bring it to about 0.53 s.
    Step(6);
    EXPECT_EQ(stillObject.get(), nullptr);
    ASSERT_NE(flyingObject.get(), nullptr);
    Step(14);
    EXPECT_EQ(flyingObject.get(), nullptr);
}

// The flight follows the animation speed of the application root's shooter's
// gun (slow motion slows it); a shooter the root does not hold is not asked.
TEST_F(ShotTracerTest, TheFlightFollowsTheAppRootShootersGunAnimationSpeed) {
    game::RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    game::PlayerShooter* shooter = MakeShooter({gun});
    auto* root = engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
    Step(1);
    ASSERT_EQ(shooter->get_CurrentWeapon(), gun);
    gun->get_Controller()->get_AnimationComponent()->SetSpeedScale(0.2f);
    struct Case {
        const char* name;
        game::PlayerShooter* rootShooter;
        float wantZ;  // after 0.5 s of frames at 60 units per second
    };
    const Case cases[] = {
        {"the root's shooter at a fifth of the speed", shooter, 6.0f},
        {"a shooter the root does not hold", nullptr, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->set_Shooter(c.rootShooter);
        ShotTracer* tracer = MakeTracer();
        // Arrival would take 600 / 60 = 10 s, so neither limit ends the tracer within the 30
        // frames. At a fifth of the speed it covers 60 x 0.5 x 0.2 = 6.
        tracer->Launch(60.0f, 10.0f, {0, 0, 600});
        engine::Ref<engine::GameObject> object = tracer->get_gameObject();
        Step(30);
        ASSERT_NE(object.get(), nullptr);
        EXPECT_NEAR(object->get_transform()->get_position().z, c.wantZ, 1e-2f);
    }
}

}  // namespace
