#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"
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
// ids of granted transactions are kept in the profile for that. Main thread.
class StoreController {
public:
    // UI actions sent with the controller's purchase data
    static constexpr const char* kInstantPurchaseAction = "Store.InstantPurchase";
    static constexpr const char* kNoNetworkAction = "Store.NoNetwork";
    static constexpr const char* kPurchasingAction = "Store.Purchasing";
    static constexpr const char* kPurchaseConfirmedAction = "Store.PurchaseConfirmed";
    static constexpr const char* kPurchaseCompletedAction = "Store.PurchaseCompleted";
    static constexpr const char* kPurchaseCancelledAction = "Store.PurchaseCancelled";
    static constexpr const char* kPurchaseFailedAction = "Store.PurchaseFailed";
    static constexpr const char* kRestoreFinishedAction = "Store.RestoreFinished";
    static constexpr const char* kRestoreFailedAction = "Store.RestoreFailed";
    // The popup title while the store is not ready: the localised text, this when it is missing.
    static constexpr const char* kTextTable = "Main";
    static constexpr const char* kNotAvailableKey = "store.not_available";
    static constexpr const char* kNotAvailableText = "The store is not available.";
    // The editor stands in for the platform's purchase sheet for this long.
    static constexpr float kSimulatedPurchaseSeconds = 2.0f;

    [[nodiscard]] static bool get_Exists();
    // Null until started.
    [[nodiscard]] static StoreController* get_Instance();
    // Starts the controller (idempotent); Shutdown stops observing and forgets it.
    static StoreController& Start();
    static void Shutdown();
    // The ids of the transactions already granted; saved in the profile.
    [[nodiscard]] static Ser::SerializableList<std::string>& get_GrantedTransactions();
    // The popup presenter for the not-available text.
    using PopupPresenter = std::function<void(const std::string& title)>;
    static void set_PopupPresenter(PopupPresenter presenter);
    [[nodiscard]] static DebugOptionBool& get_InstantPurchaseOption();

    StoreController() = default;
    ~StoreController();
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;

    // Set-up once the game data exists: takes its products, starts the
    // reachability relay and asks the store (the device store unless one is
    // given) for the products. Does nothing while there is no game data.
    void StartInit(std::unique_ptr<IStore> store = nullptr);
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
    void Send(const char* action, const std::any& data) const;
    // The editor has no platform store: the grant follows after a pause, with
    // no analytics and no placement reports.
    static engine::IEnumerator SimulatePurchase(std::string productId);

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
