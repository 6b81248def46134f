#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// The scope meter: a 0..1 level that the scope drains while in use and that
// regenerates otherwise. Setup gives it its duration and value.
class WeaponMeter : public engine::MonoBehaviour {
public:
    // Resets the running flag, sets the duration (and its rate), stores the value
    // twice and re-applies the level.
    void Setup(float duration, float value);
    // Adds a non-negative amount to the level (clamped to 1).
    void Add(float amount);
    void Empty() { level = 0.0f; }
    void SetDrainDuration(float seconds) { drainDuration = seconds > 0.0f ? seconds : 0.0f; }
    void SetRegenerating(bool value) { regenerating = value; }

    [[nodiscard]] float get_Level() const { return level; }
    [[nodiscard]] float get_Duration() const { return duration; }
    [[nodiscard]] float get_Rate() const { return rate; }
    [[nodiscard]] float get_Value() const { return value; }
    [[nodiscard]] bool get_IsRunning() const { return running; }
    void set_IsRunning(bool value) { running = value; }
    // Level and value both 0.
    [[nodiscard]] bool get_IsEmpty() const { return level == 0.0f && value == 0.0f; }
    // The text event broadcast when the meter runs out.
    static constexpr const char* EmptiedEventName = "WeaponMeterEmptied";
    [[nodiscard]] bool get_IsRegenerating() const { return regenerating; }
    [[nodiscard]] static float get_BaseAmount() { return baseAmount; }
    static void set_BaseAmount(float amount) { baseAmount = amount; }

private:
    static const bool registered;
    static inline float baseAmount = 0.0f;
    bool running = false;
    bool regenerating = true;
    float duration = 0.0f;
    float rate = 0.0f;
    float value = 0.0f;
    float initialValue = 0.0f;
    float drainDuration = 0.0f;
    float level = 1.0f;
};

}  // namespace game
