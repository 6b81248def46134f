#pragma once

#include <any>
#include <array>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "store/StoreItemSaleData.h"
#include "vromi/VromiElement.h"

namespace game {

class VromiText;

// One store item as a compact tile: its raw name key, its count and one panel
// for its kind, each panel's element given the item.
class ProductRowData : public StoreItemSaleData {
public:
    static constexpr int kPanelCount = 8;

    // widgets (each optional)
    engine::Ref<VromiText> nameText;
    engine::Ref<VromiText> countText;
    // The first, second and fourth panels belong to weapons, wallet items and refill meters.
    std::array<engine::Ref<engine::GameObject>, kPanelCount> panels;

    // Only a StoreItemDefinition* counts.
    void ApplyItem(const std::any& data) override;
};

// Shows one store item as a tile.
class ProductDataListItem : public VromiElement<ProductRowData> {
public:
    static constexpr const char* kMenuPath = "KS UI/VromiElement ProductDataListItem";

    void Update() override { data.UpdateCountdowns(); }
    void OnDestroy() override { data.SetSubscribed(false); }

private:
    static const bool registered;
};

}  // namespace game
