/*
 * Checks helpers that chain callbacks through continuations: a step receives a function and the
 * helper moves on when that function is called, at once or much later. A sequence starts the next
 * step then, while a parallel run starts all steps and waits for the last continuation; both
 * finish with the completion callback. The remaining tests cover calls through functions that may
 * be unset and the text of the call stack.
 */
#include "services/CallbackUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::CallbackUtils;
using Step = CallbackUtils::Step;

TEST(CallbackUtils, ASequenceRunsItsStepsInOrderThenCompletesOnce) {
    std::vector<std::string> events;
    // Builds a step that records its name and continues immediately, so the whole sequence runs
    // nested inside the RunSequence call.
    const auto immediate = [&events](const char* name) {
        return Step([&events, name](const std::function<void()>& next) {
            events.emplace_back(name);
            next();
        });
    };
    CallbackUtils::RunSequence([&events] { events.emplace_back("done"); }, {immediate("a"), immediate("b"), immediate("c")});
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "done"})) << "all inside the first call";

    events.clear();
    CallbackUtils::RunSequence([&events] { events.emplace_back("done"); }, {});
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    CallbackUtils::RunSequence(nullptr, {});  // no completion: nothing to call
}

TEST(CallbackUtils, ASequenceWaitsForALaterContinuationAndAFailingStepStopsIt) {
    std::vector<std::string> events;
    std::function<void()> resume;
    CallbackUtils::RunSequence([&events] { events.emplace_back("done"); },
                               {[&events, &resume](const std::function<void()>& next) {
                                    events.emplace_back("waiting");
                                    // Keeps the continuation beyond the step's own call, which
                                    // pauses the sequence until the test resumes it.
                                    resume = next;
                                },
                                [&events](const std::function<void()>& next) {
                                    events.emplace_back("second");
                                    next();
                                }});
    EXPECT_EQ(events, std::vector<std::string>{"waiting"});
    // RunSequence has returned and the temporary step list is gone, so the sequence must have kept
    // its own hold on the second step and the completion.
    resume();
    EXPECT_EQ(events, (std::vector<std::string>{"waiting", "second", "done"}));

    bool completed = false;
    // The exception reaches the caller of RunSequence, and the completion is skipped.
    EXPECT_THROW(CallbackUtils::RunSequence([&completed] { completed = true; },
                                            {[](const std::function<void()>&) { throw std::runtime_error("step"); }}),
                 std::runtime_error);
    EXPECT_FALSE(completed);
}

TEST(CallbackUtils, ParallelStepsCompleteOnceAfterTheLastContinuation) {
    std::vector<std::function<void()>> pending;
    int completions = 0;
    // Stores its continuation without calling it. Two entries in pending therefore prove that the
    // second step did not wait for the first.
    const Step deferred = [&pending](const std::function<void()>& next) { pending.push_back(next); };
    CallbackUtils::RunParallel([&completions] { ++completions; }, {deferred, deferred});
    ASSERT_EQ(pending.size(), 2U) << "every step starts at once";
    pending[0]();
    EXPECT_EQ(completions, 0);
    pending[1]();
    EXPECT_EQ(completions, 1);

    CallbackUtils::RunParallel([&completions] { ++completions; }, {});
    EXPECT_EQ(completions, 2) << "no steps: at once";
}

TEST(CallbackUtils, TryInvokeCallsOnlyASetFunction) {
    int calls = 0;
    // Calling an empty std::function directly would throw std::bad_function_call; TryInvoke
    // returns false instead.
    const std::function<void(int)> none;
    EXPECT_FALSE(CallbackUtils::TryInvoke(none, 3));
    const std::function<void(int)> add = [&calls](int amount) { calls += amount; };
    EXPECT_TRUE(CallbackUtils::TryInvoke(add, 3));
    EXPECT_EQ(calls, 3);

    // Starts with a value so that both outcomes are visible: the call replaces 9 with 8, and the
    // unset function then clears it rather than leaving the old 8 behind.
    std::optional<int> result = 9;
    const std::function<int(int)> twice = [](int value) { return value * 2; };
    EXPECT_TRUE(CallbackUtils::TryInvokeWithResult(twice, result, 4));
    EXPECT_EQ(result, 8);
    EXPECT_FALSE(CallbackUtils::TryInvokeWithResult(std::function<int(int)>(), result, 4));
    EXPECT_FALSE(result.has_value());
}

TEST(CallbackUtils, TheStackTextListsTheCallersFrames) {
    const std::string text = CallbackUtils::GetStackText();
    // The frames differ from one build or platform to another, so only the frame around the text,
    // the absent helper name and a minimum of three line breaks are checked.
    ASSERT_TRUE(text.starts_with(std::string(CallbackUtils::kStackPrefix) + CallbackUtils::kFirstSeparator)) << text;
    EXPECT_TRUE(text.ends_with(CallbackUtils::kStackSuffix));
    EXPECT_EQ(text.find("GetStackText"), std::string::npos) << "its own frame is left out:\n" << text;
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 2);
}

}  // namespace
