#include "store/StoreItemSaleButton.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiText.h"

namespace game {

const bool StoreItemSaleButton::registered = [] {
    engine::TypeRegistry::Register<StoreItemSaleButton, engine::MonoBehaviour>("StoreItemSaleButton")
        .Field("label", &StoreItemSaleButton::label)
        .Field("rewardSummaryElement", &StoreItemSaleButton::rewardSummaryElement)
        .Field("opensDefaultStore", &StoreItemSaleButton::opensDefaultStore);
    return true;
}();

void StoreItemSaleButton::SetText(const std::string& value) {
    text = value;
    if (VromiText* shown = label.get()) shown->set_Text(value);
}

void StoreItemSaleButton::Bind(StoreItemDefinition* item, StoreSaleDefinition* sale_) {
    storeItem = item;
    sale = sale_;
}

void StoreItemSaleButton::ResetView() {
    storeItem = nullptr;
    sale = nullptr;
}

}  // namespace game
