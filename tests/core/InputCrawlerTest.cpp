/*
 * Tests how the input crawler carries an event from the queue to the walkers and on to the target
 * objects. An event passes the manager's pre-filters, becomes a record with a list of targets, and
 * is offered to the ring of walkers until one handles it or the targets run out. Scripted walkers
 * log who was asked about which target, while the fixture's probe log and unhandled list show what
 * arrived and what was left over. Further tests cover the set of active handlers, deferred mode,
 * child records, events queued during a dispatch and handlers that throw.
 */
#include "core/InputCrawler.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/InputFixture.h"
#include "core/IInputWalker.h"
#include "core/InputTrackingRecord.h"
#include "engine/Exceptions.h"

using game::InputEvent;
using game::InputResponse;
namespace Kind = game::InputEventKind;

namespace {

// One log is shared by all scripted walkers, so the order of calls between walkers is visible. It
// outlives a test, which is why SetUp clears it, and a test that loops over cases clears it again
// for each case.
std::vector<std::string>& WalkLog() {
    static std::vector<std::string> log;
    return log;
}

// Answers from its script (then Unhandled) and logs "<walker>@<current target>".
class ScriptedWalker : public engine::MonoBehaviour, public game::IInputWalker {
public:
    // The order matters: the walk is logged first, then onWalk runs, then an answer is taken from
    // the script. A hook that throws therefore still leaves its log entry but uses up no answer.
    void Walk(game::InputTrackingRecord& record, InputResponse& response) override {
        WalkLog().push_back(get_gameObject()->get_name() + "@" + record.CurrentTarget().gameObject->get_name());
        if (onWalk) onWalk(record);
        if (script.empty()) {
            response = InputResponse::Unhandled;
            return;
        }
        response = script.front();
        script.pop_front();
    }
    std::deque<InputResponse> script;
    std::function<void(game::InputTrackingRecord&)> onWalk;
};

class InputCrawlerTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        WalkLog().clear();
    }
    ScriptedWalker* MakeWalker(const std::string& name, std::deque<InputResponse> script = {}) {
        auto* walker = engine::GameObject::Create(name)->AddComponent<ScriptedWalker>();
        walker->script = std::move(script);
        return walker;
    }
    // Builds a record by hand, with the targets in the given order, so that a test can call
    // Dispatch without the queue, the pre-filters or a focus object.
    game::InputTrackingRecord RecordFor(const std::vector<engine::GameObject*>& objects) {
        std::vector<game::InputTarget> targets;
        for (engine::GameObject* object : objects) targets.emplace_back(object, nullptr);
        return game::InputTrackingRecord(InputEvent(Kind::Down, 0, 10, 20), targets);
    }
};

}  // namespace

TEST_F(InputCrawlerTest, WithNoWalkersEveryEventIsRaisedUnhandledAtOnce) {
    Crawler().set_walkers({});
    Manager().SetFocusObject(MakeTarget("A"));
    // Outside deferred mode Enqueue processes the event before it returns, so the result can be
    // checked on the next line and the queue is empty again.
    Crawler().Enqueue(InputEvent(Kind::Down, 1, 5, 6));
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_EQ(unhandled[0].get_Kind(), Kind::Down);
    EXPECT_EQ(unhandled[0].get_Id(), 1);
    EXPECT_TRUE(InputProbeLog::Entries().empty());
    EXPECT_TRUE(Crawler().get_queue().empty());
}

