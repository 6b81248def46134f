/*
 * Stores flags and counters for the screens, marking the profile dirty on each write, and answers
 * whether an equipped weapon reaches a location tier.
 */
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionProgress.h"
#include "profile/PlayerProfile.h"

namespace game {

void PlayerProfile::SetScreenFlag(const char* key, bool value) {
    boolFlags.Set(key, value);
    dirty = true;
}

void PlayerProfile::set_RateCounter(std::int32_t value) {
    resultCounterA = value;
    dirty = true;
}

void PlayerProfile::set_FailureStreak(std::int32_t value) {
    resultCounterB = value;
    dirty = true;
}

// The count shares countsById2 with GetCount2 and SetCount2 under a reserved key; a missing entry
// reads as 0.
std::int32_t PlayerProfile::get_AttackFailureCount() const {
    for (const auto& [name, value] : countsById2.get_Items())
        if (name == kAttackFailureKey) return value;
    return 0;
}

void PlayerProfile::set_AttackFailureCount(std::int32_t value) {
    countsById2.Set(kAttackFailureKey, value);
    dirty = true;
}

bool PlayerProfile::HasWeaponForLocationTier(std::int32_t index) const {
    if (!GameDatabase::get_Exists()) return false;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(GetEquippedWeaponId(slot));
        const WeaponDefinition* definition = record != nullptr ? record->get_Definition() : nullptr;
        // The index counts from 0 and the weapon's range from 1, so index 2 needs a minimum of at
        // least 3. One fitting slot is enough, and slots without a known weapon are passed over.
        if (definition != nullptr && definition->get_RangeMin() >= index + 1) return true;
    }
    return false;
}

void PlayerProfile::CountDatedEntry(const std::string& missionId, const MissionProgress* progress) {
    if (progress == nullptr) return;
    MissionProgress::ProfileDatedEntry* record = GetOrAddDatedEntry(missionId);
    // The profile becomes dirty only when there is an entry to tally into.
    if (record == nullptr) return;
    record->Tally(*progress);
    dirty = true;
}

}  // namespace game
