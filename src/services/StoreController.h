#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/Coroutine.h"
#include "storage/SerializableList.h"

namespace game {

class DebugOptionBool;
class IStore;
class ProductDefinition;

// The game's side of real-money purchases: the purchasable products of the
// game data, the store bridge, purchases for the store screens and the
// content placements, restores, and the grant of what was paid for. A paid
// transaction is granted once, the profile saved, and only then finished, so
// a crash at any point replays it at the next start instead of losing it; the
// ids of granted transactions are kept in the profile for that. A persistent
// component that lives from its first access for the rest of the run; its UI
// actions carry its game object as sender. Main thread.
class StoreController : public PersistentMonoSingleton<StoreController> {
public:
    // The set-up coroutine, started by name.
    static constexpr const char* kInitStoreRoutine = "InitStore";
    // UI actions sent with the controller's purchase data
    static constexpr const char* kInstantPurchaseAction = "Store.InstantPurchase";
    static constexpr const char* kNoNetworkAction = "Store.NoNetwork";
    static constexpr const char* kPurchasingAction = "Store.Purchasing";
    static constexpr const char* kPurchaseConfirmedAction = "Store.PurchaseConfirmed";
    static constexpr const char* kPurchaseCompletedAction = "Store.PurchaseCompleted";
    // The screens' shared cancel text: the open sale offer takes it (the boot scene's global handler asks it).
    static constexpr const char* kPurchaseCancelledAction = "PurchaseCancelled";
    static constexpr const char* kPurchaseFailedAction = "Store.PurchaseFailed";
    static constexpr const char* kRestoreFinishedAction = "Store.RestoreFinished";
    static constexpr const char* kRestoreFailedAction = "Store.RestoreFailed";
    // The popup title while the store is not ready: the localised text, this when it is missing.
    static constexpr const char* kTextTable = "Main";
    static constexpr const char* kNotAvailableKey = "store.not_available";
    static constexpr const char* kNotAvailableText = "The store is not available.";
    // The editor stands in for the platform's purchase sheet for this long.
    static constexpr float kSimulatedPurchaseSeconds = 2.0f;

    // The instance when it exists, else null; creates nothing.
    [[nodiscard]] static StoreController* FindInstance();
    // Destroys the instance's object at once, which stops observing the store.
    static void Shutdown();
    // The ids of the transactions already granted; saved in the profile.
    [[nodiscard]] static Ser::SerializableList<std::string>& get_GrantedTransactions();
    // The popup presenter for the not-available text.
    using PopupPresenter = std::function<void(const std::string& title)>;
    static void set_PopupPresenter(PopupPresenter presenter);
    [[nodiscard]] static DebugOptionBool& get_InstantPurchaseOption();

    StoreController();
    ~StoreController() override;
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;

    // messages
    // Registers this as the instance unless the accessor has created one already.
    void Awake() override;
    // The registered instance stops observing the store and drops its handlers.
    void OnDestroy() override;

    // Starts InitStore by name; a second start finds the set-up started and does nothing.
    void StartInit();
    // The set-up: waits for the game data, takes its products, starts the
    // reachability relay, waits for the application root's profile, then asks
    // the device store for the products.
    engine::IEnumerator InitStore();
    void BuyProduct(const std::string& productId, bool fromPlacement, std::any purchaseData);
    // Asks the store to restore earlier purchases; the answers come as store events.
    void RestorePurchases();
    // How many restores were asked for in this controller's life.
    [[nodiscard]] int get_RestoreRequests() const { return restoreRequests; }
    // Null when the list has no such product.
    [[nodiscard]] ProductDefinition* GetProduct(const std::string& productId) const;

    // frame buttons
    // Remembers the frame's panel and second button and hides both, while the
    // store's sheet or its answer is up; a second call keeps the first states.
    void SaveAndHideFrameButtons();
    // Puts back what SaveAndHideFrameButtons remembered; nothing without a saved state.
    void RestoreFrameButtons();
    [[nodiscard]] bool get_FrameStatesSaved() const { return frameStatesSaved; }

    [[nodiscard]] const std::vector<ProductDefinition*>& get_Products() const { return products; }
    void set_Products(std::vector<ProductDefinition*> value) { products = std::move(value); }
    [[nodiscard]] bool get_IsStoreReady() const { return storeReady; }
    void set_IsStoreReady(bool value) { storeReady = value; }
    [[nodiscard]] const std::string& get_LastProductId() const { return lastProductId; }
    void set_LastProductId(std::string value) { lastProductId = std::move(value); }
    [[nodiscard]] bool get_IsPlacementPurchase() const { return placementPurchase; }
    void set_IsPlacementPurchase(bool value) { placementPurchase = value; }
    [[nodiscard]] IStore* get_Store() const { return store.get(); }

private:
    void OnProductListReceived(bool changed);
    void OnPurchasing(const std::string& productId);
    void OnPurchaseSucceeded(const std::string& productId, std::int32_t quantity, const std::string& transactionId,
                             const std::string& receipt);
    void OnPurchaseCancelled(const std::string& productId);
    void OnPurchaseFailed(const std::string& productId, const std::string& message, std::int32_t code);
    void OnPurchaseRestored(const std::string& productId, std::int32_t quantity, const std::string& transactionId,
                            const std::string& receipt);
    // Grants once, saves, then finishes; a save that fails leaves the
    // transaction with the platform for the next start.
    void GrantAndFinish(const std::string& productId, const std::string& transactionId, bool paidNow);
    void Send(const char* action, const std::any& data);
    void Unsubscribe();
    // The editor has no platform store: the grant follows after a pause, with
    // no analytics and no placement reports.
    engine::IEnumerator SimulatePurchase(std::string productId);

    std::any purchaseData;
    bool setupStarted = false;
    bool savedPanelVisible = false;
    bool savedSecondButtonEnabled = false;
    bool frameStatesSaved = false;
    std::unique_ptr<IStore> store;
    std::vector<ProductDefinition*> products;
    bool storeReady = false;
    std::string lastProductId;
    bool placementPurchase = false;
    std::vector<std::pair<int, MulticastEvent<>::HandlerId>> subscriptions;
    int restoreRequests = 0;
};

}  // namespace game
