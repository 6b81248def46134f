#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The device's system log: each entry is one line, kept as given (never a
// format). Entries are echoed to stderr, as a device console shows them, and
// handed to the listeners. Safe from any thread.
class SystemLog {
public:
    // writing
    static void Write(std::string_view line);

    // echo to stderr (default on)
    static void SetConsoleEcho(bool enabled);
    [[nodiscard]] static bool GetConsoleEcho();

    // listeners, called on the writing thread outside the log's lock
    using Listener = std::function<void(const std::string& line)>;
    [[nodiscard]] static int AddListener(Listener listener);
    static void RemoveListener(int id);

    SystemLog() = delete;
};

}  // namespace platform
