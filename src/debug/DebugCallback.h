#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// A callback of a debug option: none, one callable, or a chain of callables
// called in the order they were combined. A callable that captures its target
// object stands for a handler with a target; a plain function for a static one.
template <class... Args>
class DebugCallback {
public:
    using Function = std::function<void(Args...)>;

    DebugCallback() = default;
    DebugCallback(std::nullptr_t) {}  // NOLINT: reads as "no callback" at call sites
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, DebugCallback> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        DebugCallback(F&& function) {  // NOLINT: a callable converts, as a delegate does
        Append(Function(std::forward<F>(function)));
    }

    // combining
    // Appends `other`'s callables after this chain's.
    DebugCallback& operator+=(const DebugCallback& other) {
        chain.insert(chain.end(), other.chain.begin(), other.chain.end());
        return *this;
    }
    [[nodiscard]] friend DebugCallback operator+(DebugCallback left, const DebugCallback& right) {
        left += right;
        return left;
    }
    [[nodiscard]] std::size_t get_Count() const { return chain.size(); }

    // calling
    explicit operator bool() const { return !chain.empty(); }
    // Calls every callable in order; a chain copy is walked so that a handler
    // that replaces the option's callback does not cut the running call short.
    void operator()(Args... args) const {
        const std::vector<Function> running = chain;
        for (const Function& function : running) function(args...);
    }

private:
    void Append(Function function) {
        if (function) chain.push_back(std::move(function));
    }

    std::vector<Function> chain;
};

}  // namespace game
