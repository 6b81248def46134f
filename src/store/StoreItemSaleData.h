#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "vromi/VromiElement.h"

namespace game {

class CountdownText;
class StoreItemDefinition;
class StoreListingDefinition;

// The data object behind a store element that shows one store item, or the
// first visible, unowned items of a listing group, with the sale in force:
// its discount, the sale and normal amount of each price entry and the
// countdown to whichever ends first, the sale or the listing's play-time
// limit. While subscribed it follows its items' sale changes.
class StoreItemSaleData : public VromiListItemData {
public:
    StoreItemSaleData() = default;
    StoreItemSaleData(const StoreItemSaleData&) = delete;
    StoreItemSaleData& operator=(const StoreItemSaleData&) = delete;
    ~StoreItemSaleData() override;

    // showing
    // A missing group sets the no-items flag and changes nothing else.
    void SetListingGroup(const std::string& groupKey);
    void SetStoreItem(StoreItemDefinition* item);
    void SetItems(std::vector<StoreItemDefinition*> items);
    [[nodiscard]] const std::vector<StoreItemDefinition*>& get_Items() const { return items; }
    [[nodiscard]] bool get_NoItems() const { return noItems; }
    [[nodiscard]] StoreItemDefinition* get_CurrentItem() const { return currentItem; }
    void set_CurrentItem(StoreItemDefinition* value) { currentItem = value; }

    // sale
    // Recomputes every item's sale in force; subscribes unless asked to keep the
    // subscriptions as they are.
    void RefreshSale(bool keepSubscriptions);
    void SetSubscribed(bool on);
    [[nodiscard]] bool get_Subscribed() const { return subscribed; }
    [[nodiscard]] StoreItemDefinition* GetFirstSaleItem() const;
    [[nodiscard]] int GetDiscountPercent() const;
    // The sale count of price entry `index` of the first sale item's sale and
    // the count of the item's own entry of the same currency (0 without one);
    // false, both -1, without such an entry.
    bool GetSaleAmounts(int index, std::int32_t& saleCount, std::int32_t& normalCount) const;

    // countdowns
    [[nodiscard]] StoreListingDefinition* get_PlayTimeListing() const { return playTimeListing; }
    // Another listing drops the play-time countdown; while subscribed the new
    // limit shows at once.
    void set_PlayTimeListing(StoreListingDefinition* value);
    void ShowPlayTimeLimit();
    void ReleasePlayTimeSlot() { playTimeCountdown.reset(); }
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_PlayTimeCountdown() const { return playTimeCountdown; }
    // Picks the countdown to show: the sale's, unless the play-time limit ends first.
    void UpdateCountdowns();
    [[nodiscard]] CountdownText* get_ShownCountdown() const { return shownCountdown; }
    [[nodiscard]] bool get_ShowsPlayTime() const { return showsPlayTime; }

    // hooks
    virtual void OnRefresh() {}
    virtual void OnSaleChanged() {
        RefreshSale(true);
        OnRefresh();
    }
    virtual void OnSaleEnded() { OnRefresh(); }

private:
    using SaleHandler = std::function<void(StoreItemDefinition*, const std::any&)>;

    std::vector<StoreItemDefinition*> items;
    StoreItemDefinition* currentItem = nullptr;
    StoreListingDefinition* playTimeListing = nullptr;
    std::shared_ptr<CountdownText> playTimeCountdown;
    CountdownText* shownCountdown = nullptr;
    bool showsPlayTime = false;
    bool noItems = false;
    bool subscribed = false;
    std::shared_ptr<SaleHandler> changedHandler;
    std::shared_ptr<SaleHandler> endedHandler;
};

}  // namespace game
