#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentOverrideMode.h"
#include "gamedata/ExperimentTargetKind.h"

namespace game {

// One experiment override: a new value, per test variant 1 to 5, for one field
// of one target record. The variant drawn for the owning experiment is set at
// run time (ExperimentDefinition::SetVariant); it is not document data.
class ExperimentOverride : public engine::ScriptableObject {
public:
    // value
    // The value of the current variant: variant 1 gives the first value, up to
    // 5; any other variant (the control 0 and the none -1 included) gives 0.
    [[nodiscard]] double GetValue() const;
    // An overridden value as a whole number: truncated toward zero, saturating
    // outside the 32-bit range (NaN gives 0).
    [[nodiscard]] static std::int32_t TruncateToInt(double value);
    [[nodiscard]] int get_Variant() const { return variant; }
    void set_Variant(int value) { variant = value; }

    // fields
    [[nodiscard]] const std::string& get_TargetId() const { return targetId; }
    [[nodiscard]] ExperimentOverrideMode get_Mode() const { return mode; }
    [[nodiscard]] const std::string& get_ExperimentKey() const { return experimentKey; }
    [[nodiscard]] ExperimentTargetKind get_Kind() const { return targetKind; }
    [[nodiscard]] const std::string& get_FieldName() const { return fieldName; }

    // "Override of <kind> '<target id>'.<field> for experiment '<key>' (<mode>, value <value>)".
    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    int variant = -1;
    std::string targetId;
    ExperimentOverrideMode mode = ExperimentOverrideMode::Replace;
    std::string experimentKey;
    ExperimentTargetKind targetKind = ExperimentTargetKind::WeaponAndStoreItem;
    std::string fieldName;
    double variant1Value = 0.0;
    double variant2Value = 0.0;
    double variant3Value = 0.0;
    double variant4Value = 0.0;
    double variant5Value = 0.0;
};

}  // namespace game
