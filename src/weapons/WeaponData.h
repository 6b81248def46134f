#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/ItemTimer.h"
#include "storage/ItemTimerData.h"
#include "storage/ItemTimerManager.h"
#include "weapons/WeaponDataRecord.h"

namespace game {

class DebugOptionBool;
class PlayerProfile;
class WeaponDefinition;

// The application's view of the player's guns on the application root's
// object: the owned weapon ids in the profile's order, and the delivery
// countdowns of weapons and part options bought with a wait.
class WeaponData : public ItemTimerManager<WeaponDataRecord> {
public:
    using Timer = ItemTimer<WeaponDataRecord>;

    // Counts down in its own record until SetData hands it the saved one.
    WeaponData() { SetData(&ownTimers); }

    // Replaces the ids with the profile's owned weapons.
    void Fill(const PlayerProfile& profile);
    [[nodiscard]] const std::vector<std::string>& get_WeaponIds() const { return weaponIds; }
    [[nodiscard]] bool Contains(const std::string& weaponId) const;

    // The application root's weapon data; null without a root or before the
    // boot has set it up.
    [[nodiscard]] static WeaponData* FindRootData();
    // The weapon's own countdown on the root's weapon data, running or
    // finished but not yet claimed; null without one.
    [[nodiscard]] static Timer* FindRootTimer(std::string_view weaponId);

    // countdowns
    // Starts a countdown of `minutes` delivering `definition` (the weapon's
    // own, or a part option of it); null when it could not start.
    Timer* StartTimer(const std::string& weaponId, const WeaponDefinition* definition, float minutes);
    // The countdown of the weapon itself.
    [[nodiscard]] Timer* Find(std::string_view weaponId) const { return FindTimer(weaponId, weaponId); }
    // The first countdown, running or finished, of the weapon delivering the
    // definition of that id; null for an empty id. An item whose definition
    // did not resolve on reading never matches.
    [[nodiscard]] Timer* FindTimer(std::string_view weaponId, std::string_view definitionId) const;
    // The same search over a saved record of countdowns.
    [[nodiscard]] static Timer* FindTimerIn(ItemTimerData<WeaponDataRecord>& timers, std::string_view weaponId,
                                            std::string_view definitionId);
    // Finishes every countdown of the root's weapon data (a debug action).
    static void FinishAll();
    static DebugOptionBool& get_FinishAllOption();

private:
    static const bool registered;
    std::vector<std::string> weaponIds;
    ItemTimerData<WeaponDataRecord> ownTimers;
};

}  // namespace game
