/*
 * Shows one bundle, lists its contents and runs its purchase. Data comes in through Show or as
 * state data, and SetItem keeps the item that GetItems and Buy read later. Buy hands an item with
 * a product to the store controller; otherwise it starts a purchase at the item's cost, whose
 * callback grants the item and ends in Finish.
 */
#include "screens/BundleScreen.h"

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "core/AnyPointer.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "profile/PurchaseManager.h"
#include "screens/BouncyScrollList.h"
#include "services/StoreController.h"
#include "store/StoreActionHandler.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiText.h"

namespace game {

const bool BundleScreen::registered = [] {
    engine::TypeRegistry::Register<BundleScreen, engine::MonoBehaviour>("BundleScreen")
        .Field("captionText", &BundleScreen::captionText)
        .Field("bundleElement", &BundleScreen::bundleElement)
        .Field("contentList", &BundleScreen::contentList);
    return true;
}();

namespace {

constexpr std::int32_t kKindNone = 0;

void RememberItem(StoreItemDefinition* item) {
    // Without a cache instance the item is simply not remembered.
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(StoreActionHandler::LastStoreItemKey, VromiPersistentDataCache::Box(item));
}

}  // namespace

void BundleScreen::Show(const std::any& data) {
    if (!data.has_value()) return;
    if (get_Exists()) {
        get_Instance()->ReceiveStateData(data);
        return;
    }
    // The action carries the data along; its sender is null when no app root exists.
    engine::GameObject* root = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_gameObject() : nullptr;
    (void)VromiActionDispatch::SendAction(StoreActionHandler::OpenBundleScreenAction, root, data);
}

void BundleScreen::SetItem(const std::any& data) {
    item = AnyPointer<StoreItemDefinition>(data);
    if (item == nullptr) return;
    if (captionText != nullptr) captionText->set_Text(item->GetCaption());
    if (bundleElement != nullptr) bundleElement->SetItem(std::any(item));
}

void BundleScreen::ReceiveStateData(const std::any& data) {
    SetItem(data);
    // Has to follow SetItem, because GetItems builds its result from the stored item.
    if (contentList != nullptr) contentList->Rebuild(std::any());
}

void BundleScreen::Awake() {
    MonoSingleton<BundleScreen>::Awake();
    UiHelpers::SetGameplayViewEnabled(false);
    camera = UiHelpers::ActivateAppRootCamera();
}

void BundleScreen::Start() { AnalyticsReporter::set_PurchaseContext(0); }

void BundleScreen::OnDestroy() {
    MonoSingleton<BundleScreen>::OnDestroy();
    UiHelpers::DeactivateAppRootCamera(camera);
    camera = nullptr;
}

void BundleScreen::GetItems(const std::optional<std::string>& /*key*/, int /*first*/, int /*count*/,
                            std::vector<std::any>& items) {
    // Cleared before the item test, so a screen without an item yields an empty list and not the
    // caller's old entries. The key and range are ignored: the whole content is returned.
    items.clear();
    if (item == nullptr) return;
    for (StoreItemDefinition* member : item->GetBundleItems()) {
        if (member == nullptr) continue;
        const std::int32_t kind = member->get_Kind();
        if (kind == StoreItemDefinition::kKindBundle || kind == kKindNone) continue;
        items.emplace_back(member);
    }
}

bool BundleScreen::HandleAction(const std::string& action, engine::GameObject* /*sender*/, const std::any& /*data*/) {
    if (action != BuyAction) return false;
    // Buy dereferences the item unchecked, so this test is its precondition. The action counts as
    // handled even when there is nothing to buy.
    if (item != nullptr) Buy();
    return true;
}

void BundleScreen::Buy() {
    // A product takes precedence over costs. This branch returns without granting or calling
    // Finish; it remembers the item before the store is asked, and does so even when no store
    // controller is found.
    if (const ProductDefinition* product = item->FindProduct()) {
        RememberItem(item);
        if (StoreController* store = StoreController::FindInstance())
            store->BuyProduct(product->get_ProductId(), false, std::any(item));
        return;
    }
    const std::vector<ItemAmount> costs = item->GetCurrentCosts();
    // An item with neither a product nor a cost starts no purchase; the test also keeps front()
    // below from reading an empty vector.
    if (costs.empty()) return;
    auto info = std::make_shared<PurchaseInfo>(std::any(), std::any(item), item->get_Id(), costs.front(),
                                               kPurchaseContext, kPurchaseContext);
    // The callback may run after the screen is gone, so it holds a Ref and tests it instead of
    // capturing a bare this. A null Ref gives false, the same result as a cancelled purchase.
    engine::Ref<BundleScreen> self(this);
    (void)PurchaseManager::get_Instance().Start(
        std::move(info),
        [self](const std::shared_ptr<PurchaseInfo>& paid, bool cancelled) {
            return self != nullptr && self->OnBundlePurchased(paid, cancelled);
        },
        true, false);
}

bool BundleScreen::OnBundlePurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (cancelled) return false;
    StoreItemDefinition* bought = info != nullptr ? AnyPointer<StoreItemDefinition>(info->get_Item()) : nullptr;
    if (bought != nullptr) {
        // Read before Grant, so the action sent below depends on the sale as it stood before the
        // grant, whatever Grant changes.
        const StoreSaleDefinition* sale = bought->GetActiveSale();
        const bool linked = sale != nullptr && sale->HasOffer();
        // The grant reason is the purchase context as text, here "11".
        bought->Grant(std::to_string(kPurchaseContext));
        if (linked) {
            // An active sale with an offer reports the sale action in place of PurchasedAction;
            // just one of the two is sent.
            Finish(bought, StoreActionHandler::SalePurchasedAction);
            return true;
        }
    }
    Finish(bought, PurchasedAction);
    return true;
}

void BundleScreen::Finish(StoreItemDefinition* bought, const char* action) {
    // Remembered before the actions go out, so a handler that reads the last store item finds this
    // one. The exit action comes last, after the result has been announced.
    RememberItem(bought);
    (void)VromiActionDispatch::SendAction(action, get_gameObject(), {});
    (void)VromiActionDispatch::SendAction(ExitScreenAction, get_gameObject(), {});
}

}  // namespace game
