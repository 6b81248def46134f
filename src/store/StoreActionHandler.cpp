/*
 * Runs the store screen from the link it was opened with. The link picks the listing group and the
 * row to start on, GetItems turns that group into list rows, and a timer rebuilds the list when
 * the nearest time limit runs out. Button actions arrive in HandleAction and are mapped to an
 * enum; a buy action goes on to BuyItem, which opens another screen, starts a store product
 * purchase or starts a purchase paid by the item's cost. Only that last route comes back through
 * OnItemPurchased, where the item is granted.
 */
#include "store/StoreActionHandler.h"

#include <limits>
#include <string_view>
#include <unordered_map>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/SaleOfferManager.h"
#include "core/AnyPointer.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PurchaseManager.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListPager.h"
#include "screens/PopupStack.h"
#include "screens/UiActionData.h"
#include "services/StoreController.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"
#include "weapons/PlayerShooter.h"

namespace game {

// GetItems sends the one constant and BuyItem the other, so both must spell the same action.
// Wrapping the first in string_view makes this a comparison of text instead of pointers.
static_assert(std::string_view(StoreActionHandler::SaleOfferEndedAction) == UiActionData::ShowSaleOfferAction,
              "one action opens the sale-offer screen");

const bool StoreActionHandler::registered = [] {
    engine::TypeRegistry::Register<StoreActionHandler, engine::MonoBehaviour>("StoreActionHandler")
        .Field("listPager", &StoreActionHandler::listPager);
    return true;
}();

namespace {

// Null when there is no app root; the existence test comes first so that get_Instance is not asked
// for a root that is not there.
engine::GameObject* RootObject() {
    return AppRoot::get_Exists() && AppRoot::get_Instance() != nullptr ? AppRoot::get_Instance()->get_gameObject()
                                                                       : nullptr;
}

// Without an app root the answer is false, not true, so a caller that gets true may use the app
// root's instance without a check of its own, as OnDestroy does.
bool NoMissionSetUp() {
    if (!AppRoot::get_Exists() || AppRoot::get_Instance() == nullptr) return false;
    const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
    return session == nullptr || !session->get_IsMissionSetUp();
}

enum class StoreAction { RefreshList, ShowSaleOffer, OpenListing, EarnOffers, FeatureKind6, BuyItem };

const std::unordered_map<std::string, StoreAction>& ActionTable() {
    // Built on the first call and reused afterwards. A new action needs an entry here as well as a
    // case in HandleAction, because a name not found in the table is refused before the switch.
    static const std::unordered_map<std::string, StoreAction> table = [] {
        std::unordered_map<std::string, StoreAction> map;
        map.reserve(6);
        map.emplace(StoreActionHandler::RefreshListAction, StoreAction::RefreshList);
        map.emplace(StoreActionHandler::ShowSaleOfferAction, StoreAction::ShowSaleOffer);
        map.emplace(StoreActionHandler::OpenListingAction, StoreAction::OpenListing);
        map.emplace(StoreActionHandler::EarnOffersAction, StoreAction::EarnOffers);
        map.emplace(StoreActionHandler::FeatureKind6Action, StoreAction::FeatureKind6);
        map.emplace(StoreActionHandler::BuyItemAction, StoreAction::BuyItem);
        return map;
    }();
    return table;
}

}  // namespace

ItemLinkData::ItemLinkData(std::optional<std::string> key, StoreItemDefinition* item_, bool fromSaleOffer_)
    : item(item_), fromSaleOffer(fromSaleOffer_) {
    set_GroupKey(std::move(key));
}

void ItemLinkData::set_GroupKey(std::optional<std::string> value) {
    groupKey = value && !value->empty() ? std::move(*value) : std::string(StoreActionHandler::DefaultListingGroupKey);
}

// Tries the accepted forms in turn and leaves a non-null link on every path, so data of an unknown
// type replaces the former link with a default one instead of keeping it.
void StoreActionHandler::set_LinkData(const std::any& data) {
    if (auto* link = AnyPointer<ItemLinkData>(data)) {
        // A link boxed as a shared_ptr is shared with the sender, so changes made through either
        // pointer are seen by both. A link found in another form is copied into a new object that
        // the handler holds.
        linkData = data.type() == typeid(std::shared_ptr<ItemLinkData>)
                       ? std::any_cast<const std::shared_ptr<ItemLinkData>&>(data)
                       : std::make_shared<ItemLinkData>(*link);
        return;
    }
    if (data.type() == typeid(std::string)) {
        linkData = std::make_shared<ItemLinkData>(std::any_cast<const std::string&>(data), nullptr, false);
        return;
    }
    if (StoreItemDefinition* item = AnyPointer<StoreItemDefinition>(data)) {
        std::optional<std::string> key;
        if (const GameDatabase* database = GameDatabase::FindInstance()) {
            // Listings are matched by the item's address, not its id, and hidden ones do not
            // count. An item that appears only in hidden listings therefore leaves the key unset,
            // and the link falls back to the default group while still naming the item.
            const std::string* found = database->FindStoreListingGroupKey([item](StoreListingDefinition& listing) {
                return listing.GetStoreItem() == item && !listing.IsHidden();
            });
            if (found != nullptr) key = *found;
        }
        linkData = std::make_shared<ItemLinkData>(key, item, false);
        return;
    }
    linkData = std::make_shared<ItemLinkData>(std::nullopt, nullptr, false);
}

void StoreActionHandler::Awake() {
    MonoSingleton<StoreActionHandler>::Awake();
    // The music changes only when no mission is set up; OnDestroy applies the same test before it
    // switches the music again.
    if (NoMissionSetUp()) AppRoot::PlayMusicTrack2();
    VromiActionDispatch::SendAction(HideOverlaysAction, get_gameObject(), {});
    VromiActionDispatch::SendAction(CloseCurrentPanelAction, get_gameObject(), {});
}

void StoreActionHandler::Start() {
    SuppressWeaponOverlays();
}

void StoreActionHandler::OnDestroy() {
    MonoSingleton<StoreActionHandler>::OnDestroy();
    if (NoMissionSetUp()) AppRoot::get_Instance()->PlayMissionMusic();
}

void StoreActionHandler::SuppressWeaponOverlays() {
    PlayerShooter::SuppressRootOverlays(true);
    AnalyticsReporter::set_PurchaseContext(0);
}

// The result tells whether the action was taken, not whether anything happened: a buy or
// open-listing action whose data has the wrong type does nothing and still gives true. The
// sale-offer action is the exception, since it can give false although its name is in the table.
bool StoreActionHandler::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    const auto& table = ActionTable();
    const auto found = table.find(action);
    if (found == table.end()) return false;
    switch (found->second) {
        case StoreAction::RefreshList:
            StartCoroutine(RefreshListNextFrame());
            return true;
        case StoreAction::ShowSaleOffer:
            // Only a link that came from a sale offer may bring the offer up again; for other
            // links the action counts as not handled.
            if (linkData == nullptr || !linkData->get_FromSaleOffer()) return false;
            return SaleOfferManager::ShowCurrentOffer(get_gameObject());
        case StoreAction::OpenListing:
            if (StoreListingDefinition* listing = AnyPointer<StoreListingDefinition>(data))
                VromiActionDispatch::SendAction(OpenStoreListingGroupAction, RootObject(), listing->get_Id());
            return true;
        case StoreAction::EarnOffers:
            AnalyticsReporter::LogUiAction(StoreEarnOffersLabel);
            VromiActionDispatch::SendAction(OpenEarnOffersAction, get_gameObject(), {});
            return true;
        case StoreAction::FeatureKind6:
            VromiActionDispatch::SendAction(OpenFeatureKind6Action, get_gameObject(), {});
            return true;
        case StoreAction::BuyItem:
            if (StoreItemDefinition* item = AnyPointer<StoreItemDefinition>(data)) BuyItem(*item);
            return true;
    }
    return false;
}

