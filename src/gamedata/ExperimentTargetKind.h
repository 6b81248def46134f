#pragma once

#include <cstdint>

namespace game {

// Which kind of record an experiment override's target id names; the override
// limits are kept per kind too.
enum class ExperimentTargetKind : std::int32_t {
    WeaponAndStoreItem = 0,   // a weapon definition and the store item selling it, one id
    WeaponTimer = 1,
    WeaponRecord = 2,
    RefillMeterSettings = 3,  // the single settings record; no target id
    RefillPack = 4,
    StoreItem = 5,
    OverrideState = 6,        // the database's override state object
    GameSwitch = 7,           // a game-wide switch: on when the value is not 0
};

}  // namespace game
