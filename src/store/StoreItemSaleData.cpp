/*
 * Keeps a store element's icon slots, labels and countdown in step with the sales of the items it
 * shows. The setters first drop the old subscriptions; RefreshSale then recomputes the sales,
 * claims slots for their records and releases the slots nothing claimed. Icons arrive later
 * through a callback, and a slot's reference tells both what it shows and what it still waits for,
 * so changing it turns a late icon away. UpdateCountdowns comes last because it binds to labels of
 * loaded instances, and it runs again when an icon arrives.
 */
#include "store/StoreItemSaleData.h"

#include "app/SaleOfferManager.h"
#include "core/CountdownText.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "engine/GameObject.h"
#include "gamedata/PrefabReference.h"
#include "gamedata/SaleDisplayRecord.h"
#include "missions/ItemWindowRegistry.h"
#include "store/CountLabels.h"

namespace game {

// Both vectors get their full size here and must keep it: pending icon loads hold plain pointers
// to the slots, which a resize could leave dangling.
StoreItemSaleData::StoreItemSaleData()
    : rewardSlots(static_cast<std::size_t>(kRewardSlotCount)), saleSlots(static_cast<std::size_t>(kSaleSlotCount)) {
    for (SaleSlot& slot : rewardSlots) slot.owner = this;
    for (SaleSlot& slot : saleSlots) slot.owner = this;
    playTimeSlot.owner = this;
}

StoreItemSaleData::~StoreItemSaleData() {
    // The instances go with the element's objects; only the handlers are taken back.
    if (!subscribed) return;
    for (StoreItemDefinition* item : items) item->SetChangeHandlers(false, changedHandler, endedHandler);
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
    // RefreshSale subscribes again below, but SetSubscribed does nothing while the flag is already
    // on, so without this the new items would go unfollowed.
    SetSubscribed(false);
    // With the flag set RefreshSale leaves the sale slots empty, so a list of items fills the
    // reward slots alone. With sales disabled the list is stored, but nothing is shown or
    // followed.
    noItems = true;
    items = std::move(list);
    if (SaleOfferManager::get_SalesEnabled()) RefreshSale(false);
}

void StoreItemSaleData::SetStoreItem(StoreItemDefinition* item) {
    SetSubscribed(false);
    // The window flag and the current item must be in place before RefreshSale: FillSlots skips
    // records by the one, and RequestIcon captures the other to recognise a stale icon.
    windowFlag = item != nullptr && ItemWindowRegistry::Contains(item->get_Id());
    noItems = false;
    currentItem = item;
    items.clear();
    if (item != nullptr) items.push_back(item);
    RefreshSale(false);
}

void StoreItemSaleData::RefreshSale(bool keepSubscriptions) {
    if (items.empty()) return;
    // The slots are refilled keeping their instances, so an unchanged entry is not reloaded.
    for (SaleSlot& slot : rewardSlots) slot.reference = nullptr;
    for (SaleSlot& slot : saleSlots) slot.reference = nullptr;
    if (!keepSubscriptions) SetSubscribed(true);
    for (StoreItemDefinition* item : items) {
        item->RefreshActiveSale();
        StoreSaleDefinition* sale = item->GetActiveSale();
        if (sale == nullptr) continue;
        FillSlots(kRewardEntryMode, *sale, rewardSlots);
        if (!noItems) FillSlots(kSaleEntryMode, *sale, saleSlots);
    }
    // What no entry took goes back, all of it when nothing is on sale.
    for (SaleSlot& slot : rewardSlots)
        if (slot.reference == nullptr) ReleaseSlot(slot);
    for (SaleSlot& slot : saleSlots)
        if (slot.reference == nullptr) ReleaseSlot(slot);
    UpdateCountdowns();
}

// The index counts records while the slot position counts places used, and the two drift apart
// when a window-flagged record is skipped: with record 0 skipped, record 1 lands in slot 0 but
// keeps index 1, the price entry its amounts are read from. A null record uses up a slot without
// claiming it, so the place stays free for its placeholder. Records beyond the last slot are
// dropped.
void StoreItemSaleData::FillSlots(int mode, StoreSaleDefinition& sale, std::vector<SaleSlot>& slots) {
    std::size_t next = 0;
    int index = -1;
    for (PrefabReference* entry : sale.GetRecords(mode)) {
        ++index;
        if (entry != nullptr && windowFlag && entry->get_WindowFlag()) continue;
        if (next >= slots.size()) break;
        SaleSlot& slot = slots[next++];
        if (entry == nullptr) continue;
        if (slot.loaded != nullptr && slot.loaded->get_name() == entry->get_PrefabName()) {
            slot.reference = entry;
            ShowSlotValues(slot, index);
            continue;
        }
        RequestIcon(slot, index, *entry, false);
    }
}

void StoreItemSaleData::RequestIcon(SaleSlot& slot, int index, PrefabReference& entry, bool playTime) {
    // Set before the load starts, because the callback accepts an instance only while the slot
    // still refers to the entry asked for.
    slot.reference = &entry;
    const std::weak_ptr<StoreItemSaleData*> weak = alive;
    engine::ScriptableObject* forItem = currentItem;
    SaleSlot* target = &slot;
    PrefabReference* asked = &entry;
    (void)entry.LoadAsync(
        [weak, target, forItem, asked, index, playTime](engine::GameObject* instance, const std::any&) {
            if (instance == nullptr) return;
            const auto self = weak.lock();
            StoreItemSaleData* owner = self != nullptr ? *self : nullptr;
            // The owner is tested first, since the slot lives inside it and may be read only while
            // it exists. ReleaseSlot clears the reference, so an icon for a released slot fails
            // the last test.
            if (owner == nullptr || owner->currentItem != forItem || target->reference != asked) {
                engine::Object::DestroyImmediate(instance);
                return;
            }
            // A refresh before the first icon arrives asks for the same entry again, and both
            // instances then pass the test above. The earlier one goes back here, as does an old
            // icon kept on show until its replacement came.
            if (target->loaded != nullptr && target->loaded.get() != instance) PrefabReference::Release(target->loaded.get());
            target->loaded = instance;
            target->label = instance->GetComponentInChildren<VromiElementBase>(true);
            if (target->placeholder != nullptr) target->placeholder->SetActive(false);
            if (playTime) {
                if (target->label != nullptr && owner->playTimeCountdown != nullptr)
                    target->label->SetItem(std::any(owner->playTimeCountdown));
            } else {
                owner->ShowSlotValues(*target, index);
            }
            owner->UpdateCountdowns();
        },
        slot.parent.get());
}

void StoreItemSaleData::ShowSlotValues(SaleSlot& slot, int index) {
    if (VromiElementBase* label = slot.label.get()) label->SetItem(std::any(static_cast<std::int32_t>(GetDiscountPercent())));
    engine::GameObject* loaded = slot.loaded.get();
    auto* pair = loaded != nullptr ? loaded->GetComponentInChildren<LocalizedLabelPair>(true) : nullptr;
    std::int32_t saleCount = -1;
    std::int32_t normalCount = -1;
    if (pair == nullptr || !GetSaleAmounts(index, saleCount, normalCount)) return;
    // GetSaleAmounts returned true, so a sale item exists and the index lies within its sale's
    // costs.
    const StoreSaleDefinition* sale = GetFirstSaleItem()->GetActiveSale();
    pair->SetTexts(saleCount, normalCount, ItemAmount(sale->get_Costs()[static_cast<std::size_t>(index)]).get_Id());
}

void StoreItemSaleData::ReleaseSlot(SaleSlot& slot) {
    PrefabReference::Release(slot.loaded.get());
    slot.loaded = nullptr;
    slot.label = nullptr;
    slot.reference = nullptr;
    if (slot.placeholder != nullptr) slot.placeholder->SetActive(true);
}

void StoreItemSaleData::ClearSlots() {
    for (SaleSlot& slot : rewardSlots) ReleaseSlot(slot);
    for (SaleSlot& slot : saleSlots) ReleaseSlot(slot);
}

void StoreItemSaleData::SetSubscribed(bool on) {
    if (on == subscribed || (on && items.empty())) return;
    // The two handlers are made once and kept, so removal passes the same pointers that were
    // added. They hold a plain pointer to this object and must be taken back before it goes.
    if (changedHandler == nullptr) {
        changedHandler =
            std::make_shared<SaleHandler>([this](StoreItemDefinition*, const std::any&) { OnSaleChanged(); });
        endedHandler = std::make_shared<SaleHandler>([this](StoreItemDefinition*, const std::any&) { OnSaleEnded(); });
    }
    if (on) {
        followed.assign(items.begin(), items.end());
        for (StoreItemDefinition* item : items) item->SetChangeHandlers(true, changedHandler, endedHandler);
    } else {
        // Goes by the list noted when subscribing rather than the current items, and skips those
        // whose game data has gone.
        for (const engine::Ref<StoreItemDefinition>& item : followed)
            if (StoreItemDefinition* alive = item.get()) alive->SetChangeHandlers(false, changedHandler, endedHandler);
        followed.clear();
    }
    subscribed = on;
    if (on) {
        ShowPlayTimeLimit();
    } else {
        ClearSlots();
        ReleasePlayTimeSlot();
    }
}

// The discount, the amounts and the sale countdown start from this item, so list order decides
// which sale they describe when several items have one.
StoreItemDefinition* StoreItemSaleData::GetFirstSaleItem() const {
    for (StoreItemDefinition* item : items)
        if (item->GetActiveSale() != nullptr) return item;
    return nullptr;
}

int StoreItemSaleData::GetDiscountPercent() const {
    const StoreItemDefinition* item = GetFirstSaleItem();
    return item != nullptr ? item->GetSaleDiscountPercent() : 0;
}

// A sale entry of 80 whose id the item itself prices at 100 gives 80 and 100; with no own entry of
// that id it gives 80 and 0. The first matching own entry counts.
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
    PrefabReference* marker = playTimeListing->GetSaleLink();
    // Without a link there is no icon to load, but the countdown stays and UpdateCountdowns can
    // still choose it.
    if (marker == nullptr) return;
    if (playTimeSlot.loaded != nullptr && playTimeSlot.loaded->get_name() == marker->get_PrefabName()) {
        playTimeSlot.reference = marker;
        if (playTimeSlot.label != nullptr) playTimeSlot.label->SetItem(std::any(playTimeCountdown));
        return;
    }
    RequestIcon(playTimeSlot, 0, *marker, true);
}

