#pragma once

namespace engine {

// The kind of a log message, in the engine's order (the values are part of the
// log callback's contract). Severity is not the numeric order: Log < Warning <
// Error, Assert and Exception.
enum class LogType {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

}  // namespace engine
