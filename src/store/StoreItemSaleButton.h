#pragma once

#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Component;
}

namespace game {

class StoreItemDefinition;
class StoreSaleDefinition;
class VromiText;

// A button that offers one store item on sale, or opens the default store.
// This form holds what the shop's sale slots set on it; the sale countdown and
// the press are the store's.
class StoreItemSaleButton : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> label;
    // the element the sale's reward summary is shown in
    engine::Ref<engine::Component> rewardSummaryElement;
    StoreItemDefinition* storeItem = nullptr;
    bool opensDefaultStore = false;

    void SetText(const std::string& text);
    void Bind(StoreItemDefinition* item, StoreSaleDefinition* sale);
    // Forgets the bound item and sale.
    void ResetView();
    [[nodiscard]] StoreSaleDefinition* get_Sale() const { return sale; }
    [[nodiscard]] const std::string& get_Text() const { return text; }

private:
    static const bool registered;
    StoreSaleDefinition* sale = nullptr;
    std::string text;
};

}  // namespace game
