#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentTarget.h"

namespace game {

// How long a weapon's two timers run, in minutes, and how many minutes of a
// running timer one item buys off; keyed by weapon id. A weapon-timer
// experiment can override the three numbers by field name; each getter gives
// the override while one above 0 is in force.
class WeaponTimerDefinition : public engine::ScriptableObject, public ExperimentTarget {
public:
    // The field names a weapon-timer override addresses.
    static constexpr const char* kSecondDurationField = "secondDuration";
    static constexpr const char* kFirstDurationField = "firstDuration";
    static constexpr const char* kMinutesPerItemField = "minutesPerItem";

    // The record of every weapon without one of its own, created on first use
    // with the defaults and kept for the process.
    [[nodiscard]] static WeaponTimerDefinition* get_Default();

    // effective values
    [[nodiscard]] std::int32_t GetFirstDuration() const;
    [[nodiscard]] std::int32_t GetSecondDuration() const;
    [[nodiscard]] float GetMinutesPerItem() const;
    // The items that buy off `minutes` of a timer: minutes / rate rounded up;
    // 0 while the rate is not above 0.
    [[nodiscard]] std::int32_t GetItemCountForMinutes(float minutes) const;

    // stored values
    [[nodiscard]] const std::string& get_WeaponId() const { return weaponId; }
    void set_WeaponId(std::string value) { weaponId = std::move(value); }
    [[nodiscard]] std::int32_t get_TimerValue() const { return timerValue; }
    [[nodiscard]] std::int32_t get_FirstDuration() const { return firstDuration; }
    void set_FirstDuration(std::int32_t value) { firstDuration = value; }
    [[nodiscard]] std::int32_t get_SecondDuration() const { return secondDuration; }
    void set_SecondDuration(std::int32_t value) { secondDuration = value; }
    [[nodiscard]] float get_MinutesPerItem() const { return minutesPerItem; }
    void set_MinutesPerItem(float value) { minutesPerItem = value; }

    // experiments
    // Weapon-timer overrides only: the named field's override becomes the value
    // (Replace) or the stored value times it (Multiply); a duration is kept
    // when it truncates to at least 1, the rate when above 0. Every
    // weapon-timer override marks the record overridden.
    void ApplyOverride(const ExperimentOverride* override) override;
    void ClearOverride() override;
    // Keeps each override that is set within stored value x [minimum, maximum
    // factor]. A clamped value is cut to a whole number, the rate too; a rate
    // cut to 0 is no longer in force and the stored rate applies again.
    void ClampOverride(const ExperimentOverrideLimits* limits) override;
    [[nodiscard]] bool get_IsApplied() const override { return hasOverride; }
    [[nodiscard]] bool get_HasOverride() const { return hasOverride; }
    [[nodiscard]] std::int32_t get_FirstDurationOverride() const { return firstDurationOverride; }
    [[nodiscard]] std::int32_t get_SecondDurationOverride() const { return secondDurationOverride; }
    [[nodiscard]] float get_MinutesPerItemOverride() const { return minutesPerItemOverride; }

private:
    static const bool registered;
    // experiment state, never document data
    std::int32_t firstDurationOverride = 0;
    std::int32_t secondDurationOverride = 0;
    float minutesPerItemOverride = 0.0f;
    bool hasOverride = false;
    // document data
    std::string weaponId;
    std::int32_t timerValue = 0;
    std::int32_t firstDuration = 0;
    std::int32_t secondDuration = 0;
    float minutesPerItem = 2.5f;
};

}  // namespace game
