#pragma once

#include <string_view>

namespace platform {

// The cloud client libraries' shared logger. Each line has a level (1 error,
// 2 warning, 3 info, 4 debug, 5 verbose); a line is written to the system log,
// prefixed "[AWS] ", only when its level is at most the logger's level. The
// level starts at 2 (warnings). Safe from any thread.
class CloudLogger {
public:
    static constexpr int kWarning = 2;
    static constexpr int kVerbose = 5;
    static constexpr const char* kPrefix = "[AWS] ";

    static void SetLogLevel(int level);
    [[nodiscard]] static int GetLogLevel();
    static void Log(int level, std::string_view line);

    CloudLogger() = delete;
};

}  // namespace platform
