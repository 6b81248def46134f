#pragma once

#include <cstdint>

#include "core/AsciiCase.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionDefinition.h"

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

    // A kill of zone code `killType` satisfies the mission's `required` kill type:
    // equal, or 2 for 5 and 9, 99 for 5, 6, 7 and 9, 98 for 11 and 12.
    [[nodiscard]] static bool MatchesKillType(std::int32_t killType, std::int32_t required) {
        if (killType == required) return true;
        switch (required) {
            case 2: return killType == 5 || killType == 9;
            case 99: return killType == 5 || killType == 6 || killType == 7 || killType == 9;
            case 98: return killType == 11 || killType == 12;
            default: return false;
        }
    }
    // The actor counts for the mission: never kinds 3 and 6; so far an actor
    // whose definition is the mission's target.
    [[nodiscard]] static bool IsTargetOf(const MissionDefinition* mission, const AnimalDefinition* definition,
                                         std::int32_t spawnIndex) {
        (void)spawnIndex;
        if (mission == nullptr || definition == nullptr) return false;
        if (definition->get_Kind() == 3 || definition->get_Kind() == 6) return false;
        return EqualsIgnoringCase(definition->get_Id(), mission->get_TargetId());
    }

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
