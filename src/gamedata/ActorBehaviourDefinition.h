#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// Tuning of an actor behaviour, read by the animal actors. Its two
// default-filled values, when not positive, are completed from the table's
// default record.
class ActorBehaviourDefinition : public ContentDefinition {
public:
    // Behaviour-name literals of the style tests.
    static constexpr const char* kFirstStylePrefix = "Wander";
    static constexpr const char* kSecondStyleName = "Charge";
    static constexpr const char* kThirdStyleName = "Ambush";

    // fields
    [[nodiscard]] const std::string& get_Label() const { return label; }
    [[nodiscard]] float get_Factor1() const { return factor1; }
    [[nodiscard]] float get_Factor2() const { return factor2; }
    [[nodiscard]] float get_Factor3() const { return factor3; }
    [[nodiscard]] float get_Range1() const { return range1; }
    [[nodiscard]] std::int32_t get_Count() const { return count; }
    [[nodiscard]] float get_DefaultFilledValue1() const { return defaultFilledValue1; }
    void set_DefaultFilledValue1(float value) { defaultFilledValue1 = value; }
    [[nodiscard]] float get_DefaultFilledValue2() const { return defaultFilledValue2; }
    void set_DefaultFilledValue2(float value) { defaultFilledValue2 = value; }
    [[nodiscard]] float get_Range2() const { return range2; }
    [[nodiscard]] float get_Range3() const { return range3; }
    [[nodiscard]] float get_ExtraValue1() const { return extraValue1; }
    [[nodiscard]] float get_ExtraValue2() const { return extraValue2; }
    [[nodiscard]] const std::string& get_BehaviourName() const { return behaviourName; }
    void set_BehaviourName(std::string value) { behaviourName = std::move(value); }

    // operations
    // Clamp01(factor 2 * 0.5).
    [[nodiscard]] float GetHalfSecondFactor() const;
    // The behaviour name starts with kFirstStylePrefix (false for an empty name).
    [[nodiscard]] bool get_IsFirstStyle() const;
    [[nodiscard]] bool get_IsSecondStyle() const;
    [[nodiscard]] bool get_IsSecondOrThirdStyle() const;
    // Fills each default-filled value that is 0 or below from `other`; nothing
    // when `other` is this record.
    void CopyOverrides(const ActorBehaviourDefinition& other);

private:
    static const bool registered;
    std::string label;
    float factor1 = 1.0f;
    float factor2 = 1.0f;
    float factor3 = 1.0f;
    float range1 = 5.0f;
    std::int32_t count = 1;
    float defaultFilledValue1 = 0.0f;
    float defaultFilledValue2 = 0.0f;
    float range2 = 5.0f;
    float range3 = 10.0f;
    float extraValue1 = 0.0f;
    float extraValue2 = 2.0f;
    std::string behaviourName;
};

}  // namespace game
