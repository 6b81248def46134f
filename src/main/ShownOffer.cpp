/*
 * Finds the sale offer on display and words its price, each by following a chain of pointers in
 * which a missing link ends the search with null or an empty string. OfferPrice takes a reference,
 * so the pointer from ShownSaleOffer has to be checked for null first.
 */
#include "main/ShownOffer.h"

#include <vector>

#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "store/CarrouselScreen.h"

namespace runner {

game::SaleOfferDefinition* ShownSaleOffer() {
    // Without a carousel the function leaves before asking for its item.
    if (!game::CarrouselScreen::get_Exists()) return nullptr;
    const game::StoreItemDefinition* item = game::CarrouselScreen::get_SaleOfferItem();
    const game::StoreSaleDefinition* sale = item != nullptr ? item->GetActiveSale() : nullptr;
    game::SaleOfferDefinition* offer = sale != nullptr ? sale->get_Offer() : nullptr;
    return offer != nullptr && !offer->get_IsFinished() ? offer : nullptr;
}

std::string OfferPrice(const game::SaleOfferDefinition& offer) {
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    game::StoreItemDefinition* item = database != nullptr ? database->GetStoreItem(offer.get_StoreItemId()) : nullptr;
    if (item == nullptr) return {};
    const std::vector<game::ItemAmount> costs = item->GetCurrentCosts();
    // Calling front() on an empty vector is undefined, so this return must stay ahead of it.
    if (costs.empty()) return {};
    return std::to_string(costs.front().get_Count()) + " " + costs.front().get_Id();
}

}  // namespace runner
