#pragma once

#include <memory>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiElement.h"

namespace game {

class StoreItemDefinition;
class VromiText;

// Shows how much a store entry gives: the base amount, the bonus and the total
// (with the granted item's id when the entry names one). Unset texts are skipped.
class StoreItemAmountLabels : public engine::MonoBehaviour {
public:
    static constexpr const char* kBaseKey = "store_amount_base";
    static constexpr const char* kBonusKey = "store_amount_bonus";
    static constexpr const char* kTotalFormat = "{0} {1}";

    engine::Ref<VromiText> baseText;
    engine::Ref<VromiText> bonusText;
    engine::Ref<VromiText> totalText;

    // Nothing for a null item.
    void SetItem(StoreItemDefinition* item);

private:
    static const bool registered;
};

// The data of the store amount element; the product list items set their
// labels themselves (SetItem), so the element binds nothing of its own.
class StoreAmountData : public VromiListItemData {};

class StoreAmountElement : public VromiElement<StoreAmountData> {
private:
    static const bool registered;
};

}  // namespace game
