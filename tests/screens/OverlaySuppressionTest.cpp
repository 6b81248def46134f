/*
 * Checks how two screens drive the suppression flag on the gun's two overlays through the shooter
 * registered on the app root. The fixture builds a shooter with both overlays and registers it.
 * Each test then adds a screen component, steps a frame so the screen starts, and reads the flags
 * back.
 */
#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "engine/GameObject.h"
#include "screens/PauseMenuScreen.h"
#include "screens/PopupFixture.h"
#include "store/StoreActionHandler.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponOverlay.h"

namespace {

using game::WeaponOverlay;

// The store opened over a mission holds the gun's overlays hidden; the pause
// menu it returns to lifts that.
class OverlaySuppressionTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        root = MissionRoot();
        engine::GameObject* object = engine::GameObject::Create("Shooter");
        // Held inactive until the overlays and the shooter are all attached, so the shooter wakes
        // with both already on its object.
        object->SetActive(false);
        object->AddComponent<WeaponOverlay>();
        object->AddComponent<WeaponOverlay>();
        shooter = object->AddComponent<game::PlayerShooter>();
        object->SetActive(true);
        root->set_Shooter(shooter);
        ASSERT_NE(shooter->get_CrosshairOverlay(), nullptr);
        ASSERT_NE(shooter->get_ScopeOverlay(), nullptr);
    }
    void TearDown() override {
        // The root outlives this shooter's use, so its pointer is cleared before the base
        // teardown.
        root->set_Shooter(nullptr);
        PopupFixture::TearDown();
    }

    [[nodiscard]] bool BothSuppressed(bool value) const {
        return shooter->get_CrosshairOverlay()->get_Suppressed() == value &&
               shooter->get_ScopeOverlay()->get_Suppressed() == value;
    }

    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
};

TEST_F(OverlaySuppressionTest, TheStoreSuppressesBothOverlaysAndThePauseMenuLiftsIt) {
    ASSERT_TRUE(BothSuppressed(false));
    engine::GameObject* store = engine::GameObject::Create("Store");
    store->AddComponent<game::StoreActionHandler>();
    Step();
    EXPECT_TRUE(BothSuppressed(true));

    // One step covers both the store's removal and the menu's start, and must end with both flags
    // down.
    engine::Object::Destroy(store);
    engine::GameObject::Create("Pause")->AddComponent<game::PauseMenuScreen>();
    Step();
    EXPECT_TRUE(BothSuppressed(false));
}

TEST_F(OverlaySuppressionTest, WithoutAShooterOfTheRootNothingIsSuppressed) {
    // Only the root forgets the shooter; the fixture's own pointer still reaches the overlays for
    // the final check.
    root->set_Shooter(nullptr);
    engine::GameObject::Create("Store")->AddComponent<game::StoreActionHandler>();
    Step();
    engine::GameObject::Create("Pause")->AddComponent<game::PauseMenuScreen>();
    Step();
    EXPECT_TRUE(BothSuppressed(false));
}

}  // namespace
