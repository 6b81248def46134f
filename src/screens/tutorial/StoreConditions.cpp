/*
 * Answers yes-or-no questions about what the store screens show, for code that calls IsMet. Two of
 * the conditions keep the last option or weapon they saw and answer only for a new one, so calling
 * IsMet changes them and a true answer comes once per choice. Both leave the price test to
 * HasPositiveCostIn. The third keeps no state and compares a tile's count afresh.
 */
#include "screens/tutorial/StoreConditions.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/ProductDataListItem.h"
#include "store/CarrouselScreen.h"
#include "store/WeaponPurchaseScreen.h"

namespace game {

const bool CarouselPriceCurrencyCondition::registered = [] {
    engine::TypeRegistry::Register<CarouselPriceCurrencyCondition, engine::MonoBehaviour>(
        "CarouselPriceCurrencyCondition")
        .Field("carouselScreen", &CarouselPriceCurrencyCondition::carouselScreen)
        .Field("currencyId", &CarouselPriceCurrencyCondition::currencyId);
    return true;
}();
const bool UnownedWeaponPriceCondition::registered = [] {
    engine::TypeRegistry::Register<UnownedWeaponPriceCondition, engine::MonoBehaviour>("UnownedWeaponPriceCondition")
        .Field("purchaseScreen", &UnownedWeaponPriceCondition::purchaseScreen)
        .Field("currencyId", &UnownedWeaponPriceCondition::currencyId)
        .Field("lastWeaponId", &UnownedWeaponPriceCondition::lastWeaponId);
    return true;
}();
const bool ListItemValueCondition::registered = [] {
    engine::TypeRegistry::Register<ListItemValueCondition, engine::MonoBehaviour>("ListItemValueCondition")
        .Field("item", &ListItemValueCondition::item)
        .Field("value", &ListItemValueCondition::value);
    return true;
}();

// An entry with the right id but a count of 0 does not qualify, and an empty list answers false.
bool HasPositiveCostIn(const std::vector<ItemAmount>& costs, const std::string& currencyId) {
    return std::any_of(costs.begin(), costs.end(), [&currencyId](const ItemAmount& cost) {
        return cost.get_Id() == currencyId && cost.get_Count() > 0;
    });
}

bool CarouselPriceCurrencyCondition::IsMet() {
    const CarrouselScreen* screen = carouselScreen.get();
    if (screen == nullptr) return false;
    const WeaponDefinition* option = screen->get_PurchasableOption();
    if (option == lastOption) return false;
    // Stored before the price test, so an option that fails it is not tested again. A null option
    // is stored too: choosing A, then nothing, then A makes A count as new again.
    lastOption = option;
    return option != nullptr && HasPositiveCostIn(option->GetCosts(), currencyId);
}

bool UnownedWeaponPriceCondition::IsMet() {
    const WeaponPurchaseScreen* screen = purchaseScreen.get();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (screen == nullptr || profile == nullptr) return false;
    const std::string& id = screen->get_ShownWeaponId();
    if (id == lastWeaponId) return false;
    // Reached only with a screen and a profile present, so a call without either leaves the last
    // id as it was.
    lastWeaponId = id;
    if (id.empty() || profile->get_OwnedWeapons().Contains(id)) return false;
    const GameDatabase* database = GameDatabase::FindInstance();
    const WeaponDefinition* definition = database != nullptr ? database->GetWeaponDefinition(id) : nullptr;
    return definition != nullptr && HasPositiveCostIn(definition->GetCosts(), currencyId);
}

bool ListItemValueCondition::IsMet() {
    ProductDataListItem* tile = item.get();
    if (tile == nullptr) return false;
    // The cast gives null for a missing item and for one of another type, and both answer false.
    const auto* shown = dynamic_cast<const StoreItemDefinition*>(tile->get_Data().get_CurrentItem());
    return shown != nullptr && shown->get_Count() == value;
}

}  // namespace game
