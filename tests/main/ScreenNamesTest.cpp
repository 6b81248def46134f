#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "main/ScreenNames.h"
#include "screens/flow/LocationProgressScreen.h"
#include "screens/menus/TitleScreen.h"

namespace {

class ScreenNamesTest : public EngineFixture {};

bool Shows(const std::string& name) {
    const std::vector<std::string> names = runner::ShownScreens();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The screens found by their type follow every change asked between two reads:
// a screen added, its object deactivated and activated, one destroyed while
// another waits on an inactive object, and that one activated.
TEST_F(ScreenNamesTest, ScreensFoundByTypeFollowEveryChangeOfTheirObjects) {
    engine::GameObject* title = engine::GameObject::Create("Title");
    engine::GameObject* progress = engine::GameObject::Create("Progress");
    engine::GameObject* spare = engine::GameObject::Create("Spare title");
    spare->SetActive(false);
    (void)spare->AddComponent<game::TitleScreen>();
    EXPECT_FALSE(Shows("title"));
    EXPECT_FALSE(Shows("location progress"));
    auto* screen = title->AddComponent<game::TitleScreen>();
    (void)progress->AddComponent<game::LocationProgressScreen>();
    EXPECT_TRUE(Shows("title"));
    EXPECT_TRUE(Shows("location progress"));
    EXPECT_EQ(runner::TopScreen(), "the location progress screen");
    title->SetActive(false);
    EXPECT_FALSE(Shows("title"));
    EXPECT_TRUE(Shows("location progress"));
    title->SetActive(true);
    EXPECT_TRUE(Shows("title"));
    engine::Object::DestroyImmediate(screen);
    EXPECT_FALSE(Shows("title"));
    spare->SetActive(true);
    EXPECT_TRUE(Shows("title"));
    engine::Object::DestroyImmediate(progress);
    EXPECT_FALSE(Shows("location progress"));
    EXPECT_EQ(runner::TopScreen(), "the title screen");
}

// A screen of an engine gone is not one of the next engine's.
TEST_F(ScreenNamesTest, AScreenOfAnEngineGoneIsNotShownByTheNext) {
    (void)engine::GameObject::Create("Title")->AddComponent<game::TitleScreen>();
    EXPECT_TRUE(Shows("title"));
    ShutDown();
    world = std::make_unique<engine::Engine>();
    EXPECT_FALSE(Shows("title"));
    EXPECT_EQ(runner::TopScreen(), "no screen");
}

}  // namespace
