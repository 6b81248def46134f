#pragma once

#include <memory>
#include <string>

#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"

// Makes a loaded store item the store's special offer, on a running sale, for
// the scope's life; the item's sale and the offer id come back when it goes,
// also when the test stops early.
class OfferItemSale {
public:
    explicit OfferItemSale(const std::string& itemId)
        : savedOfferItem(game::StoreItemDefinition::SpecialOfferItemId),
          item(game::GameDatabase::get_Instance().GetStoreItem(itemId)),
          sale(engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>()) {
        game::StoreItemDefinition::SpecialOfferItemId = itemId;
        if (item != nullptr) item->SetActiveSale(sale.get());
    }
    ~OfferItemSale() {
        if (item != nullptr) item->SetActiveSale(nullptr);
        game::StoreItemDefinition::SpecialOfferItemId = savedOfferItem;
    }
    OfferItemSale(const OfferItemSale&) = delete;
    OfferItemSale& operator=(const OfferItemSale&) = delete;

    // Null when no loaded item has the id.
    [[nodiscard]] game::StoreItemDefinition* get_Item() const { return item; }

private:
    std::string savedOfferItem;
    game::StoreItemDefinition* item;
    std::shared_ptr<game::StoreSaleDefinition> sale;
};