TEST_F(InputCrawlerTest, TheWalkerRingOffersEachTargetToEveryWalkerBeforeDroppingIt) {
    struct Case {
        const char* name;
        std::vector<std::deque<InputResponse>> scripts;
        bool handled;
        std::vector<std::string> walks;
        std::vector<std::string> handledBy;
    };
    const auto U = InputResponse::Unhandled, P = InputResponse::Progressed, H = InputResponse::Handled,
               S = InputResponse::Passed;
    // In the restart case W0 declines A and W1 progresses, so W2 and W0 are asked about A again
    // before it is dropped. The ring does not go back to W0 for B: it goes on from W1, giving W1,
    // W2, W0. W0 walks three times with two scripted answers, and the third falls back to
    // Unhandled.
    const Case cases[] = {
        {"two walkers declining", {{U, U}, {U, U}}, false, {"W0@A", "W1@A", "W0@B", "W1@B"}, {}},
        {"a progress restarts the ring at its walker",
         {{U, U}, {P}, {U}},
         false,
         {"W0@A", "W1@A", "W2@A", "W0@A", "W1@B", "W2@B", "W0@B"},
         {}},
        {"a single progressing walker is asked again at once", {{P, U, U}}, false, {"W0@A", "W0@A", "W0@B"}, {}},
        {"passed counts as declined", {{S, S}, {S, H}}, true, {"W0@A", "W1@A", "W0@B", "W1@B"}, {"B"}},
        {"the first handled answer ends the dispatch", {{U}, {H}}, true, {"W0@A", "W1@A"}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkLog().clear();
        std::vector<engine::Ref<engine::Component>> walkers;
        for (std::size_t i = 0; i < c.scripts.size(); ++i)
            walkers.emplace_back(MakeWalker("W" + std::to_string(i), c.scripts[i]));
        Crawler().set_walkers(walkers);
        game::InputTrackingRecord record = RecordFor({MakeTarget("A"), MakeTarget("B")});
        EXPECT_EQ(Crawler().Dispatch(record), c.handled);
        EXPECT_EQ(WalkLog(), c.walks);
        std::vector<std::string> handledBy;
        // The handler recorded is the target that was current when a walker answered Handled: B in
        // the passed case, because A had already been dropped by then.
        for (const auto& object : record.get_HandledBy()) handledBy.push_back(object->get_name());
        EXPECT_EQ(handledBy, c.handledBy);
    }
}

TEST_F(InputCrawlerTest, AFocusObjectIsTheOnlyTargetOfADirectRecord) {
    engine::GameObject* focus = MakeTarget("Focus");
    Manager().SetFocusObject(focus);
    Crawler().Enqueue(InputEvent(Kind::Down, 0, 100, 100));
    ASSERT_EQ(InputProbeLog::Entries().size(), 1u);
    EXPECT_EQ(InputProbeLog::Entries()[0].object, "Focus");
    EXPECT_TRUE(InputProbeLog::Entries()[0].direct);
    EXPECT_TRUE(unhandled.empty());

    // Clearing with another object leaves the focus; with the focus object it goes.
    Manager().ClearFocusObject(MakeTarget("Other"));
    EXPECT_EQ(Crawler().get_focus().get_Target(), focus);
    Manager().ClearFocusObject(focus);
    EXPECT_FALSE(Crawler().get_focus().HasFocus());
}

TEST_F(InputCrawlerTest, APreFilterAnsweringHandledOrBlockedDropsTheEvent) {
    struct Case {
        const char* name;
        std::vector<InputResponse> answers;  // one pre-filter per answer
        bool delivered;
    };
    const Case cases[] = {
        {"no pre-filter", {}, true},
        {"blocked", {InputResponse::Blocked}, false},
        {"handled", {InputResponse::Handled}, false},
        {"passed", {InputResponse::Passed}, true},
        {"progressed then blocked", {InputResponse::Progressed, InputResponse::Blocked}, false},
    };
    Manager().SetFocusObject(MakeTarget("Focus"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputProbeLog::Clear();
        unhandled.clear();
        std::vector<game::InputManager::HandlerId> ids;
        for (InputResponse answer : c.answers)
            ids.push_back(Manager().add_InputHandler(
                [answer](const InputEvent&, std::vector<InputResponse>& responses) { responses.push_back(answer); }));
        // FilterEvent gives no value when no pre-filter is registered, which differs from a list
        // of answers that let the event through, such as a single Passed.
        EXPECT_EQ(Manager().FilterEvent(InputEvent(Kind::Down, 0, 1, 1)).has_value(), !c.answers.empty());
        Crawler().Enqueue(InputEvent(Kind::Down, 0, 1, 1));
        EXPECT_EQ(InputProbeLog::Entries().size(), c.delivered ? 1u : 0u);
        EXPECT_TRUE(unhandled.empty());  // a filtered event is not unhandled either
        // The cases share one manager, so each must take its pre-filters away again. A Blocked
        // left behind would also drop the events of the cases after it.
        for (auto id : ids) EXPECT_TRUE(Manager().remove_InputHandler(id));
    }
}

TEST_F(InputCrawlerTest, APreFilterMayReplaceTheResponseList) {
    Manager().add_InputHandler(
        [](const InputEvent&, std::vector<InputResponse>& responses) { responses.push_back(InputResponse::Blocked); });
    // Pre-filters run in the order they were added and share one response list. This one assigns a
    // new list instead of appending, so the earlier Blocked is lost and the event is not filtered.
    Manager().add_InputHandler([](const InputEvent&, std::vector<InputResponse>& responses) {
        responses = {InputResponse::Passed};
    });
    const auto answers = Manager().FilterEvent(InputEvent(Kind::Down, 0, 1, 1));
    ASSERT_TRUE(answers.has_value());
    EXPECT_EQ(*answers, std::vector<InputResponse>{InputResponse::Passed});
    EXPECT_FALSE(Crawler().IsFiltered(InputEvent(Kind::Down, 0, 1, 1)));
}

TEST_F(InputCrawlerTest, AnObjectThatDeclinesAMoveGetsExactlyOneReleaseEvent) {
    engine::GameObject* a = MakeTarget("A");
    ProbeOf(a)->answers = {{Kind::Moved, InputResponse::Unhandled}, {Kind::Release, InputResponse::Handled}};
    Manager().SetFocusObject(a);
    // A handles the Down and so joins the active set. It declines the first Moved, which removes
    // it and sends it a Release with that event's id and position, (12, 14). The second Moved
    // still reaches A through the focus, but there is no active entry left to release.
    Crawler().Enqueue(InputEvent(Kind::Down, 2, 10, 10));
    EXPECT_EQ(Crawler().get_activeHandlers().get_Objects().size(), 1u);
    Crawler().Enqueue(InputEvent(Kind::Moved, 2, 12, 14));
    Crawler().Enqueue(InputEvent(Kind::Moved, 2, 13, 15));

    const std::vector<InputEvent> events = InputProbeLog::EventsOf("A");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].get_Kind(), Kind::Down);
    EXPECT_EQ(events[1].get_Kind(), Kind::Moved);
    EXPECT_EQ(events[2].get_Kind(), Kind::Release);
    EXPECT_EQ(events[2].get_Id(), 2);
    EXPECT_EQ(events[2].get_Position(), engine::Vector2(12, 14));
    EXPECT_EQ(events[2].get_ReleasedObject(), a);
    EXPECT_TRUE(InputProbeLog::Entries()[2].direct);
    EXPECT_EQ(events[3].get_Kind(), Kind::Moved);  // no second release: A is no longer active
    EXPECT_FALSE(Crawler().get_activeHandlers().HasAny());
}

