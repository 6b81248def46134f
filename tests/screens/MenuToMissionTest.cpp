/*
 * Walks the path from the menu into a mission with simulated touches instead of direct calls. A
 * tap on the location button sends an action, MenuStates answers it by building the next screen,
 * and the tap on that screen's bubble leads through the camera flight to the briefing, whose start
 * button enters the mission. MenuStates must exist before the first tap, because it catches the
 * actions that open the screens. The scene's camera flight does not finish by itself here: the
 * test calls the stored callback.
 */
#include <gtest/gtest.h>

#include "core/InputCrawler.h"
#include "core/InputManager.h"
#include "core/InputTrace.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "screens/FlowFixture.h"
#include "screens/GameFlowScreen.h"
#include "screens/InputRig.h"
#include "screens/MissionBubbleContent.h"
#include "screens/MissionEndFlow.h"
#include "screens/TetheredBubble.h"
#include "vromi/InputRouterVromi.h"
#include "vromi/VromiButton.h"

namespace {

// Stands in for the menu's UI states: the location button goes to its
// location, the flow screen opens on its action and the briefing follows the
// hand-over to the menu; every action is recorded.
class MenuStates : public game::IVromiActionHandler {
public:
    static constexpr const char* kForestAction = "ShowLocation.forest";

    MenuStates() { game::VromiActionDispatch::AddFilter(this); }
    ~MenuStates() override { (void)game::VromiActionDispatch::RemoveFilter(this); }

    // Answers false even for the actions it acts on, so it does not claim them as handled. The
    // null checks on flow and briefing build each screen once, however often its action comes.
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        actions.push_back(action);
        if (action == kForestAction) game::UiHelpers::GoToLocation("forest", std::nullopt);
        if (action == game::GameFlowScreen::OpenAction && flow == nullptr) {
            engine::GameObject* object = engine::GameObject::Create("GameFlow");
            // The object stays inactive until bubbleRoot is set, so the screen first becomes
            // active with its root in place.
            object->SetActive(false);
            flow = object->AddComponent<game::GameFlowScreen>();
            engine::GameObject* bubbles = engine::GameObject::Create("Bubbles");
            bubbles->get_transform()->SetParent(object->get_transform(), false);
            flow->bubbleRoot = bubbles->get_transform();
            object->SetActive(true);
        }
        if (action == game::MissionEndFlow::kReturnToMenuAction && briefing == nullptr) {
            engine::GameObject* object = engine::GameObject::Create("Briefing");
            object->SetActive(false);
            briefing = object->AddComponent<game::MissionEndFlow>();
            engine::GameObject* start = engine::GameObject::Create("Start");
            start->get_transform()->SetParent(object->get_transform(), false);
            start->get_transform()->set_localPosition(engine::Vector3(300.0f, -250.0f, 0.0f));
            auto* button = start->AddComponent<game::VromiButton>();
            button->clickActions = {game::MissionEndFlow::kStartAction};
            // Tap asserts a collider on the widget's object and aims at its centre, so the button
            // is given a collider kind and a size.
            button->set_ColliderKind(3);
            button->set_Size({120.0f, 120.0f});
            briefing->startButton = button;
            object->SetActive(true);
        }
        return false;
    }

    std::vector<std::string> actions;
    game::GameFlowScreen* flow = nullptr;
    game::MissionEndFlow* briefing = nullptr;
};

class MenuToMissionTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        (void)MakeInputRig();
        // The higher depth draws the UI camera after cameras of lower depth, and clearing depth
        // alone keeps what they drew.
        uiCamera->set_depth(10.0f);
        uiCamera->set_clearFlags(engine::CameraClearFlags::Depth);
        root->SetMode(game::AppRoot::kModeMenu);
        Step();
    }

    // A finger down and up again on the widget's collider, as the player taps it.
    void Tap(const engine::Component& widget) {
        const auto* collider = widget.get_gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << widget.get_gameObject()->get_name();
        const engine::Vector3 point = uiCamera->WorldToScreenPoint(collider->get_bounds().get_center());
        // Down and up fall in separate frames, so the input code sees a press before the release.
        // Each tap then takes a new finger id.
        engine::Input::BeginTouch(finger, engine::Vector2(point.x, point.y));
        Step();
        engine::Input::EndTouch(finger);
        Step();
        ++finger;
    }

    int finger = 0;
};

TEST_F(MenuToMissionTest, ATouchOnTheForestThenOnABubbleReachesTheBriefingWhoseStartEntersTheMission) {
    UnlockArea("forest");
    scene->placements["forest_deer_hunt"] = engine::Vector3(-4.0f, 2.0f, 0.0f);
    scene->placements["forest_high_score"] = engine::Vector3(5.0f, 3.0f, -10.0f);
    MenuStates menu;
    engine::GameObject* forest = engine::GameObject::Create("ForestLocation");
    forest->get_transform()->set_position(engine::Vector3(-500.0f, -300.0f, 0.0f));
    auto* forestButton = forest->AddComponent<game::VromiButton>();
    forestButton->clickActions = {MenuStates::kForestAction};
    forestButton->set_ColliderKind(3);
    forestButton->set_Size({100.0f, 100.0f});
    Step();

    Tap(*forestButton);
    ASSERT_NE(menu.flow, nullptr) << "the location touch opens the game flow screen";
    EXPECT_EQ(menu.flow->get_SelectedLocationId(), "forest");
    Step(30);  // the bubbles settle on their springs
    game::MissionBubbleField& field = menu.flow->get_BubbleField();
    ASSERT_EQ(field.get_Count(), 2u);
    game::TetheredBubble* bubble = field.GetBubbleAt(0);
    // Kept as a copy before the tap, so the later check does not depend on the field still holding
    // its bubbles.
    const std::string missionId = field.GetMissionIdAt(0);

    Tap(*bubble->pinButton);
    EXPECT_EQ(Session().get_CurrentMissionId(), missionId);
    ASSERT_TRUE(scene->pendingFocus) << "the tap flies the camera to the target";
    // Calling the callback plays the end of the camera flight; the briefing is expected right
    // after it, without a frame between.
    scene->pendingFocus();
    ASSERT_NE(menu.briefing, nullptr) << "the hand-over reaches the briefing";
    Step();
    // The start button is disabled at first, so the tap has to wait until the briefing has
    // settled.
    StepSeconds(0.3f);
    ASSERT_FALSE(menu.briefing->startButton->get_Disabled());

    Tap(*menu.briefing->startButton);
    EXPECT_TRUE(menu.briefing->get_IsStarting());
    // Stops as soon as the mode changes; 120 frames is only the limit that keeps a failed start
    // from looping forever.
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_NE(root->get_Shooter(), nullptr);
}

}  // namespace
