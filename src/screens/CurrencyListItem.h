#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/StoreRowLoad.h"
#include "store/StoreItemSaleData.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiElement.h"

namespace game {

class LocalizedLabelPair;
class StoreItemAmountLabels;
class VromiButton;
class VromiText;
class VromiTransitionTweener;
class WeaponNamePanel;

// One store item as a full store row: name, count and bonus, price, caption
// and badge, icon, weapon details and buy buttons, with the item's sale.
class StoreItemRowData : public StoreItemSaleData {
public:
    // texts
    static constexpr const char* DescriptionStripToken = "[br]";
    static constexpr const char* BundlePriceText = "store_bundle_price";
    static constexpr const char* WeaponPriceText = "store_weapon_price";
    // Count text, currency id.
    static constexpr const char* CountWithCurrencyFormat = "{0} {1}";

    // Places the item's asset under `parent` and hands the instance to
    // `delivered`. Empty: the store item's own asset request.
    using AssetRequester = std::function<bool(StoreItemDefinition& item,
                                              std::function<void(engine::GameObject*)> delivered, engine::GameObject* parent)>;

    // widgets (each optional)
    engine::Ref<VromiText> nameText;
    engine::Ref<VromiText> countText;
    engine::Ref<engine::GameObject> nonWeaponGroup;
    engine::Ref<VromiText> priceText;
    engine::Ref<engine::GameObject> captionObject;
    engine::Ref<engine::GameObject> badgeObject;
    engine::Ref<engine::Transform> iconAnchor;
    engine::Ref<engine::Transform> weaponIconAnchor;
    engine::Ref<VromiButton> buyButton;
    engine::Ref<VromiButton> weaponDetailsButton;
    std::int32_t iconLayer = 0;
    engine::Ref<WeaponNamePanel> weaponNamePanel;
    std::vector<std::string> bundleActions;
    std::vector<std::string> buyActions;
    bool appendCurrency = false;
    engine::Ref<engine::GameObject> selectionObject;
    engine::Ref<VromiButton> secondBuyButton;
    engine::Ref<engine::GameObject> weaponMarker;
    engine::Ref<VromiText> weaponDescriptionText;
    engine::Ref<engine::GameObject> selectedMarker;
    engine::Ref<VromiTransitionTweener> selectedAnimation;
    engine::Ref<LocalizedLabelPair> countPair;
    bool bundlesBuyable = false;
    engine::Ref<StoreItemAmountLabels> bonusLabel;
    engine::Ref<engine::GameObject> nonBundleGroup;
    // Whether ShowRowSelection may show the selection object.
    bool selectionEnabled = true;
    AssetRequester assetRequester;

    // A StoreItemDefinition* or a StoreListingDefinition* of a store item;
    // anything else leaves only the buttons' data getters, which answer nothing.
    void ApplyItem(const std::any& data) override;
    // Refreshes the sale keeping the subscriptions, then binds again.
    void Rebind(const std::any& data);
    [[nodiscard]] bool get_SelectionEnabled() const { return selectionEnabled; }
    void set_SelectionEnabled(bool value) { selectionEnabled = value; }
    [[nodiscard]] engine::GameObject* get_LoadedAsset() const { return loadedAsset.get(); }
    [[nodiscard]] StoreItemDefinition* get_Item() const { return item; }

private:
    void ShowItem(StoreItemDefinition& shown);
    void ShowTexts(StoreItemDefinition& shown, bool showsBonus);
    void LoadAsset(StoreItemDefinition& shown);
    void SetButtonGetters();

    StoreItemDefinition* item = nullptr;
    engine::Ref<engine::GameObject> loadedAsset;
    StoreRowLoad assetLoad;
};

// Shows one store item as a row; shows and hides its selection on the row actions.
class CurrencyListItem : public VromiElement<StoreItemRowData>, public IVromiActionHandler {
public:
    static constexpr const char* kMenuPath = "KS UI/VromiElement CurrencyListItem";
    static constexpr const char* ShowRowSelectionAction = "ShowRowSelection";
    static constexpr const char* HideRowSelectionAction = "HideRowSelection";

    void Update() override { data.UpdateCountdowns(); }
    void OnDestroy() override { data.SetSubscribed(false); }
    // ShowRowSelection answers false even when it showed the selection, so
    // that the handlers further up see it too.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void SetSelected(bool selected);

private:
    static const bool registered;
};

}  // namespace game