TEST_F(InputCrawlerTest, AnObjectTheTouchLeavesIsReleasedBeforeTheMoveIsDispatched) {
    engine::GameObject* a = MakeTarget("A");
    engine::GameObject* b = MakeTarget("B");
    Manager().SetFocusObject(a);
    Crawler().Enqueue(InputEvent(Kind::Down, 0, 10, 10));
    // Moving the focus stands in for the finger leaving A: the next event of the same finger has B
    // as its target, while A is still in the active set from the Down.
    Manager().SetFocusObject(b);
    Crawler().Enqueue(InputEvent(Kind::Moved, 0, 30, 30));
    // Each line ends in the numeric event kind: A gets the Down (2) and then its release (1024),
    // and B gets the Moved (8) after that. The order shows that A is told before B sees the move.
    EXPECT_EQ(InputProbeLog::Lines(),
              (std::vector<std::string>{"A:handle:2", "A:handle:1024", "B:handle:8"}));
    ASSERT_EQ(Crawler().get_activeHandlers().get_Objects().size(), 1u);
    EXPECT_EQ(Crawler().get_activeHandlers().get_Objects()[0], b);

    // Down and up empty the set without notice.
    Crawler().Enqueue(InputEvent(Kind::Up, 0, 30, 30));
    EXPECT_FALSE(Crawler().get_activeHandlers().HasAny());
    EXPECT_EQ(InputProbeLog::Lines().back(), "B:handle:4");
}

