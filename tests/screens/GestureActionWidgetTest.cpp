/*
 * Feeds gesture kinds straight into a GestureActionWidget and compares the sounds and actions that
 * follow, then disables the widget and checks that the recognisers on the input manager's object
 * are reset. Sounds arrive through the theme player and actions through a dispatch filter, and
 * both append to one shared list, so a test can see their relative order.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/InputFixture.h"
#include "core/InputGestureFlick.h"
#include "core/InputGestureTapAndPress.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "screens/GestureActionWidget.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiGlobalSoundHandler.h"

namespace {

using game::GestureActionWidget;
using game::InputResponse;

// Sounds played and actions sent, in order.
class Journal : public game::IVromiActionHandler {
public:
    // Registered for exactly as long as the object lives, so the dispatch is not left holding a
    // pointer to a destroyed journal.
    Journal() { game::VromiActionDispatch::AddFilter(this); }
    ~Journal() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        lines.push_back("action " + action);
        return false;
    }
    std::vector<std::string> lines;
};

class GestureActionWidgetTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        auto* sounds = engine::GameObject::Create("Sounds")->AddComponent<game::VromiGlobalSoundHandler>();
        sounds->set_ThemePlayer([this](const std::string& name) {
            journal.lines.push_back("sound " + name);
            return std::any(1);
        });
        widget = engine::GameObject::Create("Gestures")->AddComponent<GestureActionWidget>();
        widget->tapAction = "Tapped";
        widget->swipeAction = "Swiped";
        widget->gestureAAction = "GestureA";
        // This kind has a sound but no action, while the swipe below has an action but no sound.
        // Together they show that a sound depends on an action being set, but not the reverse.
        widget->gestureBAction = "";
        widget->tapSound = "TapSound";
        widget->swipeSound = "";
        widget->gestureASound = "SoundA";
        widget->gestureBSound = "SoundB";
    }

    // Calls the widget directly, without touches or recognisers. The response starts as
    // Progressed, which no case expects, so both Handled and Unhandled must have been written by
    // the widget.
    InputResponse Feed(int kind) {
        game::InputTrackingRecord record(game::InputEvent(kind, 0, 10.0f, 10.0f), {});
        InputResponse response = InputResponse::Progressed;
        widget->HandleInput(record, response);
        return response;
    }

    Journal journal;
    GestureActionWidget* widget = nullptr;
};

TEST_F(GestureActionWidgetTest, EachGestureKindSendsItsActionWithItsSound) {
    struct Case {
        int kind;
        InputResponse response;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {2, InputResponse::Handled, {"sound TapSound", "action Tapped"}},
        {16, InputResponse::Handled, {"action Swiped"}},
        {32, InputResponse::Handled, {"action Swiped"}},
        {65536, InputResponse::Handled, {"sound SoundA", "action GestureA"}},
        // Taken, though its action is empty: no sound either.
        {131072, InputResponse::Handled, {}},
        {4, InputResponse::Unhandled, {}},
        {8, InputResponse::Unhandled, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The journal outlives each case, so lines from the previous kind would otherwise count
        // against this one.
        journal.lines.clear();
        EXPECT_EQ(Feed(c.kind), c.response);
        EXPECT_EQ(journal.lines, c.lines);
    }
}

TEST_F(GestureActionWidgetTest, DisablingTheWidgetDropsTheGestureUnderWay) {
    auto* flick = Manager().get_gameObject()->AddComponent<game::InputGestureFlickLeft>();
    // Puts the recogniser in mid-stroke by hand, with a start position other than the default, so
    // that both resets can be seen.
    flick->stroking = true;
    flick->startPosition = engine::Vector2(40.0f, 50.0f);
    widget->set_enabled(false);
    EXPECT_FALSE(flick->stroking);
    EXPECT_EQ(flick->startPosition, engine::Vector2());
}

TEST_F(GestureActionWidgetTest, DisablingTheWidgetRestartsTheTapRunWhichEndsInAPress) {
    auto* taps = Manager().get_gameObject()->AddComponent<game::InputGestureTapAndPress>();
    taps->tapCount = 2;
    taps->recordIndex = 1;
    taps->fingerDown = true;
    taps->downPosition = engine::Vector2(40.0f, 50.0f);
    // The run is stopped beforehand, so finding it running afterwards proves that disabling the
    // widget restarted it.
    ASSERT_FALSE(taps->IsRunning());
    widget->set_enabled(false);
    EXPECT_TRUE(taps->IsRunning());
    EXPECT_EQ(taps->timer, 0.0f);
    EXPECT_EQ(taps->tapCount, 0);
    EXPECT_EQ(taps->recordIndex, 0);
    EXPECT_FALSE(taps->fingerDown);
    EXPECT_EQ(taps->downPosition, engine::Vector2());
    // No finger comes: the run ends one window later with a press.
    StepSeconds(taps->window + 0.1f);
    EXPECT_FALSE(taps->IsRunning());
    int presses = 0;
    // Counts presses instead of looking for one, so a run that kept restarting and pressed twice
    // would fail too.
    for (const game::InputEvent& event : unhandled) presses += event.get_Kind() == game::InputEventKind::Press ? 1 : 0;
    EXPECT_EQ(presses, 1);
}

}  // namespace