// The order of the tests sets the route. Bundles and kind 6 only open other screens, even if the
// item has a product; after them a platform product takes precedence over the item's own costs. An
// item of another kind with both a product and a cost of 50 thus goes to BuyWithProduct, and the
// cost is never read.
void StoreActionHandler::BuyItem(StoreItemDefinition& item) {
    const ProductDefinition* product = item.FindProduct();
    if (item.get_Kind() == StoreItemDefinition::kKindBundle) {
        if (item.get_Id() == StoreItemDefinition::SpecialOfferItemId)
            VromiActionDispatch::SendAction(UiActionData::ShowSaleOfferAction, RootObject(),
                                            std::make_shared<UiActionData>(nullptr, nullptr, false, std::any()));
        else
            VromiActionDispatch::SendAction(OpenBundleScreenAction, get_gameObject(), {});
        return;
    }
    if (item.get_Kind() == 6) {
        AnalyticsReporter::LogUiAction(ItemEarnOffersLabel);
        VromiActionDispatch::SendAction(OpenEarnOffersAction, get_gameObject(), {});
        return;
    }
    if (product != nullptr) {
        BuyWithProduct(item, *product);
        return;
    }
    const std::vector<ItemAmount> costs = item.GetCurrentCosts();
    // An item with neither a product nor a current cost ends here: no purchase starts and nothing
    // is granted.
    if (costs.empty()) return;
    // The purchase carries the first current cost only. The item travels as a raw pointer inside
    // std::any, which is the form OnItemPurchased looks for when it unpacks the info.
    auto info = std::make_shared<PurchaseInfo>(std::any(), std::any(&item), item.get_Id(), costs.front(),
                                               kStorePurchaseContext, kStorePurchaseContext);
    // The callback holds a Ref and tests it first, so a purchase that finishes once the Ref has
    // become null reports false instead of calling into the handler.
    engine::Ref<StoreActionHandler> self(this);
    (void)PurchaseManager::get_Instance().Start(
        std::move(info),
        [self](const std::shared_ptr<PurchaseInfo>& paid, bool cancelled) {
            return self != nullptr && self->OnItemPurchased(paid, cancelled);
        },
        false, false);
}