TEST_F(InputCrawlerTest, DeferredModeHoldsEventsAndUnhandledOnesUntilTheFrameFlushes) {
    Crawler().set_deferred(true);
    Crawler().set_walkers({});
    Manager().SetFocusObject(MakeTarget("A"));
    Crawler().Enqueue(InputEvent(Kind::Down, 0, 1, 1));
    EXPECT_EQ(Crawler().get_queue().size(), 1u);
    // Deferred mode has two separate steps. ProcessQueue dispatches the event and, as no walker
    // takes it, moves it to the crawler's own unhandled list; listeners hear of it when
    // FlushUnhandled raises that list.
    Crawler().ProcessQueue();
    EXPECT_TRUE(unhandled.empty());
    EXPECT_EQ(Crawler().get_unhandled().size(), 1u);
    Crawler().FlushUnhandled();
    EXPECT_EQ(unhandled.size(), 1u);
    EXPECT_TRUE(Crawler().get_unhandled().empty());
}

TEST_F(InputCrawlerTest, DeferredUnhandledEventsAreDroppedWhileAnExclusiveRootIsRegistered) {
    Crawler().set_deferred(true);
    Crawler().set_walkers({});
    Manager().SetFocusObject(MakeTarget("A"));
    Manager().SetInputRoot(MakeTarget("Popup"), 1, game::InputRootRegistry::ExclusiveMode);
    Crawler().Enqueue(InputEvent(Kind::Down, 0, 1, 1));
    Manager().Update();  // the manager's frame processes and flushes
    // The three checks belong together: the event was not raised, is not waiting to be raised and
    // is not still queued, so it really was dropped and not merely delayed.
    EXPECT_TRUE(unhandled.empty());
    EXPECT_TRUE(Crawler().get_unhandled().empty());
    EXPECT_TRUE(Crawler().get_queue().empty());
}

TEST_F(InputCrawlerTest, ChildRecordsAreDispatchedAfterTheirParentAndTheirHandlersJoinIt) {
    engine::GameObject* a = MakeTarget("A", InputResponse::Handled);
    engine::GameObject* b = MakeTarget("B", InputResponse::Handled);
    ScriptedWalker* spawner = MakeWalker("W0");
    bool spawned = false;
    spawner->onWalk = [&](game::InputTrackingRecord& record) {
        // The spawner is the first walker in the ring, so it is also asked about the child record
        // it created. Without this guard that walk would spawn a further child, and so on without
        // end.
        if (spawned) return;
        spawned = true;
        record.SpawnChild(Kind::Tap, {game::InputTarget(b, nullptr)}, {}, nullptr);
    };
    // Progressed leaves A unhandled, so the router is asked next and A handles the Down. For the
    // child the script is empty, the spawner declines, and the router delivers the Tap to B.
    spawner->script = {InputResponse::Progressed};
    Crawler().set_walkers({engine::Ref<engine::Component>(spawner), engine::Ref<engine::Component>(&Router())});
    Manager().SetFocusObject(a);
    Crawler().Enqueue(InputEvent(Kind::Down, 0, 1, 1));
    EXPECT_EQ(InputProbeLog::Lines(), (std::vector<std::string>{"A:handle:2", "B:handle:16"}));
    std::vector<engine::GameObject*> active;
    for (const auto& object : Crawler().get_activeHandlers().get_Objects()) active.push_back(object.get());
    // The child's handler enters the same active set as the parent's, after it, so a later event
    // can release both objects.
    EXPECT_EQ(active, (std::vector<engine::GameObject*>{a, b}));
}

