#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Helpers for callback-driven code on the calling thread.
class CallbackUtils {
public:
    // A step of work that calls its continuation once it has finished.
    using Step = std::function<void(const std::function<void()>& next)>;

    // Runs the steps one after another, each when the previous one has called
    // its continuation, then the completion. A step that never continues
    // stops the sequence; one that continues at once runs the next inside its call.
    static void RunSequence(std::function<void()> completion, std::vector<Step> steps);
    // Starts every step at once; the completion runs when the continuations
    // have been called as often as there are steps (at once for no steps).
    static void RunParallel(std::function<void()> completion, std::vector<Step> steps);

    // Calls the function when it is set; false when it is not.
    template <class R, class... P, class... A>
    static bool TryInvoke(const std::function<R(P...)>& function, A&&... args) {
        if (!function) return false;
        function(std::forward<A>(args)...);
        return true;
    }
    // The same, handing back the call's result (none when the function is not set).
    template <class R, class... P, class... A>
    static bool TryInvokeWithResult(const std::function<R(P...)>& function, std::optional<R>& result, A&&... args) {
        result.reset();
        if (!function) return false;
        result = function(std::forward<A>(args)...);
        return true;
    }

    // The calling thread's stack, innermost first, this call left out.
    [[nodiscard]] static std::string GetStackText();
    static constexpr const char* kStackPrefix = "Stack trace:";
    static constexpr const char* kFirstSeparator = "\n  at ";
    static constexpr const char* kSeparator = "\n  at ";
    static constexpr const char* kStackSuffix = "\n";

    CallbackUtils() = delete;
};

}  // namespace game
