/*
 * Two UI conditions answer from app state read afresh on each IsMet call, with nothing cached. One
 * looks only at the menu layout manager. The other picks a single sale offer through
 * GetLastSorted, looks up the store item that offer names, and compares whether the item sells a
 * weapon with the expectWeapon field.
 */
#include "screens/flow/OfferConditions.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "app/MenuLayoutManager.h"
#include "app/SaleOfferManager.h"
#include "debug/GameSettings.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"

namespace game {

const bool CurrentMissionEntries::registered = [] {
    engine::TypeRegistry::Register<CurrentMissionEntries, engine::MonoBehaviour>("CurrentMissionEntries")
        .Field("expectWeapon", &CurrentMissionEntries::expectWeapon);
    return true;
}();

const bool MissionOfferCondition::registered = [] {
    engine::TypeRegistry::Register<MissionOfferCondition, engine::MonoBehaviour>("MissionOfferCondition");
    return true;
}();

bool MissionOfferCondition::IsMet() {
    const MenuLayoutManager* layout = MenuLayoutManager::get_Exists() ? MenuLayoutManager::get_Instance() : nullptr;
    return layout != nullptr && layout->get_MissionOffer() != nullptr;
}

SaleOfferDefinition* CurrentMissionEntries::GetLastSorted() {
    if (!GameDatabase::get_Exists()) return nullptr;
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    if (progress == nullptr) return nullptr;
    // The manager is made on first use; none while the engine is not playing.
    const SaleOfferManager* manager = SaleOfferManager::get_Instance();
    if (manager == nullptr) return nullptr;
    // A null session has already ended the method, because progress is then null too. The offers
    // are chosen by mission and by whether it succeeded.
    std::unique_ptr<std::vector<SaleOfferDefinition*>> offers =
        manager->GetOffersForMission(session->get_CurrentMissionId(), progress->success);
    if (!offers) return nullptr;
    std::erase(*offers, nullptr);
    if (offers->empty()) return nullptr;
    // Nulls are gone by now, so Compare gets real offers. The stable sort keeps equal offers in
    // the manager's order, so of two offers tied for last place the later listed one is returned.
    std::stable_sort(offers->begin(), offers->end(), [](const SaleOfferDefinition* a, const SaleOfferDefinition* b) {
        return SaleOfferDefinition::Compare(a, b) < 0;
    });
    return offers->back();
}

bool CurrentMissionEntries::IsMet() {
    // This setting turns the condition off for both values of expectWeapon.
    if (GameSettings::GetSaleWeaponConditionOff()) return false;
    const SaleOfferDefinition* offer = GetLastSorted();
    if (offer == nullptr) return false;
    // A non-null offer implies that the game database exists, since GetLastSorted checks that
    // first.
    StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(offer->get_StoreItemId());
    if (item == nullptr) return !expectWeapon;
    // The item sells a weapon when its weapon definition exists.
    return (item->GetWeaponDefinition() != nullptr) == expectWeapon;
}

}  // namespace game
