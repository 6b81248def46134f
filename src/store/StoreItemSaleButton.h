#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/MulticastEvent.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "storage/DateTime.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class StoreItemDefinition;
class StoreSaleDefinition;
class VromiElementBase;
class VromiText;

// The button of a store item that may be on sale: the sale label while the
// bound sale asks for one, the sale's countdown in the reward summary element
// while the item's sale changes, the sale marker hidden once the sale ends. A
// press shows the item in the store, or opens the default store.
class StoreItemSaleButton : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* SaleButtonPressedAction = "SaleButtonPressed";
    static constexpr const char* ShowStoreItemAction = "ShowStoreItem";

    engine::Ref<StoreItemDefinition> storeItem;
    engine::Ref<VromiText> normalLabel;
    engine::Ref<VromiText> saleLabel;
    bool opensDefaultStore = false;
    engine::Ref<VromiElementBase> rewardSummaryElement;
    engine::Ref<engine::GameObject> extraObjectA;
    engine::Ref<engine::GameObject> extraObjectB;
    engine::Ref<engine::GameObject> saleMarker;

    // Follows the item's sale changes and the sale's end; a rebind first drops
    // the earlier binding's handlers. A null sale subscribes to no sale end.
    void Bind(StoreItemDefinition* item, StoreSaleDefinition* sale);
    void SetText(const std::string& text);
    void ResetView();
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The new sale's countdown goes to the summary element; without one the element is cleared.
    void OnSaleChanged(StoreItemDefinition* item, StoreSaleDefinition* newSale);
    void OnSaleEnded(StoreSaleDefinition* sale, const DateTime& when);
    void OnDestroy() override;

    [[nodiscard]] StoreSaleDefinition* get_Sale() const { return sale.get(); }
    [[nodiscard]] const std::string& get_Text() const { return text; }

private:
    static const bool registered;
    void Unbind();

    engine::Ref<StoreSaleDefinition> sale;
    std::string text;
    // The item the sale-change handler is subscribed on.
    engine::Ref<StoreItemDefinition> watchedItem;
    std::shared_ptr<std::function<void(StoreItemDefinition*, const std::any&)>> changeHandler;
    MulticastEvent<StoreSaleDefinition*, const DateTime&>::Connection saleEnded;
};

}  // namespace game
