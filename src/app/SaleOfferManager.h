#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "debug/DebugOptionBool.h"
#include "services/ObjectPool.h"
#include "storage/DateTime.h"

namespace engine {
class GameObject;
}

namespace game {

class LocationDefinition;
class SaleOfferDefinition;
class StoreItemDefinition;
class StoreSaleDefinition;

// Runs the sale offers: ticks the registered sales once a second on the trusted
// clock, picks the current offer, lists the offers a player may be shown and
// tracks the running sales of the store items for the store screens. Holds the
// store items whose offer list is not empty, handed over by the game-data load.
// Main thread only.
class SaleOfferManager : public PersistentMonoSingleton<SaleOfferManager> {
public:
    // (sender, sale); the sender is the store item whose sale changed.
    using SaleHandler = std::function<void(StoreItemDefinition* sender, StoreSaleDefinition* sale)>;
    using OfferFilter = std::function<bool(const SaleOfferDefinition&)>;

    static constexpr const char* kShowSaleOfferAction = "ShowSaleOffer";
    static constexpr const char* kOfferPopupTable = "UI";
    static constexpr const char* kOfferPopupKey = "offer_popup_buy";
    static constexpr double kRefreshIntervalSeconds = 1.0;
    static constexpr const char* kOffersOptionName = "Sale offers";

    SaleOfferManager();

    // The sale-offers-off switch of the game settings (read without creating them).
    [[nodiscard]] static bool GetFlag82();
    [[nodiscard]] static bool AreSalesSwitchedOff() { return GetFlag82(); }
    // Store sales may be shown: the sale-offers-off switch is clear.
    [[nodiscard]] static bool get_SalesEnabled() { return !GetFlag82(); }

    // offers
    // The first offer of the database whose sale runs now and that is not
    // finished; none while the manager's offers option is off.
    [[nodiscard]] static SaleOfferDefinition* FindCurrentOffer();
    // Accepts an offer meant for the 1-based location position n (an offer
    // number below 1 is meant for none).
    [[nodiscard]] static OfferFilter MatchesOfferNumber(std::int32_t n);
    // Accepts an offer of the mission (case ignored) whose progress thresholds
    // the two counters reach (strict: the first counter, else the second; the
    // sum always counts) while the player's weapons for the location stay
    // below the offer's cap (a cap below 1 is none).
    [[nodiscard]] static OfferFilter MatchesLocationProgress(std::string missionId, std::int32_t first,
                                                             std::int32_t second, bool strict, std::int32_t weapons);
    // Offers the player may be shown, in database order; empty while the profile
    // blocks sales. A null filter accepts every offer.
    [[nodiscard]] std::vector<SaleOfferDefinition*> GetAvailableOffers(const OfferFilter& filter) const;
    // Null for a missing location, one of group 1, or one the player's weapons
    // already reach; else the offers meant for its 1-based position.
    [[nodiscard]] std::unique_ptr<std::vector<SaleOfferDefinition*>> GetOffersForLocation(
        const LocationDefinition* location) const;
    // Null without a record of the mission; else the offers of the mission whose
    // progress thresholds the record reaches (strict: the first counter, else the
    // second) while the player's weapons at the location stay below the cap.
    [[nodiscard]] std::unique_ptr<std::vector<SaleOfferDefinition*>> GetOffersForMission(std::string_view missionId,
                                                                                       bool strict) const;
    // Ends the current offer's sale; its next tick finishes the offer.
    void StartCurrentOffer();
    // The store's offer button: without a current offer, or when its item is
    // exhausted, the sale-offer screen opens; else a popup asks to buy the item.
    // Always true.
    bool OpenCurrentOffer(engine::GameObject* sender);
    // The popup's answer: `openItem` (any result but the confirmation) opens the
    // store item; otherwise the current offer starts and the sale-offer screen opens.
    void OnOfferPopupClosed(engine::GameObject* sender, StoreItemDefinition* item, bool openItem);
    // Through the instance (none while the engine is not playing); always true.
    static bool ShowCurrentOffer(engine::GameObject* sender);

