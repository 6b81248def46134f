#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/IDataRecordInit.h"
#include "core/MulticastEvent.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentTarget.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/StoreItemKind.h"
#include "services/TextKey.h"
#include "storage/DateTime.h"

namespace engine {
class GameObject;
}

namespace game {

class ContentEntry;
class GoalDefinition;
class ProductDefinition;
class StoreSaleDefinition;
class VromiFont;
struct StoreProduct;
class WeaponDefinition;

// One thing the player can buy or be given: a weapon, a bundle of other store
// items, an amount of a wallet item, refills, a goal's completion or a profile
// entry (see StoreItemKind). Records of the store-item table, keyed by id. Kept
// beside the stored fields: caches of the records the content id names, the
// sales that can apply and the one in force, and the experiment override of the
// price. Main thread only.
class StoreItemDefinition : public engine::ScriptableObject, public ExperimentTarget, public IDataRecordInit {
public:
    // The kinds as plain numbers (the stored field is an int).
    static constexpr std::int32_t kKindWeapon = static_cast<std::int32_t>(StoreItemKind::Weapon);
    static constexpr std::int32_t kKindBundle = static_cast<std::int32_t>(StoreItemKind::Bundle);
    static constexpr std::int32_t kKindWalletItem = static_cast<std::int32_t>(StoreItemKind::WalletItem);

    // content strings
    // The ids of a bundle are split at any of these.
    static constexpr const char* kBundleSeparators = ",; |";
    static constexpr const char* kNoPriceText = "--";
    static constexpr const char* kAmountKeyPrefix = "store.amount.";
    static constexpr const char* kDescriptionKeyPrefix = "store.description.";
    static constexpr const char* kCountPlaceholder = "{0}";
    // A weapon description with both shows the location group, range and class.
    static constexpr const char* kWeaponPlaceholderA = "{1}";
    static constexpr const char* kWeaponPlaceholderB = "{2}";
    static constexpr const char* kLocationGroupKeys[3] = {"store.group.forest", "store.group.plains", "store.group.other"};
    static constexpr const char* kCombinedIdFormat = "{0}+{1}";
    static constexpr const char* kDefaultProductText = "Store item";
    static constexpr const char* kGrantedAction = "StoreItemGranted";
    // The store item id under which the sale table lists store-wide sales.
    static constexpr const char* kStoreWideSaleId = "store_wide";
    // The store item of the special offer; the store opens the offer for it
    // instead of the bundle screen.
    static inline std::string SpecialOfferItemId = "special_offer";
    // The store item of the currency sale offer, which the sale offer screen
    // shows: by default the special offer.
    static inline std::string SaleOfferItemId = "special_offer";
    // The store item whose sale is offered once to a player with an empty third weapon slot.
    static inline std::string SlotSaleItemId = "slot_sale_offer";
    // The wallet reason code of grants made through a store item.
    static constexpr int kWalletReasonStoreItem = 1;

    using SaleHandler = std::function<void(StoreItemDefinition*, const std::any&)>;

    // shared state
    // Grants per store item id, for the life of the process (the profile saves it).
    [[nodiscard]] static std::unordered_map<std::string, std::int32_t>& get_PurchaseCounts();
    [[nodiscard]] static std::int32_t GetPurchaseCount(std::string_view id);

    // stored fields
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }
    [[nodiscard]] const std::string& get_ContentId() const { return contentId; }
    void set_ContentId(std::string value) { contentId = std::move(value); }
    [[nodiscard]] const std::string& get_BundleItemIds() const { return bundleItemIds; }
    void set_BundleItemIds(std::string value) { bundleItemIds = std::move(value); }
    [[nodiscard]] std::int32_t get_Count() const { return count; }
    void set_Count(std::int32_t value) { count = value; }
    [[nodiscard]] std::int32_t get_DisplayCount() const { return displayCount; }
    void set_DisplayCount(std::int32_t value) { displayCount = value; }
    [[nodiscard]] std::int32_t get_BonusCount() const { return bonusCount; }
    void set_BonusCount(std::int32_t value) { bonusCount = value; }
    [[nodiscard]] const std::string& get_ProductId() const { return productId; }
    void set_ProductId(std::string value) { productId = std::move(value); }
    [[nodiscard]] std::int32_t get_PurchaseLimit() const { return purchaseLimit; }
    void set_PurchaseLimit(std::int32_t value) { purchaseLimit = value; }
    [[nodiscard]] bool get_OwnedWithWeapon() const { return ownedWithWeapon; }
    void set_OwnedWithWeapon(bool value) { ownedWithWeapon = value; }
    [[nodiscard]] const std::string& get_DescriptionKey() const { return descriptionKey; }
    void set_DescriptionKey(std::string value) { descriptionKey = std::move(value); }
    [[nodiscard]] bool get_PurchaseFlowSwitch() const { return purchaseFlowSwitch; }
    [[nodiscard]] const std::string& get_RequiredItemId() const { return requiredItemId; }
    void set_RequiredItemId(std::string value) { requiredItemId = std::move(value); }
    [[nodiscard]] const std::string& get_ProductText() const { return productText; }
    // A second bonus figure shown beside the count; 0 shows none.
    [[nodiscard]] std::int32_t get_BonusDisplayCount() const { return bonusDisplayCount; }
    void set_BonusDisplayCount(std::int32_t value) { bonusDisplayCount = value; }
    // Offered by the not-enough-currency screen as a top-up of its currency.
    [[nodiscard]] bool get_IsTopUp() const { return isTopUp; }
    void set_IsTopUp(bool value) { isTopUp = value; }
    void set_CaptionKey(std::string value) { captionKey = std::move(value); }
    void set_BadgeKey(std::string value) { badgeKey = std::move(value); }
    [[nodiscard]] engine::Object* get_ExtraObject() const { return extraObject.get(); }

