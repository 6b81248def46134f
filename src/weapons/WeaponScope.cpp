/*
 * Holds a scope's magnification state and its links to a meter, an ability and a database record.
 * The numeric Configure calls set the range and reset the zoom, SetSetting moves within that
 * range, and the key version changes the record alone.
 */
#include "weapons/WeaponScope.h"

#include <algorithm>

#include "core/WeaponMeter.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ScopeDefinition.h"
#include "weapons/ScopeAbility.h"

namespace game {

const bool WeaponScope::registered = [] {
    engine::TypeRegistry::Register<WeaponScope, ModelAttachment>("WeaponScope");
    return true;
}();

void WeaponScope::Configure(std::int32_t kind_, bool smallReticle_, WeaponMeter* meter_, ScopeAbility* ability_,
                                 float magnification) {
    // Equal ends make the scope fixed, so its value stays at the magnification whatever the
    // setting.
    Configure(kind_, smallReticle_, meter_, ability_, magnification, magnification);
}

void WeaponScope::Configure(std::int32_t kind_, bool smallReticle_, WeaponMeter* meter_, ScopeAbility* ability_,
                                 float min, float max) {
    kind = kind_;
    smallReticle = smallReticle_;
    meter = meter_;
    ability = ability_;
    rangeMin = min;
    rangeMax = std::max(min, max);
    // Tested after max is raised: min 4 with max 2 becomes 4..4 and counts as fixed.
    isVariable = rangeMin != rangeMax;
    setting = 0.0f;
    value = rangeMin;
}

void WeaponScope::Configure(const std::string& key) {
    // Cleared first, so an empty key or an absent database does not leave the previous record in
    // place.
    record = nullptr;
    if (key.empty() || !GameDatabase::get_Exists()) return;
    record = GameDatabase::get_Instance().GetScope(key);
}

void WeaponScope::SetSetting(float t) {
    if (t == setting) return;
    setting = std::clamp(t, 0.0f, 1.0f);
    // Recomputes the value from the stored setting: with a range of 2 to 6, t = 0.25 gives 2 +
    // 0.25 * 4 = 3.
    Refresh();
}

WeaponMeter* WeaponScope::get_Meter() const { return dynamic_cast<WeaponMeter*>(meter.get()); }

ScopeAbility* WeaponScope::get_Ability() const { return dynamic_cast<ScopeAbility*>(ability.get()); }

}  // namespace game
