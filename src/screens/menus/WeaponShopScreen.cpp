/*
 * Drives the weapon shop: a carousel of categories and a row of sale entries. Awake sets up the
 * camera, the purchase screen's entry mode and sale tracking; Start then adds the readiness hint
 * and fills the sale slots. FillSaleSlots chooses what goes in each slot and CreateSaleEntry
 * builds it from a prefab. GetCarouselItems shares the ownership test of WeaponCategoryPicker, and
 * HandleAction sends a picked category on to the purchase screen.
 */
#include "screens/menus/WeaponShopScreen.h"

#include "app/SaleOfferManager.h"
#include "app/ScheduledEventManager.h"
#include "gamedata/SaleOfferDefinition.h"
#include "core/TransformUtils.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "screens/ItemLinkRouter.h"
#include "screens/ObjectiveReadinessDrawer.h"
#include "screens/menus/WeaponCategoryPicker.h"
#include "services/TextLocale.h"
#include "services/UiStateQuery.h"
#include "store/StoreItemSaleButton.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "store/WeaponPurchaseScreen.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"

namespace game {

const bool WeaponShopScreen::registered = [] {
    engine::TypeRegistry::Register<WeaponShopScreen, engine::MonoBehaviour>("WeaponShopScreen")
        .Field("saleSlots", &WeaponShopScreen::saleSlots)
        .Field("slotPanelParent", &WeaponShopScreen::slotPanelParent);
    return true;
}();

void WeaponShopScreen::Awake() {
    UiHelpers::SetGameplayViewEnabled(false);
    cameraState = UiHelpers::ActivateAppRootCamera();
    WeaponPurchaseScreen::EntryMode = 0;
    // The listener does nothing when called, but it is kept as a member so that OnDestroy can pass
    // the same object when it ends the tracking.
    saleListener = std::make_shared<std::function<void(StoreItemDefinition*, StoreSaleDefinition*)>>(
        [](StoreItemDefinition*, StoreSaleDefinition*) {});
    SaleOfferManager::get_Instance()->SetSaleTracking(true, saleListener, nullptr);
    if (ScheduledEventManager::get_Exists())
        ScheduledEventManager::get_Instance()->ShowEventWhenLoaded(kScheduledEventKind);
}

void WeaponShopScreen::Start() {
    if (engine::GameObject* parent = slotPanelParent.get()) {
        if (ObjectiveReadinessHint* hint = ObjectiveReadinessHint::Create(parent->get_transform())) hint->SetState(1);
    } else {
        // A missing parent costs only the hint; the sale slots are still filled.
        engine::Debug::LogError("WeaponShopScreen: no slot panel parent; the readiness hint is not shown", this);
    }
    FillSaleSlots();
}

void WeaponShopScreen::OnDestroy() {
    UiHelpers::DeactivateAppRootCamera(cameraState.get());
    // The manager may be gone by the time the screen is destroyed, hence the existence test that
    // Awake does without.
    if (SaleOfferManager::get_Exists()) SaleOfferManager::get_Instance()->SetSaleTracking(false, saleListener, nullptr);
}

bool WeaponShopScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    if (action == PickCarrouselItemAction) {
        if (data.type() != typeid(std::string)) return false;
        const std::string& id = std::any_cast<const std::string&>(data);
        // An empty id is handled without opening anything, while data of another type is reported
        // as not handled above.
        if (!id.empty())
            VromiActionDispatch::SendAction(OpenWeaponPurchaseAction, get_gameObject(),
                                            UiActionOptions::Create(id, false, false, false));
        return true;
    }
    if (action == OpenLayoutStoreAction) {
        ItemLinkRouter::OpenMenuLayout();
        return true;
    }
    return false;
}

