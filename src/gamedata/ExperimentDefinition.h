#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentAssignmentTrigger.h"

namespace game {

class ExperimentOverride;

// One split test: the weights of its outcomes (-1 no variant, 0 the control,
// 1 to 5 the test variants), which test variants are switched on, when a
// variant is drawn, and the overrides it owns, gathered after load.
class ExperimentDefinition : public engine::ScriptableObject {
public:
    using OverrideList = std::vector<std::shared_ptr<ExperimentOverride>>;

    static constexpr int kNoVariant = -1;
    static constexpr int kControlVariant = 0;
    static constexpr int kFirstVariant = 1;
    static constexpr int kLastVariant = 5;

    // draw
    // A weighted draw with engine::Random over [0, total weight): -1, 0 or an
    // enabled variant 1 to 5; -1 when every weight is 0.
    [[nodiscard]] int PickVariant() const;
    // The outcome a draw of `r` selects: the first cumulative bound, in the order
    // -1, 0, 1..5 (switched-off variants skipped), that r lies below; -1 when
    // none. Negative weights count as 0.
    [[nodiscard]] int PickVariantFor(int r) const;
    // The sum the draw ranges over: -1, 0 and the switched-on variants.
    [[nodiscard]] int GetTotalWeight() const;
    // True for -1 and 0, for 1 to 5 while that variant's switch is on, else false.
    [[nodiscard]] bool IsVariantAllowed(int variant) const;

    // overrides
    // Stores the variant in every gathered override, in list order.
    void SetVariant(int variant);
    // Replaces the list with the overrides whose experiment key equals this key
    // (exact comparison), in array order; null entries are skipped.
    void GatherOverrides(const OverrideList& overrides);
    [[nodiscard]] const OverrideList& get_Overrides() const { return overrides; }
    [[nodiscard]] bool get_OverridesGathered() const { return overridesGathered; }

    // fields
    [[nodiscard]] const std::string& get_Key() const { return key; }
    [[nodiscard]] bool get_Active() const { return active; }
    [[nodiscard]] ExperimentAssignmentTrigger get_AssignmentTrigger() const { return assignmentTrigger; }
    [[nodiscard]] int get_TriggerNumber() const { return triggerNumber; }
    // The authored weight of an outcome -1 to 5 (0 for any other), negative ones as authored.
    [[nodiscard]] int GetWeight(int outcome) const;
    // The switch of a test variant 1 to 5 (false for any other).
    [[nodiscard]] bool GetVariantEnabled(int variant) const;

    // "Experiment '<key>' (active <bool>, trigger <name> <number>, <n> overrides)";
    // "overrides not gathered" in place of the count before gathering.
    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    // A negative weight would make the cumulative bounds fall; it counts as 0.
    [[nodiscard]] int UsableWeight(int outcome) const;

    OverrideList overrides;
    bool overridesGathered = false;
    std::string key;
    bool active = false;
    ExperimentAssignmentTrigger assignmentTrigger = ExperimentAssignmentTrigger::OnApply;
    int triggerNumber = 0;
    int noVariantWeight = 0;
    int controlWeight = 0;
    int variant1Weight = 0;
    int variant2Weight = 0;
    int variant3Weight = 0;
    int variant4Weight = 0;
    int variant5Weight = 0;
    bool variant1Enabled = false;
    bool variant2Enabled = false;
    bool variant3Enabled = false;
    bool variant4Enabled = false;
    bool variant5Enabled = false;
};

}  // namespace game
