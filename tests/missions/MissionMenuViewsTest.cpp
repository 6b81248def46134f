/*
 * Runs the shipped game from the menu into a mission and back, and checks that the menu rig's
 * glide and the kind hiders follow. The game advances only through Step and StepUntil, so each
 * change of mode has to be stepped to before the views are read.
 */
#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "missions/DebugMissionPicker.h"
#include "missions/MissionKindHider.h"
#include "missions/MissionSession.h"
#include "presentation/RigMarkerGlide.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AppRoot;

// The shipped game around a mission: the menu rig's glide and the hiders.
class MissionMenuViewsTest : public ShippedGameFixture {
protected:
    void TearDown() override {
        ShippedGameFixture::TearDown();
        game::MissionKindHider::ResetInstances();
    }
    // Null covers three cases: no rig, no glide on it, or a disabled glide. The mission check
    // below therefore does not tell which one applies.
    static game::RigMarkerGlide* Glide() {
        game::ShooterRig* rig = game::ShooterRig::get_Instance();
        game::RigMarkerGlide* glide = rig != nullptr ? rig->get_gameObject()->GetComponent<game::RigMarkerGlide>() : nullptr;
        return glide != nullptr && glide->get_enabled() ? glide : nullptr;
    }
    LogCapture log;
};

TEST_F(MissionMenuViewsTest, TheGlideLeavesForTheMissionAndHidersHideForItsKind) {
    engine::SceneManager::LoadLevel(0);
    AppRoot* root = AppRoot::get_Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    bool built = false;
    root->LoadPlayerWeapons([&built] { built = true; });
    ASSERT_TRUE(StepUntil([&] { return built; })) << log.Dump();

    // In the menus the rig glides between the scene's two markers.
    ASSERT_NE(Glide(), nullptr);
    Step(30);
    EXPECT_EQ(Glide()->get_MarkerCount(), 2u);
    EXPECT_GT(Glide()->get_Duration(), 0.0f);

    engine::GameObject* hidden = engine::GameObject::Create("HiddenInHunts");
    hidden->AddComponent<game::MissionKindHider>()->set_MissionKinds({0});
    engine::GameObject* kept = engine::GameObject::Create("HiddenInTimed");
    // The started mission is of kind 0, so this hider, set to kind 7, is the counterexample that
    // must stay visible.
    kept->AddComponent<game::MissionKindHider>()->set_MissionKinds({7});

    game::DebugMissionPicker::StartMission("forest_deer_hunt");
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMission; }, 600)) << log.Dump();
    // One more step after the mode change lets the views react to it.
    Step();
    EXPECT_EQ(Glide(), nullptr);
    EXPECT_FALSE(hidden->get_activeSelf());
    EXPECT_TRUE(kept->get_activeSelf());

    root->EndMission();
    Step();
    EXPECT_NE(Glide(), nullptr);
    // The hider gives its object back once the mission has ended.
    EXPECT_TRUE(hidden->get_activeSelf());
}

}  // namespace
