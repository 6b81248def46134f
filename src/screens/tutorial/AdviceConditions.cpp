/*
 * Answers whether a piece of advice applies right now: a sale offer for the selected location, a
 * part upgrade the wallet covers, or weapons that do not suit the current mission. IsMet mostly
 * asks a finder and tests its result, where null, zero or an empty optional means no advice, which
 * is also the answer when a singleton or the mission is missing. The three mission conditions
 * first ask whether a mission is in progress. The sale condition differs, because asking it
 * changes state: it marks the location as seen and the profile as dirty.
 */
#include "screens/tutorial/AdviceConditions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/AppRoot.h"
#include "app/SaleOfferManager.h"
#include "debug/GameSettings.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/tutorial/UiConditionRules.h"

namespace game {

const bool LocationSaleOfferCondition::registered = [] {
    engine::TypeRegistry::Register<LocationSaleOfferCondition, engine::MonoBehaviour>("LocationSaleOfferCondition");
    return true;
}();
const bool AffordableUpgradeCondition::registered = [] {
    engine::TypeRegistry::Register<AffordableUpgradeCondition, engine::MonoBehaviour>("AffordableUpgradeCondition");
    return true;
}();
const bool WeaponRangeAdviceCondition::registered = [] {
    engine::TypeRegistry::Register<WeaponRangeAdviceCondition, engine::MonoBehaviour>("WeaponRangeAdviceCondition");
    return true;
}();
const bool MissingWeaponCategoryCondition::registered = [] {
    engine::TypeRegistry::Register<MissingWeaponCategoryCondition, engine::MonoBehaviour>(
        "MissingWeaponCategoryCondition");
    return true;
}();
const bool WeaponStatRowCondition::registered = [] {
    engine::TypeRegistry::Register<WeaponStatRowCondition, engine::MonoBehaviour>("WeaponStatRowCondition");
    return true;
}();

// ---------------------------------------------------------------------------
// Sale offer of the selected location.

Ser::SerializableMap<bool>& LocationSaleOfferCondition::SeenLocations() {
    // Function-local: the profile may serialize it from another file's static set-up.
    static Ser::SerializableMap<bool> seen;
    return seen;
}

// The list of offers is dropped on return, but it holds plain pointers and does not own the
// offers, so the returned one does not go with it.
SaleOfferDefinition* LocationSaleOfferCondition::GetLocationSaleOffer() {
    const GameFlowScreen* flow = GameFlowScreen::get_Instance();
    const GameDatabase* database = GameDatabase::FindInstance();
    const SaleOfferManager* offers = SaleOfferManager::get_Exists() ? SaleOfferManager::get_Instance() : nullptr;
    if (flow == nullptr || database == nullptr || UiConditionRules::FindSession() == nullptr || offers == nullptr)
        return nullptr;
    const LocationDefinition* location = database->FindLocation(flow->get_SelectedLocationId());
    const std::unique_ptr<std::vector<SaleOfferDefinition*>> found = offers->GetOffersForLocation(location);
    if (found == nullptr || found->empty()) return nullptr;
    // The manager hands them in game-data order; the offer order puts the one to show last.
    std::stable_sort(found->begin(), found->end(), [](const SaleOfferDefinition* a, const SaleOfferDefinition* b) {
        return SaleOfferDefinition::Compare(a, b) < 0;
    });
    // The sort is stable, so among offers that compare equal the one later in the game data wins:
    // A, B, C with B and C equal and both above A give C.
    return found->back();
}

// True at most once per location while its entry stays in the map, since a second call for the
// same id stops at the seen test. Callers should keep the answer rather than ask twice.
bool LocationSaleOfferCondition::IsMet() {
    if (GameSettings::GetFlag82()) return false;
    const GameFlowScreen* flow = GameFlowScreen::get_Instance();
    const MissionSession* session = UiConditionRules::FindSession();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (flow == nullptr || session == nullptr || profile == nullptr) return false;
    const std::string id = flow->get_SelectedLocationId();
    if (id.empty() || SeenLocations().Find(id) != nullptr) return false;
    // These tests come before the mark, so a location whose content is not ready or whose id flag
    // is unset stays unseen and can be asked about again later.
    if (!session->IsContentReady(id) || !profile->GetIdFlag(id)) return false;
    // The mark is set before the offer is looked up, so it records that the location was checked,
    // whether or not an offer came out of it. The map can be serialized with the profile, hence
    // the dirty flag.
    SeenLocations().Set(id, true);
    profile->set_IsDirty(true);
    return GetLocationSaleOffer() != nullptr;
}

// ---------------------------------------------------------------------------
// Affordable part upgrades.

std::vector<UpgradeOption> AffordableUpgradeCondition::GetUpgradeOptions(const WeaponDefinition* definition) {
    std::vector<UpgradeOption> options;
    const GameDatabase* database = GameDatabase::FindInstance();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (definition == nullptr || database == nullptr || profile == nullptr) return options;
    const WeaponRecord* record = database->GetWeapon(definition->get_Id());
    if (record == nullptr) return options;
    // Slots are numbered from 1, so the upper bound is included.
    for (int slot = 1; slot <= WeaponRecord::kSlotCount; ++slot) {
        const WeaponModuleSlot* moduleSlot = record->GetModuleSlot(slot);
        if (moduleSlot == nullptr || moduleSlot->get_OptionCount() == 0) continue;
        const int last = moduleSlot->get_LastOptionIndex();
        const int current = profile->GetModuleLevel(slot, definition->get_Id());
        // Adds one step per slot, not the whole ladder: at level 1 with a last index of 3 it adds
        // option 2, at level 3 nothing. Price plays no part here; FindAffordableUpgrade weighs it.
        if (current >= last) continue;
        const int next = current + 1;
        options.push_back(UpgradeOption{definition->get_Id(), moduleSlot->GetOption(next), slot, next});
    }
    return options;
}

// Picks by currency first and price second: a currency with a higher sort order beats any price in
// a lower one, and within one currency the dearest affordable step wins.
std::optional<UpgradeOption> AffordableUpgradeCondition::FindAffordableUpgrade() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const GameDatabase* database = GameDatabase::FindInstance();
    if (profile == nullptr || database == nullptr) return std::nullopt;
    const auto rankOf = [database](const std::string& currencyId) {
        const ItemDefinition* item = database->GetItem(currencyId);
        // A currency the game data does not know never outranks a known one.
        return item != nullptr ? item->get_SortOrder() : std::numeric_limits<std::int32_t>::min();
    };
    std::optional<UpgradeOption> best;
    std::string bestCurrency;
    std::int64_t bestPrice = 0;
    for (const std::shared_ptr<WeaponDefinition>& weapon : UiConditionRules::CreateEquippedWeapons(*profile)) {
        for (const UpgradeOption& option : GetUpgradeOptions(weapon.get())) {
            if (option.option == nullptr) continue;
            for (const ItemAmount& cost : option.option->GetCosts()) {
                const std::int64_t count = cost.get_Count();
                // A count below 1 is passed over before the wallet is asked, so a cost of nothing
                // never makes a step the best one.
                if (count < 1 || !profile->get_Wallet().CanAfford(cost.get_Id(), count)) continue;
                // Ties keep the earlier find. In order: 300 of a rank 1 currency is taken, 50 of a
                // rank 2 currency replaces it, 80 of that same currency replaces that, and 500 of
                // another rank 2 currency does not.
                const bool better = !best.has_value() ||
                                    (cost.get_Id() != bestCurrency && rankOf(cost.get_Id()) > rankOf(bestCurrency)) ||
                                    (cost.get_Id() == bestCurrency && count > bestPrice);
                if (!better) continue;
                best = option;
                bestCurrency = cost.get_Id();
                bestPrice = count;
            }
        }
    }
    return best;
}

