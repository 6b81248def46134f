/*
 * Checks how indicators for anchors outside a ring are moved onto it, how close ones are spread
 * apart, and when nothing is moved. Anchors are registered in a shared set, and stepping the scene
 * lets the mission HUD place their indicators. The ring radius is read from the settings once and
 * then kept, so it has to be reset after the setting or the screen changes. Angles start at the
 * top and grow towards negative x: pi/2 is at -x and 3 pi/2 at +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/OffscreenIndicatorSet.h"
#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::OffscreenIndicator;
using game::OffscreenIndicatorSet;

constexpr float kPi = 3.14159265358979f;

// A shooter holding a gun with its scope request on, a bare mission HUD, and
// ring radii 100 (near-square screens) and 200 (wide) on a 16:9 screen.
class OffscreenIndicatorTest : public WeaponFixture {
protected:
    // The boot has to finish before the settings are replaced, and the cached radius is cleared
    // after that, so the first placement reads "100,200" on the 1920 by 1080 screen and gets 200.
    void SetUp() override {
        WeaponFixture::SetUp();
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<game::AppRoot>();
        // A mission is set up: the boot's first level does not replace this scene.
        game::AppRoot::get_Instance()->get_MissionSession()->set_IsMissionSetUp(true);
        shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1, 5, 20)))});
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        // Indicators are placed only while the scope is requested, so the tests start with the
        // request on.
        shooter->get_AimController()->set_ScopeHeld(true);
        GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
        Step(10);
        // after the root's boot, which loads its own database
        settings = std::make_shared<game::GlobalSettings>();
        settings->set_IndicatorRingRadii("100,200");
        settings->set_IndicatorMinGap(0.2f);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        OffscreenIndicatorSet::ClearInstance();
        OffscreenIndicatorSet::ResetRingRadius();
        engine::Screen::Configure(1920, 1080, 160.0f);
    }
    // The set, the radius, the screen and the database are shared beyond this fixture. The
    // database instance is dropped last, and the test's settings go with it.
    void TearDown() override {
        OffscreenIndicatorSet::ClearInstance();
        OffscreenIndicatorSet::ResetRingRadius();
        engine::Screen::Reset();
        WeaponFixture::TearDown();
        game::GameDatabase::ResetInstance();
    }

    struct Marker {
        engine::Transform* anchor;
        engine::Transform* indicator;
    };
    // An anchor at the overlay point with its indicator as a child, registered.
    static Marker Add(const Vector3& at) {
        // The indicator is parented without keeping its world position, so it starts exactly on
        // its anchor. A local position of zero therefore means that it was not moved off.
        GameObject* anchor = GameObject::Create("Anchor");
        anchor->get_transform()->set_position(at);
        GameObject* indicator = GameObject::Create("Indicator");
        indicator->get_transform()->SetParent(anchor->get_transform(), false);
        OffscreenIndicatorSet::get_Instance().Add(anchor->get_transform(), indicator->get_transform());
        return {anchor->get_transform(), indicator->get_transform()};
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    std::shared_ptr<game::GlobalSettings> settings;
    game::PlayerShooter* shooter = nullptr;
};

TEST_F(OffscreenIndicatorTest, TheRingRadiusFollowsTheScreensShapeAndABadSettingIsLogged) {
    struct Case {
        std::string setting;
        int width;
        int height;
        float radius;
    };
    // An empty setting, a word or a negative number in place of a radius gives 0 and one logged
    // error.
    const Case cases[] = {
        {"100,200", 1024, 768, 100.0f},   // 4:3 (1.33) reads the first
        {"100,200", 1920, 1080, 200.0f},  // 16:9 (1.78) the second
        {"100,200", 1080, 1920, 200.0f},  // the long side over the short one
        {"150", 1920, 1080, 150.0f},      // one number serves both
        {"150", 1024, 768, 150.0f},      {"", 1920, 1080, 0.0f},
        {"100,wide", 1920, 1080, 0.0f},  {"100,-5", 1920, 1080, 0.0f},
    };
    for (const Case& c : cases) {
        LogCapture log;
        settings->set_IndicatorRingRadii(c.setting);
        engine::Screen::Configure(c.width, c.height, 160.0f);
        // Forces the next call to read the setting and the screen shape just configured; without
        // it the radius of the previous case would be returned.
        OffscreenIndicatorSet::ResetRingRadius();
        EXPECT_FLOAT_EQ(OffscreenIndicatorSet::GetRingRadius(), c.radius) << c.setting << " " << c.width;
        settings->set_IndicatorRingRadii("300");  // read once: later changes do not count
        EXPECT_FLOAT_EQ(OffscreenIndicatorSet::GetRingRadius(), c.radius);
        // Counted after two reads, so a failed reading is kept as well: the second call neither
        // logs again nor picks up the valid "300".
        EXPECT_EQ(log.Count(engine::LogType::Error), c.radius > 0.0f ? 0 : 1) << c.setting;
    }
}

TEST_F(OffscreenIndicatorTest, AnAnchorOutsideTheRingGetsItsIndicatorOnTheRing) {
    // The ring radius is 200, so (0, 400) is pulled in to (0, 200) with its z kept.
    const Marker above = Add({0.0f, 400.0f, 7.0f});  // (0, 2r)
    // Exactly on the ring does not count as outside, so this indicator stays on its anchor.
    const Marker onRing = Add({200.0f, 0.0f, 7.0f});
    const Marker inside = Add({50.0f, -50.0f, 7.0f});
    const Marker right = Add({-600.0f, 0.0f, 3.0f});
    Step();  // the HUD places them
    ExpectNear(above.indicator->get_position(), {0.0f, 200.0f, 7.0f});
    // Straight up is reported as a full turn, not as 0.
    EXPECT_NEAR(OffscreenIndicatorSet::get_Instance().Find(above.anchor)->get_Angle(), 2.0f * kPi, 1e-5f);
    ExpectNear(onRing.indicator->get_localPosition(), Vector3::zero);
    ExpectNear(inside.indicator->get_localPosition(), Vector3::zero);
    ExpectNear(right.indicator->get_position(), {-200.0f, 0.0f, 3.0f});
    EXPECT_NEAR(OffscreenIndicatorSet::get_Instance().Find(right.anchor)->get_Angle(), kPi / 2.0f, 1e-5f);
    EXPECT_NEAR(OffscreenIndicatorSet::AngleOf(0.0f, 200.0f), 2.0f * kPi, 1e-5f);
    // OffsetAt goes from angle to position: pi/2 on a ring of 200 is (-200, 0).
    const engine::Vector2 offset = OffscreenIndicatorSet::OffsetAt(kPi / 2.0f, 200.0f);
    EXPECT_NEAR(offset.x, -200.0f, 1e-3f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
}

TEST_F(OffscreenIndicatorTest, NeighboursCloserThanTheGapAreSpreadOntoTheirNewAngles) {
    // Two anchors far to the right, 0.1 rad apart about 3π/2.
    const float a = 1.5f * kPi - 0.05f;
    const float b = 1.5f * kPi + 0.05f;
    // Turns an angle into an anchor position 500 from the centre, well outside the ring of 200.
    const auto far = [](float angle) {
        const engine::Vector2 at = OffscreenIndicatorSet::OffsetAt(angle, 500.0f);
        return Vector3(at.x, at.y, 0.0f);
    };
    const Marker first = Add(far(a));
    const Marker second = Add(far(b));
    Step();
    const float angleA = OffscreenIndicatorSet::get_Instance().Find(first.anchor)->get_Angle();
    const float angleB = OffscreenIndicatorSet::get_Instance().Find(second.anchor)->get_Angle();
    // The anchors are 0.1 apart and the minimum gap is 0.2, so both move by 0.05 in opposite
    // directions. Their middle stays at 3 pi/2.
    EXPECT_NEAR(angleB - angleA, 0.2f, 1e-4f);
    EXPECT_NEAR((angleA + angleB) / 2.0f, 1.5f * kPi, 1e-4f);
    // The indicator has to stand at its spread angle on the ring, not at the angle of its anchor.
    const engine::Vector2 placed = OffscreenIndicatorSet::OffsetAt(angleA, 200.0f);
    ExpectNear(first.indicator->get_position(), {placed.x, placed.y, 0.0f});
}

TEST_F(OffscreenIndicatorTest, WithoutTheScopeRequestADisabledSetOrARadiusNothingIsPlaced) {
    struct Case {
        bool scope;
        bool enabled;
        std::string setting;
    };
    // The first three cases each lack one condition: the scope request, an enabled set or a usable
    // radius. The last has them all and proves that the same setup does place the indicator, here
    // on a ring of 100.
    for (const Case& c :
         {Case{false, true, "100,200"}, Case{true, false, "100,200"}, Case{true, true, ""}, Case{true, true, "100"}}) {
        LogCapture log;
        settings->set_IndicatorRingRadii(c.setting);
        // A new set for each case, so the enabled flag and the anchors of the previous one do not
        // carry over.
        OffscreenIndicatorSet::ClearInstance();
        OffscreenIndicatorSet::ResetRingRadius();
        shooter->get_AimController()->set_ScopeHeld(c.scope);
        const Marker far = Add({0.0f, 400.0f, 0.0f});
        // An offset that neither outcome allows. Without placement the indicator has to return to
        // its anchor at (0, 400); with placement it goes to (0, 100).
        far.indicator->set_localPosition({5.0f, 5.0f, 0.0f});
        OffscreenIndicatorSet::get_Instance().set_Enabled(c.enabled);
        Step();
        const bool placed = c.scope && c.enabled && !c.setting.empty();
        ExpectNear(far.indicator->get_position(), placed ? Vector3(0.0f, 100.0f, 0.0f) : Vector3(0.0f, 400.0f, 0.0f));
        GameObject* anchor = far.anchor->get_gameObject();
        // Removal is by anchor and comes before the object is destroyed, so the set does not keep
        // an entry for a dead anchor.
        OffscreenIndicatorSet::get_Instance().Remove(far.anchor);
        EXPECT_EQ(OffscreenIndicatorSet::get_Instance().Find(far.anchor), nullptr);
        engine::Object::Destroy(anchor);
    }
}

}  // namespace
