#pragma once

namespace game {

// The answer of every input handler, filter and walker.
enum class InputResponse : int {
    Unhandled = 0,   // nothing was done with the current target
    Progressed = 1,  // the record changed (a target dropped or replaced); every walker looks again
    Passed = 2,      // like Unhandled for the crawler; a target took the event and let it go on
    Handled = 3,     // the event is handled; dispatch stops
    Blocked = 4,     // pre-filters only: the event is dropped like Handled
};

}  // namespace game
