/*
 * Captures and formats call stacks and sends failure reports to one handler shared by the whole
 * process. FailWith captures the stack, copies the handler under the mutex and calls the copy
 * after the lock is released, so a handler may itself read or replace the handler. Frames are made
 * by demangling each symbol and splitting it into type and method. The system log and the abort go
 * straight to the native library.
 */
#include "core/Diagnostics.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "Libraries/VromSys.h"
#include "core/CompositeFormat.h"
#include "core/PatternLayout.h"
#include "engine/Debug.h"
#include "engine/Demangle.h"

namespace game {

namespace {

std::mutex handlerMutex;
// Kept apart from handler because an empty handler is a valid setting: it tells "never set", which
// installs the default, from "set to nothing".
bool handlerSet = false;
Diagnostics::FailureHandler handler;

bool DefaultHandler(const std::string& message, const std::vector<StackFrame>& frames) {
    engine::Debug::LogError(frames.empty() ? message : message + "\n" + Diagnostics::FormatFrames(frames));
    return false;
}

// "game::Foo::Bar(int) const" -> type "game::Foo", method "Bar".
StackFrame Split(const std::string& signature) {
    StackFrame frame;
    std::string name = signature;
    int depth = 0;
    std::size_t open = std::string::npos;
    // Searches backwards for the parenthesis that opens the last parameter list, counting nested
    // pairs, so a function-pointer parameter or an "(anonymous namespace)" scope is not taken for
    // it.
    for (std::size_t i = name.size(); i-- > 0;) {
        if (name[i] == ')') ++depth;
        if (name[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open != std::string::npos) name = name.substr(0, open);
    std::size_t scope = std::string::npos;
    depth = 0;
    // Looks for the last "::" outside angle brackets, so "game::Make<std::string>" splits after
    // "game" and not inside the template argument.
    for (std::size_t i = name.size(); i-- > 1;) {
        if (name[i] == '>') ++depth;
        if (name[i] == '<') --depth;
        if (depth == 0 && name[i] == ':' && name[i - 1] == ':') {
            scope = i - 1;
            break;
        }
    }
    if (scope == std::string::npos) {
        frame.method = name;
    } else {
        frame.declaringType = name.substr(0, scope);
        frame.method = name.substr(scope + 2);
    }
    return frame;
}

}  // namespace

Diagnostics::FailureHandler Diagnostics::get_Handler() {
    std::lock_guard lock(handlerMutex);
    if (!handlerSet) {
        handler = &DefaultHandler;
        handlerSet = true;
    }
    return handler;
}

void Diagnostics::set_Handler(FailureHandler value) {
    std::lock_guard lock(handlerMutex);
    handler = std::move(value);
    handlerSet = true;
}

bool Diagnostics::FailWith(const engine::Object*, std::string_view message, const FormatArgs& args) {
    // The two skipped frames are FailWith and the Fail template above it, so the report starts at
    // the code that called Fail. Another wrapper in between would need a higher count.
    const std::vector<StackFrame> frames = CaptureStack(2);
    const FailureHandler current = get_Handler();
    if (!current) return false;
    return current(PatternLayout::FormatMessage(message, args), frames);
}

std::string Diagnostics::FormatFrames(const std::vector<StackFrame>& frames) {
    std::string text;
    for (const StackFrame& frame : frames) {
        // The order must match the placeholders {0} to {3} of kFrameFormat.
        const FormatArg parts[] = {frame.declaringType, frame.method, frame.fileName, frame.line};
        text += CompositeFormat::Format(kFrameFormat, parts);
    }
    return text;
}

std::vector<StackFrame> Diagnostics::CaptureStack(int skip) {
    void* addresses[64];
    const int count = ::backtrace(addresses, 64);
    std::vector<StackFrame> frames;
    // The first address is CaptureStack itself.
    for (int i = 1 + (skip > 0 ? skip : 0); i < count; ++i) {
        Dl_info info{};
        // An address without a known symbol keeps its place in the stack as method "?" with no
        // type.
        std::string signature = "?";
        if (::dladdr(addresses[i], &info) != 0 && info.dli_sname != nullptr) {
            signature = engine::Demangle(info.dli_sname);
        }
        StackFrame frame = Split(signature);
        frames.push_back(std::move(frame));
    }
    return frames;
}

void Diagnostics::WriteNativeLog(const std::string& text) {
    VromSys_Log(text.c_str());
}

void Diagnostics::Abort() {
    VromSys_Abort();
}

}  // namespace game
