#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "weapons/ModelAttachment.h"

namespace game {

class ScopeAbility;
class ScopeDefinition;
class WeaponMeter;

// The scope module (slot 4): the magnification range, the 0..1 zoom setting
// and the magnification that follows, the scope kind (2 shows a scope view),
// and links to the scope's meter and ability.
class WeaponScope : public ModelAttachment {
public:
    // fixed scope
    void Configure(std::int32_t kind, bool smallReticle, WeaponMeter* meter, ScopeAbility* ability,
                        float magnification);
    // variable scope: max is raised to min
    void Configure(std::int32_t kind, bool smallReticle, WeaponMeter* meter, ScopeAbility* ability, float min,
                        float max);
    // The scope record of the key; null for an empty key or an unknown one.
    void Configure(const std::string& key) override;
    // Compared with the unclamped value, then stored clamped to 0..1.
    void SetSetting(float t);
    void Refresh() { value = rangeMin + setting * (rangeMax - rangeMin); }

    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    [[nodiscard]] bool get_IsKind2() const { return kind == 2; }
    [[nodiscard]] bool get_IsVariable() const { return isVariable; }
    [[nodiscard]] bool get_SmallReticle() const { return smallReticle; }
    [[nodiscard]] float get_Setting() const { return setting; }
    [[nodiscard]] float get_Value() const { return value; }
    [[nodiscard]] float get_RangeMin() const { return rangeMin; }
    [[nodiscard]] float get_RangeMax() const { return rangeMax; }
    [[nodiscard]] WeaponMeter* get_Meter() const;
    [[nodiscard]] ScopeAbility* get_Ability() const;
    [[nodiscard]] ScopeDefinition* get_Record() const { return record; }
    void set_Record(ScopeDefinition* value_) { record = value_; }

private:
    static const bool registered;
    engine::Ref<engine::Object> meter;
    engine::Ref<engine::Object> ability;
    float rangeMin = 1.0f;
    float rangeMax = 1.0f;
    float setting = 0.0f;
    float value = 1.0f;
    std::int32_t kind = 1;
    bool isVariable = false;
    bool smallReticle = false;
    ScopeDefinition* record = nullptr;
};

}  // namespace game
