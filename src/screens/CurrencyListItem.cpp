/*
 * Fills a store row from a store item or a listing and handles the row's selection. ApplyItem
 * turns the bound value into an item and a listing, and ShowItem then sets which widgets are
 * visible, writes the texts through ShowTexts and requests the icon through LoadAsset.
 * SetButtonGetters comes last and gives the buy buttons the item just bound. Rows are bound again
 * and again, so a bind also hides the selection and destroys the former item's asset. The widgets
 * are optional, which is why nearly each use is guarded by a null test.
 */
#include "screens/CurrencyListItem.h"

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "services/SceneObjectUtils.h"
#include "services/TextLocale.h"
#include "store/CountLabels.h"
#include "store/StoreItemAmountLabels.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

const bool CurrencyListItem::registered = [] {
    using R = StoreItemRowData;
    // assetRequester is not among the fields: it is a function and can be set from code only.
    engine::TypeRegistry::Register<CurrencyListItem, VromiElementBase>("CurrencyListItem")
        .Field("nameText", &VromiDataField<CurrencyListItem, &R::nameText>)
        .Field("countText", &VromiDataField<CurrencyListItem, &R::countText>)
        .Field("nonWeaponGroup", &VromiDataField<CurrencyListItem, &R::nonWeaponGroup>)
        .Field("priceText", &VromiDataField<CurrencyListItem, &R::priceText>)
        .Field("captionObject", &VromiDataField<CurrencyListItem, &R::captionObject>)
        .Field("badgeObject", &VromiDataField<CurrencyListItem, &R::badgeObject>)
        .Field("iconAnchor", &VromiDataField<CurrencyListItem, &R::iconAnchor>)
        .Field("weaponIconAnchor", &VromiDataField<CurrencyListItem, &R::weaponIconAnchor>)
        .Field("buyButton", &VromiDataField<CurrencyListItem, &R::buyButton>)
        .Field("weaponDetailsButton", &VromiDataField<CurrencyListItem, &R::weaponDetailsButton>)
        .Field("iconLayer", &VromiDataField<CurrencyListItem, &R::iconLayer>)
        .Field("weaponNamePanel", &VromiDataField<CurrencyListItem, &R::weaponNamePanel>)
        .Field("bundleActions", &VromiDataField<CurrencyListItem, &R::bundleActions>)
        .Field("buyActions", &VromiDataField<CurrencyListItem, &R::buyActions>)
        .Field("appendCurrency", &VromiDataField<CurrencyListItem, &R::appendCurrency>)
        .Field("selectionObject", &VromiDataField<CurrencyListItem, &R::selectionObject>)
        .Field("secondBuyButton", &VromiDataField<CurrencyListItem, &R::secondBuyButton>)
        .Field("weaponMarker", &VromiDataField<CurrencyListItem, &R::weaponMarker>)
        .Field("weaponDescriptionText", &VromiDataField<CurrencyListItem, &R::weaponDescriptionText>)
        .Field("selectedMarker", &VromiDataField<CurrencyListItem, &R::selectedMarker>)
        .Field("selectedAnimation", &VromiDataField<CurrencyListItem, &R::selectedAnimation>)
        .Field("countPair", &VromiDataField<CurrencyListItem, &R::countPair>)
        .Field("bundlesBuyable", &VromiDataField<CurrencyListItem, &R::bundlesBuyable>)
        .Field("bonusLabel", &VromiDataField<CurrencyListItem, &R::bonusLabel>)
        .Field("nonBundleGroup", &VromiDataField<CurrencyListItem, &R::nonBundleGroup>)
        .Field("selectionEnabled", &VromiDataField<CurrencyListItem, &R::selectionEnabled>);
    return true;
}();