TEST_F(InputCrawlerTest, AnEventQueuedByAHandlerIsDispatchedOnceAfterTheCurrentOne) {
    engine::GameObject* a = MakeTarget("A");
    Manager().SetFocusObject(a);
    ScriptedWalker* walker = MakeWalker("W0", {InputResponse::Handled, InputResponse::Handled});
    int calls = 0;
    walker->onWalk = [&](game::InputTrackingRecord&) {
        // This call happens inside a dispatch, although the crawler is not deferred. The Up has to
        // wait in the queue until the Down is finished, and the count keeps the Up's own walk from
        // queueing another event. Two log entries mean one walk for each event.
        if (++calls == 1) Crawler().Enqueue(InputEvent(Kind::Up, 0, 1, 1));
    };
    Crawler().set_walkers({engine::Ref<engine::Component>(walker)});
    Crawler().Enqueue(InputEvent(Kind::Down, 0, 1, 1));
    EXPECT_EQ(WalkLog(), (std::vector<std::string>{"W0@A", "W0@A"}));
    EXPECT_TRUE(Crawler().get_queue().empty());
}

TEST_F(InputCrawlerTest, AFailingHandlerDoesNotLeaveItsEventToBeDeliveredAgain) {
    Crawler().set_deferred(true);
    Manager().SetFocusObject(MakeTarget("A"));
    ScriptedWalker* walker = MakeWalker("W0");
    walker->onWalk = [](game::InputTrackingRecord& record) {
        // The exception leaves through the crawler to the caller of ProcessQueue, before the
        // walker has given any answer.
        if (record.get_Event().get_Kind() == Kind::Down) throw engine::InvalidOperationException("handler failed");
    };
    Crawler().set_walkers({engine::Ref<engine::Component>(walker)});
    Crawler().Enqueue(InputEvent(Kind::Down, 0, 1, 1));
    Crawler().Enqueue(InputEvent(Kind::Up, 0, 1, 1));
    EXPECT_THROW(Crawler().ProcessQueue(), engine::InvalidOperationException);
    // The failed Down has already left the queue while the Up behind it is kept, so the next
    // ProcessQueue goes on with the Up. The two log entries are one failed and one finished walk.
    ASSERT_EQ(Crawler().get_queue().size(), 1u);
    EXPECT_EQ(Crawler().get_queue()[0].get_Kind(), Kind::Up);
    Crawler().ProcessQueue();
    EXPECT_EQ(WalkLog(), (std::vector<std::string>{"W0@A", "W0@A"}));
}

TEST_F(InputCrawlerTest, DispatchDirectSendsToOneObjectWithoutTouchingTheActiveSet) {
    engine::GameObject* a = MakeTarget("A");
    EXPECT_TRUE(Crawler().DispatchDirect(InputEvent(Kind::Tap, 0, 1, 1), a));
    // A handled the event, yet it is not entered as active, unlike after an Enqueue. It will
    // therefore get no release later on account of this event.
    EXPECT_FALSE(Crawler().get_activeHandlers().HasAny());
    ASSERT_EQ(InputProbeLog::Entries().size(), 1u);
    EXPECT_TRUE(InputProbeLog::Entries()[0].direct);
    EXPECT_FALSE(Crawler().DispatchDirect(InputEvent(Kind::Tap, 0, 1, 1), MakeTarget("B", InputResponse::Unhandled)));
}
