#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"

// Records every Debug message logged while it is alive (from any thread) and
// keeps the console quiet meanwhile; the console switch is restored on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // queries
    [[nodiscard]] bool Contains(engine::LogType type, std::string_view substring) const;
    [[nodiscard]] int Count(engine::LogType type) const;
    [[nodiscard]] std::vector<engine::LogMessage> Messages() const;
    // Every captured message, one console line each, for assertion output.
    [[nodiscard]] std::string Dump() const;
    void Clear();

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    int listenerId = 0;
    bool consoleWasEnabled = true;
};
