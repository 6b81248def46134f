/*
 * Tests the two jobs of EventScheduler: timers that count down scaled game time frame by frame,
 * and broadcasts that call the matching handler of the registered listeners. Listeners register
 * through static functions that need a live scheduler, while timers and broadcasts go through the
 * component itself. The fixture creates a scheduler for each test and steps frames of fixed
 * length, so results can be given as frame counts. BroadcastOrderTest builds on it to check the
 * order of calls and changes to the listener list during a broadcast.
 */
#include "app/EventScheduler.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ActorHitRecord.h"
#include "actors/AnimalActor.h"
#include "app/GameEventListener.h"
#include "app/TimeScaleController.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MessageRecorder.h"
#include "missions/MissionProgress.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "weapons/RangedWeapon.h"

namespace {

using game::EventScheduler;
using game::GameEventListener;
using ListenerPtr = std::shared_ptr<GameEventListener>;

// A frame step that every delay below divides exactly.
constexpr float kStep = 0.125f;

class EventSchedulerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines after it use the engine and create a game
        // object.
        EngineFixture::SetUp();
        // 0.125 is a power of two, so it has no rounding error as a float, and neither do delays
        // such as 0.25 or 1.0 when counted down by it.
        GetEngine().set_frameStep(kStep);
        scheduler = engine::GameObject::Create("Root")->AddComponent<EventScheduler>();
    }

    // Frames stepped until a timer added now fires (0 when it has not fired after `limit`).
    int FramesUntilFired(float delay, int limit = 20) {
        int frames = 0;
        bool fired = false;
        scheduler->AddTimer([&] { fired = true; }, delay);
        // A timer that fires in the first frame gives 1, which leaves 0 free to mean that it did
        // not fire within the limit.
        while (!fired && frames < limit) {
            Step();
            ++frames;
        }
        return fired ? frames : 0;
    }

    EventScheduler* scheduler = nullptr;
};

TEST_F(EventSchedulerTest, TimerAddedBetweenFramesCountsGameTimeFromTheNextFrame) {
    struct Case {
        float delay;
        float scale;
        int frames;  // each frame counts down one scaled step, the first one included
    };
    // At scale 1 a delay of 0.2 has 0.075 left after one frame and fires in the second. At scale
    // 0.5 a frame counts 0.0625, so 0.25 takes four. Zero and negative delays still wait for one
    // frame.
    const Case cases[] = {
        {0.0f, 1.0f, 1}, {-1.0f, 1.0f, 1}, {0.1f, 1.0f, 1},  {0.125f, 1.0f, 1},
        {0.2f, 1.0f, 2}, {1.0f, 1.0f, 8},  {0.25f, 0.5f, 4}, {0.0f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " at scale " + std::to_string(c.scale));
        game::TimeScaleController::get_Instance()->SetScale(c.scale);
        EXPECT_EQ(FramesUntilFired(c.delay), c.frames);
        // A fired timer is removed, so the next case starts with none pending.
        EXPECT_EQ(scheduler->get_TimerCount(), 0);
    }
}

