#pragma once

#include <string>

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
    // Safe from any thread: a GetTime waiting now, or started before the next
    // BeforeQuery, returns at once without a time. The default does nothing.
    virtual void Cancel() {}
    // Why the last GetTime gave no time, read after it returned; empty when it
    // gave one or the source cannot tell.
    [[nodiscard]] virtual std::string DescribeFailure() const { return {}; }
};

}  // namespace game
