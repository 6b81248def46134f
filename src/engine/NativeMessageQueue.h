#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Messages from native code to engine objects. Post may be called from any
// thread; the main loop calls Drain once per frame, which delivers each message,
// in posting order, as SendMessage(method, text) to the active object of that
// name. A missing object or receiver drops the message silently. Application
// pause entries are delivered as the engine's application pause message to
// every behaviour, in the same order as the other messages; callback entries
// (native function pointers answering a request) are called on the draining
// thread, in the same order too.
class NativeMessageQueue {
public:
    struct Message {
        std::string objectName;
        std::string methodName;
        std::string text;
        // Set for an application pause entry (the object and method are then empty).
        std::optional<bool> applicationPause;
        // Set for a callback entry (the other fields are then empty).
        std::function<void()> callback;
    };

    static void Post(std::string objectName, std::string methodName, std::string text);
    static void PostApplicationPause(bool paused);
    static void PostCallback(std::function<void()> callback);
    // Delivers what was posted before the call; messages posted while draining
    // wait for the next drain. Returns the number delivered to an object.
    static std::size_t Drain();
    [[nodiscard]] static std::size_t get_pendingCount();
    static void Clear();

    NativeMessageQueue() = delete;
};

}  // namespace engine
