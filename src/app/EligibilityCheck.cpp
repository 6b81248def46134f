/*
 * Answers yes-or-no questions about the current player from the profile's spending, play time and
 * held ids. Nothing is cached here, so each call looks the profile up again.
 */
#include "app/EligibilityCheck.h"

#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"

namespace game {

bool EligibilityCheck::IsEligible(std::int32_t minSpent, std::int32_t maxSpent, std::int32_t minLargest,
                                  std::int32_t maxLargest, std::int32_t minDays, std::int32_t maxDays) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    const std::int64_t spent = profile->get_RealMoneySpentWhole();
    const std::int64_t largest = profile->get_LargestSpendWhole();
    // The division drops the part day: 47 hours since the last spend gives 1, which passes maxDays
    // = 1 but fails minDays = 2.
    std::int64_t days = -1;
    if (DeviceInfo::get_HasTrustedTime() && profile->get_LastSpendTime() != DateTime::MinValue())
        days = (DeviceInfo::get_TrustedNow() - profile->get_LastSpendTime()).ticks / DateTime::kTicksPerDay;

    if (minSpent >= 0 && spent < minSpent) return false;
    // Bounds are inclusive and 0 is a real one: maxSpent = 0 admits only a whole-unit total of 0.
    if (maxSpent >= 0 && spent > maxSpent) return false;
    if (minLargest >= 0 && largest < minLargest) return false;
    if (maxLargest >= 0 && largest > maxLargest) return false;
    if (minDays >= 1 && (days < 0 || days < minDays)) return false;
    // An unknown day count also fails a set maximum: with maxDays = 7, days = -1 is refused
    // although -1 is below 7.
    return maxDays < 1 || (days >= 0 && days <= maxDays);
}

bool EligibilityCheck::IsEligibleForMission(std::string_view missionId, std::string_view excludedId) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    // Tested before the open cases below, so a held excluded id refuses even when no mission is
    // required.
    if (!excludedId.empty() && profile->ContainsId(excludedId)) return false;
    if (missionId.empty()) return true;
    if (!GameDatabase::get_Exists() || GameDatabase::get_Instance().GetMission(missionId) == nullptr) return true;
    return profile->HasMissionOrLocation(missionId);
}

bool EligibilityCheck::HasPlayedMinutes(float minutes) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    // Written as a negation so that NaN counts as no requirement too.
    if (!(minutes > 0.0f)) return true;
    // In double precision: a float product can round a just-too-short play time up to the bound.
    return profile->get_PlayTimeSeconds() >= static_cast<double>(minutes) * 60.0;
}

}  // namespace game
