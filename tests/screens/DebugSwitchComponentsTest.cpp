/*
 * Checks two debug components: one that hides marked objects through a shared switch, and one that
 * places a pause button in the UI view. Each test builds its objects in code, flips an option with
 * SetValue or calls HandleAction, and reads the effect back from renderers, active flags, the
 * button or the time controller. The options and the list of hideable objects are static and
 * shared by the tests, so the fixture resets them after each one. Tests that look at the button
 * step the engine once before they read it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/TimeScaleController.h"
#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/MeshRenderer.h"
#include "screens/DebugHideableObject.h"
#include "screens/DebugPauseButton.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiCamera.h"
#include "vromi/VromiCore.h"

namespace {

using game::DebugHideableObject;

class DebugSwitchComponentsTest : public EngineFixture {
protected:
    // Both options and the instance list outlive a test, so a switch left on would still be on for
    // the next one. They are reset before the base class takes its own part down.
    void TearDown() override {
        DebugHideableObject::get_HideOption().SetValue(false, false);
        game::DebugPauseButton::get_Option().SetValue(false, false);
        DebugHideableObject::ResetInstances();
        EngineFixture::TearDown();
    }
    // The flag is set after AddComponent, so the component has to read it when the switch changes;
    // a value taken at creation would miss it.
    static DebugHideableObject* Hideable(const char* name, bool deactivateToo) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::MeshRenderer>();
        auto* hideable = object->AddComponent<DebugHideableObject>();
        hideable->deactivateToo = deactivateToo;
        return hideable;
    }
};

TEST_F(DebugSwitchComponentsTest, BothSwitchesAreOnTheDebugPagesFromTheStart) {
    // Both are found by name on the root page, the hide switch under its group.
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    // The page lists a grouped option by its joined path: group "G" with option "O" is looked for
    // as "G/O".
    const std::string hideName = std::string(DebugHideableObject::HideObjectsGroup) + "/" + DebugHideableObject::HideObjectsOption;
    const game::DebugOption* hide = nullptr;
    const game::DebugOption* pause = nullptr;
    for (int i = 0; i < page.get_Count(); ++i) {
        const game::DebugOption& option = page.GetOption(i);
        if (option.get_Name() == hideName) hide = &option;
        if (option.get_Name() == game::DebugPauseButton::PauseButtonOption) pause = &option;
    }
    ASSERT_NE(hide, nullptr) << "the hide switch sits in its group";
    // Addresses are compared, so the page must hold the very option the component hands out, not
    // another of the same name.
    EXPECT_EQ(hide, &DebugHideableObject::get_HideOption());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause, &game::DebugPauseButton::get_Option());
}

TEST_F(DebugSwitchComponentsTest, HidingAndShowingAgainRestoresEveryMarkedObject) {
    DebugHideableObject* plain = Hideable("Plain", false);
    DebugHideableObject* whole = Hideable("Whole", true);
    // Fetched while the object is active, and used below to check it when inactive and to destroy
    // it.
    engine::GameObject* wholeObject = whole->get_gameObject();
    DebugHideableObject::get_HideOption().SetValue(true);
    EXPECT_FALSE(plain->get_gameObject()->GetComponent<engine::Renderer>()->get_enabled());
    EXPECT_TRUE(plain->get_gameObject()->get_activeSelf()) << "only marked objects go inactive";
    EXPECT_FALSE(wholeObject->get_activeSelf());

    // Whole is inactive at this point, so showing it again must not depend on its object being
    // active.
    DebugHideableObject::get_HideOption().SetValue(false);
    EXPECT_TRUE(plain->get_gameObject()->GetComponent<engine::Renderer>()->get_enabled());
    EXPECT_TRUE(wholeObject->get_activeSelf()) << "a deactivated object is shown again";
    EXPECT_TRUE(wholeObject->GetComponent<engine::Renderer>()->get_enabled());

    // Destroyed while shown, then the switch goes on once more: the pass over the marked objects
    // must skip the dead one and still reach Plain.
    engine::Object::DestroyImmediate(wholeObject);
    DebugHideableObject::get_HideOption().SetValue(true);
    EXPECT_FALSE(plain->get_gameObject()->GetComponent<engine::Renderer>()->get_enabled())
        << "a destroyed object leaves the list";
}

TEST_F(DebugSwitchComponentsTest, ThePauseButtonSitsInTheTopRightCornerOfTheUiView) {
    engine::GameObject* cameraObject = engine::GameObject::Create("UiCamera");
    cameraObject->AddComponent<engine::Camera>();
    auto* uiCamera = cameraObject->AddComponent<game::VromiCamera>();
    // The orthographic size is half the view height, so 300 gives a view 600 units high.
    cameraObject->GetComponent<engine::Camera>()->set_orthographicSize(300.0f);
    ASSERT_EQ(game::VromiCore::get_Camera(), uiCamera);
    // The width also depends on the screen's aspect, so it is read from the camera and not written
    // as a number.
    const float width = uiCamera->get_ViewWidth();
    ASSERT_GT(width, 0.0f);

    engine::GameObject* object = engine::GameObject::Create("Pause");
    // The start differs from the expected corner in x and y, so the move shows; the 7 in z must
    // survive it.
    object->get_transform()->set_position(engine::Vector3(5.0f, 5.0f, 7.0f));
    auto* pause = object->AddComponent<game::DebugPauseButton>();
    Step();
    ASSERT_NE(pause->button, nullptr);
    EXPECT_FLOAT_EQ(pause->button->get_Size().x, 60.0f) << "a tenth of the view height of 600";
    EXPECT_FLOAT_EQ(pause->button->get_Size().y, 60.0f);
    const engine::Vector3 position = object->get_transform()->get_position();
    // The view is centred on the origin and the button's centre lies half its size inside each
    // edge: y is 300 - 30 = 270, and a width of 800 would give x = 370.
    EXPECT_FLOAT_EQ(position.x, (width - 60.0f) * 0.5f);
    EXPECT_FLOAT_EQ(position.y, 270.0f);
    EXPECT_FLOAT_EQ(position.z, 7.0f) << "the depth stays";
    EXPECT_TRUE(pause->button->get_UseBoundary()) << "the widget's screen layout flags are switched on";
    EXPECT_EQ(pause->button->get_ScreenOffsetMode(), 1);

    // The core keeps a static reference to its camera; after the destroy it must give null, not
    // the old pointer.
    engine::Object::DestroyImmediate(cameraObject);
    EXPECT_EQ(game::VromiCore::get_Camera(), nullptr) << "a destroyed camera is looked for again";
}

TEST_F(DebugSwitchComponentsTest, TwoPressesPauseAndResume) {
    engine::GameObject* object = engine::GameObject::Create("Pause");
    auto* pause = object->AddComponent<game::DebugPauseButton>();
    Step();
    ASSERT_NE(pause->button, nullptr);
    EXPECT_EQ(pause->button->clickActions, std::vector<std::string>{game::DebugPauseButton::TogglePauseAction});
    EXPECT_TRUE(pause->button->clickSound.empty());

    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    // The action name is handed over directly, without a simulated press. True means the component
    // took the action as its own, and an unknown name gives false.
    EXPECT_TRUE(pause->HandleAction(game::DebugPauseButton::TogglePauseAction));
    EXPECT_TRUE(time->get_IsPaused());
    EXPECT_TRUE(pause->HandleAction(game::DebugPauseButton::TogglePauseAction));
    EXPECT_FALSE(time->get_IsPaused());
    EXPECT_FALSE(pause->HandleAction("Other"));

    // Going through false first makes the call with true a real change, whatever the option held
    // before. The button's object then follows the option on and off.
    game::DebugPauseButton::get_Option().SetValue(false);
    game::DebugPauseButton::get_Option().SetValue(true);
    EXPECT_TRUE(object->get_activeSelf());
    game::DebugPauseButton::get_Option().SetValue(false);
    EXPECT_FALSE(object->get_activeSelf());
    // The controller sits on an object of its own, destroyed here so that its time state ends with
    // this test.
    engine::Object::DestroyImmediate(time->get_gameObject());
}

}  // namespace
