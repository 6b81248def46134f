/*
 * Answers queries on the loaded game-data tables, mostly by passing a member table and a key to
 * one of the shared find rules; the rule chosen decides whether a missing table gives null or an
 * exception. The GetAll methods wrap a lambda that collects raw pointers from the member table
 * when it runs, so the database must still exist then. Integer keys of text-keyed tables pass
 * through IntToKey, which caches their text. Returned pointers are borrowed from the tables.
 * SetWeaponPreviewSettings and AddSale are the calls here that change table contents.
 */
#include <algorithm>
#include <charconv>

#include "core/AsciiCase.h"
#include "gamedata/ActorBehaviourDefinition.h"
#include "gamedata/LocationAssetRecord.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ActorAttachmentDefinition.h"
#include "gamedata/ActorHealthDefinition.h"
#include "gamedata/WeightedActorSpawnDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/CameraEffectDefinition.h"
#include "gamedata/ColourDefinition.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/ExperimentDefinition.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GameDatabaseLookupRules.h"
#include "gamedata/GameDatabaseNames.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/ImpactSurfaceRecord.h"
#include "gamedata/BulletCameraDefinition.h"
#include "gamedata/ImpactEffectDefinition.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/KeyedObjectDefinition.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/KillTypeRecord.h"
#include "gamedata/MountRecord.h"
#include "gamedata/PopupDefinition.h"
#include "gamedata/ProjectorTextureRecord.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/LinkedRecordSet.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ProgressPresetDefinition.h"
#include "gamedata/PropDefinition.h"
#include "gamedata/PropPlacementDefinition.h"
#include "gamedata/StorePromoDefinition.h"
#include "gamedata/MissionTuningDefinition.h"
#include "gamedata/OrbitViewRecord.h"
#include "gamedata/LocationStoreLink.h"
#include "gamedata/NumberedUiRecord.h"
#include "gamedata/OwnedRecord.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/PlayerLevelDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/ProgressGoalDefinition.h"
#include "gamedata/RefillPackDefinition.h"
#include "gamedata/SaleDisplayRecord.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/ScheduleRecord.h"
#include "gamedata/PartModelRecords.h"
#include "gamedata/ScopeDefinition.h"
#include "gamedata/MenuLayoutEntryDefinition.h"
#include "gamedata/MissionOfferDefinition.h"
#include "gamedata/ShooterSetupDefinition.h"
#include "gamedata/WeightedVariantRecord.h"
#include "gamedata/SlotRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/ThemedContentDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponModelDefinition.h"
#include "gamedata/PreviewRotationSettings.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "gamedata/WeaponValueSetting.h"

