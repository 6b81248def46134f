#pragma once

#include <any>
#include <memory>
#include <utility>

#include "profile/PurchaseManager.h"

namespace game {

// The data of the sale-offer action: a purchase waiting for currency, to be
// resumed once the offer is bought, and a game-data record chosen by the sender.
class UiActionData {
public:
    // Sent from the application root's object, so the action goes straight to
    // the global handling.
    static constexpr const char* ShowSaleOfferAction = "ShowSaleOffer";

    UiActionData(std::shared_ptr<PurchaseInfo> purchase, PurchaseInfoCallback callback, bool confirm, std::any item)
        : Purchase(std::move(purchase)), Callback(std::move(callback)), Confirm(confirm), Item(std::move(item)) {}
    explicit UiActionData(std::any item) : Item(std::move(item)) {}

    std::shared_ptr<PurchaseInfo> Purchase;
    PurchaseInfoCallback Callback;
    bool Confirm = false;
    std::any Item;
};

}  // namespace game
