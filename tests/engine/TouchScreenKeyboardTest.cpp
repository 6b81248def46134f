/*
 * Drives the on-screen keyboard through its static input calls and watches the handles that Open
 * returns. At most one keyboard is on screen, and Type, Submit and Cancel act on that one,
 * whichever handle the caller holds. A keyboard can end by submit, by cancel, by losing focus to
 * another or by being closed from the game, and its state must tell these apart. The handle keeps
 * the text readable after the end.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/TouchScreenKeyboard.h"

namespace {

using engine::TouchScreenKeyboard;
using engine::TouchScreenKeyboardType;

class TouchScreenKeyboardTest : public EngineFixture {};

TEST_F(TouchScreenKeyboardTest, OpensWithItsSettingsAndTakesTypedText) {
    // The handle has to be kept, since dropping it takes the keyboard off the screen.
    const auto keyboard = TouchScreenKeyboard::Open("old", TouchScreenKeyboardType::ASCIICapable, false, false, true,
                                                    false, "name");
    EXPECT_EQ(keyboard->get_text(), "old");
    EXPECT_EQ(keyboard->get_type(), TouchScreenKeyboardType::ASCIICapable);
    EXPECT_FALSE(keyboard->get_autocorrection());
    EXPECT_TRUE(keyboard->get_secure());
    EXPECT_EQ(keyboard->get_placeholder(), "name");
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_TRUE(TouchScreenKeyboard::get_visible());

    ASSERT_TRUE(TouchScreenKeyboard::Type("Ann"));
    // Type replaces the whole text: "old" becomes "Ann" and not "oldAnn".
    EXPECT_EQ(keyboard->get_text(), "Ann");
    EXPECT_FALSE(keyboard->get_done());
    ASSERT_TRUE(TouchScreenKeyboard::Submit());
    EXPECT_TRUE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    // Submitting closes the keyboard, yet its text can still be read below.
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_FALSE(TouchScreenKeyboard::get_visible());
    EXPECT_EQ(keyboard->get_text(), "Ann");
}

TEST_F(TouchScreenKeyboardTest, CancelKeepsTheTextTypedSoFar) {
    const auto keyboard = TouchScreenKeyboard::Open("");
    ASSERT_TRUE(TouchScreenKeyboard::Type("Bo"));
    ASSERT_TRUE(TouchScreenKeyboard::Cancel());
    // Done is true after a cancel as well, so a caller must check get_wasCanceled before taking
    // the text as accepted.
    EXPECT_TRUE(keyboard->get_done());
    EXPECT_TRUE(keyboard->get_wasCanceled());
    EXPECT_EQ(keyboard->get_status(), TouchScreenKeyboard::Status::Canceled);
    EXPECT_EQ(keyboard->get_text(), "Bo");
}

TEST_F(TouchScreenKeyboardTest, ALineBreakIsReturnOnlyOnASingleLineKeyboard) {
    const auto single = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, false);
    ASSERT_TRUE(TouchScreenKeyboard::Type("one\ntwo"));
    // The break acts as a submit: the text before it is kept, the keyboard is done, and "two" is
    // dropped.
    EXPECT_EQ(single->get_text(), "one");
    EXPECT_TRUE(single->get_done());
    EXPECT_FALSE(single->get_wasCanceled());

    // The fourth argument allows several lines, so here the same break is plain text and the
    // keyboard stays open.
    const auto multi = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, true);
    ASSERT_TRUE(TouchScreenKeyboard::Type("one\ntwo"));
    EXPECT_EQ(multi->get_text(), "one\ntwo");
    EXPECT_FALSE(multi->get_done());
}

TEST_F(TouchScreenKeyboardTest, OpeningAnotherClosesTheFirstWithoutDoneOrCancel) {
    const auto first = TouchScreenKeyboard::Open("a");
    const auto second = TouchScreenKeyboard::Open("b");
    EXPECT_FALSE(first->get_active());
    EXPECT_FALSE(first->get_done());
    // Losing focus is a state of its own, so code waiting for done would wait on for the first
    // keyboard.
    EXPECT_EQ(first->get_status(), TouchScreenKeyboard::Status::LostFocus);
    ASSERT_TRUE(TouchScreenKeyboard::Type("typed"));
    EXPECT_EQ(first->get_text(), "a");
    EXPECT_EQ(second->get_text(), "typed");

    // Shown again, the first takes the typing and the second loses focus.
    first->set_active(true);
    EXPECT_TRUE(first->get_active());
    EXPECT_FALSE(second->get_active());
    ASSERT_TRUE(TouchScreenKeyboard::Type("again"));
    EXPECT_EQ(first->get_text(), "again");
}

TEST_F(TouchScreenKeyboardTest, TheGameClosingItLeavesNoKeyboardToFeed) {
    LogCapture log;
    const auto keyboard = TouchScreenKeyboard::Open("");
    keyboard->set_active(false);
    // Closing from the game counts neither as a submit nor as a cancel, so done stays false.
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(TouchScreenKeyboard::get_visible());
    EXPECT_FALSE(TouchScreenKeyboard::Type("lost"));
    EXPECT_FALSE(TouchScreenKeyboard::Submit());
    EXPECT_FALSE(TouchScreenKeyboard::Cancel());
    EXPECT_EQ(keyboard->get_text(), "");
    // One warning for each of the three refused calls.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no keyboard on screen")) << log.Dump();
}

TEST_F(TouchScreenKeyboardTest, ADroppedKeyboardLeavesTheScreen) {
    (void)TouchScreenKeyboard::Open("");
    // The unnamed handle is destroyed at the end of its statement, and the keyboard goes with it.
    EXPECT_FALSE(TouchScreenKeyboard::get_visible());
}

TEST_F(TouchScreenKeyboardTest, ANewEngineStartsWithNoKeyboard) {
    const auto keyboard = TouchScreenKeyboard::Open("");
    // The handle outlives the engine that showed it, and reading it afterwards must still work and
    // report it inactive.
    ShutDown();
    world = std::make_unique<engine::Engine>();
    EXPECT_FALSE(TouchScreenKeyboard::get_visible());
    EXPECT_FALSE(keyboard->get_active());
}

}  // namespace
