#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuLayoutManager.h"
#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "gamedata/ItemAmount.h"
#include "store/CarrouselItemData.h"
#include "store/StoreActionHandler.h"
#include "store/UiActionOptions.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/IVromiItemProvider.h"
#include "vromi/VromiStateMachineTypes.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class BouncyScrollList;
class ListPanel;
class PurchaseInfo;
class StoreItemDefinition;
class VromiButton;
class VromiComponent;
class VromiTransitionTweener;
class WeaponDefinition;
class WeaponPreview;

// The menu screen on which the player browses guns in a carousel, turns the
// chosen one in the 3D preview, inspects it full screen, buys it with one of
// its currencies, pays to skip its delivery and equips it. Opened by an action
// whose data is the UiActionOptions naming the guns to list (or a weapon id).
// Every object reference may be missing and only skips the steps that use it;
// `gunStats` is expected.
class WeaponPurchaseScreen : public MonoSingleton<WeaponPurchaseScreen>,
                             public IVromiActionHandler,
                             public IVromiItemProvider,
                             public IVromiStateDataReceiver {
public:
    // actions taken
    static constexpr const char* NavigateBackAction = "NavigateBack";
    static constexpr const char* PickCarrouselItemAction = "PickCarrouselItem";
    static constexpr const char* SkipWeaponTimerAction = "SkipWeaponTimer";
    static constexpr const char* EquipWeaponAAction = "EquipWeaponA";
    static constexpr const char* EquipWeaponBAction = "EquipWeaponB";
    static constexpr const char* EquipWeaponCAction = "EquipWeaponC";
    static constexpr const char* EquipWeaponAction = "EquipWeapon";
    static constexpr const char* CancelPurchaseAction = "CancelPurchase";
    static constexpr const char* CancelPurchaseAltAction = "CancelPurchaseAlt";
    static constexpr const char* ConfirmPurchaseAction = "ConfirmPurchase";
    static constexpr const char* InspectWeaponAction = "InspectWeapon";
    static constexpr const char* InspectModulesAction = "InspectModules";
    static constexpr const char* LeaveInspectAction = "LeaveInspect";
    // The price buttons' actions: this prefix followed by the currency id.
    static constexpr const char* BuyActionPrefix = WeaponTimerPanel::BuyActionPrefix;
    // actions sent
    static constexpr const char* WeaponEquippedLeaveAction = "WeaponEquippedLeave";
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";
    static constexpr const char* LeaveScreenAction = "LeaveScreen";
    static constexpr const char* ShowTimerSkipOfferAction = "ShowTimerSkipOffer";
    static constexpr const char* ItemPurchasedAction = "ItemPurchased";
    // UI data cache keys
    static constexpr const char* WeaponTimerEntryKey = "Store.WeaponTimerEntry";
    static constexpr const char* PendingStoreItemKey = StoreActionHandler::PendingStoreItemKey;
    // sounds, texts, flags and child names
    static constexpr const char* PurchaseSound = "PurchaseSound";
    static constexpr const char* WeaponBoughtSound = "WeaponBought";
    static constexpr float WeaponBoughtSoundDelay = 0.5f;
    static constexpr const char* PurchaseMarkFlag = "flag.weaponPurchaseMark";
    static constexpr const char* TimedWeaponConfirmText = "weapon_timed_confirm";
    static constexpr const char* MissingWeaponName = "???";
    static constexpr const char* InspectToggleName = "InspectToggle";
    static constexpr const char* ReadyMarkerName = "ModelReady";
    // purchases
    static constexpr std::int32_t BuyKind = 4;
    static constexpr std::int32_t TimerSkipKind = 2;
    static constexpr std::int32_t PurchaseContext = 29;
    static constexpr int EmptyModuleSlots = 18;
    static constexpr float InspectTransitionSeconds = 0.7f;

    // Set by whoever opens this screen (the shop 0, the category picker 1, the
    // weapon advice 2 for an owned gun's class, 0 for a missing gun's); the
    // equip actions with a letter leave the screen after equipping unless it is 0.
    static inline std::int32_t EntryMode = 0;

    // scene references
    engine::Ref<WeaponPreview> weaponPreview;
    // carries the ListPager whose items come from this screen
    engine::Ref<BouncyScrollList> weaponList;
    engine::Ref<StoreGunStats> gunStats;
    engine::Ref<engine::GameObject> slotPanelParent;
    // tweeners the inspect mode leaves alone, objects it hides
    std::vector<engine::Ref<VromiTransitionTweener>> excludedTweeners;
    std::vector<engine::Ref<engine::GameObject>> inspectHiddenObjects;
    // where ShowListPanel puts the list panel
    engine::Ref<engine::GameObject> listPanelAnchor;
    // With the buttons off, the price buttons stay disabled once the model is
    // shown, and a layout change hides the listed buttons.
    bool buttonsOff = false;
    std::vector<engine::Ref<VromiButton>> buttons;

    // messages
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // opening: options are kept as they are; a weapon id becomes options for
    // that weapon; anything else keeps the previous options. Refreshes in every case.
    void SetOptions(const std::any& data);
    void ReceiveStateData(const std::any& data) override { SetOptions(data); }
    [[nodiscard]] const std::optional<UiActionOptions>& get_Options() const { return options; }
    [[nodiscard]] const std::string& get_WeaponId() const { return selectedId; }
    [[nodiscard]] const std::string& get_ShownWeaponId() const { return selectedId; }

    // the list
    // Rebuilds the listed guns from the options; nothing without options.
    void Refresh();
    [[nodiscard]] const std::vector<DefinitionRef>& get_ShownWeapons() const { return shownWeapons; }
    [[nodiscard]] const std::vector<StoreItemDefinition*>& get_BoughtItems() const { return boughtItems; }
    // One item per listed gun; pages the list's pager to the chosen focus.
    std::vector<CarrouselItemData> GetCarouselItems(std::vector<CarrouselItemData>* out = nullptr);
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;
    // The focus chosen by the last GetCarouselItems; -1 for none.
    [[nodiscard]] int get_FocusIndex() const { return focusIndex; }
    void OnMenuLayoutChanged();
    // The layout listener's second step: with the flag clear and the model
    // shown, AfterLayout. The layout event carries no flag: it comes clear.
    void OnLayoutChanged(bool flag);
    // Shows the gun again, refreshes its buttons (or switches the listed ones
    // off in buttons-off mode) and shows the new-gun markers the first time
    // an owned gun is shown.
    void AfterLayout();
    // A list panel made under its anchor and shown in list mode; null without an anchor.
    ListPanel* ShowListPanel();
    [[nodiscard]] bool get_RefreshScheduled() const { return refreshRoutine.IsRunning(); }
    [[nodiscard]] float get_ScheduledRefreshSeconds() const { return scheduledRefreshSeconds; }

    // actions
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void SelectWeapon();
    void BuyWeapon(const std::shared_ptr<WeaponDefinition>& gun, const ItemAmount& cost);
    void OfferTimerSkip(const std::shared_ptr<WeaponDefinition>& gun);
    void EquipSelected();
    void UpdateGunStats(const std::string& weaponId);

    // purchase and popup callbacks
    bool OnWeaponPurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);
    bool OnTimedWeaponPurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);
    void OnBuyConfirmClosed(bool cancelled);

    // queries
    [[nodiscard]] const std::shared_ptr<PurchaseInfo>& get_PendingPurchase() const { return pendingPurchase; }
    [[nodiscard]] WeaponDefinition* get_SelectedWeapon() const { return selectedWeapon.get(); }
    [[nodiscard]] bool get_IsInspecting() const { return isInspecting; }
    // Brings the module panel of the shown gun up to date once its model is in:
    // the panels the inspect mode animates take their shown end state at once
    // (nothing before inspecting collected them).
    void RefreshModules();
    // The timer-skip price of `minutes` of delivery: count 0 without a timer record.
    [[nodiscard]] static ItemAmount GetTimerSkipPrice(const std::string& weaponId, float minutes);