TEST_F(EventSchedulerTest, PausedGameHoldsTimers) {
    auto* controller = game::TimeScaleController::get_Instance();
    int fired = 0;
    scheduler->AddTimer([&] { ++fired; }, 0.25f);
    controller->Pause();
    // Twenty frames would be 2.5 s of running time, ten times the delay.
    Step(20);
    EXPECT_EQ(fired, 0);
    controller->Resume();
    // Nothing was counted while paused: two steps of 0.125 s remain.
    Step();
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(EventSchedulerTest, TimerAddedFromACallbackFiresOnTheNextFrame) {
    std::vector<std::string> trace;
    const auto mark = [&](const std::string& what) {
        trace.push_back(what + "@" + std::to_string(engine::Time::get_frameCount()));
    };
    // The outer timer fires in frame 1. The two it adds are already due, yet they wait for frame
    // 2; if they ran in the same pass, a callback that adds itself again with no delay would keep
    // the frame from ending.
    scheduler->AddTimer(
        [&] {
            mark("outer");
            scheduler->AddTimer([&] { mark("inner"); }, 0.0f);
            scheduler->AddTimer([&] { mark("inner-late"); }, -5.0f);
        },
        0.0f);
    // Two frames more than needed, which also shows that none of the timers fires twice.
    Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer@1", "inner@2", "inner-late@2"}));
}

TEST_F(EventSchedulerTest, TimerAddedDuringAFrameFiresInTheNextWhateverTheUpdateOrder) {
    for (const bool adderFirst : {true, false}) {
        SCOPED_TRACE(adderFirst ? "added before the scheduler's update" : "added after the scheduler's update");
        // The fixture's scheduler is removed so that each round can create scheduler and adder in
        // its own order, which sets the order of their updates.
        engine::Object::DestroyImmediate(scheduler->get_gameObject());
        MessageRecorder* adder = nullptr;
        const auto addAdder = [&] {
            adder = engine::GameObject::Create("Adder")->AddComponent<MessageRecorder>();
            adder->recordFrameMessages = true;
        };
        if (adderFirst) addAdder();
        scheduler = engine::GameObject::Create("Root")->AddComponent<EventScheduler>();
        if (!adderFirst) addAdder();

        // Two frames ahead, so both objects have been through a frame before the timers are added.
        const int addFrame = engine::Time::get_frameCount() + 2;
        std::vector<int> addedAt;
        std::vector<int> firedAt;
        adder->onMessage = [&](MessageRecorder&, std::string_view message) {
            // The recorder reports other messages and frames too; this lets one single Update add
            // the timers.
            if (message != "Update" || engine::Time::get_frameCount() != addFrame) return;
            addedAt.push_back(engine::Time::get_frameCount());
            scheduler->AddTimer([&] { firedAt.push_back(engine::Time::get_frameCount()); }, 0.0f);
            scheduler->AddTimer([&] { firedAt.push_back(engine::Time::get_frameCount()); }, 0.125f);
        };
        Step(5);
        EXPECT_EQ(addedAt, std::vector<int>{addFrame});
        // Both delays fire one frame after the add: 0.125 is exactly one step, and the frame of
        // the add is not counted. Were it counted when the adder updates first, the timers would
        // already fire in addFrame.
        EXPECT_EQ(firedAt, (std::vector<int>{addFrame + 1, addFrame + 1}));
        // The handler refers to variables of this round, so the adder must be gone before they
        // are.
        engine::Object::DestroyImmediate(adder->get_gameObject());
    }
}

TEST_F(EventSchedulerTest, TimersDueInOneFrameFireInTheOrderTheyWereAdded) {
    std::vector<int> order;
    // All three come due in the second frame, whatever their delays.
    scheduler->AddTimer([&] { order.push_back(1); }, 0.2f);
    scheduler->AddTimer([&] { order.push_back(2); }, 0.15f);
    scheduler->AddTimer([&] { order.push_back(3); }, 0.25f);
    Step();
    EXPECT_TRUE(order.empty());
    Step();
    // After the first frame 0.075, 0.025 and 0.125 s remain. Firing by time due would give 2, 1,
    // 3, so the expected result holds for the order of adding alone.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventSchedulerTest, FailingOrEmptyTimerIsDroppedAndNeverBlocksTheOthers) {
    LogCapture log;
    int failures = 0;
    std::vector<int> order;
    scheduler->AddTimer([&] { order.push_back(1); }, 0.0f);
    // The exception stops at the scheduler, which logs it and goes on to the timers behind it in
    // the same frame.
    scheduler->AddTimer(
        [&] {
            ++failures;
            throw std::runtime_error("boom in timer");
        },
        0.0f);
    // Calling an empty std::function throws std::bad_function_call; such a timer must neither hold
    // up the next one nor stay in the list.
    scheduler->AddTimer({}, 0.0f);
    scheduler->AddTimer([&] { order.push_back(3); }, 0.0f);
    scheduler->AddTimer([&] { order.push_back(4); }, 0.25f);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "boom in timer")) << log.Dump();
    // What remains is the timer of 0.25 s: the one that threw is dropped and not tried again.
    EXPECT_EQ(scheduler->get_TimerCount(), 1);
    Step(4);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(scheduler->get_TimerCount(), 0);
}

