/*
 * Builds a list with one row for each table, record or array it names in the game database, giving
 * a display name, an entry count and a loaded flag. GetTableSummaries reads the database's members
 * in a fixed, hand-written order and passes each to the helper that fits how the member is stored:
 * a shared pointer to a container, a plain vector of records, or a single object. The helpers all
 * shorten the name through Bare, so asset paths and table names come out in the same style.
 * Nothing is loaded or changed on the way.
 */
#include <string>

#include "gamedata/GameDatabase.h"
#include "gamedata/PopupDefinition.h"
#include "gamedata/MountRecord.h"
#include "gamedata/GameDatabaseNames.h"

namespace game {

namespace {

using Names = GameDatabaseNames;

// One-file tables are named by their asset path; show the table name alone.
std::string Bare(std::string_view name) {
    // The comparison is case-sensitive and strips one leading prefix at most: "GameData/Colours"
    // loses nine characters and becomes "Colours", while "Weapons" passes through unchanged.
    if (name.starts_with(Names::kDataAssetPathPrefix)) name.remove_prefix(Names::kDataAssetPathPrefix.size());
    // The view may point into a temporary string, as it does for the mission variant rows, so the
    // text is copied out here.
    return std::string(name);
}

// Takes any container type that has size(), held by shared pointer. The flag tells a table that is
// absent from one that is present but has no entries, which the count alone cannot show.
template <class C>
GameDatabase::TableSummary Summarise(std::string_view name, const std::shared_ptr<C>& table) {
    // This test has to come before the size() call below, which would dereference a null pointer.
    if (table == nullptr) return {Bare(name), 0, false};
    // An empty container still reports true here, giving a count of 0 with the loaded flag set.
    return {Bare(name), table->size(), true};
}

// For vectors held directly, where there is no pointer to test, so being non-empty stands in for
// being loaded. An empty vector therefore always shows as not loaded, unlike an empty table in
// Summarise.
template <class T>
GameDatabase::TableSummary SummariseArray(std::string_view name, const std::vector<std::shared_ptr<T>>& records) {
    // The count is the number of slots, null ones included: a vector of 13 slots with 2 null
    // pointers still reports 13.
    return {Bare(name), records.size(), !records.empty()};
}

// A const void pointer accepts a record of any class without a template, since only its presence
// matters. The record is never dereferenced or kept.
GameDatabase::TableSummary SummariseSingle(std::string_view name, const void* record) {
    return {Bare(name), record == nullptr ? 0u : 1u, record != nullptr};
}

}  // namespace

// Builds a new vector on every call, so the result is a snapshot that does not follow later loads.
// A table appears only if it has a line here, and rows come out in the order of these lines.
std::vector<GameDatabase::TableSummary> GameDatabase::GetTableSummaries() const {
    std::vector<TableSummary> tables;
    tables.push_back(Summarise(Names::kItems, items));
    tables.push_back(Summarise(Names::kExperimentOverrideLimits, overrideLimits));
    tables.push_back(Summarise(Names::kDefinitionExtras, definitionExtras));
    tables.push_back(Summarise(Names::kStorePromos, storePromos));
    // get() lends the raw pointer for the null test; ownership stays with the member.
    tables.push_back(SummariseSingle(Names::kRefillMeterSettings, refillMeterSettings.get()));
    tables.push_back(SummariseSingle(Names::kGlobalSettings, globalSettings.get()));
    tables.push_back(Summarise(Names::kColours, colours));
    tables.push_back(Summarise(Names::kOfferTexts, offerTexts));
    tables.push_back(Summarise(Names::kShooterSkins, shooterSkins));
    tables.push_back(Summarise(Names::kPlayerLevels, playerLevels));
    tables.push_back(Summarise(Names::kWeaponModels, weaponModels));
    tables.push_back(Summarise(Names::kScopes, scopes));
    tables.push_back(Summarise(Names::kMuzzleRecords, muzzleRecords));
    tables.push_back(Summarise(Names::kPartModels, partModels));
    tables.push_back(Summarise(Names::kMergedWeaponRecords, mergedWeaponRecords));
    tables.push_back(Summarise(Names::kWeaponValueSettings, weaponValueSettings));
    // The row text comes from the constant's value, not its identifier, so this one reads
    // "ShotSettings".
    tables.push_back(SummariseSingle(Names::kShootingSettings, shootingSettings.get()));
    tables.push_back(Summarise(Names::kWeapons, weapons));
    tables.push_back(Summarise(Names::kWeaponTimers, weaponTimers));
    tables.push_back(Summarise(Names::kBillboardRecords, billboardRecords));
    tables.push_back(Summarise(Names::kRefillPacks, refillPacks));
    tables.push_back(Summarise(Names::kSaleLinks, saleLinks));
    tables.push_back(Summarise(Names::kStoreItems, storeItems));
    tables.push_back(Summarise(Names::kKillBonuses, killBonuses));
    tables.push_back(Summarise(Names::kSales, salesByStoreItem));
    tables.push_back(Summarise(Names::kLocationStoreLinks, locationStoreLinks));
    tables.push_back(Summarise(Names::kSaleOffers, saleOffers));
    tables.push_back(Summarise(Names::kProducts, products));
    tables.push_back(Summarise(Names::kStoreListings, storeListings));
    // The name is a literal because GameDatabaseNames has no constant for this container.
    tables.push_back(Summarise("StoreListingGroups", storeListingGroups));
    tables.push_back(Summarise(Names::kWeaponCategories, weaponCategories));
    // The container is held directly, not through a shared pointer, so the row is written out by
    // hand. One row covers all consumables instead of one for each path in kConsumables.
    tables.push_back({"Consumables", consumables.size(), !consumables.empty()});
    tables.push_back(Summarise(Names::kLocations, locations));
    // Names and tables share a zero-based index while the names count from one, so index 0 is
    // "ReserveTable1". The other four reserve tables have their own places further down.
    tables.push_back(Summarise(Names::kReserveTables[0], reserveTables[0]));
    tables.push_back(Summarise(Names::kMissionFlowRecords, missionFlowRecords));
    tables.push_back(Summarise(Names::kMissions, missions));
    // Variant numbers start at 1, hence i + 1: index 0 gives "MissionVariant1". The array's own
    // size sets the bound, so indexing stays in range if its length changes.
    for (std::size_t i = 0; i < missionVariantTables.size(); ++i)
        tables.push_back(Summarise(std::string(Names::kMissionVariantPrefix) + std::to_string(i + 1),
                                   missionVariantTables[i]));
    tables.push_back(Summarise(Names::kLocationRecords, locationRecords));
    tables.push_back(Summarise(Names::kReserveTables[1], reserveTables[1]));
    tables.push_back(Summarise(Names::kMissionExtras, missionExtras));
    tables.push_back(Summarise(Names::kReserveTables[2], reserveTables[2]));
    tables.push_back(Summarise(Names::kPathPlanningRecords, pathPlanningRecords));
    tables.push_back(Summarise(Names::kReserveTables[3], reserveTables[3]));
    tables.push_back(Summarise(Names::kMissionTunings, missionTunings));
    tables.push_back(Summarise(Names::kStoreUiRecords, storeUiRecords));
    tables.push_back(Summarise(Names::kWeaponPreviews, weaponPreviews));
    tables.push_back(Summarise(Names::kCameraRigRecordsA, cameraRigRecordsA));
    tables.push_back(Summarise(Names::kCameraRigRecordsB, cameraRigRecordsB));
    tables.push_back(Summarise(Names::kPenProps, penProps));
    tables.push_back(Summarise(Names::kLinkedRecordSets, linkedRecordSets));
    tables.push_back(Summarise(Names::kPenRecords, penRecords));
    tables.push_back(Summarise(Names::kGoals, goals));
    tables.push_back(Summarise("GoalGroups", goalGroups));
    tables.push_back(Summarise(Names::kAnimals, animals));
    tables.push_back(Summarise(Names::kAnimalModels, animalModels));
    tables.push_back(Summarise(Names::kImpactSurfaces, impactSurfaces));
    tables.push_back(Summarise(Names::kBulletCameras, bulletCameras));
    tables.push_back(Summarise(Names::kKillViews, killViews));
    tables.push_back(Summarise(Names::kImpactEffects, impactEffects));
    tables.push_back(Summarise(Names::kPenSettings, penSettings));
    tables.push_back(Summarise(Names::kAnimalSettingsA, animalSettingsA));
    tables.push_back(Summarise(Names::kAnimalSettingsB, animalSettingsB));
    tables.push_back(Summarise(Names::kAnimalSettingsC, animalSettingsC));
    // These three are vectors of shared pointers rather than shared pointers to containers, so
    // Summarise would not accept them.
    tables.push_back(SummariseArray(Names::kKillTypeRecordsA, killTypeRecordsA));
    tables.push_back(SummariseArray(Names::kKillTypeRecordsB, killTypeRecordsB));
    tables.push_back(SummariseArray(Names::kIndexedRecordsC, indexedRecordsC));
    tables.push_back(SummariseSingle(Names::kMissionRewardSettings, missionRewardSettings.get()));
    tables.push_back(Summarise(Names::kActorRecords, actorRecords));
    tables.push_back(Summarise(Names::kAimRecords, aimRecords));
    tables.push_back(Summarise(Names::kLocationContent, locationContent));
    tables.push_back(Summarise(Names::kProjectorTextures, projectorTextures));
    tables.push_back(Summarise(Names::kPopups, popups));
    tables.push_back(Summarise(Names::kAnimalExtras, animalExtras));
    tables.push_back(Summarise(Names::kProgressGoals, progressGoals));
    tables.push_back(Summarise(Names::kCountedGoals, countedGoals));
    tables.push_back(Summarise(Names::kTierSets, tierSets));
    tables.push_back(Summarise(Names::kProgressPresets, progressPresets));
    tables.push_back(Summarise(Names::kPreviewRotations, previewRotations));
    tables.push_back(Summarise(Names::kReserveTables[4], reserveTables[4]));
    tables.push_back(Summarise(Names::kExperimentOverrides, experimentOverrides));
    tables.push_back(Summarise(Names::kExperiments, experiments));
    tables.push_back(Summarise(Names::kFeatures, features));
    tables.push_back(Summarise(Names::kPlacementListings, placementListings));
    tables.push_back(Summarise(Names::kMenuLayouts, menuLayouts));
    tables.push_back(Summarise(Names::kMenuLayoutEntries, menuLayoutEntries));
    tables.push_back(Summarise(Names::kScheduleRecords, scheduleRecords));
    tables.push_back(Summarise(Names::kWeightedVariants, weightedVariants));
    tables.push_back(Summarise(Names::kSoundEvents, soundEvents));
    tables.push_back(Summarise(Names::kNumberedUiRecords, numberedUiRecords));
    tables.push_back(Summarise(Names::kEligibilityRecords, eligibilityRecords));
    tables.push_back(Summarise(Names::kOwnedRecords, ownedRecords));
    return tables;
}

}  // namespace game
