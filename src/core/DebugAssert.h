#pragma once

#include <string>

namespace game {

// The game's always-compiled assertion: a failed check writes one line to the
// engine log at information level and asks the engine to pause (which only an
// editor honours). It never throws and never stops the program, so the caller
// goes on with the next statement.
class DebugAssert {
public:
    // The line written for a failed check with a message ("{0}" is the message).
    static constexpr const char* kFormat = "Assertion failed: {0}";
    // The line written for a failed check without one.
    static constexpr const char* kFixedText = "Assertion failed";

    // checks
    static void Assert(bool condition);
    static void Assert(bool condition, const std::string& message);
    // A null message fills the placeholder with nothing.
    static void Assert(bool condition, const char* message);

    DebugAssert() = delete;
};

}  // namespace game