TEST_F(EventSchedulerTest, CallbackThatDestroysTheSchedulerEndsItsWork) {
    std::vector<std::string> calls;
    auto listener = std::make_shared<GameEventListener>();
    // The scheduler is destroyed from inside a broadcast that itself runs inside a timer callback.
    // Both loops must notice this: the later listener and the second timer, though due in the same
    // frame, are not called.
    listener->namedEvent = [&](const std::string&) {
        calls.push_back("listener");
        engine::Object::DestroyImmediate(scheduler->get_gameObject());
    };
    auto later = std::make_shared<GameEventListener>();
    later->namedEvent = [&](const std::string&) { calls.push_back("later"); };
    ASSERT_TRUE(EventScheduler::Register(listener));
    ASSERT_TRUE(EventScheduler::Register(later));
    scheduler->AddTimer([&] { scheduler->BroadcastNamedEvent("end"); }, 0.0f);
    scheduler->AddTimer([&] { calls.push_back("timer"); }, 0.0f);
    Step(2);
    // The fixture's pointer no longer refers to a live object here, so the question goes to the
    // static function.
    EXPECT_FALSE(EventScheduler::get_Exists());
    EXPECT_EQ(calls, std::vector<std::string>{"listener"});
}

// ---------------------------------------------------------------------------
// Listeners.

