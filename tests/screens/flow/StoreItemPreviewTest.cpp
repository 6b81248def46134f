/*
 * Checks how a store item preview borrows the root's 3D camera and the screen's place to show a
 * sold gun, and how it returns them. A test sets the item and the options, calls Show, may call
 * Update to run a frame by hand, and calls Restore to give things back. Show notes the state that
 * Restore needs, so the checks compare the camera and the other screens' previews before and after
 * that pair. The preview is a plain value and not a component, so nothing here runs it on its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/MissionRootFixture.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/StoreItemPreview.h"
#include "weapons/WeaponCollection.h"

namespace {

using game::StoreItemPreview;
using game::WeaponPreview;

// A booted root with its 3D camera, a gun sold by a store item and an item
// without a weapon, and a preview with the four frame pieces around the
// opening x -0.75..0.75, y -0.5..0.5.
class StoreItemPreviewTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        camera = engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
        // A value to recognise when Restore puts the depth back.
        camera->set_depth(-1.0f);
        LoadDatabase({{"Weapons", "WeaponDefinition", {{{"id", "rifle"}}}},
                      {"StoreItems", "StoreItemDefinition",
                       {{{"id", "gun"}, {"kind", "1"}, {"contentId", "rifle"}}, {{"id", "coins"}, {"kind", "3"}}}}});
        BootRoot();
        // Later checks read this camera directly, so they would mean nothing if the root had taken
        // another one.
        ASSERT_EQ(root->get_Camera(), camera);
        auto* view = engine::GameObject::Create("UiCamera")->AddComponent<engine::Camera>();
        view->set_orthographic(true);
        // An orthographic size of 1 is half the height, so the view is 2 high and, at an aspect of
        // 1.5, 3 wide. It spans x -1.5..1.5 and y -1..1 around the origin.
        view->set_orthographicSize(1.0f);
        view->set_aspect(1.5f);
        root->set_ViewCamera(view);
        preview.preview = engine::GameObject::Create("Preview")->AddComponent<WeaponPreview>();
        // Switched off so that Show has to switch it on, and so that an item without a weapon can
        // be seen to leave it off.
        preview.preview->get_gameObject()->SetActive(false);
        preview.frameLeft = Piece(-0.75f, 0.0f);
        preview.frameRight = Piece(0.75f, 0.0f);
        preview.frameBottom = Piece(0.0f, -0.5f);
        preview.frameTop = Piece(0.0f, 0.5f);
    }

    // No mesh is given to the piece, so its position alone marks the edge of the opening.
    static engine::MeshRenderer* Piece(float x, float y) {
        engine::GameObject* object = engine::GameObject::Create("FrameQuad");
        object->get_transform()->set_position(engine::Vector3(x, y, 0.0f));
        return object->AddComponent<engine::MeshRenderer>();
    }
    static game::StoreItemDefinition* Item(const char* id) { return game::GameDatabase::get_Instance().GetStoreItem(id); }
    static WeaponPreview* ScreenPreview(WeaponPreview::Holder holder) {
        auto* other = engine::GameObject::Create("ScreenPreview")->AddComponent<WeaponPreview>();
        other->holder = holder;
        return other;
    }

    engine::Camera* camera = nullptr;
    StoreItemPreview preview;
};

// In the view of 3 by 2, the left edge lies at (-0.75 + 1.5) / 3 = 0.25 and the lower edge at
// (-0.5 + 1) / 2 = 0.25. The opening is 1.5 wide and 1 high, which gives 1.5 / 3 = 0.5 and 1 / 2 =
// 0.5.
TEST_F(StoreItemPreviewTest, TheFittedViewportIsTheFrameOpeningInViewportUnits) {
    preview.set_StoreItem(Item("gun"));
    preview.set_FitEnabled(true);
    preview.Show();
    const engine::Rect& rect = camera->get_rect();
    EXPECT_FLOAT_EQ(rect.x, 0.25f);
    EXPECT_FLOAT_EQ(rect.y, 0.25f);
    EXPECT_FLOAT_EQ(rect.width, 0.5f);
    EXPECT_FLOAT_EQ(rect.height, 0.5f);
    EXPECT_FLOAT_EQ(camera->get_depth(), StoreItemPreview::ModelCameraDepth);
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_TRUE(preview.preview->get_gameObject()->get_activeSelf());
    EXPECT_EQ(preview.preview->get_ShownWeaponId(), "rifle");

    preview.Restore();
    EXPECT_FLOAT_EQ(camera->get_depth(), -1.0f);
    // The fixture sets only the depth, so the skybox clearing and the full width are the values
    // the camera had from its creation.
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Skybox);
    EXPECT_FLOAT_EQ(camera->get_rect().width, 1.0f);
}

TEST_F(StoreItemPreviewTest, WithoutFitOrWithAMissingPieceTheViewportStays) {
    struct Case {
        const char* name;
        bool fit;
        bool dropTop;
    };
    for (const Case& c : {Case{"fit off", false, false}, Case{"no top piece", true, true}}) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so that the dropped top piece does not carry over into the next
        // one.
        StoreItemPreview local = preview;
        if (c.dropTop) local.frameTop = nullptr;
        local.set_FitEnabled(c.fit);
        local.set_StoreItem(Item("gun"));
        // An unusual viewport, so that even a reset to the full screen would be noticed.
        camera->set_rect(engine::Rect(0.1f, 0.2f, 0.3f, 0.4f));
        local.Show();
        local.Update();
        EXPECT_FLOAT_EQ(camera->get_rect().x, 0.1f);
        EXPECT_FLOAT_EQ(camera->get_rect().height, 0.4f);
        // The camera is shared by the cases and must be given back before the next one borrows it.
        local.Restore();
    }
}

// The item "coins" has no contentId and so leads to no weapon. Show must then do nothing at all:
// borrowing the camera without a model would leave it changed for no reason.
TEST_F(StoreItemPreviewTest, AnItemWithoutAWeaponLeavesTheCameraAlone) {
    preview.set_StoreItem(Item("coins"));
    preview.Show();
    EXPECT_FALSE(preview.get_IsShown());
    EXPECT_FLOAT_EQ(camera->get_depth(), -1.0f);
    EXPECT_FALSE(preview.preview->get_gameObject()->get_activeSelf());
}

// The modules are applied when the model arrives, so each part calls Show first and SetModel
// second. Show is repeated without a Restore between, and must read the profile afresh each time.
TEST_F(StoreItemPreviewTest, TheModelShowsThePlayersModulesOrEighteenEmptySlotsWhenNoneAreInstalled) {
    game::PlayerProfile* profile = root->get_Profile();
    preview.set_StoreItem(Item("gun"));
    preview.Show();
    preview.preview->SetModel(engine::GameObject::Create("Model"));
    EXPECT_EQ(preview.preview->get_AppliedModules(), std::vector<std::int32_t>(18, -1));
    // Looking at a gun in the store must not add it to the player's weapons.
    EXPECT_FALSE(profile->get_OwnedWeapons().Contains("rifle"));

    // Owned, with no module installed yet: still a bare gun.
    game::WeaponCollection& owned = profile->get_OwnedWeapons();
    owned.AddWeapon("rifle");
    preview.Show();
    preview.preview->SetModel(engine::GameObject::Create("Model"));
    EXPECT_EQ(preview.preview->get_AppliedModules(), std::vector<std::int32_t>(18, -1));

    owned.SetInstalled("rifle", 3, 1);
    preview.Show();
    preview.preview->SetModel(engine::GameObject::Create("Model"));
    EXPECT_EQ(preview.preview->get_AppliedModules(), profile->GetWeaponEntry("rifle"));
    // Slots are counted from one and the list from zero: module 1 installed in slot 3 is found at
    // index 2.
    EXPECT_EQ(preview.preview->get_AppliedModules()[2], 1);
}

TEST_F(StoreItemPreviewTest, TheModelTurnsSpinSpeedTimesAMinuteAndTheLayerObjectsStayOnTheModelLayer) {
    engine::GameObject* layered = engine::GameObject::Create("Layered");
    engine::GameObject* inner = engine::GameObject::Create("Inner");
    inner->get_transform()->SetParent(layered->get_transform(), false);
    preview.layerObjects.emplace_back(layered);
    preview.spinSpeed = 30.0f;
    // Starts disabled, to check at the end that Restore brings back the state from before Show and
    // does not simply enable the camera.
    camera->set_enabled(false);
    preview.set_StoreItem(Item("gun"));
    preview.Show();
    EXPECT_EQ(layered->get_layer(), StoreItemPreview::ModelLayer);
    EXPECT_EQ(inner->get_layer(), StoreItemPreview::ModelLayer);

    engine::GameObject* model = engine::GameObject::Create("Model");
    preview.preview->SetModel(model);
    // Gives the frame a length. With a frame time of zero the expected angle would be zero too,
    // and a model that never turns would pass.
    Step();
    const float frame = engine::Time::get_deltaTime();
    ASSERT_GT(frame, 0.0f);
    // Taken after the step, so that the angle covers the one Update below. At 30 turns a minute a
    // frame of 0.02 seconds turns the model by 0.02 / 60 * 30 * 360 = 3.6 degrees.
    const engine::Quaternion before = model->get_transform()->get_rotation();
    preview.Update();
    // 30 turns a minute: a twelfth of a degree per millisecond.
    EXPECT_NEAR(engine::Quaternion::Angle(before, model->get_transform()->get_rotation()),
                frame / 60.0f * 30.0f * 360.0f, 1e-3f);

    camera->set_enabled(true);
    preview.Restore();
    EXPECT_FALSE(camera->get_enabled()) << "enabled as before the preview";
    EXPECT_EQ(inner->get_layer(), StoreItemPreview::ModelLayer) << "the layers are not given back";
}

// The camera goes after the boot, so the root is left without one. Show, Update and Restore must
// each cope with that, even with the fitting on, and the weapon is still chosen.
TEST_F(StoreItemPreviewTest, WithoutARootCameraTheModelStillShows) {
    engine::Object::DestroyImmediate(camera->get_gameObject());
    ASSERT_EQ(root->get_Camera(), nullptr);
    preview.set_StoreItem(Item("gun"));
    preview.set_FitEnabled(true);
    preview.Show();
    preview.Update();
    preview.Restore();
    EXPECT_EQ(preview.preview->get_ShownWeaponId(), "rifle");
}

// Restore must use what Show remembered. Looking for the screen again would find the single weapon
// screen, and the carrousel would stay hidden.
TEST_F(StoreItemPreviewTest, RestoreShowsAgainExactlyThePreviewsShowHid) {
    WeaponPreview* carrousel = ScreenPreview(WeaponPreview::Holder::Carrousel);
    preview.set_StoreItem(Item("gun"));
    preview.Show();
    EXPECT_TRUE(carrousel->get_IsHidden());
    // a weapon screen opens meanwhile: the carrousel is still the one to give back
    WeaponPreview* screen = ScreenPreview(WeaponPreview::Holder::SingleWeaponScreen);
    // Hidden by somebody else, so it is not for Restore to show.
    screen->SetHidden(true);
    preview.Restore();
    EXPECT_FALSE(carrousel->get_IsHidden());
    EXPECT_TRUE(screen->get_IsHidden());
}

// A double weapon screen comes before the carrousel, so the carrousel is left alone. Within the
// double screen only the active preview is hidden.
TEST_F(StoreItemPreviewTest, OnlyTheFirstKindOfScreenMakesWayAndInactiveDoubleScreenPreviewsStay) {
    WeaponPreview* carrousel = ScreenPreview(WeaponPreview::Holder::Carrousel);
    WeaponPreview* shown = ScreenPreview(WeaponPreview::Holder::DoubleWeaponScreen);
    WeaponPreview* inactive = ScreenPreview(WeaponPreview::Holder::DoubleWeaponScreen);
    inactive->get_gameObject()->SetActive(false);
    preview.set_StoreItem(Item("gun"));
    preview.Show();
    EXPECT_TRUE(shown->get_IsHidden());
    EXPECT_FALSE(inactive->get_IsHidden());
    EXPECT_FALSE(carrousel->get_IsHidden());
}

TEST_F(StoreItemPreviewTest, ADoubleScreenWithOnlyInactivePreviewsStillKeepsTheCarrouselShown) {
    WeaponPreview* carrousel = ScreenPreview(WeaponPreview::Holder::Carrousel);
    WeaponPreview* inactive = ScreenPreview(WeaponPreview::Holder::DoubleWeaponScreen);
    inactive->get_gameObject()->SetActive(false);
    preview.set_StoreItem(Item("gun"));
    preview.Show();
    EXPECT_FALSE(inactive->get_IsHidden());
    EXPECT_FALSE(carrousel->get_IsHidden()) << "the double screen exists, so no later kind is looked at";
    preview.Restore();
    EXPECT_FALSE(carrousel->get_IsHidden());

    // An inactive single-screen preview is that screen's too: it makes way and comes back.
    WeaponPreview* single = ScreenPreview(WeaponPreview::Holder::SingleWeaponScreen);
    single->get_gameObject()->SetActive(false);
    preview.Show();
    EXPECT_TRUE(single->get_IsHidden());
    EXPECT_FALSE(carrousel->get_IsHidden());
    preview.Restore();
    EXPECT_FALSE(single->get_IsHidden());
}

}  // namespace
