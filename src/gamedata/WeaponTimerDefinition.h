#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// How long a weapon's two timers run, keyed by its weapon id.
class WeaponTimerDefinition : public engine::ScriptableObject {
public:
    // The record of every weapon without one of its own, created on first use
    // and kept for the process.
    [[nodiscard]] static WeaponTimerDefinition* get_Default();

    [[nodiscard]] const std::string& get_WeaponId() const { return weaponId; }
    void set_WeaponId(std::string value) { weaponId = std::move(value); }
    [[nodiscard]] std::int32_t get_FirstDuration() const { return firstDuration; }
    void set_FirstDuration(std::int32_t value) { firstDuration = value; }
    [[nodiscard]] std::int32_t get_SecondDuration() const { return secondDuration; }
    void set_SecondDuration(std::int32_t value) { secondDuration = value; }
    [[nodiscard]] float get_MinutesPerItem() const { return minutesPerItem; }
    void set_MinutesPerItem(float value) { minutesPerItem = value; }

private:
    static const bool registered;
    std::string weaponId;
    std::int32_t firstDuration = 0;
    std::int32_t secondDuration = 0;
    float minutesPerItem = 2.5f;
};

}  // namespace game
