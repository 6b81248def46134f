#pragma once

#include <string>

namespace game {

struct LogEvent;

// Turns an event into its line of text.
class ILogLayout {
public:
    virtual ~ILogLayout() = default;
    [[nodiscard]] virtual std::string Format(const LogEvent& event) = 0;
};

}  // namespace game
