#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "store/StoreItemSaleData.h"
#include "store/UiActionOptions.h"
#include "vromi/VromiElement.h"

namespace game {

class VromiElementBase;
class VromiTransitionTweener;
class WeaponTimerDefinition;

class CurrencyBasic;
class ItemAmount;
class VromiButton;
class VromiText;
class WeaponDefinition;

// One gun of the store and armory lists, bound by weapon id, in one of three
// faces: for sale (its prices, lock and delivery time), owned (the equip
// controls) or being delivered (the time left and the premium price to finish
// now, kept current by the update actions).
class WeaponTimerPanel : public StoreItemSaleData {
public:
    enum Mode : std::int32_t { ForSale = 0, Owned = 1, Delivering = 2 };

    // texts
    static constexpr const char* EquippedText = "weapon_equipped";
    static constexpr const char* EquipText = "weapon_equip";
    static constexpr const char* EquippedOtherText = "weapon_equipped_other";
    static constexpr const char* StoreEquipText = "weapon_equip_store";
    static constexpr const char* LoadoutEquipText = "weapon_equip_loadout";
    static constexpr const char* DeliveryTimeText = "weapon_delivery_time";
    static constexpr const char* DeliverySeparator = ": ";
    static constexpr const char* WeaponLockedText = "weapon_locked";
    // The prefix of a price button's action, followed by the cost's currency id.
    static constexpr const char* BuyActionPrefix = "WeaponBuy.";
    // The currency that finishes a delivery at once when the game data names none.
    static inline std::string PremiumCurrencyId = "gems";
    // The global settings' premium currency, else the one above.
    [[nodiscard]] static std::string GetPremiumCurrencyId();

    // widgets (each optional)
    engine::Ref<engine::GameObject> contentRoot;
    engine::Ref<engine::GameObject> saleGroup;
    engine::Ref<engine::GameObject> lockOverlay;
    engine::Ref<VromiText> lockText;
    engine::Ref<VromiButton> mainPriceButton;
    engine::Ref<CurrencyBasic> mainPriceDisplay;
    engine::Ref<engine::GameObject> mainDeliveryMarker;
    engine::Ref<VromiText> mainDeliveryText;
    engine::Ref<VromiButton> altPriceButton;
    engine::Ref<CurrencyBasic> altPriceDisplay;
    engine::Ref<engine::GameObject> altDeliveryMarker;
    engine::Ref<VromiText> altDeliveryText;
    engine::Ref<engine::GameObject> ownedGroup;
    engine::Ref<VromiButton> equipButton;
    engine::Ref<VromiText> equipLabel;
    engine::Ref<VromiText> secondaryEquipLabel;
    // one per weapon slot; labels for the first two
    engine::Ref<VromiButton> slotButtonA;
    engine::Ref<VromiButton> slotButtonB;
    engine::Ref<VromiButton> slotButtonC;
    engine::Ref<VromiText> slotLabelA;
    engine::Ref<VromiText> slotLabelB;
    engine::Ref<engine::GameObject> deliveryGroup;
    engine::Ref<VromiButton> finishNowButton;  // its actions carry the gun
    engine::Ref<CurrencyBasic> finishNowPrice;
    engine::Ref<VromiText> timeLeftText;
    engine::Ref<engine::GameObject> newMarkerA;
    engine::Ref<engine::GameObject> newMarkerB;
    engine::Ref<engine::GameObject> highlightObject;
    engine::Ref<engine::GameObject> twoPricesObject;
    // Tints the price buttons and displays with the element's transitions; may be null.
    engine::Ref<VromiTransitionTweener> transitionTweener;
    // Gets the shown weapon id as its item; may be null.
    engine::Ref<VromiElementBase> weaponDisplay;

    // The weapon id; anything else but a non-empty string hides the content.
    void ApplyItem(const std::any& data) override;
    void Refresh();
    void OnSaleChanged() override {
        StoreItemSaleData::OnSaleChanged();
        Refresh();
    }
    void RunUpdates();
    void SetButtonsDisabled(bool disabled);
    void ShowNewMarkers();
    void HighlightNextRefresh() { highlightNext = true; }

    [[nodiscard]] const std::string& get_WeaponId() const { return weaponId; }
    [[nodiscard]] Mode get_Mode() const { return mode; }
    [[nodiscard]] WeaponDefinition* get_Definition() const { return definition.get(); }
    // The premium units that finish the weapon's delivery now; 0 without one.
    [[nodiscard]] std::int32_t GetFinishNowPrice() const;

    [[nodiscard]] static bool IsOwned(const std::string& weaponId);
    // The weapon's own timer record: null for a weapon without one.
    [[nodiscard]] static WeaponTimerDefinition* FindOwnTimer(const std::string& weaponId);
    // A gun with a timer record of its own arrives over time, unless the game
    // settings switch timed delivery off.
    [[nodiscard]] static bool IsDeliveryPossible(const std::string& weaponId);
    // Clamped to [0, 1], then never below 10 %.
    [[nodiscard]] static float ScaleProgress(float value);

private:
    void SetMode(Mode value);
    void ShowOwned();
    void ShowForSale();
    void ShowTimer();
    void ShowSlotButtons();
    void ShowPrice(VromiButton* button, CurrencyBasic* display, engine::GameObject* marker, VromiText* markerText,
                   const ItemAmount* cost, bool deliveryPossible);

    std::string weaponId;
    std::shared_ptr<WeaponDefinition> definition;
    Mode mode = ForSale;
    bool highlightNext = false;
    std::vector<std::function<void()>> updateActions;
};

// Shows one WeaponTimerPanel; runs its update actions every frame.
class StoreGunStats : public VromiElement<WeaponTimerPanel> {
public:
    void Update() override { data.RunUpdates(); }
    [[nodiscard]] WeaponTimerPanel& get_Panel() { return data; }
    void HideMarkers();
    void SetButtonsDisabled(bool disabled) { data.SetButtonsDisabled(disabled); }
    void ShowNewMarkers() { data.ShowNewMarkers(); }
    void HighlightNextRefresh() { data.HighlightNextRefresh(); }

    // shown by the single-gun purchase screen while the gun is not owned
    engine::Ref<engine::GameObject> purchaseHint;

private:
    static const bool registered;
};

}  // namespace game
