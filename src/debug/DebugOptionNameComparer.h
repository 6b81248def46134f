#pragma once

namespace game {

class DebugOption;

// Orders debug options by name as people read them (letters ignoring case,
// then lower case first), as a page lists them. A null option raises NullReferenceException.
class DebugOptionNameComparer {
public:
    // Negative, zero or positive as x's name sorts before, with or after y's.
    [[nodiscard]] int Compare(const DebugOption* x, const DebugOption* y) const;
    // Strict weak order for sorting.
    [[nodiscard]] bool operator()(const DebugOption* x, const DebugOption* y) const { return Compare(x, y) < 0; }
};

}  // namespace game
