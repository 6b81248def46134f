#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "gamedata/MissionOfferDefinition.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class MissionDefinition;
class StoreItemDefinition;
class StoreListingDefinition;

// A store item id, its store item (resolved when made) and the object it came from.
class DefinitionRef {
public:
    DefinitionRef(std::string id, std::any value);
    explicit DefinitionRef(StoreListingDefinition* listing);

    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] StoreItemDefinition* get_StoreItem() const { return storeItem; }
    void set_StoreItem(StoreItemDefinition* value) { storeItem = value; }
    [[nodiscard]] const std::any& get_Value() const { return value; }
    void set_Value(std::any data) { value = std::move(data); }

private:
    std::string id;
    StoreItemDefinition* storeItem = nullptr;
    std::any value;
};

using MenuLayoutDataHandler = std::function<void(StoreListingDefinition* listing)>;
using MenuLayoutChangedHandler = std::function<void()>;

// Keeps the menu's weapon listings current: the listings with a dated active
// sale ordered by range, the sales the player has not seen yet, a refresh loop
// (once a second, in the menu) that starts listing timers and brings every sale
// up to the trusted time, and change events for the screens.
class MenuLayoutManager : public MonoSingleton<MenuLayoutManager>, public IVromiActionHandler {
public:
    // The listing group whose groups hold the menu's weapon listings.
    static constexpr const char* kRootGroupKey = "menu_weapons";
    // The UI action after which an opened mission offer runs its callback: the
    // one the sale-offer screen sends last when it closes (the results screen's
    // second way back).
    static constexpr const char* kOfferClosedAction = "ResultsBackAlt";
    static constexpr float kRefreshSeconds = 1.0f;

    MenuLayoutManager();

    // events (a token per handler)
    int add_ListingTimerStarted(MenuLayoutDataHandler handler);
    void remove_ListingTimerStarted(int token) { timerHandlers.erase(token); }
    int add_LayoutChanged(MenuLayoutChangedHandler handler);
    void remove_LayoutChanged(int token) { layoutHandlers.erase(token); }
    int add_ListingsRefreshed(MenuLayoutChangedHandler handler);
    void remove_ListingsRefreshed(int token) { refreshedHandlers.erase(token); }

    // layout (each read rebuilds a dirty layout first)
    [[nodiscard]] bool get_HasEntries();
    [[nodiscard]] int GetEntryCount();
    // One count per listing whose sale the player has not seen.
    [[nodiscard]] int GetNewSaleCount();
    [[nodiscard]] std::vector<DefinitionRef> GetEntries();
    [[nodiscard]] const std::vector<std::string>& GetNewSaleIds();
    void MarkNewSalesSeen();

    // refresh
    // The next read of the layout rebuilds it.
    void SetDirty() { layoutDirty = true; }
    void RequestRefresh() { refreshRequested = true; }
    // The owned weapons changed.
    void OnWeaponAdded() { RequestRefresh(); }
    // A player action of kind 2, 3 or 7.
    void OnPlayerAction(int /*kind*/) { RequestRefresh(); }
    [[nodiscard]] bool get_RefreshRequested() const { return refreshRequested; }
    void StartRefreshLoop();
    void RefreshListings();
    void RefreshSales();
    engine::IEnumerator RefreshSalesAfter(float seconds);
    [[nodiscard]] float get_NextSaleDelay() const { return nextSaleDelay; }
    void Rebuild();

    // offers and screens
    // The action named kOfferClosedAction runs the stored selection callback
    // once, while a selected offer is kept and it is not silent. Never handles
    // the action.
    bool OnUiAction(const std::string& actionName);
    // While enabled the manager watches every UI action (as a dispatch filter
    // that takes none) for kOfferClosedAction.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void set_SelectionCallback(std::function<void()> callback) { selectionCallback = std::move(callback); }
    [[nodiscard]] MissionOfferDefinition* get_SelectedOffer() const { return selectedOffer.get(); }
    void set_SelectedOffer(MissionOfferDefinition* value) { selectedOffer = value; }
    // The kept mission offer while it is a live record; null otherwise.
    [[nodiscard]] MissionOfferDefinition* get_MissionOffer() const { return selectedOffer.get(); }
    [[nodiscard]] const std::any& get_ScreenState() const { return screenState; }
    void set_ScreenState(std::any value) { screenState = std::move(value); }

private:
    engine::IEnumerator RefreshLoop();

    std::function<void()> selectionCallback;
    bool refreshRequested = true;
    std::vector<DefinitionRef> entries;
    std::vector<std::string> newSaleIds;
    bool layoutDirty = true;
    std::map<int, MenuLayoutDataHandler> timerHandlers;
    std::map<int, MenuLayoutChangedHandler> layoutHandlers;
    std::map<int, MenuLayoutChangedHandler> refreshedHandlers;
    int nextToken = 1;
    std::any screenState;
    engine::Coroutine saleTimer;
    engine::Coroutine loop;
    float nextSaleDelay = 0.0f;
    engine::Ref<MissionOfferDefinition> selectedOffer;
    bool filtering = false;
};

// Finds the mission-linked store offer that fits a mission, and opens one.
class MissionOfferLookup {
public:
    // The first offer of the kind, in table order, that fits the mission and is
    // available; null when no mission has the id.
    [[nodiscard]] static MissionOfferDefinition* FindOffer(std::int32_t kind, const std::string& missionId);
    [[nodiscard]] static bool Matches(const MissionOfferDefinition* record, const MissionDefinition* mission);
    // Not silent, and the store's special offer item exists, is not owned and has an active sale.
    [[nodiscard]] static bool IsAvailable(const MissionOfferDefinition* record);
    // Keeps the offer as the layout's selection with its callback, asks the UI
    // to show it (not for a silent one) and marks it shown in the profile.
    static void Select(MissionOfferDefinition* record, std::function<void()> callback);

    MissionOfferLookup() = delete;
};

}  // namespace game
