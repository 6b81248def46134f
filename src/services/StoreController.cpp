/*
 * Takes a purchase from the request to the granted item. The InitStore coroutine collects the
 * products, creates the store binding, waits for the player profile and subscribes to the store's
 * events. BuyProduct checks network and store and passes the product on; the outcome returns later
 * through those events. Paid and restored transactions meet in GrantAndFinish, which grants the
 * item, remembers the transaction, saves the profile and only then finishes the transaction with
 * the store. BuyProduct leaves purchaseData and placementPurchase behind for the outcome handlers,
 * and the screens follow progress through the actions passed to Send.
 */
#include "services/StoreController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "platform/AttributionClient.h"
#include "platform/ContentPlacementClient.h"
#include "profile/PlayerProfile.h"
#include "profile/store/IStore.h"
#include "screens/UiFrame.h"
#include "services/ContentPlacementManager.h"
#include "services/DeviceInfo.h"
#include "services/ReachabilityRelay.h"
#include "services/SupportManager.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiPersistentDataCache.h"

namespace game {

namespace {

// Runs while static objects are initialised. Registering InitStore under its routine name is what
// lets StartInit start it by that name.
const bool registered = [] {
    engine::TypeRegistry::Register<StoreController, engine::MonoBehaviour>("StoreController")
        .Routine(StoreController::kInitStoreRoutine, &StoreController::InitStore);
    // The option is on the debug pages from the start, before the first purchase.
    (void)StoreController::get_InstantPurchaseOption();
    return true;
}();

// A function-local static is built on first use, so a presenter can be set whatever the order of
// static initialisation. It is empty until then, which is why BuyProduct tests it before calling.
StoreController::PopupPresenter& Popup() {
    static StoreController::PopupPresenter presenter;
    return presenter;
}

// Rounded to the cent: a float price such as 4.99 lies just below its value, and truncating would report 498.
std::int32_t PriceInCents(const ProductDefinition* product) {
    return product == nullptr ? 0 : static_cast<std::int32_t>(std::lround(static_cast<double>(product->get_Price()) * 100.0));
}

constexpr auto kCancelledPlacement = static_cast<PlacementId>(8);
// Failure reasons of the purchase analytics.
constexpr const char* kNoNetworkReason = "no_network";
constexpr const char* kStoreNotReadyReason = "store_not_ready";

// A missing product or store item counts as kind 0, so the analytics calls need no null checks of
// their own.
std::int32_t KindOf(const ProductDefinition* product) {
    const StoreItemDefinition* item = product != nullptr ? product->get_StoreItem() : nullptr;
    return item != nullptr ? item->get_Kind() : 0;
}

// A wallet item's id names what a pack bought; other kinds go by their kind's name.
std::string ItemTypeText(ProductDefinition* product) {
    StoreItemDefinition* item = product != nullptr ? product->get_StoreItem() : nullptr;
    if (item == nullptr) return {};
    if (item->get_Kind() == StoreItemDefinition::kKindWalletItem) {
        const ItemDefinition* wallet = item->GetItem();
        return wallet != nullptr ? wallet->get_Id() : std::string();
    }
    return StoreItemKindName(item->get_Kind());
}

// Resolutions of the placement service's purchase reports.
constexpr std::int32_t kResolutionBought = 0;
constexpr std::int32_t kResolutionCancelled = 1;
constexpr std::int32_t kResolutionFailed = 2;

// The placement service hears of every purchase outcome, and answers a
// purchase that one of its content units asked for.
void ReportToPlacements(const std::string& productId, std::int32_t resolution, bool fromPlacement) {
    // Nothing is queued for a client that has not started; such an outcome is dropped. The
    // resolution itself goes back only for a purchase that a placement began, since otherwise no
    // content unit is waiting for it.
    platform::ContentPlacementClient& client = platform::ContentPlacementClient::get_Instance();
    if (!client.get_isStarted()) return;
    client.TrackPurchase(productId, 1, resolution);
    if (fromPlacement) client.ReportPurchaseResolution(resolution);
}

// An id that is not in the product list reaches here as null and is reported neither to analytics
// nor to the placement service.
void LogFailure(const ProductDefinition* product, const std::string& reason, bool fromPlacement) {
    if (product == nullptr) return;
    AnalyticsReporter::LogPurchaseFailed(product->get_ProductId(), PriceInCents(product), KindOf(product), reason);
    ReportToPlacements(product->get_ProductId(), kResolutionFailed, fromPlacement);
}

// Event slots, so the handlers can be removed again.
enum Slot { kList, kStarted, kSucceeded, kCancelled, kFailed, kRestoreDone, kRestoreFail, kRestored };

}  // namespace

// Gives null while no controller is registered, so Shutdown and the purchase starter can be called
// at any time.
StoreController* StoreController::FindInstance() { return get_Exists() ? get_Instance() : nullptr; }

StoreController::StoreController() = default;

void StoreController::Shutdown() {
    if (StoreController* controller = FindInstance()) engine::Object::DestroyImmediate(controller->get_gameObject());
}

// One list serves the whole process, so a controller that is destroyed and created again still
// knows the transactions granted before.
Ser::SerializableList<std::string>& StoreController::get_GrantedTransactions() {
    static Ser::SerializableList<std::string> granted;
    return granted;
}

// An empty presenter is allowed: BuyProduct then refuses without a popup and still logs the
// failure.
void StoreController::set_PopupPresenter(PopupPresenter presenter) { Popup() = std::move(presenter); }

DebugOptionBool& StoreController::get_InstantPurchaseOption() {
    static DebugOptionBool option("Store: instant purchase", false);
    return option;
}

StoreController::~StoreController() {
    // Handlers left by an instance that was never the registered one go with it.
    Unsubscribe();
}

void StoreController::Awake() {
    // A second controller stops here, leaving the registered one and its purchase starter
    // untouched.
    if (get_Exists()) return;
    PersistentMonoSingleton::Awake();
    // Purchases a content placement presents go through the controller.
    ContentPlacementManager::set_PurchaseStarter([](const std::string& productId) {
        // The controller is looked up at each call instead of being captured, so the starter holds
        // no pointer that could outlive it.
        if (StoreController* controller = FindInstance()) controller->BuyProduct(productId, true, std::any());
    });
}

void StoreController::OnDestroy() {
    // Only the registered controller tears down shared state. Without this test, destroying a
    // duplicate would remove the purchase starter that the live controller still needs.
    if (!IsRegisteredInstance()) return;
    if (store != nullptr) store->StopObserving();
    Unsubscribe();
    ContentPlacementManager::set_PurchaseStarter(nullptr);
    PersistentMonoSingleton::OnDestroy();
}

// Can run twice, from OnDestroy and again from the destructor: the second pass finds the list
// empty. Before InitStore has made a store there is nothing to remove. The slot saved with each id
// tells which event the id belongs to.
void StoreController::Unsubscribe() {
    if (store == nullptr) return;
    StoreEvents& events = store->get_Events();
    for (const auto& [slot, id] : subscriptions) {
        switch (slot) {
            case kList: events.ProductListUpdated.Remove(id); break;
            case kStarted: events.PurchaseStarted.Remove(id); break;
            case kSucceeded: events.PurchaseSucceeded.Remove(id); break;
            case kCancelled: events.PurchaseCancelled.Remove(id); break;
            case kFailed: events.PurchaseFailed.Remove(id); break;
            case kRestoreDone: events.RestoreFinished.Remove(id); break;
            case kRestoreFail: events.RestoreFailed.Remove(id); break;
            case kRestored: events.TransactionRestored.Remove(id); break;
            default: break;
        }
    }
    subscriptions.clear();
}

void StoreController::StartInit() { (void)StartCoroutine(std::string(kInitStoreRoutine)); }

engine::IEnumerator StoreController::InitStore() {
    // The flag is set before the first yield, so a second StartInit made while this coroutine is
    // still waiting ends at once. Otherwise it would replace the store under the handlers already
    // subscribed.
    if (setupStarted) co_return;
    setupStarted = true;
    storeReady = false;
    while (!GameDatabase::get_Exists()) co_yield nullptr;
    // From here on a store exists but is not ready; storeReady turns true only when the product
    // list has arrived. That is why BuyProduct tests both.
    store = std::make_unique<StoreKitBinding>();
    products.clear();
    std::vector<std::string> ids;
    if (const auto all = GameDatabase::get_Instance().GetAllProducts()) {
        for (ProductDefinition* product : *all) {
            if (product == nullptr) continue;
            (void)product->ResolveStoreItem();
            products.push_back(product);
            ids.push_back(product->get_ProductId());
        }
    }
    if (!ReachabilityRelay::get_Exists()) {
        (void)ReachabilityRelay::EnsureInstance();
        co_yield nullptr;
    }
    while (!AppRoot::get_Exists() || !AppRoot::get_Instance()->get_IsProfileReady()) co_yield nullptr;
    // Subscribing waits for the profile because a transaction delivered by the store is granted
    // into it straight away.
    StoreEvents& events = store->get_Events();
    // The list handler goes in before the request, so even an immediate answer is heard. With no
    // ids there is no request from here, and storeReady stays false until a list update comes.
    subscriptions.emplace_back(kList, events.ProductListUpdated.Add([this](bool changed) { OnProductListReceived(changed); }));
    if (!ids.empty()) store->RequestProducts(ids);
    // The handlers capture this, so each id is kept and Unsubscribe can take the handler out
    // before the controller is gone.
    subscriptions.emplace_back(kStarted, events.PurchaseStarted.Add([this](const std::string& id) { OnPurchasing(id); }));
    subscriptions.emplace_back(
        kSucceeded, events.PurchaseSucceeded.Add([this](const std::string& id, std::int32_t quantity,
                                                        const std::string& transaction, const std::string& receipt) {
            OnPurchaseSucceeded(id, quantity, transaction, receipt);
        }));
    subscriptions.emplace_back(kCancelled,
                               events.PurchaseCancelled.Add([this](const std::string& id) { OnPurchaseCancelled(id); }));
    subscriptions.emplace_back(
        kFailed, events.PurchaseFailed.Add([this](const std::string& id, const std::string& message, std::int32_t code) {
            OnPurchaseFailed(id, message, code);
        }));
    subscriptions.emplace_back(kRestoreDone,
                               events.RestoreFinished.Add([this] { Send(kRestoreFinishedAction, std::any()); }));
    subscriptions.emplace_back(kRestoreFail, events.RestoreFailed.Add([this](const std::string&, std::int32_t) {
        Send(kRestoreFailedAction, std::any());
    }));
    subscriptions.emplace_back(
        kRestored, events.TransactionRestored.Add([this](const std::string& id, std::int32_t quantity,
                                                         const std::string& transaction, const std::string& receipt) {
            OnPurchaseRestored(id, quantity, transaction, receipt);
        }));
}

// Gives the first match, or null for an unknown id and for any id asked for before InitStore has
// filled the list.
ProductDefinition* StoreController::GetProduct(const std::string& productId) const {
    for (ProductDefinition* product : products)
        if (product != nullptr && product->get_ProductId() == productId) return product;
    return nullptr;
}

void StoreController::Send(const char* action, const std::any& data) {
    (void)VromiActionDispatch::SendAction(action, get_gameObject(), data);
}

void StoreController::SaveAndHideFrameButtons() {
    // A second save would record the buttons as already hidden. If the panel was visible, a
    // purchase refused for lack of network saves true and hides it; a retry without this check
    // would save false, and RestoreFrameButtons would leave the panel hidden.
    if (!UiFrame::get_Exists() || frameStatesSaved) return;
    frameStatesSaved = true;
    const UiFrame* frame = UiFrame::get_Instance();
    const VromiButton* panel = frame != nullptr ? frame->firstButton.get() : nullptr;
    savedPanelVisible = panel != nullptr && panel->get_gameObject()->get_activeSelf();
    savedSecondButtonEnabled = UiFrame::IsSecondButtonActive();
    UiFrame::SetPanelVisible(false);
    UiFrame::SetSecondButtonEnabled(false);
}

void StoreController::RestoreFrameButtons() {
    // Acts only on a held save and uses it up, so a repeated call does not overwrite what the
    // frame has been set to since.
    if (!UiFrame::get_Exists() || !frameStatesSaved) return;
    frameStatesSaved = false;
    UiFrame::SetPanelVisible(savedPanelVisible);
    UiFrame::SetSecondButtonEnabled(savedSecondButtonEnabled);
}

void StoreController::OnProductListReceived(bool) {
    // The editor's store answers with made-up records: the authored prices stay.
    if (!engine::Application::get_isEditor())
        for (const StoreProduct& record : store->get_Products())
            if (ProductDefinition* product = GetProduct(record.ProductId)) product->ApplyPlatformProduct(record);
    // Set after the prices are applied, so a purchase reports the platform's price. A product
    // without a record keeps its authored price and can still be bought.
    storeReady = true;
    // The platform then also hands over transactions left unfinished earlier.
    store->StartObserving();
}

void StoreController::BuyProduct(const std::string& productId, bool fromPlacement, std::any data) {
    // The debug option skips the product lookup, the analytics, the network check and the store;
    // only the action with the caller's data goes out.
    if (get_InstantPurchaseOption().get_BoolValue()) {
        SaveAndHideFrameButtons();
        Send(kInstantPurchaseAction, data);
        return;
    }
    const ProductDefinition* product = GetProduct(productId);
    // Before the checks: a refused purchase reports its start and then its failure.
    if (product != nullptr) AnalyticsReporter::LogPurchaseStarted(productId, PriceInCents(product), KindOf(product));
    // A relay made here has heard no status yet: the network counts as down. While
    // the application quits there is no relay, and no network either.
    const ReachabilityRelay* relay = ReachabilityRelay::get_Instance();
    if (relay == nullptr || !relay->IsReachable()) {
        SaveAndHideFrameButtons();
        Send(kNoNetworkAction, data);
        LogFailure(product, kNoNetworkReason, fromPlacement);
        return;
    }
    // A purchase made too early starts the setup. Unless the store becomes ready within this call,
    // the purchase is still refused below, and a later try can go through.
    if (!storeReady)
        if (StoreController* registered = FindInstance()) registered->StartInit();
    if (!storeReady || store == nullptr) {
        if (Popup()) {
            const std::string text = TextLocale::GetText(kTextTable, kNotAvailableKey);
            // An empty text, or the key itself coming back, counts as a missing translation, and
            // the built-in text is shown instead.
            Popup()(text.empty() || text == kNotAvailableKey ? kNotAvailableText : text);
        }
        LogFailure(product, kStoreNotReadyReason, fromPlacement);
        return;
    }
    // The store's events carry the product id but not the caller's data or where the purchase came
    // from, so both are kept here for the handlers. There is one place for them, holding the
    // latest request.
    lastProductId = productId;
    placementPurchase = fromPlacement;
    purchaseData = std::move(data);
    // The store's sheet pauses the application: that pause is not the player leaving.
    DeviceInfo::set_IgnoreNextPause(true);
    // Both flags are set before the store is called, as its sheet may come up during that call.
    DeviceInfo::set_PurchaseInProgress(true);
    store->Purchase(productId);
}

void StoreController::RestorePurchases() {
    // Counted even while there is no store yet to pass the request to.
    ++restoreRequests;
    if (store != nullptr) store->RestorePurchases();
}

void StoreController::OnPurchasing(const std::string&) {
    SaveAndHideFrameButtons();
    Send(kPurchasingAction, std::any());
}

void StoreController::OnPurchaseSucceeded(const std::string& productId, std::int32_t, const std::string& transactionId,
                                          const std::string&) {
    // In the editor the transaction is finished at once and SimulatePurchase does the granting.
    // That path goes round GrantAndFinish, so it sends no purchase analytics or revenue and
    // remembers no transaction id.
    if (engine::Application::get_isEditor()) {
        store->FinishTransaction(transactionId);
        (void)StartCoroutine(SimulatePurchase(productId));
        return;
    }
    // The screens that answer the purchase read what was bought from the UI data cache.
    if (const ProductDefinition* product = GetProduct(productId);
        product != nullptr && product->get_StoreItem() != nullptr && VromiPersistentDataCache::get_Exists())
        VromiPersistentDataCache::get_Instance()->SetValue(StoreActionHandler::PendingStoreItemKey,
                                                           VromiPersistentDataCache::Box(product->get_StoreItem()));
    // Sent before the grant, while the completed action follows from GrantAndFinish after it.
    // Screens must not take this one to mean that the item is already in the profile.
    Send(kPurchaseConfirmedAction, std::any());
    GrantAndFinish(productId, transactionId, true);
}

void StoreController::OnPurchaseRestored(const std::string& productId, std::int32_t, const std::string& transactionId,
                                         const std::string&) {
    // A restored purchase grants the item but was paid for earlier, so passing false leaves out
    // spend, revenue, purchase analytics and the completed action.
    GrantAndFinish(productId, transactionId, false);
}

// Has three ways out: the item cannot be granted, the profile cannot be saved, or the transaction
// is finished. In the first two it stays open with the platform.
void StoreController::GrantAndFinish(const std::string& productId, const std::string& transactionId, bool paidNow) {
    std::vector<std::string>& granted = get_GrantedTransactions().get_Items();
    // The store may deliver a transaction again, for instance after a failed save left it
    // unfinished. A known id skips the grant and goes on to save and finish, so the item is not
    // given twice. An empty id cannot be recognised and never counts as known.
    const bool known = !transactionId.empty() && std::find(granted.begin(), granted.end(), transactionId) != granted.end();
    ProductDefinition* product = GetProduct(productId);
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (!known) {
        // Tested only for a new transaction: one already granted can be finished even if its
        // product is no longer in the list.
        if (product == nullptr || product->get_StoreItem() == nullptr || profile == nullptr) {
            // Nothing can be granted now: the platform keeps the transaction.
            engine::Debug::LogError("StoreController: transaction " + transactionId + " of '" + productId +
                                    "' cannot be granted yet; it stays unfinished");
            return;
        }
        product->GrantStoreItem();
        const std::int32_t cents = PriceInCents(product);
        if (paidNow) {
            AnalyticsReporter::LogPurchaseCompleted(productId, cents, KindOf(product), transactionId, 0);
            ContentPlacementManager::RequestPurchasePlacement(product->get_StoreItem()->get_Id(), cents);
            // Without a configured token no revenue event is sent; the rest of the purchase goes
            // on as usual.
            if (const std::optional<std::string> token = ConfigKeys::get_AttributionRevenueEventToken())
                platform::AttributionClient::TrackRevenue(cents, *token);
            // The support total takes the price itself, while the calls around it take whole
            // cents.
            SupportManager::AddSpend(product->get_Price());
        }
        // Remembered before the save below, so that if saving fails, the next delivery only
        // repeats the save and not the grant.
        if (!transactionId.empty()) granted.push_back(transactionId);
        profile->set_IsDirty(true);
        if (paidNow) {
            // Sent after the grant and the remembered id, so a screen reacting to it finds the
            // item already granted.
            Send(kPurchaseCompletedAction, purchaseData);
            ReportToPlacements(productId, kResolutionBought, placementPurchase);
            profile->RecordRealMoneySpend(cents);
            AnalyticsReporter::LogPurchaseDelivered(productId, cents, ItemTypeText(product), transactionId, 0);
        }
    }
    // Finished only once the grant is saved.
    if (profile != nullptr && !profile->Save()) {
        engine::Debug::LogWarning("StoreController: the profile was not saved; transaction " + transactionId +
                                  " stays unfinished");
        return;
    }
    // A null profile gets this far only with a known transaction, since a new one returned above.
    // There is then nothing to grant or save, and the transaction can be closed.
    store->FinishTransaction(transactionId);
}

void StoreController::OnPurchaseCancelled(const std::string& productId) {
    // Goes out even for an unknown product, so a waiting screen is released in any case; only the
    // reports below need the product. The cancel placement is requested either way.
    Send(kPurchaseCancelledAction, purchaseData);
    if (const ProductDefinition* product = GetProduct(productId)) {
        AnalyticsReporter::LogPurchaseCancelled(productId, PriceInCents(product), KindOf(product));
        ReportToPlacements(productId, kResolutionCancelled, placementPurchase);
    }
    ContentPlacementManager::RequestPlacement(kCancelledPlacement);
}

void StoreController::OnPurchaseFailed(const std::string& productId, const std::string&, std::int32_t code) {
    // The numeric code, written as text, serves as the reason, so code 2 is logged as "2"; the
    // store's message is not passed on.
    LogFailure(GetProduct(productId), std::to_string(code), placementPurchase);
    Send(kPurchaseFailedAction, purchaseData);
}

// The id is taken by value because the coroutine outlives the call: a reference to the caller's
// string could dangle after the first yield.
engine::IEnumerator StoreController::SimulatePurchase(std::string productId) {
    Send(kPurchaseConfirmedAction, std::any());
    // Real time is used so that the wait also passes while game time is paused or slowed.
    const float start = engine::Time::get_realtimeSinceStartup();
    while (engine::Time::get_realtimeSinceStartup() - start < kSimulatedPurchaseSeconds) co_yield nullptr;
    // Looked up only after the wait, so no product pointer is held across frames. If nothing can
    // be granted, the routine ends without the completed action.
    ProductDefinition* product = GetProduct(productId);
    if (product == nullptr || product->get_StoreItem() == nullptr) co_return;
    product->GrantStoreItem();
    Send(kPurchaseCompletedAction, purchaseData);
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->RecordRealMoneySpend(PriceInCents(product));
}

}  // namespace game