    // lifecycle
    // Sets kind, content id and count (items made at run time).
    void Init(std::int32_t kind, std::string contentId, std::int32_t count);
    // A shallow copy of the record (not in any table).
    [[nodiscard]] std::shared_ptr<StoreItemDefinition> Clone() const;
    // The load step: prepares the price from the legacy pairs.
    void OnRecordLoaded() override { PrepareCosts(); }
    // When the price is empty: one amount per legacy pair with an id and a count of
    // 1 or more, in pair order, then sorted.
    void PrepareCosts();
    // A new bundle (not in any table) granting what a and b grant; a itself when b
    // is null, b when a is; null for two nulls.
    [[nodiscard]] static std::shared_ptr<StoreItemDefinition> Combine(StoreItemDefinition* a, StoreItemDefinition* b);

    // records named by the content id (cached once found; null for another kind)
    [[nodiscard]] ItemDefinition* GetItem();
    [[nodiscard]] WeaponDefinition* GetWeaponDefinition();
    [[nodiscard]] bool get_HasWeaponDefinition() { return GetWeaponDefinition() != nullptr; }
    [[nodiscard]] GoalDefinition* GetGoal();
    [[nodiscard]] bool get_IsWeapon() const { return kind == kKindWeapon; }
    [[nodiscard]] bool get_IsWeaponKind() const { return kind == kKindWeapon; }
    // Wallet items only: a key made once from the item's text key; null otherwise.
    [[nodiscard]] const TextKey* GetTextKey();
    // The text of GetTextKey's key; empty without one.
    [[nodiscard]] std::string get_AssetName();

    // texts
    [[nodiscard]] std::string get_Title() const;
    // Stores a literal title, shown as it is.
    void set_Title(std::string value);
    [[nodiscard]] std::string get_Subtitle() const;
    void set_Subtitle(std::string value);
    [[nodiscard]] std::string GetDisplayName();
    [[nodiscard]] std::string GetDescriptionText();
    // The name of `count` of this item: the plural text for 2 or more, the count
    // written into the placeholder when the text has one.
    [[nodiscard]] std::string GetAmountText(std::int32_t count);
    [[nodiscard]] std::string GetAmountText() { return GetAmountText(displayCount); }
    // Caption and badge: localised from their keys unless a text was set, which
    // then wins (an empty set text included).
    [[nodiscard]] std::string GetCaption() const;
    void SetCaption(std::string value) { captionText = std::move(value); }
    [[nodiscard]] std::string GetBadge() const;
    void SetBadge(std::string value) { badgeText = std::move(value); }
    // The bonus display figure as an amount text ("+{0}").
    [[nodiscard]] std::string GetDisplayCaption() const;

    // price
    [[nodiscard]] const std::vector<ItemAmount>& get_Costs() const { return costs; }
    [[nodiscard]] std::vector<ItemAmount>& get_Costs() { return costs; }
    // The active sale's price when one is in force, else the base price.
    [[nodiscard]] std::vector<ItemAmount> GetCurrentCosts() const;
    // The no-price text, the first current amount, or the platform product's
    // price text for the font of the label that shows it.
    [[nodiscard]] std::string GetPriceText(const VromiFont* labelFont = nullptr) const;
    // -1 where the text is the no-price text.
    [[nodiscard]] float GetPriceValue() const;
    // The platform product of ProductId; null without one or a store controller.
    [[nodiscard]] ProductDefinition* FindProduct() const;
    // Called when the platform store reports the product's data: its title
    // becomes the product text.
    void SetProductInfo(const StoreProduct& info);