namespace game {

namespace {

using Names = GameDatabaseNames;
using detail::FindGroup;
using detail::FindGuarded;
using detail::FindSafe;
using detail::FindWithDefault;
using detail::RecordsOf;

// Strict access by position, for arrays whose index has a meaning of its own. With 3 entries,
// index 2 gives the third record, while 3 and -1 throw with the range "0 to 2" in the message. An
// entry that is itself null comes back as null.
template <class T>
T* RecordAt(const std::vector<std::shared_ptr<T>>& array, std::int32_t index, std::string_view tableName) {
    // An empty array counts as not loaded. This test must come first, since size() - 1 in the
    // range message below would wrap round to a huge number for an empty array.
    if (array.empty()) detail::ThrowTableNotLoaded(tableName);
    if (index < 0 || static_cast<std::size_t>(index) >= array.size())
        throw engine::ArgumentOutOfRangeException("index " + std::to_string(index) + " is outside the game-data array '" +
                                                  std::string(tableName) + "' (0 to " +
                                                  std::to_string(array.size() - 1) + ")");
    return array[static_cast<std::size_t>(index)].get();
}

// A loaded but empty table counts 0, while a missing one throws, so the two states cannot be
// confused.
template <class T>
int CountOf(const GameDatabase::Table<T>& table, std::string_view tableName) {
    if (table == nullptr) detail::ThrowTableNotLoaded(tableName);
    return static_cast<int>(table->size());
}

}  // namespace

// whole tables

int GameDatabase::get_WeaponCategoryCount() const { return CountOf(weaponCategories, Names::kWeaponCategories); }

int GameDatabase::get_AnimalModelCount() const { return CountOf(animalModels, Names::kAnimalModels); }

// enumerations

RecordSequence<StoreItemDefinition> GameDatabase::GetAllStoreItems() const {
    // The lambda captures this and not the table, so it reads whichever table the member holds at
    // the moment it runs. If the table is not loaded, RecordsOf gives an empty list and nothing
    // throws. The other sequences below follow the same pattern.
    return RecordSequence<StoreItemDefinition>([this] { return RecordsOf(storeItems); });
}

RecordSequence<ExperimentDefinition> GameDatabase::GetAllExperiments() const {
    return RecordSequence<ExperimentDefinition>([this] { return RecordsOf(experiments); });
}

RecordSequence<StoreListingDefinition> GameDatabase::GetAllStoreListings() const {
    return RecordSequence<StoreListingDefinition>([this] { return RecordsOf(storeListings); });
}

RecordSequence<const std::string> GameDatabase::GetAllStoreListingGroupKeys() const {
    return RecordSequence<const std::string>([this] {
        // The pointers address the keys inside the group map. No text is copied, and they are
        // valid only while the map keeps those entries.
        std::vector<const std::string*> keys;
        if (storeListingGroups != nullptr)
            for (const auto& [key, group] : *storeListingGroups) keys.push_back(&key);
        return keys;
    });
}

RecordSequence<WeaponCategoryDefinition> GameDatabase::GetAllWeaponCategories() const {
    return RecordSequence<WeaponCategoryDefinition>([this] { return RecordsOf(weaponCategories); });
}

RecordSequence<MissionDefinition> GameDatabase::GetAllMissions() const {
    return RecordSequence<MissionDefinition>([this] { return RecordsOf(missions); });
}

RecordSequence<ContentDefinition> GameDatabase::GetAllMissionFlowRecords() const {
    return RecordSequence<ContentDefinition>([this] { return RecordsOf(missionFlowRecords); });
}

RecordSequence<LocationDefinition> GameDatabase::GetAllLocations() const {
    return RecordSequence<LocationDefinition>([this] { return RecordsOf(locations); });
}

RecordSequence<ContentDefinition> GameDatabase::GetAllLocationRecords() const {
    return RecordSequence<ContentDefinition>([this] { return RecordsOf(locationRecords); });
}

// Shared filter behind both group sequences and both lookups by position. The flag chooses whether
// GetDefaultGroup or get_Group is compared, and excluded locations are left out either way. List
// order is kept, which gives the position n in GetLocationIdInGroup its meaning. For groups 1, 2,
// 1 with the third location excluded, asking for group 1 gives just the first.
std::vector<LocationDefinition*> GameDatabase::LocationsInGroup(std::int32_t group, bool defaultGroup) const {
    std::vector<LocationDefinition*> members;
    if (locations == nullptr) return members;
    for (const auto& location : *locations) {
        const std::int32_t locationGroup = defaultGroup ? location->GetDefaultGroup() : location->get_Group();
        if (locationGroup == group && !location->IsExcluded()) members.push_back(location.get());
    }
    return members;
}

RecordSequence<LocationDefinition> GameDatabase::GetLocationsInGroup(std::int32_t group) const {
    // The group number is captured by value, because the parameter is gone once this method
    // returns.
    return RecordSequence<LocationDefinition>([this, group] { return LocationsInGroup(group, false); });
}

RecordSequence<LocationDefinition> GameDatabase::GetLocationsIfDefaultGroup(std::int32_t group) const {
    return RecordSequence<LocationDefinition>([this, group] { return LocationsInGroup(group, true); });
}

RecordSequence<WeaponRecord> GameDatabase::GetAllWeapons() const {
    return RecordSequence<WeaponRecord>([this] { return RecordsOf(weapons); });
}

RecordSequence<ProgressGoalDefinition> GameDatabase::GetAllProgressGoals() const {
    return RecordSequence<ProgressGoalDefinition>([this] { return RecordsOf(progressGoals); });
}

RecordSequence<CountedGoalDefinition> GameDatabase::GetAllCountedGoals() const {
    return RecordSequence<CountedGoalDefinition>([this] { return RecordsOf(countedGoals); });
}

RecordSequence<TierSetDefinition> GameDatabase::GetAllTierSets() const {
    return RecordSequence<TierSetDefinition>([this] { return RecordsOf(tierSets); });
}

RecordSequence<GoalDefinition> GameDatabase::GetAllGoals() const {
    return RecordSequence<GoalDefinition>([this] { return RecordsOf(goals); });
}

RecordSequence<SaleOfferDefinition> GameDatabase::GetAllSaleOffers() const {
    return RecordSequence<SaleOfferDefinition>([this] { return RecordsOf(saleOffers); });
}

RecordSequence<MissionOfferDefinition> GameDatabase::GetAllMissionOffers() const {
    return RecordSequence<MissionOfferDefinition>([this] { return RecordsOf(missionOffers); });
}

RecordSequence<ContentDefinition> GameDatabase::GetAllMenuLayouts() const {
    return RecordSequence<ContentDefinition>([this] { return RecordsOf(menuLayouts); });
}

RecordSequence<ContentDefinition> GameDatabase::GetAllEligibilityRecords() const {
    return RecordSequence<ContentDefinition>([this] { return RecordsOf(eligibilityRecords); });
}

RecordSequence<MenuLayoutEntryDefinition> GameDatabase::GetAllMenuLayoutEntries() const {
    return RecordSequence<MenuLayoutEntryDefinition>([this] { return RecordsOf(menuLayoutEntries); });
}

RecordSequence<PlacementListingRecord> GameDatabase::GetAllPlacementListings() const {
    return RecordSequence<PlacementListingRecord>([this] { return RecordsOf(placementListings); });
}

// Walks cameraRigRecordsA alone. Records in cameraRigRecordsB are reached by id through
// GetCameraRigRecordB.
RecordSequence<CameraEffectDefinition> GameDatabase::GetAllCameraRigRecords() const {
    return RecordSequence<CameraEffectDefinition>([this] { return RecordsOf(cameraRigRecordsA); });
}

RecordSequence<ItemDefinition> GameDatabase::GetAllItems() const {
    return RecordSequence<ItemDefinition>([this] { return RecordsOf(items); });
}

RecordSequence<ConsumableData> GameDatabase::GetAllConsumables() const {
    return RecordSequence<ConsumableData>([this] {
        // consumables is a map held directly and not through a pointer, so there is no unloaded
        // state to test; an empty map simply gives an empty list.
        std::vector<ConsumableData*> records;
        for (const auto& [flag, consumable] : consumables) records.push_back(consumable.get());
        return records;
    });
}

RecordSequence<StoreSaleDefinition> GameDatabase::GetAllStoreSales() const {
    return RecordSequence<StoreSaleDefinition>([this] {
        // Flattens the groups one after the other, so the sales of one store item stay together in
        // their group's order. The list as a whole is therefore not sorted by
        // StoreSaleDefinition::Compare.
        std::vector<StoreSaleDefinition*> records;
        if (salesByStoreItem != nullptr)
            for (const auto& [storeItemId, sales] : *salesByStoreItem)
                for (const auto& sale : sales) records.push_back(sale.get());
        return records;
    });
}

RecordSequence<FeatureDefinition> GameDatabase::GetAllFeatures() const {
    return RecordSequence<FeatureDefinition>([this] { return RecordsOf(features); });
}

RecordSequence<ExperimentOverrideLimits> GameDatabase::GetAllOverrideLimits() const {
    // The one walk that leaves out null (and destroyed) records.
    return RecordSequence<ExperimentOverrideLimits>([this] {
        std::vector<ExperimentOverrideLimits*> records = RecordsOf(overrideLimits);
        // RecordsOf keeps null entries, so they are removed here. Null is tested first because
        // IsAlive needs a record to be called on.
        std::erase_if(records, [](const ExperimentOverrideLimits* record) { return record == nullptr || !record->IsAlive(); });
        return records;
    });
}

// lookups: settings, colours, levels, skins

ItemDefinition* GameDatabase::GetItem(std::string_view id) const { return FindSafe(items, id); }

ColourDefinition* GameDatabase::GetColour(std::string_view id) const { return FindSafe(colours, id); }

OfferTextDefinition* GameDatabase::GetOfferText(std::string_view id) const { return FindSafe(offerTexts, id); }

ShooterSetupDefinition* GameDatabase::GetShooterSetup(std::string_view key) const { return FindSafe(shooterSkins, key); }

// The table is keyed by text, so level 12 is looked up as "12". A level without a record gives
// null.
PlayerLevelDefinition* GameDatabase::GetPlayerLevel(std::int32_t level) const {
    return FindSafe(playerLevels, IntToKey(level));
}

// lookups: weapons

WeaponRecord* GameDatabase::GetWeapon(std::string_view weaponId) const { return FindSafe(weapons, weaponId); }

// Goes through GetWeapon, so an empty id, an unknown id and a missing table all end as null before
// the record is touched.
WeaponDefinition* GameDatabase::GetWeaponDefinition(std::string_view weaponId) const {
    const WeaponRecord* record = GetWeapon(weaponId);
    return record == nullptr ? nullptr : record->get_Definition();
}

// Two steps, the weapon by id and then the module inside its record. A null result does not tell
// the caller which of the two failed.
engine::Object* GameDatabase::FindWeaponModule(std::string_view weaponId, std::string_view moduleKey) const {
    const WeaponRecord* record = GetWeapon(weaponId);
    return record == nullptr ? nullptr : record->FindModule(moduleKey);
}

WeaponModelDefinition* GameDatabase::GetWeaponModel(std::string_view key) const { return FindSafe(weaponModels, key); }

ScopeDefinition* GameDatabase::GetScope(std::string_view key) const { return FindSafe(scopes, key); }
MuzzleRecord* GameDatabase::GetMuzzleRecord(std::string_view key) const { return FindSafe(muzzleRecords, key); }
PartModelRecord* GameDatabase::GetPartModel(std::string_view key) const { return FindSafe(partModels, key); }

KeyedObjectDefinition* GameDatabase::GetMergedWeaponRecord(std::string_view key) const {
    return FindSafe(mergedWeaponRecords, key);
}

WeaponValueSetting* GameDatabase::GetWeaponValueSetting(std::string_view key) const {
    return FindSafe(weaponValueSettings, key);
}

WeaponCategoryDefinition* GameDatabase::GetWeaponCategory(std::string_view id) const {
    return FindSafe(weaponCategories, id);
}

// The table is keyed by id and not by number, so this walks the records. If two categories share a
// number, the first in table order wins. A table that is not loaded gives null, whereas
// get_WeaponCategoryCount throws.
WeaponCategoryDefinition* GameDatabase::FindWeaponCategory(std::int32_t categoryNumber) const {
    for (WeaponCategoryDefinition* category : RecordsOf(weaponCategories))
        if (category->get_CategoryNumber() == categoryNumber) return category;
    return nullptr;
}

WeaponPreviewSettings* GameDatabase::GetWeaponPreviewSettings(std::string_view key) const {
    return FindSafe(weaponPreviews, key);
}

// Puts a record into an already loaded table and throws if there is none. Passing a null record
// makes later lookups of that key give null.
void GameDatabase::SetWeaponPreviewSettings(std::string_view key, std::shared_ptr<WeaponPreviewSettings> record) {
    if (weaponPreviews == nullptr) detail::ThrowTableNotLoaded(Names::kWeaponPreviews);
    // Retire takes a share of the old record, so pointers from GetWeaponPreviewSettings stay valid
    // after the swap. This must happen before Set, because replaced points into the table that Set
    // changes.
    if (const auto* replaced = weaponPreviews->Find(key)) Retire(*replaced);
    weaponPreviews->Set(std::string(key), std::move(record));
}

// A missing table, an empty id and an unknown weapon all lead to the shared default timer, so a
// caller cannot tell from the result alone that the weapon has no entry.
WeaponTimerDefinition* GameDatabase::GetWeaponTimer(std::string_view weaponId) const {
    WeaponTimerDefinition* timer = FindSafe(weaponTimers, weaponId);
    return timer != nullptr ? timer : WeaponTimerDefinition::get_Default();
}

// lookups: animals and actors

AnimalDefinition* GameDatabase::GetAnimal(std::string_view id) const { return FindGuarded(animals, id, Names::kAnimals); }

// Search names need not be unique, so all matches are returned, in table order. The whole name has
// to match apart from letter case. An unloaded table gives an empty list here, while GetAnimal
// throws.
std::vector<AnimalDefinition*> GameDatabase::FindAnimalsByName(std::string_view name) const {
    std::vector<AnimalDefinition*> found;
    for (AnimalDefinition* animal : RecordsOf(animals))
        if (EqualsIgnoringCase(animal->get_SearchName(), name)) found.push_back(animal);
    return found;
}

// Throws when the table is not loaded, whereas GetAnimalModelAt answers null in the same state.
AnimalModelDefinition* GameDatabase::GetAnimalModel(std::string_view key) const {
    return FindGuarded(animalModels, key, Names::kAnimalModels);
}

ActorAttachmentDefinition* GameDatabase::GetActorAttachment(std::string_view id) const {
    return FindSafe(actorAttachments, id);
}

ActorHealthDefinition* GameDatabase::GetActorHealth(std::string_view id) const { return FindSafe(actorHealth, id); }

// Matches on the list key stored in each record, not on the table's own key, since several records
// can belong to one list. Null entries are skipped, and an empty key gives an empty result even if
// some records have an empty list key.
std::vector<const WeightedActorSpawnDefinition*> GameDatabase::GetWeightedActorSpawns(std::string_view key) const {
    std::vector<const WeightedActorSpawnDefinition*> found;
    if (key.empty() || weightedActorSpawns == nullptr) return found;
    for (const auto& entry : weightedActorSpawns->get_Entries())
        if (entry.second != nullptr && entry.second->get_ListKey() == key) found.push_back(entry.second.get());
    return found;
}

// Lenient access by position in entry order. With 4 models, 0 to 3 are valid, and -1 or 4 gives
// null where RecordAt would throw. get_AnimalModelCount gives the upper bound, but it throws if
// the table is missing.
AnimalModelDefinition* GameDatabase::GetAnimalModelAt(std::int32_t index) const {
    if (animalModels == nullptr || index < 0 || static_cast<std::size_t>(index) >= animalModels->size()) return nullptr;
    return animalModels->get_Entries()[static_cast<std::size_t>(index)].second.get();
}

ThemedContentDefinition* GameDatabase::GetPenSetting(std::string_view key) const { return FindSafe(penSettings, key); }

// An empty or unknown id gives the record stored under kAnimalSettingsDefaultId, so the result is
// not null. A missing table throws, and so does a failed lookup when that default record is
// absent. The B and C variants keep the same rule on their own tables.
ContentDefinition* GameDatabase::GetAnimalSettingsA(std::string_view id) const {
    return FindWithDefault(animalSettingsA, id, Names::kAnimalSettingsDefaultId, Names::kAnimalSettingsA);
}

ActorBehaviourDefinition* GameDatabase::GetAnimalSettingsB(std::string_view id) const {
    return FindWithDefault(animalSettingsB, id, Names::kAnimalSettingsDefaultId, Names::kAnimalSettingsB);
}

ContentDefinition* GameDatabase::GetAnimalSettingsC(std::string_view id) const {
    return FindWithDefault(animalSettingsC, id, Names::kAnimalSettingsDefaultId, Names::kAnimalSettingsC);
}

ImpactSurfaceRecord* GameDatabase::GetImpactSurface(std::string_view key) const {
    return FindGuarded(impactSurfaces, key, Names::kImpactSurfaces);
}

// Falls back to the default id like FindWithDefault but does not throw: a missing table or a
// missing default record gives null, so callers still have to test the result.
BulletCameraDefinition* GameDatabase::GetBulletCameraDefinition(std::string_view id) const {
    if (BulletCameraDefinition* found = FindSafe(bulletCameras, id)) return found;
    return FindSafe(bulletCameras, BulletCameraDefinition::kDefaultId);
}

RecordSequence<BulletCameraDefinition> GameDatabase::GetBulletCameraDefinitions() const {
    return RecordSequence<BulletCameraDefinition>([this] { return RecordsOf(bulletCameras); });
}

// The fallback uses the default id of BulletCameraDefinition, so the killViews table needs a
// record under that same id for the fallback to find anything.
KillViewRecord* GameDatabase::GetKillViewRecord(std::string_view id) const {
    if (KillViewRecord* found = FindSafe(killViews, id)) return found;
    return FindSafe(killViews, BulletCameraDefinition::kDefaultId);
}

OrbitViewRecord* GameDatabase::GetOrbitViewRecord(std::string_view id) const { return FindSafe(orbitViews, id); }

ImpactEffectDefinition* GameDatabase::GetImpactEffectDefinition(std::string_view id) const {
    return FindSafe(impactEffects, id);
}

ProjectorTextureRecord* GameDatabase::GetProjectorTexture(std::string_view key) const {
    return FindGuarded(projectorTextures, key, Names::kProjectorTextures);
}

PopupDefinition* GameDatabase::GetPopupDefinition(std::string_view id) const {
    return FindSafe(popups, id);
}

PropPlacementDefinition* GameDatabase::GetPenProp(std::string_view id) const {
    return FindGuarded(penProps, id, Names::kPenProps);
}

ContentDefinition* GameDatabase::GetAimRecord(std::string_view id) const {
    return FindGuarded(aimRecords, id, Names::kAimRecords);
}

ContentDefinition* GameDatabase::GetLocationContent(std::string_view id) const {
    return FindGuarded(locationContent, id, Names::kLocationContent);
}

// Reads the same table as GetLocationContent, but gives null when it is not loaded, where that
// method throws. It also returns the more specific LocationAssetRecord type.
LocationAssetRecord* GameDatabase::GetAssetRecord(std::string_view id) const { return FindSafe(locationContent, id); }

ContentDefinition* GameDatabase::GetActorRecord(std::string_view id) const { return FindSafe(actorRecords, id); }

ContentDefinition* GameDatabase::GetAnimalExtra(std::string_view id) const { return FindSafe(animalExtras, id); }

ContentDefinition* GameDatabase::GetDefinitionExtra(std::string_view id) const { return FindSafe(definitionExtras, id); }

// Also serves as the resolver for GetLinkedRecords, so a change to how ids are found here changes
// what linked sets contain.
PropDefinition* GameDatabase::GetPenRecord(std::string_view id) const { return FindSafe(penRecords, id); }

LinkedRecordSet* GameDatabase::GetLinkedRecordSet(std::string_view id) const { return FindSafe(linkedRecordSets, id); }

// The set receives a callback that looks ids up in penRecords through GetPenRecord. An unknown set
// gives an empty list. The records are passed on without filtering, so callers should expect that
// an entry can be null.
std::vector<ContentDefinition*> GameDatabase::GetLinkedRecords(std::string_view setId) const {
    std::vector<ContentDefinition*> records;
    LinkedRecordSet* set = GetLinkedRecordSet(setId);
    if (set == nullptr) return records;
    for (const engine::Ref<ContentDefinition>& record :
         set->GetRecords([this](std::string_view id) -> ContentDefinition* { return GetPenRecord(id); }))
        records.push_back(record.get());
    return records;
}

ProgressPresetDefinition* GameDatabase::GetProgressPreset(std::string_view id) const {
    return FindSafe(progressPresets, id);
}

PreviewRotationSettings* GameDatabase::GetPreviewRotationSettings(std::string_view key) const {
    return FindSafe(previewRotations, key);
}

StorePromoDefinition* GameDatabase::GetStorePromo(std::string_view id) const { return FindSafe(storePromos, id); }

// Throws for each index outside the array, including values that GetKillTypeRecordB answers with
// null.
KillTypeRecord* GameDatabase::GetKillTypeRecordA(std::int32_t killType) const {
    return RecordAt(killTypeRecordsA, killType, Names::kKillTypeRecordsA);
}

KillTypeRecord* GameDatabase::GetKillTypeRecordB(std::int32_t killType) const {
    // Values from kKillTypeCount upwards give null before the array is looked at, even if it is
    // empty. Negative values are not caught here and reach RecordAt, which throws.
    if (killType >= Names::kKillTypeCount) return nullptr;
    return RecordAt(killTypeRecordsB, killType, Names::kKillTypeRecordsB);
}

SlotRecord* GameDatabase::GetIndexedRecordC(std::int32_t index) const {
    return RecordAt(indexedRecordsC, index, Names::kIndexedRecordsC);
}

// lookups: store

RefillPackDefinition* GameDatabase::GetRefillPack(std::string_view id) const { return FindSafe(refillPacks, id); }

StoreListingDefinition* GameDatabase::GetStoreListing(std::string_view id) const { return FindSafe(storeListings, id); }

// The empty key is turned away here because FindGroup does not test for it. The returned group
// lives inside the map and is not a copy.
const GameDatabase::Group<StoreListingDefinition>* GameDatabase::GetStoreListingGroup(std::string_view groupKey) const {
    if (groupKey.empty()) return nullptr;
    return FindGroup(storeListingGroups, groupKey);
}

// Compares addresses and not ids, so an equal copy of a listing is not found. If a listing is in
// several groups, the first group in map order wins. The returned pointer addresses the key held
// by the map.
const std::string* GameDatabase::FindStoreListingGroupKey(const StoreListingDefinition* listing) const {
    if (storeListingGroups == nullptr) return nullptr;
    for (const auto& [key, group] : *storeListingGroups)
        for (const auto& member : group)
            if (member.get() == listing) return &key;
    return nullptr;
}

// Calling an empty std::function would throw, so that case gives null up front. Null members are
// skipped because the predicate takes a reference. The walk ends at the first accepted listing, so
// the predicate should not count on seeing all of them.
const std::string* GameDatabase::FindStoreListingGroupKey(
    const std::function<bool(StoreListingDefinition&)>& accepts) const {
    if (storeListingGroups == nullptr || !accepts) return nullptr;
    for (const auto& [key, group] : *storeListingGroups)
        for (const auto& member : group)
            if (member != nullptr && accepts(*member)) return &key;
    return nullptr;
}

// With ignoreCase false this is a lookup by table key. With it true, the table is walked and each
// item's own id is compared, so it costs more and the first match in table order wins: "Ammo_Box"
// then finds an item whose id is "ammo_box".
StoreItemDefinition* GameDatabase::GetStoreItem(std::string_view id, bool ignoreCase) const {
    if (!ignoreCase) return FindSafe(storeItems, id);
    if (id.empty() || storeItems == nullptr) return nullptr;
    for (const auto& [key, item] : *storeItems)
        if (EqualsIgnoringCase(item->get_Id(), id)) return item.get();
    return nullptr;
}

// Ids without a record are dropped, so positions in the result need not line up with ids. For
// three ids with an unknown second one, the result has two entries and the last belongs to the
// third id. An id given twice appears twice.
std::vector<StoreItemDefinition*> GameDatabase::GetStoreItems(const std::vector<std::string>& ids) const {
    std::vector<StoreItemDefinition*> found;
    for (const std::string& id : ids)
        if (StoreItemDefinition* item = FindSafe(storeItems, id)) found.push_back(item);
    return found;
}

// Throws when the table is missing, so false means the id is absent from a loaded table.
bool GameDatabase::StoreItemExists(std::string_view id) const {
    if (storeItems == nullptr) detail::ThrowTableNotLoaded(Names::kStoreItems);
    return storeItems->Contains(id);
}

// Strict counterpart of GetStoreItem. A missing table throws, and the id goes straight to At
// without the test for an empty id that FindSafe makes.
StoreItemDefinition* GameDatabase::GetStoreItemById(std::string_view id) const {
    if (storeItems == nullptr) detail::ThrowTableNotLoaded(Names::kStoreItems);
    return storeItems->At(id).get();
}

KillBonusDefinition* GameDatabase::GetKillBonusRecord(std::string_view key) const { return FindSafe(killBonuses, key); }

ProductDefinition* GameDatabase::GetProduct(std::string_view productId) const { return FindSafe(products, productId); }

// Gives null both for a missing and for an empty table, so a non-null result holds at least one
// entry. The vector is new on each call and the caller may reorder it, but the products it points
// to are shared with the table.
std::shared_ptr<std::vector<ProductDefinition*>> GameDatabase::GetAllProducts() const {
    if (products == nullptr || products->empty()) return nullptr;
    return std::make_shared<std::vector<ProductDefinition*>>(RecordsOf(products));
}

ContentDefinition* GameDatabase::GetStoreUiRecord(std::string_view id) const { return FindSafe(storeUiRecords, id); }

SaleDisplayRecord* GameDatabase::GetSaleLink(std::string_view key) const { return FindSafe(saleLinks, key); }

// The table is tested before the id, so an unloaded table throws even for an empty id. Once
// loaded, an empty id or an item without sales gives null.
const GameDatabase::Group<StoreSaleDefinition>* GameDatabase::GetSalesForStoreItem(std::string_view storeItemId) const {
    if (salesByStoreItem == nullptr) detail::ThrowTableNotLoaded(Names::kSales);
    if (storeItemId.empty()) return nullptr;
    return salesByStoreItem->Find(storeItemId);
}

// Files the sale under its store item and also passes it to that item as a candidate. The map is
// created on demand, so this works before any sales are loaded. Do not call it while walking the
// same group, since push_back can move the group's elements.
void GameDatabase::AddSale(std::shared_ptr<StoreSaleDefinition> sale) {
    if (StoreSaleDefinition::op_Equality(sale.get(), nullptr)) return;
    if (salesByStoreItem == nullptr) salesByStoreItem = std::make_shared<RecordGroups<StoreSaleDefinition>>();
    Group<StoreSaleDefinition>& sales = salesByStoreItem->GetOrAdd(sale->get_StoreItemId());
    sales.push_back(sale);
    // The group is sorted again after each addition. The stable sort keeps sales that compare
    // equal in the order they were added, so a newcomer lands behind its equals.
    std::stable_sort(sales.begin(), sales.end(),
                     [](const auto& a, const auto& b) { return StoreSaleDefinition::Compare(a.get(), b.get()) < 0; });
    // Runs last because it gives away the local share of the sale. The id has been read by then,
    // and the group already holds its own share. Without a matching store item the sale stays in
    // the group alone.
    if (StoreItemDefinition* item = GetStoreItem(sale->get_StoreItemId(), false)) item->AddSaleCandidate(std::move(sale));
}

PlacementListingRecord* GameDatabase::GetPlacementListing(std::string_view key) const {
    return FindSafe(placementListings, key);
}

// Walks the table, since placement names are held inside the records and are not its keys. Null
// and dead listings are passed over, and so are those with no placement names, before
// ListsPlacement is asked. The first match in table order wins.
PlacementListingRecord* GameDatabase::FindPlacementListing(std::string_view placementName) const {
    for (PlacementListingRecord* listing : RecordsOf(placementListings))
        if (listing != nullptr && listing->IsAlive() && !listing->get_PlacementNames().empty() &&
            listing->ListsPlacement(placementName))
            return listing;
    return nullptr;
}

// lookups: missions and locations

MissionDefinition* GameDatabase::GetMission(std::string_view id) const { return FindSafe(missions, id); }

ContentDefinition* GameDatabase::GetMissionFlowRecord(std::string_view id) const {
    return FindSafe(missionFlowRecords, id);
}

LocationStoreLink* GameDatabase::GetLocationStoreLink(std::int32_t key) const {
    return FindSafe(locationStoreLinks, IntToKey(key));
}

NumberedUiRecord* GameDatabase::GetNumberedUiRecord(std::int32_t number) const {
    return FindSafe(numberedUiRecords, IntToKey(number));
}

ContentDefinition* GameDatabase::GetLocationRecord(std::string_view id) const { return FindSafe(locationRecords, id); }

ContentDefinition* GameDatabase::GetPathPlanningRecord(std::string_view id) const {
    return FindSafe(pathPlanningRecords, id);
}

MissionTuningDefinition* GameDatabase::GetMissionTuning(std::string_view missionId) const {
    return FindSafe(missionTunings, missionId);
}

CameraEffectDefinition* GameDatabase::GetCameraRigRecordA(std::string_view id) const {
    return FindSafe(cameraRigRecordsA, id);
}

MountRecord* GameDatabase::GetCameraRigRecordB(std::string_view id) const { return FindSafe(cameraRigRecordsB, id); }

// A slot outside reserveTables throws from at(), while an unloaded table in a valid slot, or an
// unknown id, gives null.
ContentDefinition* GameDatabase::GetReserveRecord(std::size_t slot, std::string_view id) const {
    return FindSafe(reserveTables.at(slot), id);
}

// Throws when the table is missing, even for an empty id; null then means that the id is empty or
// has no group.
const GameDatabase::Group<ContentDefinition>* GameDatabase::GetMissionExtra(std::string_view id) const {
    if (missionExtras == nullptr) detail::ThrowTableNotLoaded(Names::kMissionExtras);
    if (id.empty()) return nullptr;
    return missionExtras->Find(id);
}

// locations is a plain list without an index by id, so this is a linear search for an exact match.
// Excluded locations are found too, unlike in LocationsInGroup.
LocationDefinition* GameDatabase::FindLocation(std::string_view id) const {
    for (LocationDefinition* location : RecordsOf(locations))
        if (location->get_Id() == id) return location;
    return nullptr;
}

// The number is compared with each location's cached index, not with its position in the list.
LocationDefinition* GameDatabase::FindLocationByNumber(std::int32_t number) const {
    for (LocationDefinition* location : RecordsOf(locations))
        if (location->get_CachedIndex() == number) return location;
    return nullptr;
}

// An unknown location gives 0, the same answer as a location that is in group 0. Use FindLocation
// where the difference matters.
std::int32_t GameDatabase::GetLocationGroup(std::string_view id) const {
    const LocationDefinition* location = FindLocation(id);
    return location == nullptr ? 0 : location->get_Group();
}

// n counts from zero among the members that are not excluded, in list order. If a group holds A, B
// and C and B is excluded, n = 1 gives the id of C and n = 2 gives null. The pointer refers to the
// id inside the location, so it outlives the temporary vector.
const std::string* GameDatabase::GetLocationIdInGroup(std::int32_t group, std::int32_t n) const {
    const std::vector<LocationDefinition*> members = LocationsInGroup(group, false);
    if (n < 0 || static_cast<std::size_t>(n) >= members.size()) return nullptr;
    return &members[static_cast<std::size_t>(n)]->get_Id();
}

// Same counting as GetLocationIdInGroup, but membership is decided by the default group, so the
// same n can name another location.
const std::string* GameDatabase::GetLocationIdInDefaultGroup(std::int32_t group, std::int32_t n) const {
    const std::vector<LocationDefinition*> members = LocationsInGroup(group, true);
    if (n < 0 || static_cast<std::size_t>(n) >= members.size()) return nullptr;
    return &members[static_cast<std::size_t>(n)]->get_Id();
}

// lookups: goals

ProgressGoalDefinition* GameDatabase::GetProgressGoal(std::string_view id) const { return FindSafe(progressGoals, id); }

// These groups are keyed by the integer itself, so no text key is needed. A null result means
// either that the groups are not loaded or that the number has none.
const GameDatabase::Group<ProgressGoalDefinition>* GameDatabase::GetProgressGoalsByNumber(std::int32_t number) const {
    return progressGoalsByNumber == nullptr ? nullptr : progressGoalsByNumber->Find(number);
}

CountedGoalDefinition* GameDatabase::GetCountedGoal(std::string_view id) const { return FindSafe(countedGoals, id); }

const GameDatabase::Group<CountedGoalDefinition>* GameDatabase::GetCountedGoalsByNumber(std::int32_t number) const {
    return countedGoalsByNumber == nullptr ? nullptr : countedGoalsByNumber->Find(number);
}

TierSetDefinition* GameDatabase::GetTierSet(std::string_view id) const { return FindSafe(tierSets, id); }

// Follows the chain from tier set to goal id to goal. A null set, a tier without a goal id, an
// empty id and an unknown goal each give null.
CountedGoalDefinition* GameDatabase::GetCountedGoalForTier(const TierSetDefinition* tierSet, std::int32_t tier) const {
    if (tierSet == nullptr) return nullptr;
    const std::string* goalId = tierSet->GetTierGoalId(tier);
    if (goalId == nullptr || goalId->empty()) return nullptr;
    return GetCountedGoal(*goalId);
}

GoalDefinition* GameDatabase::GetGoal(std::string_view id) const { return FindSafe(goals, id); }

const GameDatabase::Group<GoalDefinition>* GameDatabase::GetGoalGroup(std::string_view groupId) const {
    if (groupId.empty()) return nullptr;
    return FindGroup(goalGroups, groupId);
}

// lookups: interface and misc

ContentDefinition* GameDatabase::GetBillboardRecord(std::string_view id) const { return FindSafe(billboardRecords, id); }

FeatureDefinition* GameDatabase::GetFeature(std::string_view key) const {
    return FindGuarded(features, key, Names::kFeatures);
}

// Searches by kind, which is not the table key; the first feature in table order wins. An unloaded
// table gives null here, while GetFeature throws.
FeatureDefinition* GameDatabase::FindFeatureOfKind(std::int32_t kind) const {
    for (FeatureDefinition* feature : RecordsOf(features))
        if (feature->get_Kind() == kind) return feature;
    return nullptr;
}

ContentDefinition* GameDatabase::GetMenuLayout(std::string_view id) const { return FindSafe(menuLayouts, id); }

// Collects the records whose own group field matches, in table order, and passes over null ones.
// An empty group name gives an empty list, so records without a group cannot be fetched this way.
std::vector<WeightedVariantRecord*> GameDatabase::GetWeightedVariants(std::string_view group) const {
    std::vector<WeightedVariantRecord*> found;
    if (group.empty() || weightedVariants == nullptr) return found;
    for (const auto& [key, record] : *weightedVariants)
        if (record != nullptr && record->get_Group() == group) found.push_back(record.get());
    return found;
}

ContentDefinition* GameDatabase::GetSoundEvent(std::string_view id) const { return FindSafe(soundEvents, id); }

// The flag is used as a whole key and its bits are not tested one by one. A combined value such as
// 1 | 2 = 3 finds only an entry stored under 3, not those under 1 and 2.
ConsumableData* GameDatabase::GetConsumable(std::int32_t kindFlag) const {
    const auto* found = consumables.Find(kindFlag);
    return found == nullptr ? nullptr : found->get();
}

// The map is keyed by flag, so finding by id means a walk. An empty id is refused first and cannot
// match a record whose id is empty.
ConsumableData* GameDatabase::FindConsumable(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const auto& [flag, consumable] : consumables)
        if (consumable->get_Id() == id) return consumable.get();
    return nullptr;
}

