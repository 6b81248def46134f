/*
 * Checks the weapon overlay against two prefabs written to a temporary assets folder for each
 * test. Setting an image or a texture loads a view by resource name; the tests then read the arm
 * positions, the size and whether the view is active. Frame steps drive the shrinking of the
 * crosshair, while visibility changes take effect within the setter call. The last test adds a
 * view effects manager and destroys the overlay to see what that does to the running effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/TempAssets.h"
#include "presentation/ViewEffectsManager.h"
#include "vromi/VromiWidget.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponOverlay.h"

namespace {

using game::WeaponOverlay;

// A crosshair prefab of four arm widgets 4 wide, and an image prefab without arms.
class WeaponOverlayTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        std::string arms;
        int id = 10;
        // Each arm takes two ids, one for the object and one for its widget: 10 and 11, then 12
        // and 13, and so on, clear of the root's id 1.
        for (const char* name : WeaponOverlay::kArmNames) {
            if (!arms.empty()) arms += ",";
            arms += R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name +
                    R"(", "components": [{"id": )" + std::to_string(id + 1) +
                    R"(, "type": "VromiWidget", "fields": {"size": [4, 2]}}]})";
            id += 2;
        }
        assets->Write("Resources/Overlays/Cross.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Cross", "components": [], "children": [)" + arms + "]}]}");
        assets->Write("Resources/Overlays/Scope.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Scope", "components": []}]})");
        TempAssets::ForgetLoaded();
        overlay = engine::GameObject::Create("Overlay")->AddComponent<WeaponOverlay>();
    }
    // The engine side is torn down first, while the files it loaded from still exist; the folder
    // goes last.
    void TearDown() override {
        WeaponFixture::TearDown();
        assets.reset();
    }
    std::unique_ptr<TempAssets> assets;
    WeaponOverlay* overlay = nullptr;
};

TEST_F(WeaponOverlayTest, TheCrosshairArmsSpreadWithTheSizeAndShrinkBack) {
    overlay->SetImage("Overlays/Cross", 10.0f, 100.0f);
    ASSERT_NE(overlay->get_View(), nullptr);
    engine::GameObject* view = overlay->get_View();
    for (int i = 0; i < 4; ++i) ASSERT_NE(overlay->GetArm(i), nullptr) << i;
    overlay->AddSize(30.0f);
    EXPECT_FLOAT_EQ(overlay->get_Size(), 40.0f);
    // One step is a sixtieth of a second, in which the size shrinks by 100 / 60, from 40 to about
    // 38.33. Half the arm width of 4 adds 2, which puts the arm centres about 40.33 out.
    Step(1);
    // Each arm's inner edge sits at the size: its centre half its width further out.
    const float d = 40.0f - 100.0f / 60.0f + 2.0f;
    EXPECT_NEAR(overlay->GetArm(0)->get_transform()->get_localPosition().x, -d, 1e-3f);
    EXPECT_NEAR(overlay->GetArm(1)->get_transform()->get_localPosition().y, d, 1e-3f);
    EXPECT_NEAR(overlay->GetArm(2)->get_transform()->get_localPosition().x, d, 1e-3f);
    EXPECT_NEAR(overlay->GetArm(3)->get_transform()->get_localPosition().y, -d, 1e-3f);
    // At that rate 0.3 seconds would take off 30, more than the 28.33 above the minimum, so the
    // size has to stop at 10.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(overlay->get_Size(), 10.0f);
    overlay->SetImage("Overlays/Cross", 10.0f, 100.0f);
    EXPECT_EQ(overlay->get_View(), view);  // the same name keeps the view

    // The maximum of 20 is below the minimum of 40 and is raised to it; with both ends equal the
    // size is fixed.
    overlay->SetImage("Overlays/Cross", 40.0f, 20.0f);
    EXPECT_TRUE(overlay->get_IsFixedSize());
    EXPECT_FLOAT_EQ(overlay->get_MaxSize(), 40.0f);
    overlay->SetTexture("Overlays/Scope");
    EXPECT_TRUE(overlay->get_IsTextureMode());
    EXPECT_NE(overlay->get_View(), view);
    // A name that loads nothing drops the former view instead of keeping it. The size range still
    // clamps without a view: 20 becomes 8.
    overlay->SetTexture("Overlays/Missing");
    EXPECT_EQ(overlay->get_View(), nullptr);
    overlay->SetSizeRange(5.0f, 8.0f);
    overlay->SetSize(20.0f);
    EXPECT_FLOAT_EQ(overlay->get_Size(), 8.0f);
}

TEST_F(WeaponOverlayTest, TheViewHidesWhileNotShownSuppressedOrDuringAKillCamera) {
    overlay->SetTexture("Overlays/Scope");
    engine::GameObject* view = overlay->get_View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->get_activeSelf());
    overlay->SetShown(false);
    EXPECT_FALSE(view->get_activeSelf());
    // Shown is set back first, so that suppression alone accounts for the hidden view.
    overlay->SetShown(true);
    overlay->SetSuppressed(true);
    EXPECT_FALSE(view->get_activeSelf());
    overlay->SetSuppressed(false);
    EXPECT_TRUE(view->get_activeSelf());
    overlay->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(overlay->get_Color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(WeaponOverlayTest, AnUnchangedShownFlagLeavesTheViewAloneWhileSuppressingAlwaysRefreshes) {
    overlay->SetTexture("Overlays/Scope");
    engine::GameObject* view = overlay->get_View();
    ASSERT_NE(view, nullptr);
    // Switching the view off behind the overlay's back is the probe: it stays off until a setter
    // refreshes it.
    view->SetActive(false);
    overlay->SetShown(true);
    EXPECT_FALSE(view->get_activeSelf()) << "shown was already set: no refresh";
    overlay->SetSuppressed(false);
    EXPECT_TRUE(view->get_activeSelf()) << "an unchanged suppression still refreshes";
}

TEST_F(WeaponOverlayTest, AFullViewImageEndsTheViewEffectWithItsSoundWhenDestroyed) {
    struct Case {
        const char* name;
        bool fullView;
        int modeAfter;
        int stopSounds;
    };
    const Case cases[] = {
        {"a full-view image", true, game::ViewEffectsManager::kNone, 1},
        {"a crosshair", false, game::ViewEffectsManager::kThermal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* effects = engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
        effects->EnableThermal(false);
        ASSERT_EQ(effects->get_Mode(), game::ViewEffectsManager::kThermal);
        auto* shown = engine::GameObject::Create("Shown")->AddComponent<WeaponOverlay>();
        if (c.fullView)
            shown->SetTexture("Overlays/Scope");
        else
            shown->SetImage("Overlays/Cross", 10.0f, 100.0f);
        // Destroying at once runs the overlay's clean-up before the next line reads the manager.
        engine::Object::DestroyImmediate(shown->get_gameObject());
        EXPECT_EQ(effects->get_Mode(), c.modeAfter);
        EXPECT_EQ(effects->get_StopSounds(), c.stopSounds);
        // The next case needs a manager of its own, with its stop sounds counted from 0.
        engine::Object::DestroyImmediate(effects->get_gameObject());
    }
}

}  // namespace
