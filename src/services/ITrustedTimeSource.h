#pragma once

#include "storage/DateTime.h"

namespace game {

// Answers the current UTC time from a source the player cannot move.
// GetTime may block (it runs on the trusted clock's query thread) and answers
// the time at the moment it returns, or DateTime::MinValue() when no time could
// be obtained; it never throws.
class ITrustedTimeSource {
public:
    virtual ~ITrustedTimeSource() = default;
    [[nodiscard]] virtual DateTime GetTime() = 0;
    // Called on the main thread right before each GetTime: the place to read
    // game state (settings) that GetTime must not touch from its thread.
    virtual void BeforeQuery() {}
};

}  // namespace game
