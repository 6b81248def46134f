/*
 * Checks the static overlay that BulletCamera keeps, from its preparation to its removal. The test
 * first confirms that the shipped settings ask for it, then calls Preload, ShowOverlay and
 * DestroyOverlay in that order and looks at the same object after each. The overlay is held by the
 * class and not by the fixture, so it has to be given back explicitly.
 */
#include <gtest/gtest.h>

#include "common/ShippedGameData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/BulletCamera.h"
#include "vromi/VromiWidget.h"

namespace {

// The shipped settings ask for the bullet camera's overlay, and the shipped
// overlay prefab frames the bullet's flight with two bars.
class ShippedBulletCameraOverlayTest : public ShippedLevelData {
protected:
    // The overlay goes before the base class takes the level down, so a test that stops at a
    // failed assertion leaves none behind for the next.
    void TearDown() override {
        game::BulletCamera::DestroyOverlay();
        ShippedLevelData::TearDown();
    }
};

TEST_F(ShippedBulletCameraOverlayTest, TheMissionSetUpPreparesTheOverlayHiddenAndTheBulletCameraShowsIt) {
    const game::GlobalSettings* settings = Database().get_GlobalSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->get_BulletCameraOverlay());

    game::BulletCamera::Preload();
    engine::GameObject* overlay = game::BulletCamera::get_Overlay();
    ASSERT_NE(overlay, nullptr) << "the shipped overlay prefab loads";
    EXPECT_FALSE(overlay->get_activeSelf()) << "hidden until a bullet flies";
    ASSERT_EQ(overlay->get_transform()->get_childCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(overlay->get_transform()->GetChild(i)->get_gameObject()->GetComponent<game::VromiWidget>(), nullptr);

    game::BulletCamera::Preload();
    EXPECT_EQ(game::BulletCamera::get_Overlay(), overlay) << "made once per mission";
    game::BulletCamera::ShowOverlay();
    EXPECT_TRUE(overlay->get_activeSelf());
    game::BulletCamera::DestroyOverlay();
    EXPECT_EQ(game::BulletCamera::get_Overlay(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
