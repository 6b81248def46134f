#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "store/CarrouselUpgrades.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/IVromiItemProvider.h"
#include "vromi/VromiStateMachineTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CarrouselItemData;
class GunStats;
class GunStatsMarkerBar;
class ListPager;
class LocalizedLabelPair;
class PlayerProfile;
class PurchaseInfo;
class StoreListingDefinition;
class VromiButton;
class VromiMeter;
class VromiText;
class WeaponData;
class WeaponDefinition;
class WeaponInfoPanel;
class WeaponPreview;
class WeaponRecord;

// What a screen asks the store carousel to show: a weapon, the module slot to
// open it at and whether the slot is only a starting point (the carousel does
// not read it); a mission the choice is made for, a sale item and the special
// price of its weapon narrow it further (null or below 1: none).
struct CarrouselRequest {
    std::string weaponId;
    std::int32_t slotId = 0;
    bool slotIsDefault = false;
    engine::Ref<MissionDefinition> mission;
    engine::Ref<StoreItemDefinition> saleItem;
    std::int32_t priceOverride = 0;

    CarrouselRequest() = default;
    CarrouselRequest(std::string weaponId_, std::int32_t slotId_, bool flag, MissionDefinition* mission_,
                     StoreItemDefinition* saleItem_, std::int32_t priceOverride_)
        : weaponId(std::move(weaponId_)), slotId(slotId_), slotIsDefault(flag), mission(mission_),
          saleItem(saleItem_), priceOverride(priceOverride_) {}

    [[nodiscard]] const std::string& get_WeaponId() const { return weaponId; }
    void set_WeaponId(std::string value) { weaponId = std::move(value); }
    [[nodiscard]] std::int32_t get_SlotId() const { return slotId; }
    void set_SlotId(std::int32_t value) { slotId = value; }
};

// A weapon of the carousel's list and the store listing it came from.
struct CarrouselWeaponEntry {
    std::string weaponId;
    StoreListingDefinition* listing = nullptr;
};

