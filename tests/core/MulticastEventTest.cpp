/*
 * Exercises an event that calls its handlers in the order they were added, including changes made
 * while it is running. Add returns an id for Remove, while Connect returns a connection object
 * that unsubscribes when it is destroyed.
 */
#include "core/MulticastEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using game::MulticastEvent;

TEST(MulticastEvent, HandlersRunInSubscriptionOrderAndRemovalStopsThem) {
    MulticastEvent<int> event;
    std::vector<std::string> calls;
    const auto first = event.Add([&](int value) { calls.push_back("first " + std::to_string(value)); });
    event.Add([&](int value) { calls.push_back("second " + std::to_string(value)); });
    event.Invoke(1);
    EXPECT_TRUE(event.Remove(first));
    // The id is used up by the first removal; a second one reports false and harms nothing.
    EXPECT_FALSE(event.Remove(first));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    EXPECT_EQ(event.Count(), 1);
}

TEST(MulticastEvent, AHandlerRemovedDuringInvokeIsNotCalledAndOneAddedWaitsForTheNext) {
    MulticastEvent<> event;
    std::vector<std::string> calls;
    // Declared ahead and captured by reference, because the first handler needs an id that exists
    // only once the second has been added.
    MulticastEvent<>::HandlerId second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&] { calls.push_back("added"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(MulticastEvent, AConnectionUnsubscribesWhenItEndsAndMayOutliveTheEvent) {
    std::vector<int> seen;
    // Declared outside the event's scope so that it is still there after the event is destroyed.
    MulticastEvent<int>::Connection kept;
    {
        MulticastEvent<int> event;
        {
            auto scoped = event.Connect([&](int value) { seen.push_back(value); });
            EXPECT_TRUE(scoped.IsConnected());
            event.Invoke(1);
        }
        event.Invoke(2);
        EXPECT_FALSE(event.HasSubscribers());
        kept = event.Connect([&](int value) { seen.push_back(value * 10); });
        event.Invoke(3);
    }
    EXPECT_FALSE(kept.IsConnected());
    kept.Disconnect();  // the event is gone: nothing to do, nothing to crash
    // 1 comes from the scoped handler, 2 reaches nobody because that connection has ended, and 3
    // arrives as 3 * 10 = 30.
    EXPECT_EQ(seen, (std::vector<int>{1, 30}));
}
