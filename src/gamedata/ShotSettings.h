#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace game {

// The single record of weapon handling numbers that the weapon code combines
// with each weapon's own definition: damage fall-off, class-difference damage
// factors, the scope camera's default and the scope attachment's companion value.
class ShotSettings : public engine::ScriptableObject {
public:
    static constexpr const char* kDefaultLabel = "shot settings";

    // values
    [[nodiscard]] engine::Object* get_Reference() const { return reference.get(); }
    // The share of a pellet's damage left at the weapon's fall-off end.
    [[nodiscard]] float get_FalloffFactor() const { return falloffFactor; }
    // What the scope camera blends toward when the weapon has no value above 0.
    [[nodiscard]] float get_ScopeCameraDefault() const { return scopeCameraDefault; }
    [[nodiscard]] float get_AimFactor() const { return aimFactor; }
    [[nodiscard]] std::int32_t get_Count() const { return count; }
    [[nodiscard]] float get_RangeALow() const { return rangeALow; }
    [[nodiscard]] float get_RangeAHigh() const { return rangeAHigh; }
    [[nodiscard]] float get_RangeBLow() const { return rangeBLow; }
    [[nodiscard]] float get_RangeBHigh() const { return rangeBHigh; }
    // Damage factor when the target's class is above the weapon's lowest class.
    [[nodiscard]] float get_AboveClassFactor() const { return aboveClassFactor; }
    // Damage factor when the target's class is below the weapon's lowest class.
    [[nodiscard]] float get_BelowClassFactor() const { return belowClassFactor; }
    [[nodiscard]] float get_AttachmentValue() const { return attachmentValue; }
    [[nodiscard]] const std::string& get_Label() const { return label; }

    // derived: the width of a range, 0 when it is reversed
    [[nodiscard]] float GetRangeAWidth() const;
    [[nodiscard]] float GetRangeBWidth() const;
    // The shot's damage scaled for the difference between the target's class and
    // the weapon's lowest class (equal classes leave it).
    [[nodiscard]] float ApplyClassFactor(float damage, std::int32_t targetClass, std::int32_t weaponRangeMin) const;

private:
    static const bool registered;
    engine::Ref<engine::Object> reference;
    float falloffFactor = 1.0f;
    float scopeCameraDefault = 50.0f;
    float aimFactor = 1.0f;
    std::int32_t count = 5;
    float rangeALow = 0.0f;
    float rangeAHigh = 0.0f;
    float rangeBLow = 0.0f;
    float rangeBHigh = 0.0f;
    float aboveClassFactor = 1.0f;
    float belowClassFactor = 1.0f;
    float attachmentValue = 3.0f;
    std::string label = kDefaultLabel;
};

}  // namespace game