    // sales
    [[nodiscard]] const std::vector<std::shared_ptr<StoreSaleDefinition>>& get_SaleCandidates() const {
        return saleCandidates;
    }
    // Adds the sale unless it is null or already a candidate; the slot is not rebuilt.
    void AddSaleCandidate(std::shared_ptr<StoreSaleDefinition> sale);
    // The candidates created by a sale offer, in candidate order; rebuilt on each call.
    [[nodiscard]] std::vector<StoreSaleDefinition*> get_OfferList() const;
    [[nodiscard]] bool get_HasLimitedSales() const { return hasLimitedSales; }
    void set_HasLimitedSales(bool value) { hasLimitedSales = value; }
    [[nodiscard]] const std::vector<StoreSaleDefinition*>& get_SaleSlot() const { return saleSlot; }
    [[nodiscard]] StoreSaleDefinition* get_CurrentSale() const { return currentSale; }
    // The sale in force as the store shows it: none while an experiment overrides
    // the price, without a profile, or while the profile blocks sales.
    [[nodiscard]] StoreSaleDefinition* GetActiveSale() const;
    [[nodiscard]] bool get_HasActiveSale() const { return GetActiveSale() != nullptr; }
    // Sets the sale in force directly (RefreshActiveSale recomputes it).
    void SetActiveSale(StoreSaleDefinition* sale) { activeSale = sale; }
    // The load step after the tables: takes the sales filed under the id, follows
    // their events and builds the slot.
    void PrepareSales();
    // The first running candidate in sale order; none for an owned weapon.
    void RefreshActiveSale();
    // The candidates with a remaining count, in sale order, and those running now.
    void RebuildSaleSlot();
    [[nodiscard]] const std::vector<StoreSaleDefinition*>& get_RunningSales() const { return runningSales; }
    [[nodiscard]] bool HasRunningSale() const;
    [[nodiscard]] std::int32_t GetRunningSaleRemaining() const;
    // The discount of the active sale in percent; 0 without one.
    [[nodiscard]] int GetSaleDiscountPercent() const;
    // The discount a sale price gives on a base price: a stored percentage of 1 to
    // 100 as it is; otherwise the largest share saved on any currency, rounded half
    // to even. A sale currency the base price lacks saves nothing.
    [[nodiscard]] static int ComputeDiscountPercent(const std::vector<ItemAmount>& baseCosts,
                                                    const std::vector<ItemAmount>& saleCosts,
                                                    std::int32_t storedPercent);
    // Subscribes (add) or unsubscribes the handlers of the sale events; null handlers
    // are skipped. Counts the subscriptions.
    void SetChangeHandlers(bool add, const std::shared_ptr<SaleHandler>& changed,
                           const std::shared_ptr<SaleHandler>& updated);
    [[nodiscard]] bool get_IsWatched() const { return watchCount != 0; }
    [[nodiscard]] int get_WatchCount() const { return watchCount; }
    [[nodiscard]] MulticastEvent<>& get_Changed() { return changed; }

    // bundles
    // This item first, then its members breadth first, each once; then the extras.
    [[nodiscard]] std::vector<StoreItemDefinition*> GetBundleItems();
    [[nodiscard]] int GetBundleItemCount() { return static_cast<int>(GetBundleItems().size()); }
    [[nodiscard]] std::int32_t SumBundleCounts(std::int32_t kind);
    // Weapon members whose definition exists and is of the class.
    [[nodiscard]] int CountBundleWeapons(std::int32_t weaponClass);
    // The first weapon member of the class (any class for 0) with the largest
    // range maximum; null when none.
    [[nodiscard]] WeaponDefinition* GetBestBundleWeapon(std::int32_t weaponClass);

    // granting
    // Grants every member (limit permitting), counts the purchase, tells the UI
    // and marks the profile dirty. Over the limit: nothing at all.
    void Grant(const std::string& reason, const std::any& detail = {});
    // Grants this item's own content (not its bundle members).
    void GrantContent(const std::string& reason, const std::any& detail = {});
    // True when the item cannot be bought now.
    [[nodiscard]] bool IsOwned();
    [[nodiscard]] bool IsExhausted();