private:
    void ShowWeaponInPreview(const std::string& weaponId);
    void OnModelReady(engine::GameObject* model);
    void ResetListFocus();
    // An owned gun shown for the first time is marked seen and shows its new-gun markers.
    void MarkShownGunSeen();
    void ScheduleRefresh(float seconds);
    void EnterInspect();
    void LeaveInspect();
    void CollectTweeners();
    void SnapTweeners();
    void StartPurchase(bool confirm, bool timed);
    [[nodiscard]] engine::GameObject* FindInspectToggle();
    engine::IEnumerator RefreshAfter(float seconds);

    static const bool registered;
    engine::Ref<engine::Camera> cameraState;
    int layoutToken = -1;
    std::optional<UiActionOptions> options;
    std::vector<DefinitionRef> shownWeapons;
    bool hasShownWeapons = false;
    std::vector<StoreItemDefinition*> boughtItems;
    std::string selectedId;
    std::shared_ptr<PurchaseInfo> pendingPurchase;
    std::shared_ptr<WeaponDefinition> selectedWeapon;
    std::vector<engine::Ref<VromiTransitionTweener>> inspectTweeners;
    std::vector<engine::Ref<VromiComponent>> inspectHiddenWidgets;
    bool isInspecting = false;
    engine::Ref<engine::GameObject> inspectToggle;
    bool inspectToggleSearched = false;
    engine::Coroutine refreshRoutine;
    float scheduledRefreshSeconds = 0.0f;
    int focusIndex = -1;
};

}  // namespace game