void StoreItemSaleData::ReleasePlayTimeSlot() {
    playTimeCountdown.reset();
    ReleaseSlot(playTimeSlot);
}

void StoreItemSaleData::UpdateCountdowns() {
    StoreItemDefinition* item = GetFirstSaleItem();
    StoreSaleDefinition* sale = item != nullptr ? item->GetActiveSale() : nullptr;
    CountdownText* saleCountdown = sale != nullptr ? sale->GetCountdown() : nullptr;
    // With 600 seconds left on the limit and 900 on the sale the limit shows; on a tie the sale's
    // countdown stays. A sale without a countdown yields to the limit too.
    showsPlayTime =
        playTimeListing != nullptr && playTimeCountdown != nullptr &&
        (saleCountdown == nullptr || playTimeListing->GetRemainingSeconds() < saleCountdown->get_RemainingSeconds());
    shownCountdown = showsPlayTime ? playTimeCountdown.get() : saleCountdown;
    if (!showsPlayTime && sale != nullptr) {
        const std::any bound(sale->get_CountdownHandle());
        for (SaleSlot& slot : rewardSlots)
            if (slot.loaded != nullptr && slot.label != nullptr) slot.label->SetItem(bound);
        for (SaleSlot& slot : saleSlots)
            if (slot.loaded != nullptr && slot.label != nullptr) slot.label->SetItem(bound);
    }
    if (engine::GameObject* marker = playTimeSlot.loaded.get()) marker->SetActive(showsPlayTime);
}

}  // namespace game
