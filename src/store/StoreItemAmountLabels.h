#pragma once

#include <any>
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

// The bound store item (a shared StoreItemDefinition) shown on the labels of
// the element's object.
class StoreAmountData : public VromiListItemData {
public:
    engine::Ref<StoreItemAmountLabels> labels;

    void ApplyItem(const std::any& data) override;
};

class StoreAmountElement : public VromiElement<StoreAmountData> {
public:
    void Awake() override;

private:
    static const bool registered;
};

}  // namespace game