std::vector<CarrouselItemData> WeaponShopScreen::GetCarouselItems(std::vector<CarrouselItemData>* out) {
    // The list is rebuilt on each call, so changes in ownership show up the next time it is asked
    // for.
    carouselItems.clear();
    const auto* group =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreListingGroup(ShopCategoryGroup) : nullptr;
    if (group != nullptr) {
        for (const auto& listing : *group) {
            // Only entries without a store item of their own are categories; the rest of the group
            // is left out.
            if (listing == nullptr || !listing->get_StoreItemId().empty()) continue;
            // a hidden category still shows while the player owns one of its guns
            if (!WeaponCategoryPicker::HasOwnedWeaponInGroup(listing->get_Id()) && listing->IsHidden()) continue;
            // Numbered by the kept entries: if the second of three is skipped, the third gets
            // index 1.
            carouselItems.push_back({listing.get(), static_cast<std::int32_t>(carouselItems.size())});
        }
    }
    if (out != nullptr) *out = carouselItems;
    return carouselItems;
}

// An item that the player already owns, or that the database does not know, is not offered.
bool WeaponShopScreen::IsSaleItemAvailable(const std::string& storeItemId) {
    StoreItemDefinition* item = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(storeItemId) : nullptr;
    return item != nullptr && !item->IsOwned();
}

void WeaponShopScreen::FillSaleSlots() {
    // Nothing is created without slots or while a panel is shown.
    if (saleSlots.empty() || UiStateQuery::IsAnyPanelShown()) return;
    const std::vector<StoreSaleDefinition*> sales =
        SaleOfferManager::get_Instance() != nullptr ? SaleOfferManager::get_Instance()->get_ValidSales()
                                                    : std::vector<StoreSaleDefinition*>{};
    // The loaded prefab is kept in the member, so a later call does not load it again.
    if (saleEntryPrefab.get() == nullptr) saleEntryPrefab = engine::Resources::Load<engine::GameObject>(SaleSlotPrefabPath);
    if (saleEntryPrefab.get() == nullptr) return;
    int slot = 0;
    std::size_t nextSale = 0;
    bool placeholderDone = false;
    // Each pass takes one sale, and an unavailable one uses up its pass but no slot. With three
    // slots, at least three passes and two sales of which the first is owned, pass 0 places
    // nothing, pass 1 puts the second sale in slot 0 and pass 2 puts the placeholder in slot 1.
    for (int pass = 0; pass < SalePasses; ++pass) {
        if (pass >= static_cast<int>(saleSlots.size())) continue;
        if (nextSale < sales.size()) {
            StoreSaleDefinition* sale = sales[nextSale++];
            const std::string itemId = sale != nullptr ? sale->get_StoreItemId() : std::string();
            if (IsSaleItemAvailable(itemId)) CreateSaleEntry(itemId, false, slot++, sale);
        } else if (!placeholderDone) {
            // Only one placeholder is made, however many passes are left after the sales run out.
            CreateSaleEntry({}, true, slot++, nullptr);
            placeholderDone = true;
        }
    }
}

void WeaponShopScreen::CreateSaleEntry(const std::string& itemId, bool placeholder, int slot, StoreSaleDefinition* sale) {
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(saleEntryPrefab.get()));
    if (copy == nullptr) return;
    auto* button = copy->GetComponent<StoreItemSaleButton>();
    // A copy without the sale button can't be filled, so it is hidden and goes into no slot.
    if (button == nullptr) {
        copy->SetActive(false);
        return;
    }
    // Sale entries show the item's name and are bound to the sale; the placeholder has no item and
    // leads to the default store instead.
    if (!itemId.empty() && !placeholder) {
        StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(itemId);
        button->storeItem = item;
        button->SetText(item != nullptr ? item->GetDisplayName() : std::string());
        button->opensDefaultStore = false;
        // The entry's summary element sits on its root; without one the button stays unbound.
        if (auto* element = copy->GetComponent<VromiElementBase>()) {
            button->rewardSummaryElement = element;
            button->Bind(item, sale);
        }
    } else {
        button->storeItem = nullptr;
        button->SetText(TextLocale::GetText(UiTextTable, SaleSlotPlaceholderText));
        button->opensDefaultStore = true;
        // The placeholder is never bound, so its view is reset rather than filled from an item.
        button->ResetView();
    }
    // The copy is attached last, once its content is set. The range test guards the index, as slot
    // comes from the caller.
    if (slot >= 0 && slot < static_cast<int>(saleSlots.size()))
        if (engine::GameObject* parent = saleSlots[static_cast<std::size_t>(slot)].get())
            TransformUtils::SetParent(parent->get_transform(), copy->get_transform(), true);
}

}  // namespace game
