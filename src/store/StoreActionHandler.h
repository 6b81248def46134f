#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/IVromiItemProvider.h"
#include "vromi/VromiStateMachineTypes.h"

namespace game {

class ListPager;
class ProductDefinition;
class PurchaseInfo;
class StoreItemDefinition;
class StoreListingDefinition;

// The link from another screen into the store: which listing group it shows,
// the store item it was opened for (its listing is centred) and whether a sale
// offer opened it.
class ItemLinkData {
public:
    // A null or empty key becomes the store's default group key.
    ItemLinkData(std::optional<std::string> groupKey, StoreItemDefinition* item, bool fromSaleOffer);

    [[nodiscard]] const std::string& get_GroupKey() const { return groupKey; }
    void set_GroupKey(std::optional<std::string> value);
    [[nodiscard]] StoreItemDefinition* get_Item() const { return item; }
    void set_Item(StoreItemDefinition* value) { item = value; }
    [[nodiscard]] bool get_FromSaleOffer() const { return fromSaleOffer; }
    void set_FromSaleOffer(bool value) { fromSaleOffer = value; }

private:
    std::string groupKey;
    StoreItemDefinition* item = nullptr;
    bool fromSaleOffer = false;
};

// The store screen's root: turns the store buttons' actions into store
// operations, feeds the store list the visible listings of one listing group
// (rebuilt when the first time-limited listing runs out) and holds the link
// the store was opened with.
class StoreActionHandler : public MonoSingleton<StoreActionHandler>,
                           public IVromiActionHandler,
                           public IVromiItemProvider,
                           public IVromiStateDataReceiver {
public:
    // actions handled
    static constexpr const char* RefreshListAction = "StoreRefreshList";
    static constexpr const char* ShowSaleOfferAction = "StoreShowSaleOffer";
    static constexpr const char* OpenListingAction = "StoreOpenListing";
    static constexpr const char* EarnOffersAction = "StoreEarnOffers";
    static constexpr const char* FeatureKind6Action = "StoreFeatureKind6";
    static constexpr const char* BuyItemAction = "StoreBuyItem";
    // actions sent
    static constexpr const char* OpenStoreListingGroupAction = "OpenStoreListingGroup";
    static constexpr const char* OpenBundleScreenAction = "OpenBundleScreen";
    static constexpr const char* OpenEarnOffersAction = "OpenEarnOffers";
    static constexpr const char* OpenFeatureKind6Action = "OpenFeatureKind6";
    // The special offer goes to the sale-offer screen with UiActionData::ShowSaleOfferAction,
    // the same action as this one.
    static constexpr const char* SaleOfferEndedAction = "ShowSaleOffer";
    static constexpr const char* SalePurchasedAction = "StoreSalePurchased";
    static constexpr const char* HideOverlaysAction = "HideOverlays";
    static constexpr const char* CloseCurrentPanelAction = "CloseCurrentPanel";
    // keys and texts
    static constexpr const char* LastStoreItemKey = "Store.LastStoreItem";
    // The store item whose purchase is under way, for the purchase flow to finish.
    static constexpr const char* PendingStoreItemKey = "Store.PendingStoreItem";
    static constexpr const char* DefaultListingGroupKey = "store_main";
    static constexpr const char* FeaturedListingGroupKey = "store_featured";
    static constexpr const char* NoListingsText = "store_no_listings";
    static constexpr const char* StoreEarnOffersLabel = "store_earn_offers";
    static constexpr const char* ItemEarnOffersLabel = "item_earn_offers";
    // Purchase context and grant reason of a purchase made in the store.
    static constexpr std::int32_t kStorePurchaseContext = 11;
    // The only kind bought with real money from a store row.
    static constexpr std::int32_t kRealMoneyKind = 3;

    engine::Ref<ListPager> listPager;

    // link
    // Created on demand with the default group.
    [[nodiscard]] const std::shared_ptr<ItemLinkData>& get_LinkData() const { return linkData; }
    // An ItemLinkData as it is, a group key, a store item (the first group that
    // shows it, else the default group), anything else the default group.
    void set_LinkData(const std::any& data);
    // The data the store's UI state was opened with becomes the link.
    void ReceiveStateData(const std::any& data) override { set_LinkData(data); }

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // True when the action was one of the store's (see the action constants).
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The visible listings (StoreListingDefinition*) of the link's group; none
    // when the linked sale offer has ended.
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;

    // Rebuilds the list after `seconds` of scaled time; one such timer at a time.
    engine::IEnumerator RefreshListAfter(float seconds);
    engine::IEnumerator RefreshListNextFrame();
    void RebuildList();
    bool OnItemPurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);

    // Opens the featured group, or tells the player nothing is on offer.
    static void OpenFeaturedListings();
    void SuppressWeaponOverlays();

private:
    static const bool registered;
    void BuyItem(StoreItemDefinition& item);
    void BuyWithProduct(StoreItemDefinition& item, const ProductDefinition& product);

    std::shared_ptr<ItemLinkData> linkData;
    engine::Coroutine refreshTimer;
};

}  // namespace game