TEST_F(EventSchedulerTest, RegisterKeepsOneEntryPerListenerAndReportsWhatChanged) {
    auto first = std::make_shared<GameEventListener>();
    auto second = std::make_shared<GameEventListener>();
    EXPECT_TRUE(EventScheduler::Register(first));
    // A refused second registration must not leave a second entry either, or the broadcast below
    // would count 2 calls.
    EXPECT_FALSE(EventScheduler::Register(first));
    EXPECT_FALSE(EventScheduler::Register(nullptr));
    EXPECT_FALSE(EventScheduler::Unregister(second));
    EXPECT_TRUE(EventScheduler::Register(second));
    EXPECT_EQ(scheduler->get_ListenerCount(), 2);

    int calls = 0;
    // The handler is set after registration and is still called, so the scheduler must work with
    // the shared listener and not with a copy of its handlers.
    first->actorKilled = [&](game::AnimalActor*) { ++calls; };
    // The null actor is passed on to the handler, which ignores it.
    scheduler->BroadcastActorKilled(nullptr);
    EXPECT_EQ(calls, 1);

    EXPECT_TRUE(EventScheduler::Unregister(first));
    EXPECT_FALSE(EventScheduler::Unregister(first));
    scheduler->BroadcastActorKilled(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventSchedulerTest, RegisterFailsWithoutAScheduler) {
    auto listener = std::make_shared<GameEventListener>();
    // Registered while the scheduler lives, so the false from Unregister at the end is due to the
    // missing scheduler and not to an unknown listener.
    ASSERT_TRUE(EventScheduler::Register(listener));
    engine::Object::DestroyImmediate(scheduler->get_gameObject());
    EXPECT_FALSE(EventScheduler::get_Exists());
    EXPECT_FALSE(EventScheduler::Register(std::make_shared<GameEventListener>()));
    EXPECT_FALSE(EventScheduler::Unregister(listener));
}

TEST_F(EventSchedulerTest, EachBroadcastReachesItsOwnHandlerWithItsArguments) {
    auto* actor = engine::GameObject::Create("Actor")->AddComponent<game::AnimalActor>();
    auto* weapon = engine::GameObject::Create("Gun")->AddComponent<game::RangedWeapon>();
    game::ActorHitRecord hit(actor);
    engine::RaycastHit ray;
    ray.set_distance(12.5f);

    // Each handler writes its own word and whether it got the expected argument, so a wrong
    // handler or a mixed-up argument shows in the text.
    std::vector<std::string> seen;
    auto listener = std::make_shared<GameEventListener>();
    listener->namedEvent = [&](const std::string& name) { seen.push_back("named:" + name); };
    listener->actorHit = [&](game::AnimalActor* a, game::ActorHitRecord* h) {
        seen.push_back(std::string("hit:") + (a == actor && h == &hit ? "ok" : "wrong"));
    };
    listener->actorKilled = [&](game::AnimalActor* a) { seen.push_back(a == actor ? "killed" : "killed:wrong"); };
    listener->propDestroyed = [&](engine::Component* p) { seen.push_back(p == weapon ? "prop" : "prop:wrong"); };
    listener->actorStateChanged = [&](game::AnimalActor* a) { seen.push_back(a == actor ? "state" : "state:wrong"); };
    listener->shotFired = [&](engine::RaycastHit r) { seen.push_back("shot:" + std::to_string(r.get_distance())); };
    // std::any_cast throws unless the stored type matches exactly, so the broadcasts below wrap
    // "m7" in std::string; a bare literal would be stored as const char*.
    listener->levelFlowEvent = [&](const std::any& a, const std::any& b) {
        seen.push_back("flow:" + std::any_cast<std::string>(a) + "," + std::to_string(std::any_cast<int>(b)));
    };
    listener->missionTimeUp = [&](const std::any& a) { seen.push_back("timeup:" + std::any_cast<std::string>(a)); };
    listener->shotHitRecorded = [&](game::ActorHitRecord* h) { seen.push_back(h->actor == actor ? "recorded" : "x"); };
    listener->actorKilledFlagged = [&](game::AnimalActor* a) { seen.push_back(a == actor ? "flagged" : "x"); };
    // std::to_string of a bool gives 0 or 1, so the empty std::any sent below reads "resolved:0".
    listener->shotResolved = [&](const std::any& a) { seen.push_back("resolved:" + std::to_string(a.has_value())); };
    listener->scopeOverlayToggled = [&](game::RangedWeapon* w, bool shown) {
        seen.push_back(std::string("scope:") + (w == weapon ? "ok" : "wrong") + (shown ? ",on" : ",off"));
    };
    listener->profileCounterReached = [&](const std::any& a, std::int32_t n) {
        seen.push_back("counter:" + std::any_cast<std::string>(a) + "," + std::to_string(n));
    };
    game::MissionProgress progress;
    listener->missionEnded = [&](const std::string& id, game::MissionProgress* p) {
        seen.push_back("ended:" + id + (p == &progress ? ",ok" : ",wrong"));
    };
    ASSERT_TRUE(EventScheduler::Register(listener));
    // A listener with no handlers set is skipped by every broadcast.
    ASSERT_TRUE(EventScheduler::Register(std::make_shared<GameEventListener>()));

    struct Case {
        std::function<void()> broadcast;
        std::string expected;
    };
    const Case cases[] = {
        {[&] { scheduler->BroadcastNamedEvent("meter_empty"); }, "named:meter_empty"},
        {[&] { scheduler->BroadcastActorHit(actor, &hit); }, "hit:ok"},
        {[&] { scheduler->BroadcastActorKilled(actor); }, "killed"},
        {[&] { scheduler->BroadcastPropDestroyed(weapon); }, "prop"},
        {[&] { scheduler->BroadcastActorStateChanged(actor); }, "state"},
        {[&] { scheduler->BroadcastShotFired(ray); }, "shot:" + std::to_string(12.5f)},
        {[&] { scheduler->BroadcastLevelFlowEvent(std::string("m7"), 3); }, "flow:m7,3"},
        {[&] { scheduler->BroadcastMissionTimeUp(std::string("m7")); }, "timeup:m7"},
        {[&] { scheduler->BroadcastShotHitRecorded(&hit); }, "recorded"},
        {[&] { scheduler->BroadcastActorKilledFlagged(actor); }, "flagged"},
        {[&] { scheduler->BroadcastShotResolved(std::any{}); }, "resolved:0"},
        {[&] { scheduler->BroadcastScopeOverlayToggled(weapon, true); }, "scope:ok,on"},
        {[&] { scheduler->BroadcastProfileCounterReached(std::string("kills"), 50); }, "counter:kills,50"},
        {[&] { scheduler->BroadcastMissionEnded("m7", &progress); }, "ended:m7,ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        seen.clear();
        c.broadcast();
        // Comparing the whole list also proves that no second handler answered the broadcast.
        EXPECT_EQ(seen, std::vector<std::string>{c.expected});
    }
}

TEST_F(EventSchedulerTest, BroadcastWithoutListenersDoesNothing) {
    // No handler runs, so the null arguments of the second call have nobody to reach.
    EXPECT_NO_THROW(scheduler->BroadcastNamedEvent("nobody"));
    EXPECT_NO_THROW(scheduler->BroadcastActorHit(nullptr, nullptr));
}

class BroadcastOrderTest : public EventSchedulerTest {
protected:
    // Registers a listener that records `id` (then runs `also`) on each named event.
    ListenerPtr Listen(int id, std::function<void()> also = {}) {
        auto listener = std::make_shared<GameEventListener>();
        // id and also are captured by value because the handler lives on after Listen has
        // returned. The id is recorded first, so it is kept even when also throws.
        listener->namedEvent = [this, id, also](const std::string&) {
            calls.push_back(id);
            if (also) also();
        };
        // A fatal assertion cannot be used in a function that returns a value, so a failed
        // registration is reported without stopping the test.
        EXPECT_TRUE(EventScheduler::Register(listener));
        return listener;
    }
    std::vector<int> Broadcast() {
        // Clears first, so each result holds the calls of one broadcast alone.
        calls.clear();
        scheduler->BroadcastNamedEvent("event");
        return calls;
    }
    std::vector<int> calls;
};

TEST_F(BroadcastOrderTest, ListenersHearInRegistrationOrder) {
    // The ids are out of numeric order, so that a list sorted by id would be noticed.
    Listen(3);
    Listen(1);
    Listen(2);
    EXPECT_EQ(Broadcast(), (std::vector<int>{3, 1, 2}));
}

TEST_F(BroadcastOrderTest, ListenerRegisteredDuringABroadcastHearsFromTheNextOne) {
    ListenerPtr late;
    Listen(1, [&] {
        // Registers once only: without the guard each broadcast would add another listener with id
        // 9. The first broadcast must not reach the new one, even though it is in the list before
        // that broadcast ends.
        if (!late) late = Listen(9);
    });
    Listen(2);
    EXPECT_EQ(Broadcast(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Broadcast(), (std::vector<int>{1, 2, 9}));
}

TEST_F(BroadcastOrderTest, ListenerUnregisteredDuringABroadcastIsNotCalledAfterwards) {
    // Declared first so that the callback can refer to it, and filled before the first broadcast
    // runs that callback.
    ListenerPtr second;
    ListenerPtr first = Listen(1, [&] { EventScheduler::Unregister(second); });
    second = Listen(2);
    Listen(3);
    // Listener 2 was registered when the broadcast began and is still skipped, so a plain copy of
    // the list made at the start would not be enough.
    EXPECT_EQ(Broadcast(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Broadcast(), (std::vector<int>{1, 3}));
}

TEST_F(BroadcastOrderTest, ListenerMayUnregisterItselfAndTheRestStillHear) {
    ListenerPtr self;
    self = Listen(1, [&] { EventScheduler::Unregister(self); });
    Listen(2);
    // Removing the entry being called must not make the walk skip its neighbour: listener 2 still
    // hears this broadcast.
    EXPECT_EQ(Broadcast(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Broadcast(), (std::vector<int>{2}));
}

TEST_F(BroadcastOrderTest, ThrowingHandlerEndsTheBroadcastAndReachesTheRaiser) {
    Listen(1, [] { throw std::runtime_error("listener failed"); });
    Listen(2);
    // Unlike an exception from a timer callback, which is logged, one from a listener passes
    // through to the caller, and listener 2 is not reached.
    EXPECT_THROW(scheduler->BroadcastNamedEvent("event"), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

}  // namespace
