#include <gtest/gtest.h>

#include <memory>

#include "app/TimeScaleController.h"
#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "screens/DebugHideableObject.h"
#include "screens/DebugPauseButton.h"
#include "vromi/VromiButton.h"

namespace {

using game::DebugHideableObject;

class DebugSwitchComponentsTest : public EngineFixture {
protected:
    void TearDown() override {
        DebugHideableObject::get_HideOption().SetValue(false, false);
        game::DebugPauseButton::get_Option().SetValue(false, false);
        DebugHideableObject::ResetInstances();
        EngineFixture::TearDown();
    }
    static DebugHideableObject* Hideable(const char* name, bool deactivateToo) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::MeshRenderer>();
        auto* hideable = object->AddComponent<DebugHideableObject>();
        hideable->deactivateToo = deactivateToo;
        return hideable;
    }
};

TEST_F(DebugSwitchComponentsTest, HidingAndShowingAgainRestoresEveryMarkedObject) {
    DebugHideableObject* plain = Hideable("Plain", false);
    DebugHideableObject* whole = Hideable("Whole", true);
    engine::GameObject* wholeObject = whole->get_gameObject();
    DebugHideableObject::get_HideOption().SetValue(true);
    EXPECT_FALSE(plain->get_gameObject()->GetComponent<engine::Renderer>()->get_enabled());
    EXPECT_TRUE(plain->get_gameObject()->get_activeSelf()) << "only marked objects go inactive";
    EXPECT_FALSE(wholeObject->get_activeSelf());

    DebugHideableObject::get_HideOption().SetValue(false);
    EXPECT_TRUE(plain->get_gameObject()->GetComponent<engine::Renderer>()->get_enabled());
    EXPECT_TRUE(wholeObject->get_activeSelf()) << "a deactivated object is shown again";
    EXPECT_TRUE(wholeObject->GetComponent<engine::Renderer>()->get_enabled());

    engine::Object::DestroyImmediate(wholeObject);
    DebugHideableObject::get_HideOption().SetValue(true);
    EXPECT_FALSE(plain->get_gameObject()->GetComponent<engine::Renderer>()->get_enabled())
        << "a destroyed object leaves the list";
}

TEST_F(DebugSwitchComponentsTest, TwoPressesPauseAndResume) {
    engine::GameObject* object = engine::GameObject::Create("Pause");
    auto* pause = object->AddComponent<game::DebugPauseButton>();
    Step();
    ASSERT_NE(pause->button, nullptr);
    EXPECT_EQ(pause->button->clickActions, std::vector<std::string>{game::DebugPauseButton::TogglePauseAction});
    EXPECT_TRUE(pause->button->clickSound.empty());

    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    EXPECT_TRUE(pause->HandleAction(game::DebugPauseButton::TogglePauseAction));
    EXPECT_TRUE(time->get_IsPaused());
    EXPECT_TRUE(pause->HandleAction(game::DebugPauseButton::TogglePauseAction));
    EXPECT_FALSE(time->get_IsPaused());
    EXPECT_FALSE(pause->HandleAction("Other"));

    game::DebugPauseButton::get_Option().SetValue(false);
    game::DebugPauseButton::get_Option().SetValue(true);
    EXPECT_TRUE(object->get_activeSelf());
    game::DebugPauseButton::get_Option().SetValue(false);
    EXPECT_FALSE(object->get_activeSelf());
    engine::Object::DestroyImmediate(time->get_gameObject());
}

}  // namespace