ScheduleRecord* GameDatabase::GetFirstScheduleRecord() const {
    // A missing and an empty table are treated alike and throw the same message. The test is
    // needed because front() on an empty container is undefined.
    if (scheduleRecords == nullptr || scheduleRecords->empty())
        throw engine::InvalidOperationException("The game-data table '" + std::string(Names::kScheduleRecords) +
                                                "' holds no record.");
    return scheduleRecords->get_Entries().front().second.get();
}

// Null is returned only for an empty owner name. An owner without records gets an empty vector,
// and so does any other name while the table is not loaded, so callers need to handle both null
// and empty.
std::shared_ptr<std::vector<OwnedRecord*>> GameDatabase::GetRecordsOwnedBy(std::string_view ownerName) const {
    if (ownerName.empty()) return nullptr;
    auto owned = std::make_shared<std::vector<OwnedRecord*>>();
    for (OwnedRecord* record : RecordsOf(ownedRecords))
        if (record->get_OwnerName() == ownerName) owned->push_back(record);
    return owned;
}

// Turns a number into its decimal text and keeps it in numberTexts, so each number is converted
// once and the reference refers to the cached string. The cache is filled from const lookups, so a
// const call can still change the database object.
const std::string& GameDatabase::IntToKey(std::int32_t value) const {
    auto found = numberTexts.find(value);
    if (found != numberTexts.end()) return found->second;
    // The longest value, -2147483648, takes 11 characters, so 16 suffice and the conversion cannot
    // run out of room.
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
    // For 42 that pointer is two characters past the start, which gives "42".
    return numberTexts.emplace(value, std::string(digits, result.ptr)).first->second;
}

}  // namespace game
