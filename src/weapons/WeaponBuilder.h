#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

namespace game {

class RangedWeapon;
class WeaponModelDefinition;
class WeaponRecord;

// One weapon slot's build order: the weapon id (empty = nothing in the slot)
// and the installed option index of slot 1, 2, ... (may be empty).
struct WeaponBuildRequest {
    std::string weaponId;
    std::vector<std::int32_t> optionIndices;
};

// Turns weapon ids into live guns, one at a time: every step waits for the
// weapon content tracker to deliver its object, so building spans frames.
class WeaponBuilder : public engine::MonoBehaviour {
public:
    using WeaponsDone = std::function<void(const std::vector<RangedWeapon*>&)>;
    using WeaponDone = std::function<void(RangedWeapon*)>;

    [[nodiscard]] bool get_Busy() const { return busy; }
    void set_Busy(bool value) { busy = value; }

    // Calls back once with one entry per request with a non-empty id, in
    // request order; an entry is null when that weapon failed.
    engine::IEnumerator LoadWeapons(std::vector<WeaponBuildRequest> requests, WeaponsDone callback);
    // Calls back once with the weapon, or null.
    engine::IEnumerator LoadWeapon(std::string weaponId, std::vector<std::int32_t> options, WeaponDone callback);
    engine::IEnumerator LoadModuleModel(RangedWeapon* weapon, int slot, int index);
    engine::IEnumerator CreateWeaponObject(engine::GameObject* model, WeaponRecord* record,
                                           WeaponModelDefinition* modelDefinition, WeaponDone callback);
    // Replaces the weapon by a new one on the same object, keeping its
    // selections, part models and scope record; synchronous.
    RangedWeapon* RebuildWeapon(RangedWeapon* old);

    [[nodiscard]] static bool AreModulesReady(const std::string& weaponId, const std::vector<std::int32_t>& options);
    [[nodiscard]] static bool AreWeaponsReady(const std::vector<WeaponBuildRequest>& requests);
    // The text after the last "/" when something follows it, else the whole name.
    [[nodiscard]] static std::string LastSegment(const std::string& name);

private:
    static const bool registered;
    bool busy = false;
};

}  // namespace game