// The armory screen: one weapon class as a paged list of guns, the focused
// gun's preview and information, and the panel that fits the player's
// relation to it (buy, equip, upgrade its modules). Openers hand the request
// to ShowRequest (or as the UI state's data); the request and the sale offer
// are process-wide and outlive the screen. The weapon list is built and
// ordered once per screen.
class CarrouselScreen : public MonoSingleton<CarrouselScreen>,
                        public IVromiActionHandler,
                        public IVromiItemProvider,
                        public IVromiStateDataReceiver,
                        public CarrouselUpgradeHost {
public:
    // actions
    static constexpr const char* kCloseAction = "ShowGameFlowScreen";
    static constexpr const char* kEquipAction = "CarrouselEquip";
    // The carousel's pick action, the same text the weapon screens and the tutorial steps send.
    static constexpr const char* kSelectWeaponAction = "PickCarrouselItem";
    static constexpr const char* kGoAction = "CarrouselGo";
    static constexpr const char* kGameFlowAction = "ShowGameFlowScreen";
    static constexpr const char* kDeclineSpeedUpAction = "CarrouselDeclineSpeedUp";
    static constexpr const char* kCancelSpeedUpAction = "CarrouselCancelSpeedUp";
    static constexpr const char* kAcceptSpeedUpAction = "CarrouselAcceptSpeedUp";
    static constexpr const char* kSelectSlotAction = "CarrouselSelectSlot";
    static constexpr const char* kStartBuildAction = "CarrouselStartBuild";
    static constexpr const char* kRotateAction = "CarrouselRotate";
    static constexpr const char* kClaimGrantAction = "CarrouselClaimGrant";
    static constexpr const char* kPanelCloseAction = "HidePanel";
    static constexpr const char* kOptionPurchasePrefix = CarrouselUpgrades::OptionPurchasePrefix;
    static constexpr const char* kWeaponPurchasePrefix = "CarrouselBuyWeapon:";
    // content texts
    static constexpr const char* kSaleSpecialPriceEvent = "CarrouselSaleSpecialPrice";
    static constexpr const char* kSaleEvent = "CarrouselSale";
    static constexpr const char* kBuyCaptionKey = "carrousel_buy";
    static constexpr const char* kSpecialPriceLabelKey = "carrousel_special_price";
    static constexpr const char* kMissingNameText = "?";
    static constexpr const char* kPurchaseSound = "WeaponPurchased";
    static constexpr const char* kPurchaseItemName = "carrousel_weapon";
    static constexpr const char* kRotationSettingsKey = "armory_rotation";
    // Spending this currency asks for a confirmation first.
    static constexpr const char* kConfirmCurrencyId = "gems";
    static constexpr std::int32_t kWeaponPurchaseKind = 4;
    static constexpr std::int32_t kContextNoSale = 29;
    static constexpr std::int32_t kContextSaleWithPrice = 30;
    static constexpr std::int32_t kContextSaleWithoutPrice = 31;
    static constexpr int kModuleSlotArraySize = 19;
    static constexpr float kSaleBannerY = 25.0f;

    // scene references
    engine::Ref<GunStats> stats;
    engine::Ref<GunStatsMarkerBar> markerBar;
    engine::Ref<WeaponInfoPanel> infoPanel;
    engine::Ref<WeaponInfoPanel> secondInfoPanel;
    engine::Ref<engine::GameObject> ownedPanel;
    engine::Ref<VromiButton> saleButton;
    engine::Ref<VromiText> saleCurrencyText;
    engine::Ref<LocalizedLabelPair> priceLabel;
    engine::Ref<engine::GameObject> saleMarker;
    engine::Ref<engine::GameObject> saleBanner;
    // Its item receivers get the discount percent as a boxed int.
    engine::Ref<engine::GameObject> discountBadge;
    engine::Ref<ListPager> pager;
    engine::Ref<engine::GameObject> unlockHint;
    engine::Ref<engine::GameObject> upgradedMarker;
    std::vector<engine::Ref<engine::GameObject>> hideWhenUpgraded;
    engine::Ref<engine::GameObject> purchaseCelebration;
    engine::Ref<WeaponPreview> preview;
    engine::Ref<VromiButton> goButton;
    // module upgrades

    // the request (process-wide)
    // Opening without a request, a request for a weapon without a record and
    // data that is no request are caller or content errors: each is logged with
    // what was asked and the screen keeps what it shows, instead of throwing
    // out of an engine message or an action handler.
    // Null is ignored; the request becomes the current one and a live screen refreshes.
    static void ShowRequest(const CarrouselRequest& request);
    // An action's data: a request is shown; an empty value is ignored; any
    // other value is logged and nothing new is shown. True when shown.
    static bool ShowRequestData(const std::any& data);
    // Null until the first request.
    [[nodiscard]] static CarrouselRequest* get_CurrentRequest();
    // The current request's mission while the screen exists and the request
    // holds one, else the mission session's current mission (or null).
    [[nodiscard]] static const MissionDefinition* GetRequestOrCurrentMission();
    [[nodiscard]] static const std::optional<CarrouselRequest>& get_PendingRequest() { return currentRequest; }
    // The current request, which it then no longer is.
    [[nodiscard]] static std::optional<CarrouselRequest> TakeRequest() { return std::exchange(currentRequest, {}); }
    static void SetSaleOffer(StoreItemDefinition* item, std::int32_t price);
    [[nodiscard]] static StoreItemDefinition* get_SaleOfferItem() { return saleOfferItem.get(); }
    [[nodiscard]] static std::int32_t get_SaleOfferPrice() { return saleOfferPrice; }
    // 29 without a sale item, 30 with one and a special price, 31 with one and none.
    [[nodiscard]] static std::int32_t GetPurchaseContext();
    // The request and sale offer forgotten (a new run or a test).
    static void ResetStatics();

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The UI state's data: a request, a weapon id (as text or in action
    // options) or a store item of a weapon; none keeps the current request.
    void ReceiveStateData(const std::any& data) override;

    // view
    void Refresh();
    [[nodiscard]] std::vector<CarrouselItemData> GetListItems();
    // The carousel list's items (CarrouselItemData values), whatever the key and range.
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;
    void SetWeapon(const std::string& weaponId);
    void UpdateView();
    void ShowWeaponPurchase(const std::shared_ptr<WeaponDefinition>& definition);
    void StartWeaponPurchase(const std::shared_ptr<WeaponDefinition>& definition, const ItemAmount& cost);
    // Nothing before the start step, whose refresh draws the preview.
    void RefreshPreview() override;
    void SetPurchaseButtonsDisabled(bool disabled) override;
    bool OnWeaponPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);
    void OnSaleOfferPopupClosed(bool cancelled);
    void OnPreviewStateChanged(bool flag);

    // queries
    [[nodiscard]] const std::string& get_WeaponId() const { return shownWeaponId; }
    [[nodiscard]] const std::vector<CarrouselWeaponEntry>& get_WeaponList() const { return weaponList; }
    [[nodiscard]] const std::shared_ptr<WeaponDefinition>& get_OwnedDefinition() const { return ownedDefinition; }
    [[nodiscard]] const std::shared_ptr<PurchaseInfo>& get_PendingPurchase() const { return pendingPurchase; }
    [[nodiscard]] bool get_SaleUsed() const { return saleUsed; }
    // The module option the currency buttons buy; null while they buy the gun
    // or nothing. Every panel decision clears it; the upgrade half names it.
    [[nodiscard]] WeaponDefinition* get_PurchasableOption() const { return purchasableOption; }
    void set_PurchasableOption(WeaponDefinition* value) override { purchasableOption = value; }
    [[nodiscard]] bool get_HighestMissionFlag() const { return highestMission; }
    [[nodiscard]] const std::vector<WeaponDefinition*>& get_SlotModules() const { return slotModules; }
    // The focus GetListItems chose (-1 before it ran).
    [[nodiscard]] int get_InitialFocus() const { return initialFocus; }
    // The value last handed to the discount badge (-1: none yet).
    [[nodiscard]] int get_DiscountBadgeValue() const { return discountBadgeValue; }
    [[nodiscard]] int GetLocationIndex() const;
    // (suited; rank, equipped, unlockable)
    bool ClassifyWeapon(const std::string& weaponId, int& rank, bool& equipped, bool& unlockable) const;

    // module upgrades (the upgrade half of the screen)
    void SelectModuleSlot(std::int32_t slotId) { upgrades->SelectModuleSlot(slotId); }
    // Jumps to the module slot's entry of the shown gun, closing an open popup first.
    void ShowEntryForValue(std::int32_t slotId);
    [[nodiscard]] std::int32_t get_SelectedSlotId() const { return upgrades->GetSelectedSlotId(); }
    // Whether the shown gun has an upgrade grant waiting to be claimed.
    [[nodiscard]] bool HasPendingUpgradeGrant() const { return upgrades->GetPendingGrantCount() > 0; }
    [[nodiscard]] CarrouselUpgrades& get_Upgrades() const { return *upgrades; }

    // what the upgrades read of the screen
    [[nodiscard]] std::string GetRequestWeaponId() const override;
    void ReloadWeapon() override;
    [[nodiscard]] std::int32_t GetPurchaseContextCode() const override { return GetPurchaseContext(); }
    [[nodiscard]] engine::GameObject* GetScreenObject() const override { return get_gameObject(); }
    [[nodiscard]] WeaponData* GetWeaponData() const override;
    [[nodiscard]] WeaponDefinition* GetOwnedDefinition() const override { return ownedDefinition.get(); }
    [[nodiscard]] VromiMeter* GetRankMeter() const override;
    [[nodiscard]] VromiMeter* GetRankPreviewMeter() const override;

    // Where the shown item stands on screen; the target view turns to make room beside it.
    [[nodiscard]] engine::Transform* get_DisplayAnchor() const { return displayAnchor.get(); }
    void set_DisplayAnchor(engine::Transform* anchor) { displayAnchor = anchor; }

