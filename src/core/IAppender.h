#pragma once

namespace game {

struct LogEvent;

// Writes the events that reach a logger it is attached to.
class IAppender {
public:
    virtual ~IAppender() = default;
    virtual void DoAppend(const LogEvent& event) = 0;
    // Releases what the appender holds; it writes nothing afterwards.
    virtual void Close() = 0;
};

}  // namespace game
