#pragma once

namespace game {

struct LogEvent;

// Decides whether an event goes on.
class ILogFilter {
public:
    virtual ~ILogFilter() = default;
    [[nodiscard]] virtual bool Accept(const LogEvent& event) = 0;
};

}  // namespace game
