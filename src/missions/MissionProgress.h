#pragma once

#include <cstdint>

namespace game {

// The outcome record of the mission being played. So far what ending a
// mission by hand writes.
class MissionProgress {
public:
    // The failure reason of a mission the player left.
    static constexpr std::int32_t kAbandonedReason = 1;

    [[nodiscard]] bool get_Success() const { return success; }
    [[nodiscard]] bool get_Failed() const { return failed; }
    // 0: none set.
    [[nodiscard]] std::int32_t get_FailureReason() const { return failureReason; }
    void set_FailureReason(std::int32_t value) { failureReason = value; }

    // Not a success, failed, and the abandoned reason unless a reason was already set.
    void MarkAbandoned() {
        success = false;
        failed = true;
        if (failureReason == 0) failureReason = kAbandonedReason;
    }

private:
    bool success = false;
    bool failed = false;
    std::int32_t failureReason = 0;
};

}  // namespace game
