/*
 * Follows a tween from launch to removal. A launch puts a table at the front of a static list and
 * a component on the object; the component waits out its delay, reports through the fixture's
 * probe, and then repeats or leaves. Stopping takes the table off the list at once, while the
 * component stays until the frame ends, so CountAll and CountTweens can disagree for a frame.
 * Other tests here cover how tables are built, normalised and refused, and where callbacks go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TweenFixture.h"
#include "common/LogCapture.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/Transform.h"

using game::Tweener;
using game::TweenEaseKind;
using game::TweenLoopKind;

namespace {

class TweenerLife : public TweenFixture {};

// Index of the first call equal to `call` at or after `from`; -1 when none.
int IndexOf(const std::vector<std::string>& calls, const std::string& call, int from = 0) {
    // `from` may be at most calls.size(), which gives an empty range and so -1.
    const auto found = std::find(calls.begin() + from, calls.end(), call);
    return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
}

}  // namespace

TEST_F(TweenerLife, LinearValueHandsTheStartFirstAndTheEndExactlyLastThenLeaves) {
    Tweener::ValueTo(object, FloatArgs(0.0f, 10.0f, 1.0f));
    ASSERT_EQ(Tweener::CountAll(), 1);
    Step(64);
    ASSERT_FALSE(probe->floats.empty());
    EXPECT_EQ(probe->floats.front(), 0.0f);
    EXPECT_EQ(probe->floats.back(), 10.0f);
    // The order is not strict, because the end value can be handed over twice, by the last step
    // and by the finish.
    EXPECT_TRUE(std::is_sorted(probe->floats.begin(), probe->floats.end()));
    // One step a frame for the second, then the end value once more at the finish.
    EXPECT_GE(probe->floats.size(), 61u);
    EXPECT_LE(probe->floats.size(), 62u);
    // Entry 0 is the start at no elapsed time, so entry 30 is 30 frames on, half of the one
    // second: 5 of 10.
    EXPECT_NEAR(probe->floats[30], 5.0f, 1e-4f);
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "complete"), 1);
    EXPECT_EQ(probe->calls.back(), "complete");
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_EQ(object->GetComponent<Tweener>(), nullptr);
}

// The probe writes numbers with six decimals, hence texts such as "update 10.000000". For the loop
// the calls run: start, update 0 up to update 10, start, complete, update 0 again. In the
// ping-pong the second pass turns round, so its first value is 10 and its last 0.
TEST_F(TweenerLife, RepeatingPassesSnapAndCallBackInOrder) {
    const struct {
        const char* name;
        TweenLoopKind loop;
        float secondPassFirst;  // the first value of the second pass
        float secondPassLast;   // the value the second pass ends on
    } cases[] = {
        {"loop", TweenLoopKind::Loop, 0.0f, 10.0f},
        {"ping-pong", TweenLoopKind::PingPong, 10.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe is shared by the cases, so both records are emptied before a launch.
        probe->calls.clear();
        probe->floats.clear();
        Tweener::ValueTo(object, FloatArgs(0.0f, 10.0f, 0.1f, {std::string("loop"), c.loop}));
        Step(16);  // two passes of six steps and their ends
        // A repeating tween does not finish by itself, so it is stopped before the next case; the
        // extra frame removes its component.
        Tweener::StopTweens(object);
        Step();
        const std::vector<std::string>& calls = probe->calls;
        ASSERT_EQ(calls.front(), "start");
        // End of the first pass: the snapped value, the next pass's start, then the completion.
        const int firstEnd = IndexOf(calls, "update 10.000000");
        ASSERT_GE(firstEnd, 0);
        const int firstComplete = IndexOf(calls, "complete");
        EXPECT_EQ(calls[static_cast<std::size_t>(firstComplete) - 1], "start");
        EXPECT_EQ(calls[static_cast<std::size_t>(firstComplete) - 2], "update 10.000000");
        EXPECT_EQ(calls[static_cast<std::size_t>(firstComplete) + 1],
                  "update " + std::to_string(c.secondPassFirst));
        const int secondComplete = IndexOf(calls, "complete", firstComplete + 1);
        ASSERT_GT(secondComplete, firstComplete);
        EXPECT_EQ(calls[static_cast<std::size_t>(secondComplete) - 2], "update " + std::to_string(c.secondPassLast));
    }
}

// Of the 2 second delay 0.5 is used before the pause, so 1.5 is left. After resuming, 1.45 seconds
// must still be silent and 1.55 must not. A delay begun afresh would stay silent at 1.55 too, and
// one that ran on through the 3 seconds of pause would call back too early.
TEST_F(TweenerLife, PausedDelayResumesWithWhatWasLeft) {
    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f, {std::string("delay"), 2.0f}));
    StepSeconds(0.5f);
    Tweener::PauseTweens(object);
    // Taking the elapsed time off again here would leave 1.0 and start the tween inside the 1.45
    // seconds.
    Tweener::PauseTweens(object);  // asked twice: still held where it stood
    StepSeconds(3.0f);
    EXPECT_TRUE(probe->calls.empty());
    Tweener::ResumeTweens(object);
    StepSeconds(1.45f);
    EXPECT_TRUE(probe->calls.empty());
    StepSeconds(0.1f);
    ASSERT_FALSE(probe->calls.empty());
    EXPECT_EQ(probe->calls.front(), "start");
}

TEST_F(TweenerLife, PauseAllHoldsTheDelayOfAnObjectListedTwice) {
    // Two tables name the object, so PauseAll visits it twice.
    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f, {std::string("delay"), 2.0f}));
    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f, {std::string("delay"), 2.0f}));
    StepSeconds(0.5f);
    Tweener::PauseAll();
    // Each delay is 2.0 less the 0.5 that passed. A second visit that subtracted again would leave
    // 1.0, far outside the 0.02, which is little more than one frame of 1/60 second.
    for (Tweener* tween : object->GetComponents<Tweener>()) EXPECT_NEAR(tween->delay, 1.5f, 0.02f);
    Tweener::ResumeAll();
    StepSeconds(1.45f);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(TweenerLife, ConflictRuleKeepsOneOfTwoMovesAndEveryValueTween) {
    const engine::Vector3 end(10, 0, 0);
    Tweener::MoveTo(object, end, 1.0f);
    Step(2);
    Tweener::MoveTo(object, end, 1.0f);  // equal but for the id: the new one goes
    Step(2);
    ASSERT_EQ(Tweener::CountTweens(object), 1);
    const Tweener* running = object->GetComponent<Tweener>();
    // Time run tells the two apart: the first tween has had four steps, the second could have had
    // at most two. Two frames are about 0.033 seconds, below the 0.05 limit.
    EXPECT_GT(running->runningTime, 0.05f);

    Tweener::MoveTo(object, engine::Vector3(0, 5, 0), 1.0f);  // another end: the running one goes
    Step(2);
    ASSERT_EQ(Tweener::CountTweens(object), 1);
    // The younger tween is left this time, so the running time is back under the limit.
    EXPECT_LT(object->GetComponent<Tweener>()->runningTime, 0.05f);

    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f));
    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f));
    Step(2);
    // One move and two value tweens: equal value tweens do not remove one another.
    EXPECT_EQ(Tweener::CountTweens(object), 3);
    EXPECT_EQ(Tweener::CountAll(), 3);
}

TEST_F(TweenerLife, StopsByObjectKindAndName) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    // Each case begins with three tweens on the object and one on the other: two moves and a value
    // here, a move there. The two moves of the object differ in method, so neither removes the
    // other.
    auto launch = [&] {
        Tweener::MoveTo(object, game::Tweener::MakeArgs({std::string("position"), engine::Vector3(1, 0, 0),
                                                         std::string("name"), std::string("Slide")}));
        Tweener::MoveBy(object, engine::Vector3(0, 1, 0), 1.0f);
        Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f));
        Tweener::MoveAdd(other, engine::Vector3(0, 1, 0), 1.0f);
    };
    const struct {
        const char* name;
        void (*stop)(engine::GameObject*);
        int leftOnObject;
        int leftMoves;  // listed tables of the move kind, on both objects
        int leftListed;
    } cases[] = {
        {"by object", [](engine::GameObject* o) { Tweener::StopTweens(o); }, 0, 1, 1},
        {"by kind", [](engine::GameObject* o) { Tweener::StopTweensOfKind(o, "MOVE"); }, 1, 1, 2},
        {"by kind and method", [](engine::GameObject* o) { Tweener::StopTweensOfKind(o, "moveby"); }, 2, 2, 3},
        {"by name", [](engine::GameObject* o) { Tweener::StopTweensNamed(o, "Slide"); }, 2, 2, 3},
        {"by name in another case", [](engine::GameObject* o) { Tweener::StopTweensNamed(o, "slide"); }, 3, 3, 4},
        {"every move", [](engine::GameObject*) { Tweener::StopAllOfKind("move"); }, 1, 0, 1},
    };
    // Stopping by kind with "MOVE" takes both moves of the object, which leaves its value tween,
    // and in the list the other object's move and that value: 1, 1 and 2. The kind is compared
    // without case and may go on with the method, so "moveby" takes one tween. Names are compared
    // with case, and "slide" stops nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        c.stop(object);
        // The tables leave the list at once; the stopped components stay to the frame's end.
        EXPECT_EQ(Tweener::CountAllOfKind("move"), c.leftMoves);
        EXPECT_EQ(Tweener::CountAll(), c.leftListed);
        EXPECT_EQ(Tweener::CountTweens(object), 3);
        Step();
        EXPECT_EQ(Tweener::CountTweens(object), c.leftOnObject);
        // What a case left running, on either object, goes before the next launch; Step then
        // removes the components.
        Tweener::StopAll();
        EXPECT_EQ(Tweener::CountAll(), 0);
        Step();
    }
    EXPECT_EQ(Tweener::CountAllOfKind("movetoolongtomatchanything"), 0);
}

// A count in the frame of a stop counts the components still on the object;
// walking them again in that frame neither revives nor doubles anything.
TEST_F(TweenerLife, StoppedTweensAreCountedOnTheirObjectUntilTheFrameEnds) {
    Tweener::MoveBy(object, engine::Vector3(1, 0, 0), 1.0f);
    Tweener::ValueTo(object, FloatArgs(0.0f, 1.0f, 1.0f));
    Step();
    ASSERT_EQ(Tweener::CountTweens(object), 2);
    Tweener::StopTweensOfKind(object, "move");
    EXPECT_EQ(Tweener::CountTweens(object), 2);
    // The filter is the kind followed by the method, and the stopped move is still counted in this
    // frame.
    EXPECT_EQ(Tweener::CountTweensOfKind(object, "moveby"), 1);
    EXPECT_EQ(Tweener::CountAll(), 1);
    EXPECT_EQ(Tweener::CountAllOfKind("move"), 0);
    // Stopping, pausing and resuming again in the same frame: the stopped one still goes.
    Tweener::StopTweensOfKind(object, "move");
    // Pausing and resuming walks the components still on the object, the stopped move among them.
    // Resuming must neither list its table again nor save it from removal.
    Tweener::PauseTweens(object);
    Tweener::ResumeTweens(object);
    EXPECT_EQ(Tweener::CountAll(), 1);
    // Taken after the stop and before the frame, so a move that still stepped would show as a
    // difference.
    const engine::Vector3 before = object->get_transform()->get_position();
    probe->calls.clear();
    Step();
    EXPECT_EQ(Tweener::CountTweens(object), 1);
    EXPECT_EQ(Tweener::CountTweensOfKind(object, "move"), 0);
    EXPECT_EQ(Tweener::CountTweensOfKind(object, "value"), 1);
    EXPECT_TRUE(object->get_transform()->get_position() == before) << "the stopped move steps no more";
    EXPECT_FALSE(probe->calls.empty()) << "the value tween runs on after its pause and resume";
    Tweener::StopAll();
    Step();
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Tweener::CountTweens(nullptr), 0);
}

TEST_F(TweenerLife, TablesOfGoneTweensLeaveTheList) {
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    Tweener::MoveBy(doomed, engine::Vector3(1, 0, 0), 1.0f);
    Tweener::MoveBy(object, engine::Vector3(1, 0, 0), 1.0f);
    Step();
    // Destroy takes effect at the end of the frame, so one step has to pass before the table of
    // the doomed object is expected to be gone.
    engine::Object::Destroy(doomed);
    Step();
    EXPECT_EQ(Tweener::CountAll(), 1);
    EXPECT_EQ(Tweener::CountAllOfKind("move"), 1);

    // A callback that is not text drops the tween and its table.
    Tweener::StopAll();
    Tweener::MoveBy(object, game::Tweener::MakeArgs({std::string("amount"), engine::Vector3(1, 0, 0),
                                                     std::string("onstart"), 5}));
    Step(2);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Tweener::CountAll(), 0);
}

TEST_F(TweenerLife, KeysOfAnyTypeTakeTheirLowerCaseTextFormWhenNormalised) {
    // Ten items make five pairs, keyed by the whole number 7, the enumeration member, true, 1.5
    // and the text 7. Keys are compared by type as well as by value, so 7 and its text stay apart
    // until the table is normalised.
    game::TweenArgs caller = Tweener::MakeArgs({7, std::string("seven"), TweenEaseKind::BounceOut, 1, true, 2.5,
                                                1.5f, std::string("half"), std::string("7"), std::string("text")});
    ASSERT_NE(caller, nullptr);
    ASSERT_EQ(caller->size(), 5u);
    // Before normalising a number key and the text of the same digits are two keys.
    ASSERT_NE(caller->FindKey(7), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(*caller->FindKey(7)), "seven");
    EXPECT_EQ(std::any_cast<std::string>(*caller->Find("7")), "text");
    EXPECT_EQ(caller->FindKey(7.0f), nullptr) << "a float key is not the whole number key";
    // true is a key already, and Add throws on a second one instead of replacing its value.
    EXPECT_THROW(caller->Add(true, 3), engine::ArgumentException);

    const game::TweenArgs given = Tweener::MakeArgs(
        {TweenEaseKind::BounceOut, 1, true, 2.5, 1.5f, std::string("half"), object, std::string("who")});
    const game::TweenArgs copy = Tweener::NormalizeArgs(given);
    ASSERT_EQ(given->size(), 4u);
    // Normalising touches both tables: number values turn into floats in the caller's own table,
    // while the lower-case text keys appear in the copy. A caller that reads its table afterwards
    // has to expect floats.
    EXPECT_EQ(given->FindKey(TweenEaseKind::BounceOut)->type(), typeid(float)) << "the caller's numbers become floats";
    EXPECT_EQ(given->FindKey(true)->type(), typeid(float));
    EXPECT_EQ(std::any_cast<float>(*copy->Find("bounceout")), 1.0f);
    EXPECT_EQ(std::any_cast<float>(*copy->Find("true")), 2.5f);
    EXPECT_EQ(std::any_cast<std::string>(*copy->Find("1.5")), "half");
    std::string objectText = object->ToString();
    // An object used as a key goes in under its ToString text in lower case. std::tolower needs a
    // value in the range of unsigned char, hence the parameter type.
    std::transform(objectText.begin(), objectText.end(), objectText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(std::any_cast<std::string>(*copy->Find(objectText)), "who");
    for (const auto& [key, value] : copy->get_Entries()) EXPECT_NE(game::TweenTable::AsText(key), nullptr);

    // Keys whose text forms meet are a conflict of the normalised table; a null key is refused.
    EXPECT_THROW((void)Tweener::NormalizeArgs(Tweener::MakeArgs({7, 1, std::string("7"), 2})), engine::ArgumentException);
    EXPECT_THROW((void)Tweener::MakeArgs({std::any(), 1}), engine::ArgumentException);

    // A launch whose caller wrote a key as an enumeration member still reads it by its text.
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(2, 0, 0), std::string("time"),
                                               0.5f, game::TweenLoopKind::PingPong, std::string("ignored")}));
    Step(200);
    EXPECT_TRUE(object->get_transform()->get_position() == engine::Vector3(2, 0, 0));
}

TEST_F(TweenerLife, TablesAreBuiltAndNormalised) {
    EXPECT_EQ(Tweener::MakeArgs({std::string("a"), 1, std::string("b")}), nullptr);
    game::TweenArgs caller = Tweener::MakeArgs({std::string("Time"), 2, std::string("DELAY"), 0.5});
    ASSERT_EQ(caller->size(), 2u);
    game::TweenArgs copy = Tweener::NormalizeArgs(caller);
    // The key keeps its spelling in the caller's table, but its int 2 is now a float.
    EXPECT_EQ(caller->Find("Time")->type(), typeid(float));
    EXPECT_EQ(std::any_cast<float>(*copy->Find("time")), 2.0f);
    EXPECT_EQ(std::any_cast<float>(*copy->Find("delay")), 0.5f);
    EXPECT_FALSE(copy->Contains("Time"));
    // MakeArgs accepts a and A as two keys; they collide when both become a, and that throws.
    EXPECT_THROW((void)Tweener::NormalizeArgs(Tweener::MakeArgs({std::string("a"), 1, std::string("A"), 2})),
                 engine::ArgumentException);
    EXPECT_EQ(Tweener::NewTweenId().size(), 15u);

    // Easing by name in any case; an unknown name is the default.
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(1, 0, 0),
                                               std::string("easing"), std::string("bounceOUT")}));
    Tweener::MoveBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(1, 0, 0),
                                               std::string("easing"), std::string("wobbly")}));
    const auto tweens = object->GetComponents<Tweener>();
    ASSERT_EQ(tweens.size(), 2u);
    // No frame has passed, so the easing was read during the launch. The name match ignores case,
    // and "wobbly" falls back to ExpoOut instead of raising an error.
    EXPECT_EQ(tweens[0]->easeKind, TweenEaseKind::BounceOut);
    EXPECT_EQ(tweens[1]->easeKind, TweenEaseKind::ExpoOut);
}

TEST_F(TweenerLife, ValueTweensPickTheirTypeAndNeedTheirKeys) {
    // A whole-number start is a float; no update callback starts nothing.
    Tweener::ValueTo(object, Tweener::MakeArgs({std::string("from"), 2, std::string("to"), 8, std::string("speed"),
                                                3, std::string("onupdate"), std::string("Float")}));
    // No onupdate key, so this launch adds nothing, which is why two tweens are expected from
    // three launches.
    Tweener::ValueTo(object, Tweener::MakeArgs({std::string("from"), 0, std::string("to"), 1}));
    Tweener::ValueTo(object, Tweener::MakeArgs({std::string("from"), engine::Color(0, 0, 0, 0), std::string("to"),
                                                engine::Color(1, 1, 1, 1), std::string("time"), 0.5f,
                                                std::string("speed"), 100, std::string("onupdate"),
                                                std::string("Colour")}));
    ASSERT_EQ(Tweener::CountTweens(object), 2);
    Step();
    const auto tweens = object->GetComponents<Tweener>();
    EXPECT_EQ(tweens[0]->method, "float");
    // Speed gives the time: the distance from 2 to 8 is 6, and 6 / 3 = 2 seconds.
    EXPECT_FLOAT_EQ(tweens[0]->duration, 2.0f);
    EXPECT_EQ(tweens[1]->method, "color");
    // Both time and speed were given, and time wins.
    EXPECT_FLOAT_EQ(tweens[1]->duration, 0.5f);
    Step(40);
    ASSERT_FALSE(probe->colours.empty());
    EXPECT_EQ(probe->colours.front(), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(probe->colours.back(), engine::Color(1, 1, 1, 1));
    // 0.5 seconds are 30 frames, so entry 15 is half way on a linear curve.
    EXPECT_NEAR(probe->colours[15].a, 0.5f, 1e-4f);
    // After 41 frames the colour tween is over, while the 2 second float tween is still running.
    EXPECT_EQ(Tweener::CountTweens(object), 1);
}

TEST_F(TweenerLife, StoppingATweenDropsItsOwnTableWhenACallerRepeatedAnId) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto withId = [](const engine::Vector3& amount) {
        return Tweener::MakeArgs({std::string("amount"), amount, std::string("id"), std::string("shared")});
    };
    Tweener::MoveBy(object, withId(engine::Vector3(1, 0, 0)));
    Tweener::MoveBy(other, withId(engine::Vector3(0, 1, 0)));  // listed in front of the first
    ASSERT_EQ(Tweener::CountAll(), 2);
    // The other object's table is at the front and has the same id. A search by id alone would
    // take that one and leave the stopped tween's table listed, so the target checked below must
    // be the other object.
    Tweener::StopTweens(object);
    ASSERT_EQ(Tweener::CountAll(), 1);
    const std::any* listed = Tweener::get_activeArgs().front()->Find("target");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(game::TweenTable::AsGameObject(*listed), other);
    EXPECT_EQ(Tweener::CountTweens(other), 1);
    Tweener::StopAll();
    Step();
}

// A curve is needed to apply a move, scale or value, and neither the punch easing nor the value 40
// has one. The tween has to leave before its first write: position, scale and the probe are as
// before, and one error is logged.
TEST_F(TweenerLife, AnEasingWithoutACurveRemovesTheTweenThatWouldApplyIt) {
    using Launch = void (*)(engine::GameObject*, game::TweenArgs);
    const struct {
        const char* name;
        // MoveTo has several overloads; the Launch type picks the one that takes a table.
        Launch launch;
        std::vector<std::any> items;
    } cases[] = {
        {"move with the punch easing by name", &Tweener::MoveTo,
         {std::string("position"), engine::Vector3(5, 0, 0), std::string("easing"), std::string("punch")}},
        {"scale with the punch easing", &Tweener::ScaleTo,
         {std::string("scale"), engine::Vector3(2, 2, 2), std::string("easing"), TweenEaseKind::Punch}},
        // The table cannot be read: its error is raised and the tween goes, with no second error.
        {"move with a delay that is not a number", &Tweener::MoveTo,
         {std::string("position"), engine::Vector3(5, 0, 0), std::string("delay"), std::string("soon")}},
        {"value with an easing out of range", &Tweener::ValueTo,
         {std::string("from"), 0.0f, std::string("to"), 1.0f, std::string("onupdate"), std::string("Float"),
          std::string("easing"), static_cast<TweenEaseKind>(40)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.launch(object, Tweener::MakeArgs(c.items));
        Step(3);
        EXPECT_EQ(Tweener::CountAll(), 0);
        EXPECT_EQ(object->GetComponent<Tweener>(), nullptr);
        EXPECT_EQ(object->get_transform()->get_position(), engine::Vector3::zero);
        EXPECT_EQ(object->get_transform()->get_localScale(), engine::Vector3::one);
        EXPECT_TRUE(probe->floats.empty());
        EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 1) << log.Dump();
    }
    // A shake takes no curve: the punch easing changes nothing there.
    Tweener::ShakePosition(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(1, 0, 0),
                                                      std::string("easing"), TweenEaseKind::Punch}));
    Step(3);
    EXPECT_EQ(Tweener::CountAll(), 1);
}

TEST_F(TweenerLife, ATableThatCannotBeReadRaisesItsErrorAndRunsNothing) {
    // Kinds that take no curve would otherwise run on what was read before the wrong type.
    using Launch = void (*)(engine::GameObject*, game::TweenArgs);
    const struct {
        const char* name;
        Launch launch;
        const char* badKey;
        std::vector<std::any> items;
    } cases[] = {
        {"a shake with a delay that is not a number", &Tweener::ShakePosition, "delay",
         {std::string("amount"), engine::Vector3(1, 1, 1), std::string("delay"), std::string("soon")}},
        {"a punch with a local-space flag that is not a boolean", &Tweener::PunchPosition, "localspace",
         {std::string("amount"), engine::Vector3(1, 1, 1), std::string("localspace"), 1.0f}},
        {"a shake with a time that is not a number", &Tweener::ShakeRotation, "time",
         {std::string("amount"), engine::Vector3(30, 30, 30), std::string("time"), std::string("long")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.launch(object, Tweener::MakeArgs(c.items));
        // The table is already off the list when the launch returns; the exception was logged and
        // not thrown to the caller.
        EXPECT_EQ(Tweener::CountAll(), 0);
        Step(5);
        EXPECT_EQ(Tweener::CountTweens(object), 0);
        EXPECT_EQ(object->get_transform()->get_position(), engine::Vector3::zero);
        EXPECT_EQ(object->get_transform()->get_eulerAngles(), engine::Vector3::zero);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 1) << log.Dump();
        // The quoted key in the message tells which entry had the wrong type.
        EXPECT_TRUE(log.Contains(engine::LogType::Exception, std::string("'") + c.badKey + "'")) << log.Dump();
    }
}

TEST_F(TweenerLife, AnOperationWithoutATargetRaisesAnErrorToItsCaller) {
    using Operation = void (*)(engine::GameObject*, game::TweenArgs);
    const struct {
        const char* name;
        // A lambda without captures converts to this function pointer, so the update calls can
        // share the table with the launchers.
        Operation operation;
    } cases[] = {
        {"move from", &Tweener::MoveFrom},
        {"scale from", &Tweener::ScaleFrom},
        {"rotate from", &Tweener::RotateFrom},
        {"look from", &Tweener::LookFrom},
        {"colour to", &Tweener::ColourTo},
        {"colour from", &Tweener::ColourFrom},
        {"audio from", &Tweener::AudioFrom},
        {"move update", [](engine::GameObject* t, game::TweenArgs a) { Tweener::MoveUpdate(t, a); }},
        {"scale update", [](engine::GameObject* t, game::TweenArgs a) { Tweener::ScaleUpdate(t, a); }},
        {"rotate update", [](engine::GameObject* t, game::TweenArgs a) { Tweener::RotateUpdate(t, a); }},
        {"look update", [](engine::GameObject* t, game::TweenArgs a) { Tweener::LookUpdate(t, a); }},
        {"colour update", [](engine::GameObject* t, game::TweenArgs a) { Tweener::ColourUpdate(t, a); }},
        {"audio update", [](engine::GameObject* t, game::TweenArgs a) { Tweener::AudioUpdate(t, a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const game::TweenArgs args =
            Tweener::MakeArgs({std::string("looktarget"), engine::Vector3(1, 0, 0), std::string("time"), 1.0f});
        // The exception type matters: an absent key raises ArgumentException, as in AlphaUpdate,
        // while a null target is told apart by ArgumentNullException.
        EXPECT_THROW(c.operation(nullptr, args), engine::ArgumentNullException);
    }
    EXPECT_EQ(Tweener::CountAll(), 0);
}

TEST_F(TweenerLife, CallbacksGoToTheirReceiverWithTheirArgumentAndChildCopiesSendNone) {
    engine::GameObject* other = engine::GameObject::Create("Receiver");
    auto* receiver = other->AddComponent<TweenProbe>();
    LogCapture log;
    // onstarttarget sends the start elsewhere, with onstartarg as its argument. The method named
    // for it is the probe's Float, which records an update entry, so the receiver shows "update
    // 4.000000" and no start.
    Tweener::MoveBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(1, 0, 0), std::string("time"),
                                               0.25f, std::string("onstart"), std::string("Float"),
                                               std::string("onstartarg"), 4.0f, std::string("onstarttarget"), other,
                                               std::string("oncomplete"), std::string("Completed"),
                                               std::string("onupdate"), std::string("NoSuchMethod")}));
    Step(30);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    // The start goes to the named receiver with its argument; the completion to the tween's own object;
    // the update names a method nobody has and is dropped without an error.
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"update " + std::to_string(4.0f)});
    EXPECT_EQ(probe->calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0) << log.Dump();

    probe->calls.clear();
    Tweener::MoveBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(1, 0, 0), std::string("time"),
                                               0.25f, std::string("oncomplete"), std::string("Completed"),
                                               std::string("childcopy"), false}));
    Step(30);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_TRUE(probe->calls.empty()) << "a table that holds the child mark sends nothing, whatever its value";
}

TEST_F(TweenerLife, TweensOfOneKindAndDifferentMethodsRunSideBySide) {
    Tweener::ShakePosition(object, engine::Vector3(1, 0, 0), 1.0f);
    Tweener::ShakeScale(object, engine::Vector3(1, 0, 0), 1.0f);
    Tweener::ShakeRotation(object, engine::Vector3(0, 10, 0), 1.0f);
    Step(3);
    EXPECT_EQ(Tweener::CountTweens(object), 3);
    // The filter matches the beginning of kind plus method: "shake" finds three and "shakescale"
    // one. The conflict rule lets them live together because their methods differ.
    EXPECT_EQ(Tweener::CountAllOfKind("shake"), 3);
    EXPECT_EQ(Tweener::CountAllOfKind("shakescale"), 1);
}

// No time at all: the first step hands over the start, the next frame ends the
// pass on the curve's value at its end.
TEST_F(TweenerLife, AZeroLengthPassEndsOnTheFrameAfterItsFirstStep) {
    Tweener::ValueTo(object, FloatArgs(0.0f, 10.0f, 0.0f, {std::string("easing"), TweenEaseKind::QuadIn}));
    Step(1);
    ASSERT_EQ(probe->floats.size(), 1u);
    EXPECT_EQ(probe->floats[0], 0.0f);
    // The fraction is elapsed time over a duration of zero, which is infinite in floating point.
    // QuadIn does not clamp, so an end computed from that fraction would be infinite; the finish
    // has to use 1 instead, which gives 10.
    EXPECT_TRUE(std::isinf(object->GetComponent<Tweener>()->percentage));
    EXPECT_EQ(IndexOf(probe->calls, "complete"), -1);
    Step(1);
    ASSERT_EQ(probe->floats.size(), 2u);
    EXPECT_EQ(probe->floats[1], 10.0f);
    EXPECT_EQ(probe->calls.back(), "complete");
    EXPECT_EQ(Tweener::CountAll(), 0);
}
