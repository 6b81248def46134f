/*
 * Tests three small behaviours frame by frame: a sequence that starts transitions at set times, a
 * prompt around the on-screen keyboard, and markers that follow fingers or the mouse. Each test
 * creates the component, changes the engine state, runs frames with Step() and checks what has
 * changed. Results of the first two arrive through callbacks that append to a vector, which shows
 * how often and in which order they ran. The markers are read directly from their component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "core/KeyboardPrompt.h"
#include "core/TimedTransitionSequence.h"
#include "core/TouchMarkers.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RuntimePlatform.h"
#include "engine/TouchScreenKeyboard.h"
#include "engine/Transform.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using game::TimedTransitionEntry;
using game::VromiTransitionTweener;

// Collects the name and state of each finished transition, so one vector shows both order and
// repetition.
class TimedTransitionSequenceTest : public EngineFixture {
protected:
    VromiTransitionTweener* Tweener(const char* name) {
        auto* tweener = engine::GameObject::Create(name)->AddComponent<VromiTransitionTweener>();
        // Short enough that the half second at the end of the test covers the whole transition.
        tweener->transition1.duration = 0.1f;
        // The handler copies the pointer, not the text, so the name must outlive the tweener; the
        // tests pass string literals.
        tweener->finished.Add([this, name](int state) { reached.push_back(std::string(name) + std::to_string(state)); });
        return tweener;
    }
    std::vector<std::string> reached;
};

TEST_F(TimedTransitionSequenceTest, EntriesFireOnceInTimeOrderWhenTheSummedFrameTimesReachThem) {
    VromiTransitionTweener* a = Tweener("a");
    VromiTransitionTweener* b = Tweener("b");
    VromiTransitionTweener* c = Tweener("c");
    auto* sequence = engine::GameObject::Create("Sequence")->AddComponent<game::TimedTransitionSequence>();
    // Entry times are multiples of the frame step, which lets the test count frames: 10 * dt is
    // reached on the tenth.
    const float dt = GetEngine().get_frameStep();
    // Written out of order, one with a missing target.
    sequence->entries = {TimedTransitionEntry{10.0f * dt, 1, {c}}, TimedTransitionEntry{0.0f, 1, {a, nullptr}},
                         TimedTransitionEntry{0.0f, 1, {b}}};
    Step();
    // The null target beside `a` is passed over and does not stop the rest of the sequence.
    EXPECT_EQ(a->get_TargetState(), 1) << "both time-0 entries fire on the first update";
    EXPECT_EQ(b->get_TargetState(), 1);
    EXPECT_EQ(c->get_TargetState(), 0);
    // Counts entries, not targets: two of the three have fired.
    EXPECT_EQ(sequence->get_PendingCount(), 1u);
    Step(8);  // nine frames summed: not yet ten
    EXPECT_EQ(c->get_TargetState(), 0);
    // The tenth frame brings the sum to 10 * dt, the time of the last entry.
    Step();
    EXPECT_EQ(c->get_TargetState(), 1);
    EXPECT_EQ(sequence->get_PendingCount(), 0u);
    StepSeconds(0.5f);
    // Had an entry fired again, its tweener could have reported a second time within the extra
    // half second.
    EXPECT_EQ(reached, (std::vector<std::string>{"a1", "b1", "c1"})) << "each played once";
}

class KeyboardPromptTest : public EngineFixture {};

TEST_F(KeyboardPromptTest, ReturnsTheTypedTextOnceDoneAndRemovesItself) {
    std::vector<std::pair<std::string, bool>> answers;
    // The callback refers to the local vector, so the prompt must have answered or gone before the
    // test returns.
    game::KeyboardPrompt::Open([&](const std::string& text, bool accepted) { answers.emplace_back(text, accepted); });
    ASSERT_TRUE(game::KeyboardPrompt::get_Exists());
    const auto keyboard = game::KeyboardPrompt::get_Instance()->get_Keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->get_text(), "");
    EXPECT_TRUE(keyboard->get_autocorrection());
    EXPECT_TRUE(keyboard->get_multiline());
    EXPECT_FALSE(keyboard->get_secure());
    ASSERT_TRUE(engine::TouchScreenKeyboard::Type("Hunter"));
    // Typing alone gives no answer, however many frames pass; the keyboard has to be submitted,
    // cancelled or closed.
    Step(3);
    EXPECT_TRUE(answers.empty()) << "still typing";
    ASSERT_TRUE(engine::TouchScreenKeyboard::Submit());
    Step(2);
    // Two frames pass after the submit, yet a single answer is expected.
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"Hunter", true}}));
    // The prompt is gone after answering, which frees the way for a later Open().
    EXPECT_FALSE(game::KeyboardPrompt::get_Exists());
}

TEST_F(KeyboardPromptTest, ACancelAnswersNotAcceptedWithTheTextSoFarAndALaterOpenStartsAgain) {
    std::vector<std::pair<std::string, bool>> answers;
    const auto record = [&](const std::string& text, bool accepted) { answers.emplace_back(text, accepted); };
    game::KeyboardPrompt::Open(record);
    ASSERT_TRUE(engine::TouchScreenKeyboard::Type("Hu"));
    // A cancel still hands over the text typed so far; the false flag is what tells the caller to
    // disregard it.
    ASSERT_TRUE(engine::TouchScreenKeyboard::Cancel());
    Step(2);
    game::KeyboardPrompt::Open(record);
    ASSERT_TRUE(game::KeyboardPrompt::get_Exists());
    // The game closing the keyboard counts as done, accepted.
    game::KeyboardPrompt::get_Instance()->get_Keyboard()->set_active(false);
    Step(2);
    // The second answer has empty text, so the typed "Hu" did not carry over into the new
    // keyboard.
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"Hu", false}, {"", true}}));
}

class TouchMarkersTest : public EngineFixture {
protected:
    // Sets the platform-independent part of the scene; tests choose the platform before calling
    // this, because it already runs a frame.
    game::TouchMarkers* Markers() {
        engine::GameObject* cameraObject = engine::GameObject::Create("MarkerCamera");
        cameraObject->AddComponent<engine::Camera>();
        auto* markers = engine::GameObject::Create("Markers")->AddComponent<game::TouchMarkers>();
        // The camera is given by name, so this must match the object created above. Both fields
        // are set before the first Step(), after which the markers can be looked up.
        markers->cameraName = "MarkerCamera";
        markers->count = 2;
        Step();
        return markers;
    }
    void TearDown() override {
        // The platform is global state and would otherwise leak from the desktop test into
        // whichever test runs next.
        engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
        EngineFixture::TearDown();
    }
};

TEST_F(TouchMarkersTest, OnThePhoneAFingerShowsItsMarkerUntilLifted) {
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    game::TouchMarkers* markers = Markers();
    ASSERT_NE(markers->GetMarker(1), nullptr);
    EXPECT_EQ(markers->GetMarker(1)->get_name(), "TouchMarker1");
    // Markers exist from the start but are hidden until their finger is down.
    EXPECT_FALSE(markers->GetMarker(1)->get_activeSelf());
    engine::Input::BeginTouch(1, engine::Vector2(100, 50));
    engine::Input::BeginTouch(5, engine::Vector2(10, 10));  // more fingers than markers: not shown
    Step();
    EXPECT_TRUE(markers->GetMarker(1)->get_activeSelf());
    // The finger id picks the marker: finger 1 shows marker 1 and leaves marker 0 hidden.
    EXPECT_FALSE(markers->GetMarker(0)->get_activeSelf());
    // Compared through the component's own conversion, so the test does not depend on camera
    // settings or on the markers' depth.
    EXPECT_EQ(markers->GetMarker(1)->get_transform()->get_position(),
              markers->ScreenToWorld(engine::Vector2(100, 50)));
    engine::Input::EndTouch(1);
    Step();
    EXPECT_FALSE(markers->GetMarker(1)->get_activeSelf());
}

TEST_F(TouchMarkersTest, ElsewhereTheMouseShowsMarkerZeroWhileHeld) {
    // A desktop platform makes the component read the mouse in place of touches.
    engine::Application::set_platform(engine::RuntimePlatform::OSXPlayer);
    game::TouchMarkers* markers = Markers();
    engine::Input::SetMousePosition(engine::Vector3(30, 40, 0));
    engine::Input::SetMouseButton(0, true);
    Step();
    EXPECT_TRUE(markers->GetMarker(0)->get_activeSelf());
    engine::Input::SetMouseButton(0, false);
    Step();
    EXPECT_FALSE(markers->GetMarker(0)->get_activeSelf());
}

}  // namespace
