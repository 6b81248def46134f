#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

class DebugOptionBool;

// A 0..1 level that drains at a fixed rate while active and not paused, then
// runs a delay before it counts as empty. Reaching 0 broadcasts DrainedEvent
// (or EmptyEvent at once when there is no delay); the end of the delay
// broadcasts EmptyEvent. Setup leaves it full and inactive. The scope pauses
// it while the player is not looking through it.
class WeaponMeter : public engine::MonoBehaviour {
public:
    static constexpr float FullLevel = 1.0f;
    static constexpr const char* DrainedEvent = "WeaponMeterDrained";
    static constexpr const char* EmptyEvent = "WeaponMeterEmptied";
    static constexpr const char* FreezeOptionName = "Freeze Weapon Meters";
    // Freezes every meter while on.
    [[nodiscard]] static DebugOptionBool& get_FreezeOption();

    // set-up
    // Inactive, the duration and delay set, then filled.
    void Setup(float duration, float delay);
    // The rate is 1 / d, or 0 (no drain) when d is not above 0.
    void SetDuration(float d);
    // The delay and what is left of it.
    void SetDelay(float d);

    // level
    // A negative amount counts as 0; the result is clamped to 0..1. While the
    // level is above 0 the delay starts over.
    void Add(float amount);
    // Straight to empty with the empty event; nothing when already empty.
    void Empty();
    [[nodiscard]] float get_Value() const { return level; }
    [[nodiscard]] bool get_IsFull() const { return level == FullLevel; }
    [[nodiscard]] bool get_IsEmpty() const { return level == 0.0f && delayRemaining == 0.0f; }
    [[nodiscard]] bool get_IsDraining() const { return active && !paused && rate > 0.0f; }

    // fields
    [[nodiscard]] float get_Duration() const { return duration; }
    [[nodiscard]] float get_Rate() const { return rate; }
    [[nodiscard]] float get_Delay() const { return delay; }
    [[nodiscard]] float get_DelayRemaining() const { return delayRemaining; }
    [[nodiscard]] bool get_Active() const { return active; }
    void set_Active(bool value) { active = value; }
    [[nodiscard]] bool get_Paused() const { return paused; }
    void set_Paused(bool value) { paused = value; }

    // The amount a scope boost adds to the meter, shared by every meter.
    [[nodiscard]] static float get_BaseAmount() { return baseAmount; }
    static void set_BaseAmount(float amount) { baseAmount = amount; }

    // Broadcasts EmptyEvent when the event scheduler exists.
    static void BroadcastEmpty();

    // messages
    void Update() override;

private:
    void OnDrained();

    static const bool registered;
    static inline float baseAmount = 0.0f;

    float level = FullLevel;
    float duration = 1.0f;
    float rate = 1.0f;
    float delay = 0.0f;
    float delayRemaining = 0.0f;
    bool active = false;
    bool paused = false;
};

}  // namespace game
