/*
 * Answers the questions that condition components share about the mission, the profile and the
 * equipped weapons. The mission tests start at the application root's session and carry a null
 * along each step, so a broken chain ends as null or false. The weapon builders take ids from the
 * profile and installed parts through a callback. Nothing is kept here between calls.
 */
#include "screens/tutorial/UiConditionRules.h"

#include "app/AppRoot.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "weapons/GameHelpers.h"

namespace game {

namespace {

// One type for both operands keeps 64-bit integers exact, with no detour through float. A NaN
// satisfies code 5 alone.
template <class T>
bool CompareValues(T measured, T setting, int code) {
    switch (code) {
        case 0: return measured == setting;
        case 1: return measured >= setting;
        case 2: return measured > setting;
        case 3: return measured <= setting;
        case 4: return measured < setting;
        case 5: return measured != setting;
        default: return false;
    }
}

}  // namespace

bool UiConditionRules::Compare(std::int64_t measured, std::int64_t setting, int code) {
    return CompareValues(measured, setting, code);
}

bool UiConditionRules::Compare(float measured, float setting, int code) {
    return CompareValues(measured, setting, code);
}

MissionSession* UiConditionRules::FindSession() { return AppRoot::FindMissionSession(); }

MissionDefinition* UiConditionRules::FindCurrentMission() {
    const MissionSession* session = FindSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

// False also covers a missing session or progress, so it does not prove that a mission has ended.
bool UiConditionRules::IsMissionInProgress() {
    const MissionSession* session = FindSession();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    return progress != nullptr && !progress->success && !progress->get_IsFailed();
}

std::shared_ptr<WeaponDefinition> UiConditionRules::CreateOwnedWeapon(const PlayerProfile& profile,
                                                                      const std::string& weaponId) {
    // An empty slot is no weapon; asking the helper would log it as a missing record.
    if (weaponId.empty() || !GameDatabase::get_Exists()) return nullptr;
    // The callback holds the profile by reference and is valid only while the caller's profile
    // lives.
    const auto installed = [&profile](int slot, const std::string& id) { return profile.GetInstalledModule(slot, id); };
    return GameHelpers::CreateWeapon(weaponId, installed);
}

UiConditionRules::EquippedWeapons UiConditionRules::CreateEquippedWeapons(const PlayerProfile& profile) {
    EquippedWeapons weapons;
    // The array's length sets how many slots are asked, and a null keeps its place, so index and
    // slot number stay equal.
    for (int slot = 0; slot < static_cast<int>(weapons.size()); ++slot)
        weapons[static_cast<std::size_t>(slot)] = CreateOwnedWeapon(profile, profile.GetEquippedWeaponId(slot));
    return weapons;
}

// With ids {a, b} and only a held, mode 0 fails at b, mode 1 fails at a, mode 2 passes at a and
// mode 3 passes at b. An empty list passes modes 0 and 1.
bool UiConditionRules::MatchProfileIds(const PlayerProfile& profile, const std::vector<std::string>& ids, int mode) {
    if (mode < 0 || mode > 3) return false;
    for (const std::string& id : ids) {
        const bool held = profile.ContainsId(id);
        if (mode == 0 && !held) return false;
        if (mode == 1 && held) return false;
        if (mode == 2 && held) return true;
        if (mode == 3 && !held) return true;
    }
    return mode == 0 || mode == 1;
}

}  // namespace game
