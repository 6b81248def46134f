#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The tests that decide whether a sale, offer or listing is open to the
// current player. Every test is false while there is no current profile.
class EligibilityCheck {
public:
    // Real-money spending (total and largest single spend, whole units) within
    // their bounds, and the whole days since the last spend (trusted time; -1
    // when unknown) within theirs. A negative spending bound is open; a day
    // bound below 1 is open, and a minimum of 1 or more needs a known day count.
    [[nodiscard]] static bool IsEligible(std::int32_t minSpent, std::int32_t maxSpent, std::int32_t minLargest,
                                         std::int32_t maxLargest, std::int32_t minDays, std::int32_t maxDays);
    // False when the excluded id is set and held by the profile; true when the
    // required mission id is empty or names no mission; else whether the profile
    // records the mission or its location.
    [[nodiscard]] static bool IsEligibleForMission(std::string_view missionId, std::string_view excludedId);
    [[nodiscard]] static bool CheckIds(std::string_view requiredMissionId, std::string_view excludedId) {
        return IsEligibleForMission(requiredMissionId, excludedId);
    }
    // True for 0 minutes or less; else the profile's play time is at least that long.
    [[nodiscard]] static bool HasPlayedMinutes(float minutes);

    EligibilityCheck() = delete;
};

}  // namespace game