    // display asset
    // False without an asset name; true in built-in-resources mode and when no
    // catalogue entry holds the asset; else whether its entry is on the device
    // (it need not be loaded yet).
    [[nodiscard]] bool IsAssetAvailable();
    // Looks up the catalogue entry of the asset (the bundle that holds it, or
    // an entry named like the asset) and keeps it.
    void FindAssetEntry();
    [[nodiscard]] const std::shared_ptr<ContentEntry>& get_AssetEntry() const { return assetEntry; }
    // Loads the display asset when needed and puts a clone of it under `parent`
    // (local placement reset), handing the clone to `ready`. False when there is
    // no asset to wait for.
    bool RequestAsset(const std::function<void(engine::GameObject*)>& ready, engine::GameObject* parent);
    // Makes the asset loadable and calls `done` with whether it is: at once when
    // its content is loaded or on the device (opened now), after the fetch when
    // it must be downloaded first. False when there is nothing to wait for (no
    // asset name, or no catalogue entry holds it).
    bool EnsureAsset(const std::function<void(bool)>& done);
    [[nodiscard]] engine::GameObject* get_Asset() const { return asset.get(); }

    // experiments: the price's override; an override whose value is 0 leaves
    // the price as stored and not overridden
    void ApplyOverride(const ExperimentOverride* override) override;
    void ClearOverride() override;
    void ClampOverride(const ExperimentOverrideLimits* limits) override;
    [[nodiscard]] bool get_IsApplied() const override { return costsOverridden; }
    [[nodiscard]] bool get_CostsOverridden() const { return costsOverridden; }

    // "Store item <id> (<kind name>)".
    [[nodiscard]] std::string ToString() const override;

private:
    using SaleConnection = MulticastEvent<StoreSaleDefinition*, const DateTime&>::Connection;

    static const bool registered;
    void FollowSale(StoreSaleDefinition& sale);
    void OnSaleStartedOrEnded(const DateTime& when);
    // The display name of the location the goal's group names, through the
    // running mission session; empty without one or for an unknown location.
    [[nodiscard]] static std::string GoalLocationName(const GoalDefinition& goalRecord);

    // stored
    std::vector<ItemAmount> costs;
    std::string id;
    std::string nameKey;
    std::string title;
    std::string subtitle;
    std::int32_t kind = 0;
    std::string contentId;
    std::string bundleItemIds;
    std::int32_t count = 0;
    std::int32_t displayCount = 0;
    std::int32_t bonusCount = 0;
    std::string legacyCostId1;
    std::int32_t legacyCostCount1 = 0;
    std::string legacyCostId2;
    std::int32_t legacyCostCount2 = 0;
    std::string legacyCostId3;
    std::int32_t legacyCostCount3 = 0;
    std::string productId;
    std::int32_t purchaseLimit = 0;
    bool ownedWithWeapon = false;
    std::int32_t progressStep = 0;
    std::int32_t progressGroup = 0;
    std::string descriptionKey;
    std::int32_t minSpent = -1;
    std::int32_t maxSpent = -1;
    std::int32_t requiredProgress = 0;
    bool purchaseFlowSwitch = true;
    std::string requiredItemId;
    std::string productText = kDefaultProductText;
    engine::Ref<engine::Object> extraObject;
    std::string captionKey;
    std::string badgeKey;
    std::int32_t bonusDisplayCount = 0;
    bool isTopUp = false;

    // run time
    MulticastEvent<StoreItemDefinition*, const std::any&> saleChanged;
    MulticastEvent<StoreItemDefinition*, const std::any&> saleUpdated;
    MulticastEvent<> changed;
    std::vector<std::pair<const SaleHandler*, MulticastEvent<>::HandlerId>> handlerIds;
    bool costsOverridden = false;
    std::optional<std::string> captionText;
    std::optional<std::string> badgeText;
    std::unique_ptr<TextKey> textKey;
    bool titleIsLiteral = false;
    bool subtitleIsLiteral = false;
    bool salesWatched = false;
    StoreSaleDefinition* activeSale = nullptr;
    StoreSaleDefinition* currentSale = nullptr;
    std::vector<std::shared_ptr<StoreSaleDefinition>> saleCandidates;
    std::vector<StoreSaleDefinition*> saleSlot;
    std::vector<StoreSaleDefinition*> runningSales;
    std::vector<SaleConnection> saleConnections;  // end with the item
    int watchCount = 0;
    engine::Ref<ItemDefinition> item;
    engine::Ref<WeaponDefinition> weaponDefinition;
    engine::Ref<GoalDefinition> goal;
    std::vector<StoreItemDefinition*> bundleExtras;
    engine::Ref<engine::GameObject> asset;
    std::shared_ptr<ContentEntry> assetEntry;
    bool hasLimitedSales = false;
    bool evaluatingOwned = false;  // guards a loop of required items
};

}  // namespace game
