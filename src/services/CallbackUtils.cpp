/*
 * Runs chains or groups of callback steps and writes the call stack as text. The state of a
 * running sequence or group lives in shared pointers captured by the continuations, so steps may
 * finish after the starting call has returned.
 */
#include "services/CallbackUtils.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "engine/Demangle.h"

namespace game {

namespace {

using Steps = std::shared_ptr<const std::vector<CallbackUtils::Step>>;

// With two steps the index goes 0, 1 and then 2, which is past the end and runs the completion.
// The continuation given to a step is a temporary, so a step that finishes later must copy it.
void RunFrom(std::size_t index, const std::shared_ptr<std::function<void()>>& completion, const Steps& steps) {
    if (index < steps->size()) {
        (*steps)[index]([index, completion, steps] { RunFrom(index + 1, completion, steps); });
        return;
    }
    if (*completion) (*completion)();
}

// "module(mangled+0x12) [0x...]": the mangled name demangled, the rest kept.
std::string FrameText(const char* symbol) {
    std::string text = symbol;
    const std::size_t open = text.find('(');
    const std::size_t plus = text.find('+', open == std::string::npos ? 0 : open);
    // "app(+0x12)" has nothing between the bracket and the plus, so it comes back unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    return text.substr(0, open + 1) + engine::Demangle(mangled.c_str()) + text.substr(plus);
}

}  // namespace

void CallbackUtils::RunSequence(std::function<void()> completion, std::vector<Step> steps) {
    RunFrom(0, std::make_shared<std::function<void()>>(std::move(completion)),
            std::make_shared<const std::vector<Step>>(std::move(steps)));
}

void CallbackUtils::RunParallel(std::function<void()> completion, std::vector<Step> steps) {
    if (steps.empty()) {
        if (completion) completion();
        return;
    }
    struct Countdown {
        int remaining;
        std::function<void()> completion;
    };
    auto countdown = std::make_shared<Countdown>(Countdown{static_cast<int>(steps.size()), std::move(completion)});
    // The count is a plain int, so continuations must not run on several threads at once.
    const std::function<void()> next = [countdown] {
        if (--countdown->remaining == 0 && countdown->completion) countdown->completion();
    };
    for (const Step& step : steps) step(next);
}

std::string CallbackUtils::GetStackText() {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // backtrace_symbols allocates one block for the array and its strings, so a single free
    // releases it; null on failure leaves just the suffix.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    for (int i = 1; symbols && i < count; ++i) {
        text += text.empty() ? std::string(kStackPrefix) + kFirstSeparator : std::string(kSeparator);
        text += FrameText(symbols.get()[i]);
    }
    return text + kStackSuffix;
}

}  // namespace game
