#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentTarget.h"

namespace game {

// The single record of the player's timed refill meter (how much refills and
// how often, what a new level adds), the two weapons a new profile starts with,
// and the camera and aim tuning the shooter rig copies. An experiment of the
// refill-meter kind can replace the refill interval; the override stays in
// force until a later one replaces it or it is cleared.
class RefillMeterSettings : public engine::ScriptableObject, public ExperimentTarget {
public:
    // refill meter
    // The override when one of at least 1 s is in force, else the stored interval.
    [[nodiscard]] std::int32_t GetRefillInterval() const;
    [[nodiscard]] std::int32_t get_RefillAmount() const { return refillAmount; }
    [[nodiscard]] std::int32_t get_RefillIntervalSeconds() const { return refillIntervalSeconds; }
    [[nodiscard]] std::int32_t get_LevelRefillAmount() const { return levelRefillAmount; }

    // new profile
    [[nodiscard]] const std::string& get_StartWeaponId1() const { return startWeaponId1; }
    [[nodiscard]] const std::string& get_StartWeaponId2() const { return startWeaponId2; }

    // camera and aim tuning
    [[nodiscard]] engine::Object* get_LinkedObject() const { return linkedObject.get(); }
    [[nodiscard]] float get_CameraTuning1() const { return cameraTuning1; }
    [[nodiscard]] float get_CameraTuning2() const { return cameraTuning2; }
    [[nodiscard]] float get_ViewAngleAt4x3() const { return viewAngleAt4x3; }
    [[nodiscard]] float get_ViewAngleAt16x9() const { return viewAngleAt16x9; }
    // The view angle for a screen aspect (width / height): linear from 4:3 to
    // 16:9 between the two view angles, clamped at both ends.
    [[nodiscard]] float GetViewAngle(float aspect) const;
    [[nodiscard]] float get_AimTuning1() const { return aimTuning1; }
    [[nodiscard]] float get_AimTuning2() const { return aimTuning2; }
    [[nodiscard]] float get_AimTuning3() const { return aimTuning3; }
    [[nodiscard]] float get_AimTuning4() const { return aimTuning4; }
    [[nodiscard]] float get_AimTuning5() const { return aimTuning5; }
    [[nodiscard]] std::int32_t get_AimTuningInt1() const { return aimTuningInt1; }
    [[nodiscard]] std::int32_t get_AimTuningInt2() const { return aimTuningInt2; }
    [[nodiscard]] float get_AimTuning6() const { return aimTuning6; }
    [[nodiscard]] float get_AimTuning7() const { return aimTuning7; }
    [[nodiscard]] float get_ShooterTuning1() const { return shooterTuning1; }
    [[nodiscard]] float get_WeaponSwitchTuning() const { return weaponSwitchTuning; }
    [[nodiscard]] std::int32_t get_ExtraInt() const { return extraInt; }

    // experiments
    // A refill-meter override sets the interval (Replace: the value, Multiply:
    // the stored interval times the value, truncated) when the result is at
    // least 1. Any override marks the record overridden, whatever its kind.
    void ApplyOverride(const ExperimentOverride* override) override;
    void ClearOverride() override;
    // Keeps an override within stored interval x [minimum, maximum factor].
    void ClampOverride(const ExperimentOverrideLimits* limits) override;
    [[nodiscard]] bool get_IsApplied() const override { return intervalOverridden; }
    [[nodiscard]] bool get_IntervalOverridden() const { return intervalOverridden; }
    [[nodiscard]] std::int32_t get_IntervalOverride() const { return intervalOverride; }

private:
    static const bool registered;
    // experiment state, never document data
    std::int32_t intervalOverride = 0;
    bool intervalOverridden = false;
    // document data
    engine::Ref<engine::Object> linkedObject;
    std::int32_t levelRefillAmount = 0;
    std::string startWeaponId1;
    std::string startWeaponId2;
    std::int32_t refillAmount = 0;
    std::int32_t refillIntervalSeconds = 0;
    float cameraTuning1 = 0.2f;
    float cameraTuning2 = 0.0f;
    float viewAngleAt4x3 = 50.0f;
    float viewAngleAt16x9 = 40.0f;
    float aimTuning1 = 0.0f;
    float aimTuning2 = 45.0f;
    float aimTuning3 = 60.0f;
    float aimTuning4 = 1.0f;
    float aimTuning5 = 1.0f;
    std::int32_t aimTuningInt1 = 0;
    std::int32_t aimTuningInt2 = 15;
    float aimTuning6 = 2.0f;
    float aimTuning7 = 45.0f;
    float shooterTuning1 = 0.25f;
    float weaponSwitchTuning = 0.25f;
    std::int32_t extraInt = 0;
};

}  // namespace game