private:
    static const bool registered;
    engine::Ref<engine::Transform> displayAnchor;
    static inline std::optional<CarrouselRequest> currentRequest;
    static inline engine::Ref<StoreItemDefinition> saleOfferItem;
    static inline std::int32_t saleOfferPrice = 0;

    [[nodiscard]] PlayerProfile* Profile() const;
    [[nodiscard]] MissionDefinition* RankingMission() const;
    // location: the location index the guns' ranges are compared with
    [[nodiscard]] bool IncludeInList(const StoreListingDefinition& listing, const CarrouselRequest& request,
                                     int location) const;
    void BuildWeaponList(const CarrouselRequest& request);
    void SortWeaponList();
    void FillPriceLabel(const CarrouselRequest& request);
    void ShowUpgradePanel();
    void UpdateSaleBadge();
    void HideCurrencyButtons();
    void ShowPurchaseButton(VromiButton* button, VromiText* display, const ItemAmount* cost,
                            const std::shared_ptr<WeaponDefinition>& definition);
    void OnPreviewShown(engine::GameObject* shown, const std::vector<std::int32_t>& options,
                        const std::shared_ptr<bool>& refreshed);
    void ClearSaleFromList();

    bool listBuilt = false;
    std::vector<CarrouselWeaponEntry> weaponList;
    bool saleFocus = false;
    engine::Ref<StoreItemDefinition> focusedSaleItem;
    std::string shownWeaponId;
    std::shared_ptr<WeaponDefinition> ownedDefinition;
    // The part the preview fitted per module slot (index = slot id).
    std::vector<WeaponDefinition*> slotModules;
    std::unique_ptr<CarrouselUpgrades> upgrades = std::make_unique<CarrouselUpgrades>(*this);
    std::shared_ptr<PurchaseInfo> pendingPurchase;
    WeaponDefinition* purchasableOption = nullptr;
    bool saleUsed = false;
    bool previewBusy = false;
    bool modulesApplied = false;
    bool highestMission = false;
    bool started = false;
    int initialFocus = -1;
    int discountBadgeValue = -1;
    PlayerProfile* profile = nullptr;
};

}  // namespace game