void StoreActionHandler::BuyWithProduct(StoreItemDefinition& item, const ProductDefinition& product) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    // Written before the controller is called, so the key already names this item while the
    // product purchase runs.
    if (cache != nullptr) cache->SetValue(LastStoreItemKey, VromiPersistentDataCache::Box(&item));
    // A product on an item of another kind is treated as a data error: an item of kind 4, for
    // example, is logged and not bought.
    if (item.get_Kind() != kRealMoneyKind) {
        engine::Debug::LogError("StoreActionHandler: store item '" + item.get_Id() + "' has platform product '" +
                                product.get_ProductId() + "' but is of kind " + std::to_string(item.get_Kind()) +
                                "; only wallet items (kind 3) are sold for real money, nothing was bought.");
        return;
    }
    const ItemDefinition* sold = item.GetItem();
    AnalyticsReporter::LogProductAction(kStorePurchaseContext, product.get_ProductId(),
                                        sold != nullptr ? sold->get_Id() : std::string());
    if (StoreController* controller = StoreController::FindInstance())
        controller->BuyProduct(product.get_ProductId(), false, std::any(&item));
    else
        engine::Debug::LogError("StoreActionHandler: no store controller runs; product '" + product.get_ProductId() +
                                "' was not bought.");
}

// Grants the item after a purchase started by BuyItem. False means that nothing was granted,
// because the purchase was cancelled or its info holds no store item.
bool StoreActionHandler::OnItemPurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (cancelled || info == nullptr) return false;
    StoreItemDefinition* item = AnyPointer<StoreItemDefinition>(info->get_Item());
    if (item == nullptr) return false;
    const StoreSaleDefinition* sale = item->GetActiveSale();
    // The sale is examined before Grant and only this flag is kept, so the steps after the grant
    // do not depend on the sale still being active.
    const bool linked = sale != nullptr && sale->HasOffer();
    item->Grant(std::to_string(kStorePurchaseContext));
    if (linked) {
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
            cache->SetValue(LastStoreItemKey, VromiPersistentDataCache::Box(item));
        VromiActionDispatch::SendAction(SalePurchasedAction, get_gameObject(), {});
    }
    return true;
}

