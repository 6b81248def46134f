/*
 * Routes a store item by kind: a goal to its location, a weapon to the weapon screen, anything
 * else to its listing group. Each route finds its whole target first and gives up with the current
 * screen untouched when a part is missing. Only then does it return to the menu, and the request
 * for the new screen comes last, so the reset can't undo it.
 */
#include "screens/ItemLinkRouter.h"

#include <any>
#include <optional>
#include <string>

#include "app/AppRoot.h"
#include "app/MenuLayoutManager.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "store/StoreActionHandler.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {

constexpr std::int32_t kKindGoal = 5;

void ReturnToMenu() {
    (void)VromiActionDispatch::SendAction(ItemLinkRouter::HideOverlaysAction, nullptr, {});
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->ResetToMenu();
}

}  // namespace

void ItemLinkRouter::OpenItem(StoreItemDefinition* item, bool optionFlag, bool fromSaleOffer) {
    if (item == nullptr || !GameDatabase::get_Exists()) return;
    GameDatabase& database = GameDatabase::get_Instance();
    if (item->get_Kind() == kKindGoal) {
        const GoalDefinition* goal = item->GetGoal();
        if (goal == nullptr || goal->get_GroupId().empty()) return;
        // A local copy keeps the group id independent of the goal while the menu is reset.
        const std::string location = goal->get_GroupId();
        ReturnToMenu();
        UiHelpers::GoToLocation(location, std::nullopt);
        return;
    }
    if (item->get_Kind() == StoreItemDefinition::kKindWeapon) {
        const WeaponDefinition* weapon = item->GetWeaponDefinition();
        if (weapon == nullptr) return;
        // The listing is looked up by the weapon's class text, not by the item; without one
        // nothing opens.
        const StoreListingDefinition* record = database.GetStoreListing(weapon->GetClassText());
        if (record == nullptr) return;
        UiActionOptions options = UiActionOptions::Create(record->get_Id(), false, optionFlag, fromSaleOffer);
        options.WeaponId = weapon->get_Id();
        ReturnToMenu();
        (void)VromiActionDispatch::SendAction(OpenWeaponScreenAction, nullptr, std::any(options));
        return;
    }
    // Listings match by pointer identity, and hidden ones are passed over, so an item found only
    // in hidden listings opens nothing.
    const std::string* key = database.FindStoreListingGroupKey([item](StoreListingDefinition& listing) {
        return listing.GetStoreItem() == item && !listing.IsHidden();
    });
    if (key == nullptr || key->empty()) return;
    // This action carries a shared_ptr in the any, so its receiver must cast to that pointer type,
    // not to ItemLinkData.
    auto link = std::make_shared<ItemLinkData>(*key, item, fromSaleOffer);
    ReturnToMenu();
    (void)VromiActionDispatch::SendAction(OpenStoreListingGroupAction, nullptr, std::any(link));
}

void ItemLinkRouter::OpenMenuLayout() {
    if (!MenuLayoutManager::get_Exists() || !MenuLayoutManager::get_Instance()->get_HasEntries()) return;
    UiActionOptions options;
    options.FlagFive = true;
    ReturnToMenu();
    (void)VromiActionDispatch::SendAction(OpenMenuLayoutScreenAction, nullptr, std::any(options));
}

}  // namespace game
