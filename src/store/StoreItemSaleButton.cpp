/*
 * Keeps a store button in step with one store item and its sale. Bind subscribes to the item's
 * sale changes and to the end of the sale, then picks which of the two labels is visible. The
 * callbacks update the countdown element and the sale marker until Unbind or the end of the sale
 * disconnects them. A press is answered with the featured listings or with an action that carries
 * the bound item.
 */
#include "store/StoreItemSaleButton.h"

#include "engine/TypeRegistry.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiText.h"

namespace game {

const bool StoreItemSaleButton::registered = [] {
    using B = StoreItemSaleButton;
    engine::TypeRegistry::Register<B, engine::MonoBehaviour>("StoreItemSaleButton")
        .Field("normalLabel", &B::normalLabel)
        .Field("saleLabel", &B::saleLabel)
        .Field("opensDefaultStore", &B::opensDefaultStore)
        .Field("rewardSummaryElement", &B::rewardSummaryElement)
        .Field("extraObjectA", &B::extraObjectA)
        .Field("extraObjectB", &B::extraObjectB)
        .Field("saleMarker", &B::saleMarker);
    return true;
}();

void StoreItemSaleButton::Bind(StoreItemDefinition* item, StoreSaleDefinition* sale_) {
    // The old subscriptions must go first: changeHandler is overwritten below, and without the old
    // pointer the previous item's handler could no longer be removed.
    Unbind();
    if (item != nullptr) {
        // The handler is kept in a field because Unbind has to pass the same pointer to take it
        // off the item. It captures this, so it must not outlive the button; OnDestroy calls
        // Unbind for that reason.
        changeHandler = std::make_shared<StoreItemDefinition::SaleHandler>(
            [this](StoreItemDefinition* changed, const std::any&) {
                OnSaleChanged(changed, changed != nullptr ? changed->GetActiveSale() : nullptr);
            });
        item->SetChangeHandlers(true, changeHandler, nullptr);
        watchedItem = item;
    }
    if (sale_ != nullptr)
        saleEnded = sale_->get_OnEnded().Connect(
            [this](StoreSaleDefinition* ended, const DateTime& when) { OnSaleEnded(ended, when); });
    storeItem = item;
    sale = sale_;
    // A sale that does not ask for the sale label leaves the normal one visible, so exactly one of
    // the two is shown.
    const bool showSale = sale_ != nullptr && sale_->get_ShowSaleLabel();
    if (VromiText* label = saleLabel.get()) label->set_Visible(showSale);
    if (VromiText* label = normalLabel.get()) label->set_Visible(!showSale);
}

void StoreItemSaleButton::Unbind() {
    // Uses watchedItem, which is set only while a handler is registered, so a second call skips
    // the removal. The storeItem field is left alone and a press can still show that item.
    if (StoreItemDefinition* item = watchedItem.get()) item->SetChangeHandlers(false, changeHandler, nullptr);
    watchedItem = nullptr;
    changeHandler.reset();
    saleEnded.Disconnect();
}

void StoreItemSaleButton::SetText(const std::string& value) {
    // Both labels get the text, including the hidden one, so switching between them needs no new
    // text.
    text = value;
    if (VromiText* label = normalLabel.get()) label->set_Text(value);
    if (VromiText* label = saleLabel.get()) label->set_Text(value);
}

void StoreItemSaleButton::ResetView() {
    if (VromiText* label = saleLabel.get()) label->set_Visible(false);
    if (VromiText* label = normalLabel.get()) label->set_Visible(true);
    if (engine::GameObject* object = extraObjectA.get()) object->SetActive(false);
    if (engine::GameObject* object = extraObjectB.get()) object->SetActive(false);
}

bool StoreItemSaleButton::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                       const std::any& /*data*/) {
    // Once the name matches, the action counts as handled even when no item is bound and nothing
    // is sent.
    if (action != SaleButtonPressedAction) return false;
    if (opensDefaultStore) {
        StoreActionHandler::OpenFeaturedListings();
    } else if (StoreItemDefinition* item = storeItem.get()) {
        (void)VromiActionDispatch::SendAction(ShowStoreItemAction, get_gameObject(), std::any(item));
    }
    return true;
}

void StoreItemSaleButton::OnSaleChanged(StoreItemDefinition* /*item*/, StoreSaleDefinition* newSale) {
    VromiElementBase* element = rewardSummaryElement.get();
    if (element == nullptr) return;
    // Without a sale the element is given an empty value in place of a countdown.
    element->SetItem(newSale != nullptr ? std::any(newSale->GetCountdown()) : std::any());
}

void StoreItemSaleButton::OnSaleEnded(StoreSaleDefinition* /*ended*/, const DateTime& /*when*/) {
    if (engine::GameObject* marker = saleMarker.get()) marker->SetActive(false);
    saleEnded.Disconnect();
    sale = nullptr;
}

void StoreItemSaleButton::OnDestroy() { Unbind(); }

}  // namespace game