bool AffordableUpgradeCondition::IsMet() { return FindAffordableUpgrade().has_value(); }

// ---------------------------------------------------------------------------
// Weapon range and class advice.

int WeaponRangeAdviceCondition::GetAdvisedLocationIndex() {
    const MissionDefinition* mission = UiConditionRules::FindCurrentMission();
    const GameDatabase* database = GameDatabase::FindInstance();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (mission == nullptr || database == nullptr || profile == nullptr) return 0;
    const LocationDefinition* location = database->FindLocation(mission->get_LocationSceneName());
    if (location == nullptr || location->get_SkipAdvice() != 0) return 0;
    const int index = location->GetIndexInGroup(*database);
    // One equipped weapon whose minimum lies above the index is enough to drop the advice. With
    // index 3, a RangeMin of 4 gives 0, while weapons at 3 and below leave the result at 3.
    for (const std::shared_ptr<WeaponDefinition>& weapon : UiConditionRules::CreateEquippedWeapons(*profile))
        if (weapon != nullptr && weapon->get_RangeMin() > index) return 0;
    // A location whose own index is 0 gives no advice, as 0 is also the answer for none.
    return index;
}

bool WeaponRangeAdviceCondition::IsMet() {
    return UiConditionRules::IsMissionInProgress() && GetAdvisedLocationIndex() != 0;
}

int MissingWeaponCategoryCondition::FindMissingCategory() {
    const MissionDefinition* mission = UiConditionRules::FindCurrentMission();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (mission == nullptr || profile == nullptr) return 0;
    const UiConditionRules::EquippedWeapons weapons = UiConditionRules::CreateEquippedWeapons(*profile);
    // Walks the slots in order and returns the first uncovered category. With slot categories 0,
    // 2, 5 and equipped classes 1 and 2, the 0 asks for nothing, 2 is covered and 5 is returned.
    for (std::size_t slot = 0; slot < MissionDefinition::kObjectiveSlotCount; ++slot) {
        const std::int32_t category =
            MissionDefinition::GetObjectiveCategory(mission->GetObjectiveCode(static_cast<std::int32_t>(slot)));
        if (category == 0) continue;
        bool covered = false;
        for (const std::shared_ptr<WeaponDefinition>& weapon : weapons)
            covered = covered || (weapon != nullptr && weapon->get_Class() == category);
        if (!covered) return category;
    }
    return 0;
}

bool MissingWeaponCategoryCondition::IsMet() {
    return UiConditionRules::IsMissionInProgress() && FindMissingCategory() != 0;
}

// ---------------------------------------------------------------------------
// Statistic rows.

WeaponStatRowCondition::Found WeaponStatRowCondition::FindWeaponStatRow() {
    Found found;
    const MissionDefinition* mission = UiConditionRules::FindCurrentMission();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (mission == nullptr || profile == nullptr) return found;
    // Found keeps the table beside the row, since the row is a plain pointer obtained from it.
    found.table = WeaponAdviceBuilder::BuildBestAdvice(mission, profile);
    if (found.table == nullptr) return found;
    for (int i = 0; i < 4; ++i) {
        ObjectiveAdvice* row = found.table->GetRow(i);
        if (row != nullptr && row->GetKind() != ObjectiveAdvice::kKindEquipped) {
            found.row = row;
            found.index = i;
            return found;
        }
    }
    // Here the table is set but the row is null: there is a table with nothing in it to advise on,
    // which is why IsMet tests the row and not the table.
    return found;
}

bool WeaponStatRowCondition::IsMet() {
    return UiConditionRules::IsMissionInProgress() && FindWeaponStatRow().row != nullptr;
}

}  // namespace game
