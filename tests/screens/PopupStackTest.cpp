/*
 * Pushes popups of different kinds onto the popup stack, closes them from code or by clicking
 * their buttons, and checks the result handed to the callback, the state of the frame's two
 * buttons and the mission clock. One fixture works on the shipped prefab, the other on temporary
 * assets where the popup has no view. The stack is a shared instance, so both fixtures clear it
 * before and after a test. A popped object is looked at only after a Step, which gives a deferred
 * destruction time to happen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/TimeScaleController.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "screens/MissionHudController.h"
#include "screens/PauseMenuScreen.h"
#include "screens/PopupFixture.h"
#include "screens/PopupStack.h"
#include "screens/UiFrame.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::PopupKind;
using game::PopupResult;
using game::PopupStack;
using game::PopupView;

// The shipped popup prefab over a frame with its two buttons.
class PopupStackTest : public PopupFixture {
protected:
    // The base set-up comes first because it creates the engine in which the frame and its buttons
    // are then made.
    void SetUp() override {
        PopupFixture::SetUp();
        frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
        frame->firstButton = engine::GameObject::Create("First")->AddComponent<game::VromiButton>();
        frame->secondButton = engine::GameObject::Create("Second")->AddComponent<game::VromiButton>();
    }

    game::UiFrame* frame = nullptr;
    LogCapture log;
};

TEST_F(PopupStackTest, NestedPopupsShowTheNewestAndTheLastPopRestoresTheFrameButtons) {
    // The two buttons start in opposite states, so the checks at the end can tell a restore of the
    // earlier states from simply switching both on.
    frame->firstButton->set_Active(true);
    frame->secondButton->set_Active(false);
    std::vector<PopupResult> results;
    PopupStack& stack = PopupStack::get_Instance();
    stack.Push("first", PopupKind::ConfirmFirst,
               [&](engine::GameObject* popup, const std::any& data, PopupResult result) {
                   EXPECT_NE(popup, nullptr);
                   // The value form of any_cast throws when the type differs, so the 7 has to
                   // arrive as the int that was pushed.
                   EXPECT_EQ(std::any_cast<int>(data), 7);
                   results.push_back(result);
               },
               7);
    // Taken before the second push, after which get_Top names the newer entry.
    engine::GameObject* firstObject = stack.get_Top()->popupObject.get();
    EXPECT_FALSE(game::UiFrame::IsFirstButtonActive());
    EXPECT_TRUE(frame->firstButton->get_Disabled());

    // This push has no callback, so closing it adds nothing to `results`. It hides the first
    // popup's object but keeps its entry, hence two popups on the stack.
    stack.Push("second", PopupKind::Single);
    EXPECT_FALSE(firstObject->get_activeSelf());
    ASSERT_EQ(stack.get_Popups().size(), 2u);
    EXPECT_EQ(TopView()->messageText->get_Text(), "second");

    stack.Pop(PopupResult::Confirmed);
    EXPECT_TRUE(firstObject->get_activeSelf());
    EXPECT_FALSE(game::UiFrame::IsFirstButtonActive());  // still a popup open
    Click(TopView()->secondButton.get());                 // kind 1: the second button cancels
    // One result for two closed popups: the Confirmed above went to the entry without a callback,
    // and this Cancelled comes from the click on the first.
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Cancelled}));
    EXPECT_FALSE(stack.get_IsShowing());
    EXPECT_TRUE(game::UiFrame::IsFirstButtonActive());
    EXPECT_FALSE(frame->firstButton->get_Disabled());
    EXPECT_FALSE(game::UiFrame::IsSecondButtonActive());
    EXPECT_TRUE(frame->secondButton->get_Disabled());
    // The object is checked only after a frame step, so the test does not demand that the pop
    // destroys it at once.
    Step();
    EXPECT_FALSE(firstObject->IsAlive());
}

TEST_F(PopupStackTest, KindsWireTheirButtons) {
    // One row for each kind: which buttons are visible, and which one confirms. An index of 0
    // means the first button, 1 the second, and -1 a kind that has just the single button.
    const struct {
        PopupKind kind;
        bool singleShown;
        bool choicesShown;
        int confirmIndex;
    } cases[] = {
        {PopupKind::Single, true, false, -1},
        {PopupKind::ConfirmFirst, false, true, 0},
        {PopupKind::ConfirmSecond, false, true, 1},
    };
    // The click at the end of a pass closes the popup, so the next kind is pushed onto an empty
    // stack.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<PopupResult> results;
        PopupStack::get_Instance().Push("q", c.kind, [&](engine::GameObject*, const std::any&, PopupResult result) {
            results.push_back(result);
        });
        PopupView* view = TopView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->singleButtonGroup->get_gameObject()->get_activeSelf(), c.singleShown);
        EXPECT_EQ(view->firstButton->get_gameObject()->get_activeSelf(), c.choicesShown);
        EXPECT_EQ(view->secondButton->get_gameObject()->get_activeSelf(), c.choicesShown);
        if (c.confirmIndex < 0) {
            // The single button sits somewhere below its group object, so it is found through the
            // children. Clicking it counts as a confirmation, as the shared check after the
            // branches shows.
            Click(view->singleButtonGroup->get_gameObject()->GetComponentInChildren<game::VromiButton>());
        } else {
            // Labels and sounds follow the role and not the position. With confirmIndex 1 the
            // second button carries the confirm label and the first one the cancel label and the
            // cancel sound.
            game::VromiButton* confirm = c.confirmIndex == 0 ? view->firstButton.get() : view->secondButton.get();
            game::VromiButton* cancel = c.confirmIndex == 0 ? view->secondButton.get() : view->firstButton.get();
            EXPECT_EQ(confirm->get_gameObject()->GetComponentInChildren<game::VromiText>()->get_Text(), kConfirmLabel);
            EXPECT_EQ(cancel->get_gameObject()->GetComponentInChildren<game::VromiText>()->get_Text(), kCancelLabel);
            EXPECT_EQ(confirm->clickSound, "");
            EXPECT_EQ(cancel->clickSound, PopupView::CancelSound);
            Click(confirm);
        }
        // Comparing the whole list also catches a callback that runs twice for one click.
        EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Confirmed}));
        EXPECT_FALSE(PopupStack::get_Instance().get_IsShowing());
    }
}

TEST_F(PopupStackTest, AnInvalidKindThrowsAndLeavesNoObject) {
    frame->firstButton->set_Active(true);
    // The cast makes a value the stack rejects. The checks that follow make sure the failed push
    // leaves nothing behind: no open popup and the frame's first button still active.
    EXPECT_THROW(PopupStack::get_Instance().Push("bad", static_cast<PopupKind>(3)),
                 engine::ArgumentOutOfRangeException);
    EXPECT_FALSE(PopupStack::get_Instance().get_IsShowing());
    EXPECT_TRUE(game::UiFrame::IsFirstButtonActive());
    // A deferred destruction gets its frame before the search. Both names are looked up because an
    // instance can carry the prefab's name with or without the clone suffix.
    Step();
    EXPECT_EQ(engine::GameObject::Find("Popup(Clone)"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Popup"), nullptr);
}

TEST_F(PopupStackTest, CancelTopHandsANullPopupForAnObjectDestroyedElsewhere) {
    // A non-null marker that is never dereferenced: the null seen later can then only have come
    // from the callback. For the same reason `got` starts with the result that is not expected.
    engine::GameObject* seen = reinterpret_cast<engine::GameObject*>(1);
    PopupResult got = PopupResult::Confirmed;
    PopupStack::get_Instance().Push("m", PopupKind::ConfirmFirst,
                                    [&](engine::GameObject* popup, const std::any&, PopupResult result) {
                                        seen = popup;
                                        got = result;
                                    });
    // Destroys the object behind the stack's back and at once. The entry stays on the stack with a
    // dead reference, and CancelTop still has to run its callback.
    engine::Object::DestroyImmediate(PopupStack::get_Instance().get_Top()->popupObject.get());
    PopupStack::get_Instance().CancelTop();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(got, PopupResult::Cancelled);
    PopupStack::get_Instance().CancelTop();  // nothing open: nothing happens
}

TEST_F(PopupStackTest, AMissionPausesAndTheLastPopResumesOnlyUnderTheHudWithoutThePauseMenu) {
    MissionRoot();
    game::TimeScaleController* clock = game::TimeScaleController::get_Instance();
    PopupStack& stack = PopupStack::get_Instance();

    stack.Push("menu", PopupKind::Single);  // no HUD: the clock stays paused
    EXPECT_TRUE(clock->get_IsPaused());
    stack.Pop(PopupResult::Confirmed);
    EXPECT_TRUE(clock->get_IsPaused());

    // From here on a HUD exists, so the two pops that follow are each held back by one remaining
    // condition: first the menu's pause flag, then a live pause menu screen.
    engine::GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    game::PauseMenuScreen::PausedByMenu = true;
    stack.Push("quit?", PopupKind::ConfirmFirst);
    stack.Pop(PopupResult::Cancelled);
    EXPECT_TRUE(clock->get_IsPaused());

    // With the flag cleared, the mere existence of the screen component has to keep the clock
    // paused.
    game::PauseMenuScreen::PausedByMenu = false;
    auto* menu = engine::GameObject::Create("Pause")->AddComponent<game::PauseMenuScreen>();
    stack.Push("a", PopupKind::Single);
    stack.Pop(PopupResult::Confirmed);
    EXPECT_TRUE(clock->get_IsPaused());

    // Immediate destruction, so the screen is already gone when the next pops look for it. Nothing
    // but an open popup can now hold the clock.
    engine::Object::DestroyImmediate(menu->get_gameObject());
    stack.Push("a", PopupKind::Single);
    // With two popups open the first pop still leaves "a" showing and the clock paused; the second
    // pop empties the stack and resumes it.
    stack.Push("b", PopupKind::Single);
    stack.Pop(PopupResult::Confirmed);
    EXPECT_TRUE(clock->get_IsPaused());
    stack.Pop(PopupResult::Confirmed);
    EXPECT_FALSE(clock->get_IsPaused());
}

// A popup resource that is missing, or whose prefab carries no view: pushes
// still stack up and disable the frame's buttons, and only code closes them.
class PopupWithoutViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        PopupStack::ClearInstance();
        frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
        frame->firstButton = engine::GameObject::Create("First")->AddComponent<game::VromiButton>();
        frame->secondButton = engine::GameObject::Create("Second")->AddComponent<game::VromiButton>();
        // Both start active, so the test can see them go off with the push and come back with the
        // cancel.
        frame->firstButton->set_Active(true);
        frame->secondButton->set_Active(true);
    }
    void TearDown() override {
        PopupStack::ClearInstance();
        EngineFixture::TearDown();
        // The temporary assets go last, after the base tear-down has finished with what was loaded
        // from them.
        assets.reset();
    }

    std::unique_ptr<TempAssets> assets;
    game::UiFrame* frame = nullptr;
};

TEST_F(PopupWithoutViewTest, APushWithoutAPrefabOrAViewStillStacksAndOnlyCodeClosesIt) {
    // The pass without a prefab has to come first: a file once written stays in the temporary
    // assets for the rest of the test.
    for (const bool withPrefab : {false, true}) {
        SCOPED_TRACE(withPrefab ? "prefab without a view" : "no prefab");
        PopupStack::ClearInstance();
        // The prefab is a single object with no components, so it can be instantiated but yields
        // no popup view.
        if (withPrefab)
            assets->Write("Resources/" + std::string(PopupStack::PrefabResource) + ".prefab.json",
                          R"({"objects": [{"id": 1, "name": "BarePopup", "active": true}]})");
        // Drops what earlier loads left behind, so the second pass looks for the prefab again and
        // finds the file just written.
        TempAssets::ForgetLoaded();
        int calls = 0;
        PopupStack& stack = PopupStack::get_Instance();
        stack.Push("bare", PopupKind::ConfirmFirst,
                   [&](engine::GameObject*, const std::any&, PopupResult) { ++calls; });
        ASSERT_TRUE(stack.get_IsShowing());
        EXPECT_EQ(stack.get_Top()->popupObject.get() != nullptr, withPrefab);
        EXPECT_FALSE(stack.get_Top()->callback) << "no view, no callback";
        EXPECT_FALSE(game::UiFrame::IsFirstButtonActive());
        EXPECT_FALSE(game::UiFrame::IsSecondButtonActive());
        // Held as a Ref and not as a raw pointer, because a Ref reads as null once its object is
        // destroyed. Without a prefab it is null from the start, so the last check has weight only
        // in the second pass.
        const engine::Ref<engine::GameObject> made = stack.get_Top()->popupObject;

        stack.CancelTop();
        EXPECT_FALSE(stack.get_IsShowing());
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(game::UiFrame::IsFirstButtonActive());
        EXPECT_TRUE(game::UiFrame::IsSecondButtonActive());
        Step();
        EXPECT_EQ(made.get(), nullptr);
    }
}

}  // namespace
