#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "vromi/VromiElement.h"

namespace engine {
class GameObject;
class ScriptableObject;
}

namespace game {

class CountdownText;
class PrefabReference;
class StoreItemDefinition;
class StoreItemSaleData;
class StoreListingDefinition;
class StoreSaleDefinition;

// One icon place of a sale element: the entry whose prefab it shows, the
// instance and the instance's value label. The element may give it a parent
// for the instance and a placeholder shown while it has none.
struct SaleSlot {
    StoreItemSaleData* owner = nullptr;
    PrefabReference* reference = nullptr;
    engine::Ref<engine::GameObject> loaded;
    engine::Ref<VromiElementBase> label;
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::GameObject> placeholder;
};

// The data object behind a store element that shows one store item, or the
// first visible, unowned items of a listing group, with the sale in force:
// its discount, the sale and normal amount of each price entry and the
// countdown to whichever ends first, the sale or the listing's play-time
// limit. While subscribed it follows its items' sale changes.
class StoreItemSaleData : public VromiListItemData {
public:
    static constexpr int kRewardSlotCount = 5;
    static constexpr int kSaleSlotCount = 3;
    // The sale's entry lists shown in the reward and the sale slots.
    static constexpr int kRewardEntryMode = 0;
    static constexpr int kSaleEntryMode = 2;

    StoreItemSaleData();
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
    // The record this element shows (a store item, or the listing of a group);
    // an icon that arrives for another record is dropped.
    [[nodiscard]] engine::ScriptableObject* get_CurrentItem() const { return currentItem; }
    void set_CurrentItem(engine::ScriptableObject* value) { currentItem = value; }
    // Whether the shown store item has an item window open (set by SetStoreItem):
    // entries flagged for windows are then left out.
    [[nodiscard]] bool get_WindowFlag() const { return windowFlag; }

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
    void ReleasePlayTimeSlot();
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_PlayTimeCountdown() const { return playTimeCountdown; }
    // Picks the countdown to show: the sale's, unless the play-time limit ends first.
    void UpdateCountdowns();
    [[nodiscard]] CountdownText* get_ShownCountdown() const { return shownCountdown; }
    [[nodiscard]] bool get_ShowsPlayTime() const { return showsPlayTime; }

    // icon slots
    // There are no price text and price icon slots: the sale display hands a
    // sale's amounts only to the three sale slots' labels, and nothing shows
    // anything in price slots, so subclasses keep their price widgets to themselves.
    [[nodiscard]] std::vector<SaleSlot>& get_RewardSlots() { return rewardSlots; }
    [[nodiscard]] std::vector<SaleSlot>& get_SaleSlots() { return saleSlots; }
    [[nodiscard]] SaleSlot& get_PlayTimeSlot() { return playTimeSlot; }
    // Every slot's instance goes back to the pool and its placeholder shows.
    void ClearSlots();

    // hooks
    virtual void OnRefresh() {}
    virtual void OnSaleChanged() {
        RefreshSale(true);
        OnRefresh();
    }
    virtual void OnSaleEnded() { OnRefresh(); }

private:
    using SaleHandler = std::function<void(StoreItemDefinition*, const std::any&)>;

    void FillSlots(int mode, StoreSaleDefinition& sale, std::vector<SaleSlot>& slots);
    // Asks for the entry's prefab; what arrives for another item or entry is destroyed.
    void RequestIcon(SaleSlot& slot, int index, PrefabReference& entry, bool playTime);
    void ShowSlotValues(SaleSlot& slot, int index);
    static void ReleaseSlot(SaleSlot& slot);

    std::vector<SaleSlot> rewardSlots;
    std::vector<SaleSlot> saleSlots;
    SaleSlot playTimeSlot;
    bool windowFlag = false;
    // Read by pending icon loads, which may outlive this object.
    std::shared_ptr<StoreItemSaleData*> alive = std::make_shared<StoreItemSaleData*>(this);

    std::vector<StoreItemDefinition*> items;
    // The items whose sale changes it follows: held weakly, as the game data can go first.
    std::vector<engine::Ref<StoreItemDefinition>> followed;
    engine::ScriptableObject* currentItem = nullptr;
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
