/*
 * Checks that the feature value screen turns the root's menu camera on when it is activated, fills
 * its text one step later, and turns the camera off again when it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "screens/FlowFixture.h"
#include "screens/MissionCostLabel.h"
#include "vromi/VromiText.h"

namespace {

using game::FeatureValueScreen;

// The shipped refill feature counts 3; the root's menu camera starts off.
class FeatureValueScreenTest : public FlowFixture {};

TEST_F(FeatureValueScreenTest, TheFeatureValueScreenShowsTheFeaturesNumberWithTheMenuCameraOnWhileItLives) {
    auto* camera = engine::GameObject::Create("RootCamera")->AddComponent<engine::Camera>();
    camera->set_enabled(false);
    root->set_Camera(camera);
    engine::GameObject* object = engine::GameObject::Create("FeatureValue");
    // Kept inactive while valueText is wired, so the screen first wakes at SetActive(true) with
    // its label in place and the "?" still to be replaced.
    object->SetActive(false);
    auto* screen = object->AddComponent<FeatureValueScreen>();
    screen->valueText = engine::GameObject::Create("Value")->AddComponent<game::VromiText>();
    screen->valueText->set_Text("?");
    object->SetActive(true);
    EXPECT_TRUE(camera->get_enabled()) << "on from the screen's first step";
    EXPECT_EQ(screen->valueText->get_Text(), "?");
    Step();
    EXPECT_EQ(screen->valueText->get_Text(), "3");
    engine::Object::DestroyImmediate(object);
    EXPECT_FALSE(camera->get_enabled());
}

}  // namespace
