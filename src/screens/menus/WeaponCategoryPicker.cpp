/*
 * Builds the list of weapon categories for the loadout and forwards the player's choice.
 * BuildItems reads the category group from the game database and keeps the entries for which
 * HasOwnedWeaponInGroup finds an owned weapon, using the entry's id as the key of a second group.
 * HandleAction turns a picked id into the action that shows the category. OnEnable and OnDisable
 * work as a pair around the camera and the sale refresh.
 */
#include "screens/menus/WeaponCategoryPicker.h"

#include "app/SaleOfferManager.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/ObjectiveReadinessDrawer.h"
#include "screens/menus/LoadoutScreen.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "store/WeaponPurchaseScreen.h"
#include "vromi/VromiText.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool WeaponCategoryPicker::registered = [] {
    using P = WeaponCategoryPicker;
    engine::TypeRegistry::Register<P, engine::MonoBehaviour>("WeaponCategoryPicker")
        .Field("titleText", &P::titleText)
        .Field("slotPanelParent", &P::slotPanelParent);
    return true;
}();

namespace {

void SetSaleRefreshEnabled(bool enabled) {
    // The existence test comes first, so nothing is switched when there is no sale manager.
    if (SaleOfferManager::get_Exists()) SaleOfferManager::get_Instance()->set_enabled(enabled);
}

}  // namespace

void WeaponCategoryPicker::OnEnable() {
    // The returned camera is kept because OnDisable has to hand it back to
    // DeactivateAppRootCamera.
    savedCamera = UiHelpers::ActivateAppRootCamera();
    WeaponPurchaseScreen::EntryMode = 1;
    SetSaleRefreshEnabled(false);
}

void WeaponCategoryPicker::OnDisable() {
    UiHelpers::DeactivateAppRootCamera(savedCamera.get());
    savedCamera = nullptr;
    SetSaleRefreshEnabled(true);
}

void WeaponCategoryPicker::Start() {
    if (VromiText* title = titleText.get())
        title->set_Text(UiHelpers::Localize(LoadoutScreen::get_CurrentSlot() != 0 ? SecondaryTitleKey : PrimaryTitleKey));
    engine::GameObject* parent = slotPanelParent.get();
    if (parent == nullptr) {
        engine::Debug::LogError("WeaponCategoryPicker: no slot panel parent; the readiness hint is not shown", this);
        return;
    }
    if (ObjectiveReadinessHint* hint = ObjectiveReadinessHint::Create(parent->get_transform())) hint->SetState(1);
}

bool WeaponCategoryPicker::HasOwnedWeaponInGroup(std::string_view groupKey) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !GameDatabase::get_Exists()) return false;
    const auto* group = GameDatabase::get_Instance().GetStoreListingGroup(groupKey);
    if (group == nullptr) return false;
    for (const auto& listing : *group) {
        // A null listing, a listing without a store item and an item without a weapon are all
        // skipped; the first owned weapon ends the search.
        StoreItemDefinition* item = listing != nullptr ? listing->GetStoreItem() : nullptr;
        const WeaponDefinition* weapon = item != nullptr ? item->GetWeaponDefinition() : nullptr;
        if (weapon != nullptr && profile->get_OwnedWeapons().Contains(weapon->get_Id())) return true;
    }
    return false;
}

std::vector<CarrouselItemData> WeaponCategoryPicker::BuildItems(std::vector<CarrouselItemData>* out) {
    // Clearing first keeps repeated calls from piling up entries. The items hold raw listing
    // pointers, so they must not outlive the group they came from. The index is the count before
    // the push: the third kept entry gets 2, however many were skipped.
    items.clear();
    const auto* group = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreListingGroup(CategoryGroupKey)
                                                   : nullptr;
    if (group != nullptr)
        for (const auto& listing : *group)
            // a category entry names no store item of its own
            if (listing != nullptr && listing->get_StoreItemId().empty() && HasOwnedWeaponInGroup(listing->get_Id()))
                items.push_back({listing.get(), static_cast<std::int32_t>(items.size())});
    if (out != nullptr) *out = items;
    return items;
}

bool WeaponCategoryPicker::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    // The type must be std::string itself, since the any_cast below throws on anything else; a
    // const char* is refused. An empty id counts as handled but sends nothing.
    if (action != PickCarrouselItemAction || data.type() != typeid(std::string)) return false;
    const std::string& id = std::any_cast<const std::string&>(data);
    if (!id.empty())
        VromiActionDispatch::SendAction(ShowWeaponCategoryAction, get_gameObject(),
                                        UiActionOptions::Create(id, true, false, false));
    return true;
}

}  // namespace game