namespace {

// An item of this kind hides nonWeaponGroup although it is neither a weapon nor a bundle.
constexpr std::int32_t kKindGoal = 5;
// This kind takes the weapon texts in ShowTexts, but ShowItem treats it as no weapon:
// nonWeaponGroup shows, while the details button and the name panel stay hidden.
constexpr std::int32_t kKindWeaponLike = 6;

void SetActive(engine::GameObject* object, bool value) {
    if (object != nullptr) object->SetActive(value);
}

// Switches the component's whole object, not just the component.
void SetActive(const engine::Component* component, bool value) {
    if (component != nullptr) component->get_gameObject()->SetActive(value);
}

void ShowText(VromiText* text, const std::string& value) {
    if (text != nullptr) text->set_Text(value);
}

// Each search goes on from the place of the last cut: "a[br]b[br]c" becomes "ab[br]c" and then
// "abc". An empty token is sent back first, because it would be found at the same place forever.
std::string RemoveAll(std::string text, const std::string& token) {
    if (token.empty()) return text;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) text.erase(at, token.size());
    return text;
}

// A text component on the object, shown or hidden with the object.
void ShowOptionalText(engine::GameObject* object, const std::string& value, bool hide) {
    if (object == nullptr) return;
    object->SetActive(!hide);
    // A hidden object keeps its old text, and an object without a text component is merely shown.
    if (hide) return;
    if (auto* text = object->GetComponent<VromiText>()) text->set_Text(value);
}

}  // namespace

// Takes exactly the two pointer types; the pointer form of any_cast answers null for another type
// instead of throwing. A null item or listing is accepted too and counts as no item.
void StoreItemRowData::ApplyItem(const std::any& data) {
    VromiListItemData::ApplyItem(data);
    StoreItemDefinition* shown = nullptr;
    StoreListingDefinition* listing = nullptr;
    if (const auto* boxed = std::any_cast<StoreItemDefinition*>(&data)) {
        shown = *boxed;
        // The row's play-time listing stays when it lists this item.
        StoreListingDefinition* current = get_PlayTimeListing();
        // Binding the plain item again would otherwise lose the listing, as set_PlayTimeListing
        // below runs on every bind. A row bound to a listing and then to that listing's item keeps
        // it; another item clears it.
        if (shown != nullptr && current != nullptr && current->GetStoreItem() == shown) listing = current;
    } else if (const auto* boxedListing = std::any_cast<StoreListingDefinition*>(&data)) {
        listing = *boxedListing;
        shown = listing != nullptr ? listing->GetStoreItem() : nullptr;
    }
    set_PlayTimeListing(listing);
    // Set before SetButtonGetters, which copies it, and set to null as well, so that the buttons
    // do not go on answering the former item.
    item = shown;
    if (shown != nullptr) {
        set_CurrentItem(shown);
        SetStoreItem(shown);
        ShowItem(*shown);
    }
    SetButtonGetters();
}

void StoreItemRowData::Rebind(const std::any& data) {
    RefreshSale(true);
    OnRefresh();
    ApplyItem(data);
}