    // running sales of the tracked store items
    void OnSaleChanged(StoreItemDefinition* sender, StoreSaleDefinition* sale);
    void OnSaleUpdated(StoreItemDefinition* sender, StoreSaleDefinition* sale);
    // On: adds the handlers (null ones skipped) and follows the tracked items'
    // sale events; off: removes them, stops following and empties the list.
    // Nothing when the state does not change.
    void SetSaleTracking(bool enabled, const std::shared_ptr<SaleHandler>& changed,
                         const std::shared_ptr<SaleHandler>& updated);
    // Running sales, the higher remaining count first.
    [[nodiscard]] const std::vector<StoreSaleDefinition*>& get_ValidSales() const { return runningSales; }
    [[nodiscard]] static bool get_IsTracking() { return tracking; }
    [[nodiscard]] bool get_IsReady() const { return ready; }
    // Local time of the last change of the running sales; MinValue before any.
    [[nodiscard]] DateTime get_LastChangeTime() const { return lastChangeTime; }

    // ticked sales (not owned: a sale unregisters itself before it dies)
    // Adds the sale when absent; the next frame refreshes.
    void Register(StoreSaleDefinition* sale);
    // Removes the sale when held; the next frame refreshes.
    void Unregister(StoreSaleDefinition* sale);
    [[nodiscard]] bool IsRegistered(const StoreSaleDefinition* sale) const;
    [[nodiscard]] const std::vector<StoreSaleDefinition*>& get_RegisteredSales() const { return registeredSales; }
    // Ticked only while the extra-sales switch is on.
    [[nodiscard]] std::vector<StoreSaleDefinition*>& get_ExtraSales() { return extraSales; }
    static void set_ExtraSalesSwitch(bool value) { extraSalesSwitch = value; }

    // Hands each ticked sale the trusted time; nothing without trusted time or
    // while sales are switched off. The first refresh that ticks sets the
    // interval to one second.
    void Refresh();
    [[nodiscard]] double get_RefreshInterval() const { return refreshInterval; }
    [[nodiscard]] DateTime get_NextRefresh() const { return nextRefresh; }
    [[nodiscard]] DebugOptionBool& get_OffersOption() { return offersOption; }
    [[nodiscard]] ObjectPool& get_ObjectPool() { return objectPool; }
    [[nodiscard]] bool get_ShownFlag() const { return shownFlag; }
    void set_ShownFlag(bool value) { shownFlag = value; }

    // Null until the game-data load hands the list over.
    [[nodiscard]] const std::shared_ptr<std::vector<StoreItemDefinition*>>& get_StoreItemsWithSales() const {
        return storeItemsWithSales;
    }
    void set_StoreItemsWithSales(std::shared_ptr<std::vector<StoreItemDefinition*>> value) {
        storeItemsWithSales = std::move(value);
    }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    using ItemHandler = std::function<void(StoreItemDefinition*, const std::any&)>;
    static const bool registered;
    static inline bool tracking = false;
    static inline bool extraSalesSwitch = false;

    void FollowTrackedItems(bool add);
    void TakeChangedItem(StoreItemDefinition* item);

    DebugOptionBool offersOption;
    // The manager's own pool, empty until a user of the manager fills it.
    ObjectPool objectPool;
    std::shared_ptr<std::vector<StoreItemDefinition*>> storeItemsWithSales;
    std::vector<StoreSaleDefinition*> registeredSales;
    std::vector<StoreSaleDefinition*> extraSales;
    std::vector<StoreSaleDefinition*> runningSales;
    std::vector<std::shared_ptr<SaleHandler>> changedHandlers;
    std::vector<std::shared_ptr<SaleHandler>> updatedHandlers;
    std::shared_ptr<ItemHandler> itemChanged;
    std::shared_ptr<ItemHandler> itemUpdated;
    DateTime lastChangeTime = DateTime::MinValue();
    DateTime nextRefresh = DateTime::MinValue();
    double refreshInterval = 0.0;
    bool ready = false;
    bool shownFlag = false;
};

}  // namespace game
