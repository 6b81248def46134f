/*
 * Runs the immediate-mode GUI through whole passes and checks the results its controls return and
 * the draw calls it records. Input is queued first, then the controls run between BeginPass and
 * EndPass, and the recorded calls are read after that. The GUI keeps its state in statics, so the
 * fixture resets it on both sides of each test; within one test, state such as the scroll
 * content's size carries over from pass to pass.
 */
#include "engine/GUI.h"

#include <gtest/gtest.h>

#include <string>

using engine::Event;
using engine::EventType;
using engine::GUI;
using engine::GUICall;
using engine::GUILayout;
using engine::Rect;
using engine::Vector2;

namespace {

class GUITest : public ::testing::Test {
protected:
    void SetUp() override { GUI::Reset(); }
    void TearDown() override { GUI::Reset(); }
    // A lone MouseUp is enough for a button to report a click; no MouseDown has to come before it.
    static void Click(float x, float y) {
        Event click;
        click.type = EventType::MouseUp;
        click.mousePosition = {x, y};
        GUI::QueueEvent(click);
    }
};

}  // namespace

TEST_F(GUITest, LayoutElementsStackDownwardsWithTheirMargins) {
    GUI::BeginPass();
    engine::GUIStyle plain;
    GUILayout::Label("a", plain);
    // The fixed height replaces the line height, so the next element starts 5 below this label's
    // top.
    GUILayout::Label("b", plain, {GUILayout::Height(5.0f)});
    (void)GUILayout::Button("c", {GUILayout::Width(40.0f), GUILayout::Height(30.0f)});
    GUI::EndPass();
    const auto& calls = GUI::get_Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rect.y, 0.0f);
    EXPECT_EQ(calls[0].rect.height, GUILayout::kLineHeight);
    EXPECT_EQ(calls[1].rect.y, GUILayout::kLineHeight);
    const engine::GUIStyle& button = GUI::get_skin().button;
    EXPECT_EQ(calls[2].rect.x, static_cast<float>(button.margin.left));
    EXPECT_EQ(calls[2].rect.y, GUILayout::kLineHeight + 5.0f + static_cast<float>(button.margin.top));
    EXPECT_EQ(calls[2].rect.width, 40.0f);
}

TEST_F(GUITest, AButtonReportsAClickEndingInsideItOnce) {
    // The point (15, 15) lies in the square from 10 to 30 but not in the one from 100 to 120.
    Click(15.0f, 15.0f);
    GUI::BeginPass();
    EXPECT_FALSE(GUI::Button(Rect(100.0f, 100.0f, 20.0f, 20.0f), "far"));
    EXPECT_TRUE(GUI::Button(Rect(10.0f, 10.0f, 20.0f, 20.0f), "near"));
    // The click is used up by the first button it hits.
    EXPECT_FALSE(GUI::Button(Rect(10.0f, 10.0f, 20.0f, 20.0f), "under"));
    EXPECT_EQ(Event::get_current().type, EventType::Used);
    GUI::EndPass();
    // No event was queued for this second pass, so the same button stays unpressed.
    GUI::BeginPass();
    EXPECT_FALSE(GUI::Button(Rect(10.0f, 10.0f, 20.0f, 20.0f), "near"));
    GUI::EndPass();
}

TEST_F(GUITest, WindowContentIsRelativeToTheWindow) {
    // Less the window's corner at (200, 100) this is (5, 5), inside the 10 by 10 button.
    Click(205.0f, 105.0f);
    GUI::BeginPass();
    bool pressed = false;
    GUILayout::Window(7, Rect(200.0f, 100.0f, 300.0f, 200.0f),
                      [&pressed](int id) {
                          EXPECT_EQ(id, 7);
                          pressed = GUI::Button(Rect(0.0f, 0.0f, 10.0f, 10.0f), "corner");
                      },
                      "title");
    GUI::EndPass();
    EXPECT_TRUE(pressed);
    ASSERT_EQ(GUI::get_Calls().size(), 2u);
    EXPECT_EQ(GUI::get_Calls()[0].kind, GUICall::Kind::Window);
    // Recorded rectangles are in screen coordinates: the button's local x of 0 becomes 200.
    EXPECT_EQ(GUI::get_Calls()[1].rect.x, 200.0f);
}

TEST_F(GUITest, ScrollPositionIsKeptWithinTheLastLaidOutContent) {
    engine::GUIStyle plain;
    // Runs one full pass asking for the given scroll offset and returns the offset the view
    // granted.
    const auto pass = [&plain](float asked) {
        GUI::BeginPass();
        Vector2 result;
        GUILayout::Window(1, Rect(0.0f, 0.0f, 100.0f, 120.0f),
                          [&](int) {
                              result = GUILayout::BeginScrollView({0.0f, asked});
                              for (int i = 0; i < 10; ++i) GUILayout::Label(std::to_string(i), plain);
                              GUILayout::EndScrollView();
                          },
                          "");
        GUI::EndPass();
        return result.y;
    };
    // Nothing laid out yet: no room to scroll.
    EXPECT_EQ(pass(1e9f), 0.0f);
    const engine::RectOffset& padding = GUI::get_skin().window.padding;
    const float view = 120.0f - static_cast<float>(padding.top + padding.bottom);
    // The ten labels measured in the previous pass now set the limit: their total height less the
    // visible part. The same request gave 0 before.
    EXPECT_EQ(pass(1e9f), 10.0f * GUILayout::kLineHeight - view);
    EXPECT_EQ(pass(-5.0f), 0.0f);
    EXPECT_EQ(pass(30.0f), 30.0f);
    // The labels move up with the scroll.
    bool found = false;
    // Only the last pass, scrolled by 30, is looked at here; unscrolled, label "0" would sit at
    // the top padding.
    for (const GUICall& call : GUI::get_Calls())
        if (call.kind == GUICall::Kind::Label && call.text == "0") {
            found = true;
            EXPECT_EQ(call.rect.y, static_cast<float>(padding.top) - 30.0f);
        }
    EXPECT_TRUE(found);
}