void StoreItemRowData::ShowItem(StoreItemDefinition& shown) {
    const std::int32_t kind = shown.get_Kind();
    const bool isWeapon = kind == StoreItemDefinition::kKindWeapon;
    const bool isBundle = kind == StoreItemDefinition::kKindBundle;
    // Hidden for weapons, for bundles and for kind 5; any other kind shows it.
    SetActive(nonWeaponGroup.get(), !isWeapon && !isBundle && kind != kKindGoal);

    // Without a countPair widget a bonus does not count as shown, and the plain count may stay
    // visible.
    const bool showsBonus = shown.get_BonusDisplayCount() >= 1 && countPair != nullptr;
    SetActive(countPair.get(), showsBonus);
    // With no countText, ShowTexts puts the display name into countPair, so nameText is hidden to
    // keep the name from showing twice.
    SetActive(nameText.get(), !(showsBonus && countText == nullptr));

    const bool hasWeapon = shown.get_HasWeaponDefinition();
    SetActive(weaponMarker.get(), hasWeapon);
    if (hasWeapon && weaponDescriptionText != nullptr) {
        const std::string description = shown.GetDescriptionText();
        // The tokens are cut out with nothing in their place: "Fast[br]Light" shows as
        // "FastLight".
        if (!description.empty()) weaponDescriptionText->set_Text(RemoveAll(description, DescriptionStripToken));
    }
    if (bonusLabel != nullptr) {
        SetActive(bonusLabel.get(), shown.get_BonusCount() >= 1);
        bonusLabel->SetItem(&shown);
    }
    SetActive(nonBundleGroup.get(), !isBundle);

    ShowTexts(shown, showsBonus);
    LoadAsset(shown);
    ShowText(nameText.get(), shown.GetDisplayName());
    // A bundle's caption stays hidden even when it has one.
    ShowOptionalText(captionObject.get(), shown.GetCaption(), shown.GetCaption().empty() || isBundle);
    ShowOptionalText(badgeObject.get(), shown.GetBadge(), shown.GetBadge().empty());

    SetActive(weaponDetailsButton.get(), isWeapon);
    if (weaponDetailsButton != nullptr && isWeapon) {
        // The id is copied into the getter, which therefore does not depend on the item; the
        // options are made anew each time the button asks.
        const std::string weaponId = shown.get_ContentId();
        weaponDetailsButton->set_ActionDataGetter(
            [weaponId] { return std::any(UiActionOptions::CreateForWeapon(weaponId, false, false, false)); });
    }
    SetActive(weaponNamePanel.get(), isWeapon);
    if (weaponNamePanel != nullptr && isWeapon) {
        if (const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(shown.get_ContentId());
            record != nullptr && record->get_Definition() != nullptr)
            weaponNamePanel->SetWeapon(*record->get_Definition());
    }

    if (selectionObject != nullptr) {
        // A reused row must not keep the selection open for its former item. The texts are filled
        // while hidden, ready for the ShowRowSelection action.
        selectionObject->SetActive(false);
        const std::string description = shown.GetDescriptionText();
        // The description goes in unchanged here, with its "[br]" tokens, unlike in
        // weaponDescriptionText.
        for (VromiText* text : selectionObject->GetComponentsInChildren<VromiText>(true)) text->set_Text(description);
    }
    SetActive(selectedMarker.get(), false);
}

// Chooses the count, the price and the buy actions by kind. Bundles that cannot be bought here and
// weapons get a localized text in place of a price and return early; the rest, including buyable
// bundles, goes on to the amounts and the real price.
void StoreItemRowData::ShowTexts(StoreItemDefinition& shown, bool showsBonus) {
    const std::int32_t kind = shown.get_Kind();
    if (kind == StoreItemDefinition::kKindBundle && !bundlesBuyable) {
        ShowText(countText.get(), "");
        ShowText(priceText.get(), UiHelpers::Localize(BundlePriceText));
        // The button of such a bundle runs bundleActions in place of buyActions.
        if (buyButton != nullptr) buyButton->clickActions = bundleActions;
        return;
    }
    if (kind == StoreItemDefinition::kKindWeapon || kind == kKindWeaponLike) {
        ShowText(priceText.get(), UiHelpers::Localize(WeaponPriceText));
        ShowText(countText.get(), "");
        return;
    }
    if (countText != nullptr) {
        // An amount in the device's culture.
        std::string count = TextLocale::FormatLong(shown.get_Count());
        const bool bonusShows = bonusLabel != nullptr && shown.get_BonusCount() >= 1;
        // The count gives way when countPair or bonusLabel shows the amount. With a bonus count of
        // 3 and a bonusLabel the count is hidden; with 0 and no pair showing it is visible. Its
        // text is written in both cases.
        countText->get_gameObject()->SetActive(!showsBonus && !bonusShows);
        if (appendCurrency) {
            if (const ItemDefinition* currency = shown.GetItem()) {
                // A count of "500" and the id "gold" give "500 gold". An item that names no
                // currency keeps the bare count.
                const FormatArg args[] = {FormatArg(count), FormatArg(currency->GetId())};
                count = CompositeFormat::Format(CountWithCurrencyFormat, args);
            }
        }
        countText->set_Text(count);
    }
    if (countPair != nullptr) {
        // Without countText the pair stands in for the row's caption and name; otherwise it shows
        // the bonus and the count, with an empty id when there is no currency. It is filled even
        // if ShowItem has hidden it.
        if (countText == nullptr) {
            countPair->SetRawTexts(shown.GetDisplayCaption(), shown.GetDisplayName());
        } else {
            const ItemDefinition* currency = shown.GetItem();
            countPair->SetTexts(shown.get_BonusDisplayCount(), shown.get_Count(),
                                currency != nullptr ? currency->GetId() : std::string());
        }
    }
    // A platform price keeps only the characters the label's font can show.
    if (VromiText* price = priceText.get()) ShowText(price, shown.GetPriceText(price->get_Font().get()));
    // Assigned on each bind that gets here, since the row may have held a bundle before and still
    // carry bundleActions.
    if (buyButton != nullptr) buyButton->clickActions = buyActions;
}