// Refills the list from scratch and ignores the key and range arguments: the group comes from the
// link, and every visible listing is returned at once.
void StoreActionHandler::GetItems(const std::optional<std::string>&, int, int, std::vector<std::any>& items) {
    items.clear();
    float earliest = std::numeric_limits<float>::max();
    int linkedIndex = 0;
    if (linkData == nullptr) linkData = std::make_shared<ItemLinkData>(std::nullopt, nullptr, false);
    StoreItemDefinition* linkedItem = linkData->get_Item();
    if (linkData->get_FromSaleOffer() && linkedItem != nullptr) {
        // The sale is refreshed first so that the test below sees its present state. When the
        // offer is over, the method leaves with an empty list and neither sets the start index nor
        // starts a timer.
        linkedItem->RefreshActiveSale();
        if (linkedItem->GetActiveSale() == nullptr) {
            engine::Transform* parent = get_transform()->get_parent();
            VromiActionDispatch::SendAction(SaleOfferEndedAction,
                                            parent != nullptr ? parent->get_gameObject() : nullptr, {});
            return;
        }
    }
    const GameDatabase* database = GameDatabase::FindInstance();
    const auto* group = database != nullptr ? database->GetStoreListingGroup(linkData->get_GroupKey()) : nullptr;
    if (group != nullptr) {
        for (const auto& listing : *group) {
            if (StoreListingDefinition::IsHidden(listing.get())) continue;
            if (listing->HasPlayTimeLimit()) {
                const float remaining = listing->GetRemainingSeconds();
                // Keeps the shortest positive time left. With 120, 45 and 0 seconds the result is
                // 45; the 0 is skipped, as it would otherwise win and prevent the timer from
                // starting.
                if (remaining > 0.0f && remaining < earliest) earliest = remaining;
            }
            if (linkedItem != nullptr && listing->GetStoreItem() == linkedItem)
                linkedIndex = static_cast<int>(items.size());
            items.emplace_back(listing.get());
        }
    }
    if (listPager != nullptr) listPager->set_StartIndex(std::max(linkedIndex, 0));
    // The maximum float still stands here when no listing has a positive time left, and then no
    // timer is started.
    if (earliest > 0.0f && earliest < std::numeric_limits<float>::max()) {
        // GetItems can run again while an earlier timer is waiting, so that one is stopped first;
        // otherwise each pass would add another pending rebuild.
        StopCoroutine(refreshTimer);
        refreshTimer = StartCoroutine(RefreshListAfter(earliest));
    }
}

engine::IEnumerator StoreActionHandler::RefreshListAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    RebuildList();
}

engine::IEnumerator StoreActionHandler::RefreshListNextFrame() {
    // Yields once before the rebuild, so the action that asked for it has returned before the list
    // is rebuilt.
    co_yield nullptr;
    RebuildList();
}

void StoreActionHandler::RebuildList() {
    // The pager may be unset, or may have no list yet; in both cases the rebuild is dropped, not
    // postponed.
    if (listPager == nullptr || listPager->get_List() == nullptr) return;
    listPager->get_List()->Rebuild(std::any());
}

void StoreActionHandler::OpenFeaturedListings() {
    const GameDatabase* database = GameDatabase::FindInstance();
    const auto* group = database != nullptr ? database->GetStoreListingGroup(FeaturedListingGroupKey) : nullptr;
    // A group whose listings are all hidden is treated like a missing group: with three hidden
    // listings the flag stays false and the popup is shown instead of an empty store page.
    bool anyVisible = false;
    if (group != nullptr)
        for (const auto& listing : *group)
            if (!StoreListingDefinition::IsHidden(listing.get())) anyVisible = true;
    if (anyVisible) {
        VromiActionDispatch::SendAction(OpenStoreListingGroupAction, RootObject(),
                                        std::string(FeaturedListingGroupKey));
        return;
    }
    PopupStack::get_Instance().Push(UiHelpers::Localize(NoListingsText), PopupKind::Single);
}

}  // namespace game
