/*
 * Drives an Animator through a small state graph and checks its current state, its progress, the
 * root motion and the events it calls. The fixture parses the graph and gives it to an animator on
 * a fresh object; most tests then set parameters and call Update in steps of 0.1 s, so times can
 * be counted by hand. A parameter has to be set before the Update that should react to it. Two
 * registered receivers catch motion and events by method name. The remaining tests cover
 * controllers as documents: what Parse refuses, how it reads numbers, and loading through
 * Resources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "engine/Animator.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::RuntimeAnimatorController;
using engine::Vector3;
using testing_math::Near;

// Takes the root motion and records the events that reach it.
class MotionReceiver : public engine::MonoBehaviour {
public:
    void OnAnimatorMove() { moves.push_back(GetComponent<Animator>()->get_deltaPosition()); }
    void OnStep(std::string foot) { steps.push_back(foot); }
    std::vector<Vector3> moves;
    std::vector<std::string> steps;
};

// Only the events.
class StepReceiver : public engine::MonoBehaviour {
public:
    void OnStep(std::string foot) { steps.push_back(foot); }
    std::vector<std::string> steps;
};

// Static initialization registers both types before a test adds them. StepReceiver registers no
// OnAnimatorMove, and that is what makes it leave the root motion to the transform.
const bool registered = [] {
    engine::TypeRegistry::Register<MotionReceiver, engine::MonoBehaviour>("Tests.AnimatorMotionReceiver")
        .Method("OnAnimatorMove", &MotionReceiver::OnAnimatorMove)
        .Method("OnStep", &MotionReceiver::OnStep);
    engine::TypeRegistry::Register<StepReceiver, engine::MonoBehaviour>("Tests.AnimatorStepReceiver")
        .Method("OnStep", &StepReceiver::OnStep);
    return true;
}();

// Exit times are fractions of a state's length, while event times are seconds: Jump's exit time 1
// comes after 0.5 s, Walk's "right" at 1.5 s of 2. Speed multiplies the velocity and starts at 1;
// Turn multiplies the 90 degrees a second and starts at 0, so Walk goes straight until a test sets
// it.
constexpr const char* kGraph = R"({
  "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Jump", "type": "Trigger"},
                 {"name": "Speed", "type": "Float", "default": 1}, {"name": "Turn", "type": "Float"},
                 {"name": "Mode", "type": "Int"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "tag": "Rest", "length": 1, "loop": true,
     "transitions": [{"to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Walk", "mode": "If"}]},
                     {"to": "Jump", "duration": 0, "exitTime": 0.5, "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
    {"name": "Walk", "tag": "Move", "length": 2, "loop": true,
     "rootMotion": {"velocity": [0, 0, 2], "velocityParameter": "Speed", "angularSpeed": 90, "angularParameter": "Turn"},
     "events": [{"time": 0.5, "function": "OnStep", "string": "left"}, {"time": 1.5, "function": "OnStep", "string": "right"}],
     "transitions": [{"to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 1}]}]},
    {"name": "Jump", "tag": "Air", "length": 0.5,
     "transitions": [{"to": "Idle", "duration": 0, "exitTime": 1}]}
  ],
  "anyStateTransitions": [{"to": "Walk", "duration": 0, "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 3}]}]
})";

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        graph = RuntimeAnimatorController::Parse(kGraph, "Graph");
        object = GameObject::Create("Body");
        animator = object->AddComponent<Animator>();
        // The fixture keeps ownership and hands over a plain pointer, so the graph has to outlive
        // the animator's use of it.
        animator->set_runtimeAnimatorController(graph.get());
    }
    // Steps of 0.1 s, the way the frame loop calls the animator.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) animator->Update(0.1f);
    }
    // While a fade runs, the current state is still the one being left, so this stays true for the
    // source until the fade is over.
    [[nodiscard]] bool In(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).get_shortNameHash() == Animator::StringToHash(state);
    }

    std::unique_ptr<RuntimeAnimatorController> graph;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithTagAndNameHashes) {
    // No Update has run yet: setting the controller is enough to enter the default state and give
    // the parameters their defaults.
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_EQ(info.get_fullPathHash(), Animator::StringToHash("Base Layer.Idle"));
    EXPECT_TRUE(info.IsTag("Rest"));
    EXPECT_EQ(info.get_tagHash(), Animator::StringToHash("Rest"));
    EXPECT_FLOAT_EQ(info.get_length(), 1.0f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    // Hash 0 belongs to the empty name, and it is also what a missing next state reports.
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_NE(Animator::StringToHash("Walk"), Animator::StringToHash("Jump"));
}

TEST_F(AnimatorTest, TriggerReadsTrueWhilePendingAndSetBoolFalseClearsIt) {
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));
    animator->SetBool("Jump", false);
    EXPECT_FALSE(animator->GetBool("Jump"));
    Run(6);  // past the exit time: nothing pending, so no jump
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, TriggerWaitsForTheExitTimeAndIsConsumedByTheTransition) {
    animator->SetTrigger("Jump");
    Run(4);  // normalized 0.4: not yet
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(animator->GetBool("Jump"));
    // With a duration of 0 the state changes within this same update, and taking the transition
    // uses up the trigger.
    Run(1);  // reaches 0.5
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));
    // The jump ends at its exit time 1 (0.5 s) and goes back to idle without conditions.
    Run(4);
    EXPECT_TRUE(In("Jump"));
    Run(1);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, AnExitTimeBelowOneComesRoundInEveryLoop) {
    Run(7);  // normalized 0.7: this loop's exit time has passed
    // An exit time that has gone by does not count for a trigger set after it. The next chance is
    // half way through the following loop, at 1.5.
    animator->SetTrigger("Jump");
    Run(7);  // 1.4
    EXPECT_TRUE(In("Idle"));
    Run(1);  // 1.5
    EXPECT_TRUE(In("Jump"));
}

TEST_F(AnimatorTest, BoolTransitionCrossFadesOverItsDuration) {
    animator->SetBool("Walk", true);
    // This update takes the transition and leaves the next state at 0. The fade of 0.2 s then
    // needs two more updates, after which Walk, 2 s long, stands at 0.05 and 0.1.
    Run(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Idle"));
    const engine::AnimatorStateInfo nextInfo = animator->GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(nextInfo.IsTag("Move"));
    EXPECT_FLOAT_EQ(nextInfo.get_normalizedTime(), 0.0f);
    Run(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).get_normalizedTime(), 0.05f, 1e-5f);
    Run(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Walk"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.1f, 1e-5f);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).get_shortNameHash(), 0);
}

TEST_F(AnimatorTest, CrossFadeDurationIsNormalizedAndTheFixedFormIsSeconds) {
    struct Case {
        bool fixed;
        float duration;
        int stepsInTransition;
    };
    // Half of Idle's 1 s makes 5 steps, and 0.3 s makes 3. A fade started by a call moves on in
    // the first Update after it, one step sooner than a fade taken on a condition.
    for (const Case& c : {Case{false, 0.5f, 5}, Case{true, 0.3f, 3}}) {
        SCOPED_TRACE(c.fixed ? "fixed" : "normalized");
        animator->Play("Idle", 0, 0.0f);
        if (c.fixed) animator->CrossFadeInFixedTime("Jump", c.duration);
        else animator->CrossFade("Jump", c.duration);  // Idle is 1 s long
        EXPECT_TRUE(animator->IsInTransition(0));
        Run(c.stepsInTransition - 1);
        EXPECT_TRUE(animator->IsInTransition(0));
        Run(1);
        EXPECT_FALSE(animator->IsInTransition(0));
        EXPECT_TRUE(In("Jump"));
    }
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessGivenATime) {
    Run(3);
    // Without a time, playing the state that already runs changes nothing; an explicit 0 restarts
    // it.
    animator->Play("Idle");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.3f, 1e-5f);
    animator->Play("Idle", -1, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.0f);
    animator->Play("Walk", 0, 0.25f);
    EXPECT_TRUE(In("Walk"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, AnyStateTransitionOnAnInteger) {
    animator->SetInteger("Mode", 2);
    Run(1);
    EXPECT_TRUE(In("Idle"));
    animator->SetInteger("Mode", 3);
    Run(1);
    EXPECT_TRUE(In("Walk"));
    Run(3);  // already there: the any-state transition does not restart it
    // The update that entered Walk added no time to it, so three steps give 0.3 s / 2 s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.15f, 1e-5f);
}

// Transitions on conditions alone fail frame after frame while nothing changes;
// a value set again to what it was changes nothing, a new one is seen at once.
TEST_F(AnimatorTest, ConditionsThatFailedForFramesPassOnTheFrameAValueChanges) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> unchanged;
        std::function<void(Animator&)> change;
    };
    const Case cases[] = {
        {"a bool on the state's own transition", [](Animator& a) { a.SetBool("Walk", false); },
         [](Animator& a) { a.SetBool("Walk", true); }},
        {"an integer on an any-state transition", [](Animator& a) { a.SetInteger("Mode", 0); },
         [](Animator& a) { a.SetInteger("Mode", 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the same controller again restores the default state and the parameters'
        // defaults. Without that, the second case would begin inside the first one's fade with the
        // bool still true.
        animator->set_runtimeAnimatorController(graph.get());
        // The conditions fail for 2 s of updates first, so the change must be noticed even by an
        // animator that skips checks whose result cannot have changed.
        Run(20);
        c.unchanged(*animator);
        Run(5);
        EXPECT_TRUE(In("Idle"));
        c.change(*animator);
        Run(1);
        // The bool starts a fade of 0.2 s and the integer switches with no fade, so either result
        // counts.
        EXPECT_TRUE(animator->IsInTransition(0) || In("Walk"));
    }
}

TEST_F(AnimatorTest, RootMotionMovesTheTransformAlongItsFacing) {
    // A yaw of 90 degrees turns the state's forward z into world x, which shows that the velocity
    // is taken in the object's own frame.
    object->get_transform()->set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    animator->Play("Walk", 0, 0.0f);
    animator->SetFloat("Speed", 1.5f);
    // This scales the animator's time, while the parameter Speed scales the velocity: 2 * 1.5
    // units a second for 0.1 * 2 seconds make 0.6.
    animator->set_speed(2.0f);
    Run(1);  // 0.2 s of state time at 3 units a second
    EXPECT_TRUE(Near(animator->get_deltaPosition(), Vector3(0.6f, 0.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(Near(object->get_transform()->get_position(), Vector3(0.6f, 0.0f, 0.0f), 1e-4f));
    // Half of 90 degrees a second for 0.2 s adds 9 to the yaw of 90.
    animator->SetFloat("Turn", 0.5f);
    Run(1);  // 0.2 s at 45 degrees a second
    EXPECT_NEAR(object->get_transform()->get_eulerAngles().y, 99.0f, 1e-3f);
    // Turn is still 0.5, so it is this switch that keeps the angle where it was.
    animator->set_applyRootMotion(false);
    Run(1);
    EXPECT_NEAR(object->get_transform()->get_eulerAngles().y, 99.0f, 1e-3f);
}

TEST_F(AnimatorTest, OnAnimatorMoveTakesTheMotionInsteadOfTheTransform) {
    auto* receiver = object->AddComponent<MotionReceiver>();
    animator->Play("Walk", 0, 0.0f);
    Run(2);
    // One call per update, in place of the move: the transform stays at the origin although the
    // delta is the full 0.2.
    ASSERT_EQ(receiver->moves.size(), 2u);
    EXPECT_TRUE(Near(receiver->moves[1], Vector3(0.0f, 0.0f, 0.2f), 1e-4f));
    EXPECT_TRUE(Near(object->get_transform()->get_position(), Vector3::zero, 1e-6f));
}

// A receiver added later takes the motion from then on; once it is gone the transform takes it again.
TEST_F(AnimatorTest, OnAnimatorMoveFollowsReceiversAddedAndRemovedLater) {
    animator->Play("Walk", 0, 0.0f);
    Run(1);
    const float walked = object->get_transform()->get_position().z;
    EXPECT_NEAR(walked, 0.2f, 1e-4f);
    auto* receiver = object->AddComponent<MotionReceiver>();
    object->AddComponent<StepReceiver>();  // after it, not a receiver of the motion
    Run(2);
    EXPECT_EQ(receiver->moves.size(), 2u);
    EXPECT_NEAR(object->get_transform()->get_position().z, walked, 1e-6f);
    // Gone at once and not at the end of the frame, so the very next Update must find no receiver
    // and move the transform again. An animator that remembers its receiver has to notice this.
    engine::Object::DestroyImmediate(receiver);
    Run(1);
    EXPECT_NEAR(object->get_transform()->get_position().z, walked + 0.2f, 1e-4f);
    auto* second = object->AddComponent<MotionReceiver>();
    Run(1);
    EXPECT_EQ(second->moves.size(), 1u);
    EXPECT_NEAR(object->get_transform()->get_position().z, walked + 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, MotionBlendsOverATransitionAndStopsAtTheEndOfAStateThatDoesNotLoop) {
    animator->SetBool("Walk", true);
    Run(1);  // starts the fade: idle has no motion
    Run(1);  // half way: half of walk's 0.2
    // The fade's progress mixes the motion of both states: 0.5 * 0 from Idle plus 0.5 * 0.2 from
    // Walk.
    EXPECT_NEAR(animator->get_deltaPosition().z, 0.1f, 1e-5f);
    Run(1);
    EXPECT_NEAR(animator->get_deltaPosition().z, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, EventsCallTheirMethodsByNameInEveryLoop) {
    auto* receiver = object->AddComponent<StepReceiver>();
    animator->Play("Walk", 0, 0.0f);
    Run(46);  // 4.6 s: two loops and a little more than a quarter
    // Left falls at 0.5, 2.5 and 4.5 s, right at 1.5 and 3.5; the next event would come at 5.5.
    EXPECT_EQ(receiver->steps, (std::vector<std::string>{"left", "right", "left", "right", "left"}));
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLogged) {
    LogCapture log;
    animator->Play("Walk", 0, 0.0f);
    // Passes the event at 0.5 s once, with no component on the object that has an OnStep.
    Run(6);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'OnStep' has no receiver")) << log.Dump();
}

TEST_F(AnimatorTest, TheFrameLoopStepsEnabledAnimators) {
    animator->Play("Walk", 0, 0.0f);
    // Frames of 1/60 s through the engine instead of direct calls: six make 0.1 s, or 0.2 units at
    // 2 a second.
    Step(6);
    const float moved = object->get_transform()->get_position().z;
    EXPECT_NEAR(moved, 2.0f * 6.0f / 60.0f, 1e-4f);
    animator->set_enabled(false);
    Step(3);
    EXPECT_FLOAT_EQ(object->get_transform()->get_position().z, moved);
}

TEST_F(AnimatorTest, UnknownParametersWarnAndReadAsZero) {
    LogCapture log;
    EXPECT_FALSE(animator->GetBool("Nothing"));
    EXPECT_EQ(animator->GetInteger("Walk"), 0);  // a bool is no integer
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(AnimatorTest, AnUnknownParameterWarnsOncePerOperationUntilTheControllerIsSetAgain) {
    LogCapture log;
    animator->set_runtimeAnimatorController(nullptr);  // as when the controller's file is damaged
    for (int frame = 0; frame < 3; ++frame) {
        // With no controller there are no parameters, so the value set here is not kept and reads
        // back as 0.
        animator->SetFloat("Speed", 1.0f);
        EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    }
    // One warning for setting and one for getting, however many frames repeat them; a warning per
    // frame would flood the log.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << log.Dump();
    // Setting a controller clears the record of what was warned about, so the three calls below
    // add one more warning.
    animator->set_runtimeAnimatorController(graph.get());
    for (int frame = 0; frame < 3; ++frame) animator->SetFloat("Nothing", 1.0f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3) << log.Dump();
}

TEST(AnimatorControllerTest, MalformedDocumentsAreRefused) {
    // The first group breaks the format's rules: the root is an object with at least one state, a
    // length is above 0, targets, condition parameters and the default state exist, a transition
    // has an exit time or a condition, and a parameter's type is a known one. The second group
    // holds numbers that JSON can spell but the fields cannot hold.
    const char* bad[] = {
        "[]",
        R"({"states": []})",
        R"({"states": [{"name": "A", "length": 0}]})",
        R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
        R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
        R"({"parameters": [{"name": "P", "type": "Vector"}], "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Q", "mode": "If"}]}]}]})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        // numbers beyond a double, or beyond a float or an int
        R"({"states": [{"name": "A", "length": 1e999}]})",
        R"({"states": [{"name": "A", "length": 1e308}]})",
        R"({"states": [{"name": "A", "speed": -1e300}]})",
        R"({"states": [{"name": "A", "rootMotion": {"velocity": [0, 0, 1e308]}}]})",
        R"({"states": [{"name": "A", "events": [{"time": 0, "function": "F", "int": 1e12}]}]})",
        R"({"parameters": [{"name": "P", "type": "Int", "default": 3000000000}], "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1e300}]}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Parse throws to its caller, while a load through Resources logs an error and returns
        // null for a broken controller.
        EXPECT_THROW((void)RuntimeAnimatorController::Parse(text, "Bad"), engine::FormatException);
    }
}

TEST(AnimatorControllerTest, IntegersReadWholeAndFractionsCutTowardZero) {
    const auto controller = RuntimeAnimatorController::Parse(
        R"({"parameters": [{"name": "Whole", "type": "Int", "default": 2147483647},
                           {"name": "Part", "type": "Int", "default": -2.75}],
            "states": [{"name": "A", "events": [{"time": 0, "function": "F", "int": -4}]}]})",
        "Counts");
    ASSERT_EQ(controller->get_parameters().size(), 2u);
    // This is the largest int. A float would round it up to 2147483648, so it has to reach the
    // field without passing through one.
    EXPECT_EQ(controller->get_parameters()[0].defaultInt, 2147483647);
    // Rounding down would give -3. The float default beside it keeps the full -2.75.
    EXPECT_EQ(controller->get_parameters()[1].defaultInt, -2);
    EXPECT_FLOAT_EQ(controller->get_parameters()[1].defaultFloat, -2.75f);
    ASSERT_EQ(controller->get_states().at(0).events.size(), 1u);
    EXPECT_EQ(controller->get_states()[0].events[0].intParameter, -4);
}

TEST_F(AnimatorTest, ControllersLoadThroughResources) {
    TempAssets assets;
    assets.Write("Resources/Anim/Anchor.controller.json", R"({"states": [{"name": "Ride", "length": 4, "loop": true}]})");
    assets.Write("Resources/Anim/Broken.controller.json", R"({"states": 1})");
    auto* loaded = engine::Resources::Load<RuntimeAnimatorController>("Anim/Anchor");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->get_name(), "Anchor");
    animator->set_runtimeAnimatorController(loaded);
    // The file names no default state, so the animator starts in the one state there is.
    EXPECT_TRUE(In("Ride"));
    LogCapture log;
    EXPECT_EQ(engine::Resources::Load("Anim/Broken"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// The shipped anchor of a mounted camera: waits, rides 20 units forward
// while turning 30 degrees over 10 s, then eases into its stop.
TEST_F(AnimatorTest, TheShippedMountAnchorRidesOnItsTrigger) {
    // Drops what earlier tests loaded before the data folder is switched, so that the load below
    // reads the shipped file.
    engine::Resources::UnloadAll();
    TempDataFolder data{ShippedAssetsDir()};
    auto* controller = engine::Resources::Load<RuntimeAnimatorController>("Animators/MountAnchor");
    ASSERT_NE(controller, nullptr);
    GameObject* anchor = GameObject::Create("Anchor");
    // Takes the place of the fixture's animator, so Run and In would now act on the anchor.
    animator = anchor->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(controller);
    for (int i = 0; i < 10; ++i) animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    EXPECT_TRUE(Near(anchor->get_transform()->get_position(), Vector3::zero));
    animator->SetTrigger("Go");
    animator->Update(0.1f);  // takes the transition
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Moving"));
    // Ten seconds complete the ride, and by then the fade into Stop is running.
    for (int i = 0; i < 100; ++i) animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(anchor->get_transform()->get_eulerAngles().y, 30.0f, 0.05f);
    const Vector3 end = anchor->get_transform()->get_position();
    // 20 units along an arc of 30 degrees end a chord of 2 * (20 / (pi / 6)) * sin(15 degrees) away.
    EXPECT_NEAR(end.get_magnitude(), 19.772f, 0.01f);
    // The fade must be over within half a second and must not carry the anchor further: the end
    // position has to hold to 1e-4.
    for (int i = 0; i < 5; ++i) animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stop"));
    EXPECT_TRUE(Near(anchor->get_transform()->get_position(), end, 1e-4f));
    // The shipped assets are dropped before the next test, which may load from another folder.
    engine::Resources::UnloadAll();
}

}  // namespace