void StoreItemRowData::LoadAsset(StoreItemDefinition& shown) {
    // The old asset goes before the early return below, so a row whose new item has no text key
    // does not keep the former item's icon.
    if (loadedAsset != nullptr) engine::Object::Destroy(loadedAsset.get());
    loadedAsset = nullptr;
    assetLoad.Drop();
    if (iconAnchor == nullptr || shown.GetTextKey() == nullptr) return;
    engine::Transform* anchor = iconAnchor.get();
    // weaponIconAnchor is an alternative and not a replacement: without iconAnchor the method has
    // already returned, for weapons too.
    if (shown.get_IsWeapon() && weaponIconAnchor != nullptr) anchor = weaponIconAnchor.get();
    // The instance is remembered so that the next bind can destroy it. An iconLayer of 0 leaves
    // the asset on the layers it came with.
    auto delivered = assetLoad.Begin([this](engine::GameObject* asset) {
        loadedAsset = asset;
        if (iconLayer != 0) SceneObjectUtils::SetLayerRecursively(asset, iconLayer);
    });
    // A requester replaces the item's own request entirely; its answer is ignored and there is no
    // second try. Moving delivered is fine here because this branch returns before the other use.
    if (assetRequester) {
        (void)assetRequester(shown, std::move(delivered), anchor->get_gameObject());
        return;
    }
    (void)shown.RequestAsset(delivered, anchor->get_gameObject());
}

void StoreItemRowData::SetButtonGetters() {
    StoreItemDefinition* shown = item;
    // The pointer is captured by value, so the getters answer the item of this bind and have to be
    // set again on the next. With no item they answer a value that holds a null pointer, not an
    // empty value: a receiver has to test the pointer itself.
    const auto getter = [shown] { return std::any(shown); };
    if (buyButton != nullptr) buyButton->set_ActionDataGetter(getter);
    if (secondBuyButton != nullptr) secondBuyButton->set_ActionDataGetter(getter);
}

// The last parameter is left unnamed so that data means the element's own row data in the body.
bool CurrencyListItem::HandleAction(const std::string& action, engine::GameObject* /*sender*/, const std::any& /*data*/) {
    if (action == ShowRowSelectionAction) {
        if (data.selectionObject != nullptr && data.get_SelectionEnabled()) data.selectionObject->SetActive(true);
        return false;
    }
    if (action == HideRowSelectionAction) {
        if (data.selectionObject != nullptr) data.selectionObject->SetActive(false);
        // Answered as handled even when the row has no selection object, unlike the show action.
        return true;
    }
    return false;
}

// Marks the row as the chosen one. This is separate from selectionObject, which only the row
// actions and a new bind switch.
void CurrencyListItem::SetSelected(bool selected) {
    if (data.selectedMarker != nullptr) data.selectedMarker->SetActive(selected);
    if (VromiTransitionTweener* animation = data.selectedAnimation.get()) {
        if (selected) {
            (void)animation->PlayForward();
        } else {
            (void)animation->PlayBackward();
            // Selecting plays the animation, while deselecting goes straight to the end of the
            // backward run. The jump has to follow PlayBackward, which sets the direction.
            animation->JumpToEnd();
        }
    }
}

}  // namespace game
