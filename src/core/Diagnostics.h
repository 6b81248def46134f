#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FormatArg.h"
#include "core/StackFrame.h"
#include "core/Version.h"

namespace engine {
class Object;
}

namespace game {

// Failure reports, the device's system log and the fatal stop.
class Diagnostics {
public:
    // What a failure handler is given: the formatted message and the call
    // stack of the failing code; its answer is what Fail gives back.
    using FailureHandler = std::function<bool(const std::string& message, const std::vector<StackFrame>& frames)>;
    static constexpr const char* kFrameFormat = "  at {0}.{1} ({2}:{3})\n";
    static constexpr const char* kLibraryVersion = "1.0.0";

    // failure reports
    // The handler in force; the default one (an error line on the engine
    // console with the formatted frames, answering false) until one is set.
    [[nodiscard]] static FailureHandler get_Handler();
    // An empty handler makes Fail do nothing.
    static void set_Handler(FailureHandler handler);
    // Hands the message (formatted as log messages are) and the current call
    // stack to the handler; false when there is none.
    template <class... A>
    static bool Fail(const engine::Object* context, std::string_view message, A&&... args) {
        return FailWith(context, message, FormatArgs{FormatArg(std::forward<A>(args))...});
    }
    static bool FailWith(const engine::Object* context, std::string_view message, const FormatArgs& args);
    [[nodiscard]] static std::string FormatFrames(const std::vector<StackFrame>& frames);
    // The calling code's stack, innermost first, without the `skip` innermost frames.
    [[nodiscard]] static std::vector<StackFrame> CaptureStack(int skip);

    // native
    static void WriteNativeLog(const std::string& text);
    [[noreturn]] static void Abort();

    [[nodiscard]] static Version get_LibraryVersion() { return Version::Parse(kLibraryVersion); }

    Diagnostics() = delete;
};

}  // namespace game
