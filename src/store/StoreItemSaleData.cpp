#include "store/StoreItemSaleData.h"

#include "app/SaleOfferManager.h"
#include "core/CountdownText.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"

namespace game {

StoreItemSaleData::~StoreItemSaleData() {
    SetSubscribed(false);
}

void StoreItemSaleData::SetListingGroup(const std::string& groupKey) {
    const auto* group =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreListingGroup(groupKey) : nullptr;
    if (group == nullptr) {
        noItems = true;
        return;
    }
    std::vector<StoreItemDefinition*> found;
    for (const auto& listing : *group) {
        if (listing == nullptr) continue;
        StoreItemDefinition* item = listing->GetStoreItem();
        if (item == nullptr || listing->IsHidden() || item->IsOwned()) continue;
        found.push_back(item);
    }
    SetItems(std::move(found));
}

void StoreItemSaleData::SetItems(std::vector<StoreItemDefinition*> list) {
    SetSubscribed(false);
    noItems = true;
    items = std::move(list);
    if (!SaleOfferManager::GetFlag82()) RefreshSale(false);
}

void StoreItemSaleData::SetStoreItem(StoreItemDefinition* item) {
    SetSubscribed(false);
    noItems = false;
    currentItem = item;
    items.clear();
    if (item != nullptr) items.push_back(item);
    RefreshSale(false);
}

void StoreItemSaleData::RefreshSale(bool keepSubscriptions) {
    if (items.empty()) return;
    if (!keepSubscriptions) SetSubscribed(true);
    for (StoreItemDefinition* item : items) item->RefreshActiveSale();
    UpdateCountdowns();
}

void StoreItemSaleData::SetSubscribed(bool on) {
    if (items.empty() || on == subscribed) return;
    if (changedHandler == nullptr) {
        changedHandler =
            std::make_shared<SaleHandler>([this](StoreItemDefinition*, const std::any&) { OnSaleChanged(); });
        endedHandler = std::make_shared<SaleHandler>([this](StoreItemDefinition*, const std::any&) { OnSaleEnded(); });
    }
    for (StoreItemDefinition* item : items) item->SetChangeHandlers(on, changedHandler, endedHandler);
    subscribed = on;
    if (on)
        ShowPlayTimeLimit();
    else
        ReleasePlayTimeSlot();
}

StoreItemDefinition* StoreItemSaleData::GetFirstSaleItem() const {
    for (StoreItemDefinition* item : items)
        if (item->GetActiveSale() != nullptr) return item;
    return nullptr;
}

int StoreItemSaleData::GetDiscountPercent() const {
    const StoreItemDefinition* item = GetFirstSaleItem();
    return item != nullptr ? item->GetSaleDiscountPercent() : 0;
}

bool StoreItemSaleData::GetSaleAmounts(int index, std::int32_t& saleCount, std::int32_t& normalCount) const {
    saleCount = -1;
    normalCount = -1;
    const StoreItemDefinition* item = GetFirstSaleItem();
    const StoreSaleDefinition* sale = item != nullptr ? item->GetActiveSale() : nullptr;
    if (sale == nullptr || index < 0 || index >= static_cast<int>(sale->get_Costs().size())) return false;
    const ItemAmount reward(sale->get_Costs()[static_cast<std::size_t>(index)]);
    saleCount = reward.get_Count();
    normalCount = 0;
    for (const ItemAmount& own : item->get_Costs())
        if (own.get_Id() == reward.get_Id()) {
            normalCount = own.get_Count();
            break;
        }
    return true;
}

void StoreItemSaleData::set_PlayTimeListing(StoreListingDefinition* value) {
    if (value == playTimeListing) return;
    ReleasePlayTimeSlot();
    playTimeListing = value;
    if (subscribed) ShowPlayTimeLimit();
}

void StoreItemSaleData::ShowPlayTimeLimit() {
    if (playTimeListing == nullptr || !playTimeListing->HasPlayTimeLimit()) {
        ReleasePlayTimeSlot();
        return;
    }
    playTimeCountdown = std::make_shared<CountdownText>(false, 0, false, playTimeListing->GetRemainingSeconds());
    playTimeCountdown->set_Running(true);
}

void StoreItemSaleData::UpdateCountdowns() {
    StoreItemDefinition* item = GetFirstSaleItem();
    StoreSaleDefinition* sale = item != nullptr ? item->GetActiveSale() : nullptr;
    CountdownText* saleCountdown = sale != nullptr ? sale->GetCountdown() : nullptr;
    showsPlayTime =
        playTimeListing != nullptr && playTimeCountdown != nullptr &&
        (saleCountdown == nullptr || playTimeListing->GetRemainingSeconds() < saleCountdown->get_RemainingSeconds());
    shownCountdown = showsPlayTime ? playTimeCountdown.get() : saleCountdown;
}

}  // namespace game
