#pragma once

#include <cstdint>

namespace game {

class WeaponDefinition;

// One hit on an actor as the actor keeps it: a value record copied by value.
// The zero value (code 0, no weapon, flags clear) answers the hit queries for no
// hit; a value built for a hit starts with killCode 13 (no zone).
struct HitValue {
    static constexpr std::int32_t kNoZone = 13;

    // The hit's zone code: 0 to 12, kNoZone for none.
    std::int32_t killCode = 0;
    float damage = 0.0f;
    // The firing weapon; null for a blast kill.
    const WeaponDefinition* weapon = nullptr;
    // Time.time when the value was built.
    float time = 0.0f;
    // Kill score; 0 unless the hit kills.
    std::uint32_t score = 0;
    bool actorWasDead = false;
    bool effectView = false;
    bool shooterFlag = false;
    bool blastKill = false;
    // The mission had already succeeded when the hit was made.
    bool missionSucceeded = false;
};

}  // namespace game
