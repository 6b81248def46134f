#pragma once

#include <cstdint>

#include "gamedata/ConsumableData.h"

namespace game {

// The consumable kinds. Factors default to 1 so that an asset leaving one unset
// changes nothing where it multiplies.

// Scales the aim controller's abilities.
class AimFactorConsumable : public ConsumableData {
public:
    [[nodiscard]] float get_AimFactor() const { return aimFactor; }

private:
    static const bool registered;
    float aimFactor = 1.0f;
};

// Five factors: the weapon controller reads the first two (reload and
// reload-end speed), the in-mission overlay the last three (steadiness, time
// scale and audio pitch).
class FiveFactorConsumable : public ConsumableData {
public:
    [[nodiscard]] float get_Factor0() const { return factor0; }
    [[nodiscard]] float get_Factor1() const { return factor1; }
    [[nodiscard]] float get_Factor2() const { return factor2; }
    [[nodiscard]] float get_Factor3() const { return factor3; }
    [[nodiscard]] float get_Factor4() const { return factor4; }

private:
    static const bool registered;
    float factor0 = 1.0f;
    float factor1 = 1.0f;
    float factor2 = 1.0f;
    float factor3 = 1.0f;
    float factor4 = 1.0f;
};

// Scales a shot the weapon controller fires.
class ShotFactorConsumable : public ConsumableData {
public:
    [[nodiscard]] float get_ShotFactor() const { return shotFactor; }

private:
    static const bool registered;
    float shotFactor = 1.0f;
};

// A second factor applied to a fired shot.
class SecondShotFactorConsumable : public ConsumableData {
public:
    [[nodiscard]] float get_ShotFactor() const { return shotFactor; }

private:
    static const bool registered;
    float shotFactor = 1.0f;
};

// Only the base values.
class PlainConsumable : public ConsumableData {
private:
    static const bool registered;
};

// A count the player's shooter reads.
class CountConsumable : public ConsumableData {
public:
    [[nodiscard]] std::int32_t get_Count() const { return count; }

private:
    static const bool registered;
    std::int32_t count = 1;
};

// Only the base values.
class SecondPlainConsumable : public ConsumableData {
private:
    static const bool registered;
};

}  // namespace game
