#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gamedata/ExperimentTarget.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/NamedDefinition.h"

namespace game {

// A pack that adds to the player's timed refill meter when it is used, with
// the item amount it carries (its price or contents). A refill-pack
// experiment can override the amount's count.
class RefillPackDefinition : public NamedDefinition, public ExperimentTarget {
public:
    // The pack the refill meter panel sells (the one that fills the meter).
    static constexpr const char* kMeterPackId = "refill_full";

    // What the pack adds to the refill meter.
    [[nodiscard]] std::int32_t get_Amount() const { return amount; }
    [[nodiscard]] const std::string& get_ItemId() const { return itemId; }
    [[nodiscard]] std::int32_t get_ItemCount() const { return itemCount; }
    // Built from the item id and count on first use and kept: later changes of
    // those fields do not reach it.
    [[nodiscard]] ItemAmount& GetItemAmount();

    // experiments
    // A refill-pack override goes to the item amount (which takes it when its
    // field name is the amount's id) and marks the pack overridden.
    void ApplyOverride(const ExperimentOverride* override) override;
    void ClearOverride() override;
    void ClampOverride(const ExperimentOverrideLimits* limits) override;
    [[nodiscard]] bool get_IsApplied() const override { return hasOverride; }
    [[nodiscard]] bool get_HasOverride() const { return hasOverride; }

private:
    static const bool registered;
    bool hasOverride = false;  // experiment state, never document data
    std::int32_t amount = 0;
    std::string itemId;
    std::int32_t itemCount = 0;
    std::optional<ItemAmount> itemAmount;
};

}  // namespace game
