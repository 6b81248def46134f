#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/OrderedMap.h"
#include "engine/Coroutine.h"
#include "gamedata/RecordSequence.h"
#include "gamedata/RecordTable.h"

namespace engine {
class Object;
}

namespace game {

class ActorBehaviourDefinition;
class AnimalDefinition;
class ActorAttachmentDefinition;
struct ActorHealthDefinition;
class WeightedActorSpawnDefinition;
class AnimalModelDefinition;
class CameraEffectDefinition;
class ColourDefinition;
class OfferTextDefinition;
class ConsumableData;
class ContentDefinition;
class CountedGoalDefinition;
class DataAssetIndexEntry;
class DebugOptionBool;
class ExperimentDefinition;
class ExperimentOverride;
class ExperimentOverrideLimits;
class FeatureDefinition;
class GlobalSettings;
class GoalDefinition;
class ImpactSurfaceRecord;
class BulletCameraDefinition;
class KillViewRecord;
class OrbitViewRecord;
class ImpactEffectDefinition;
class ItemDefinition;
class KeyedObjectDefinition;
class KillBonusDefinition;
class KillTypeRecord;
class LinkedRecordSet;
class LocationDefinition;
class LocationStoreLink;
class MissionDefinition;
class MissionRewardSettings;
class MissionTableOverride;
class MissionTuningDefinition;
class NumberedUiRecord;
class OwnedRecord;
class PlacementListingRecord;
class PlayerLevelDefinition;
class ProgressPresetDefinition;
class PreviewRotationSettings;
class PropDefinition;
class LocationAssetRecord;
class PropPlacementDefinition;
class ProductDefinition;
class ProgressGoalDefinition;
class MountRecord;
class ProjectorTextureRecord;
class PopupDefinition;
class RefillMeterSettings;
class RefillPackDefinition;
class SaleDisplayRecord;
class SaleOfferDefinition;
class ScheduleRecord;
class MuzzleRecord;
class PartModelRecord;
class ScopeDefinition;
class ShooterSetupDefinition;
class ShotSettings;
class SlotRecord;
class StoreItemDefinition;
class StoreListingDefinition;
class StorePromoDefinition;
class OfferWeightDefinition;
class OfferSettingsDefinition;
class MissionOfferDefinition;
class StoreSaleDefinition;
class ThemedContentDefinition;
class TierSetDefinition;
class WeaponCategoryDefinition;
class WeaponDefinition;
class WeaponModelDefinition;
class WeaponPreviewSettings;
class WeaponRecord;
class WeaponTimerDefinition;
class WeaponValueSetting;
class WeightedVariantRecord;
class MenuLayoutEntryDefinition;
enum class ExperimentTargetKind : std::int32_t;

// The in-memory home of the game's read-only content: the record tables that
// the start-up load fills once, and lookups by id. Main thread only.
//
// Lookups return the stored record (never a copy) or null. Their rules:
//   S: a table never loaded, an empty id and an absent id give null.
//   G, P: an empty or absent id gives null; the table must be loaded.
//   D: an empty or absent id gives the record under the default id; the table
//      must be loaded and hold it.
// A broken precondition (a G/P/D table not loaded, a missing default record,
// an index out of range) is a caller bug and throws InvalidOperationException
// or ArgumentOutOfRangeException naming the table.
//
// Records stay valid for the life of the process: the experiment reload and
// SetWeaponPreviewSettings retire what they replace instead of freeing it.
class GameDatabase {
public:
    template <class T>
    using Table = std::shared_ptr<RecordTable<T>>;
    template <class T>
    using Groups = std::shared_ptr<RecordGroups<T>>;
    template <class T>
    using List = std::shared_ptr<std::vector<std::shared_ptr<T>>>;
    template <class T>
    using Group = std::vector<std::shared_ptr<T>>;
    template <class T>
    using NumberedGroups = std::shared_ptr<OrderedMap<std::int32_t, Group<T>>>;

    // The state object the experiment code keeps for overrides of its own kind.
    class OverrideState {};

    // instance
    [[nodiscard]] static GameDatabase& get_Instance();
    [[nodiscard]] static bool get_Exists();
    // The instance when one exists; null otherwise (never creates it).
    [[nodiscard]] static GameDatabase* FindInstance();
    // Forgets the instance (and with it every table and record it holds); the next
    // get_Instance starts empty. Records taken from the old instance are gone.
    static void ResetInstance();

    GameDatabase();
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    // loading
    [[nodiscard]] bool get_IsLoaded() const { return isLoaded; }
    // The tables (and required records) the last load found missing or empty; the
    // game cannot run without them. Empty after a sound load.
    [[nodiscard]] const std::vector<std::string>& get_MissingTables() const { return missingTables; }
    [[nodiscard]] bool get_LoadSucceeded() const { return isLoaded && missingTables.empty(); }
    // Each table in load order with its number of records (keys for grouped
    // tables); `loaded` is false for a table that is absent.
    struct TableSummary {
        std::string name;
        std::size_t count = 0;
        bool loaded = false;
    };
    [[nodiscard]] std::vector<TableSummary> GetTableSummaries() const;
    void set_IsLoaded(bool value) { isLoaded = value; }
    void Load() { LoadAllTables(); }
    // Waits for the content loader, then loads unless already loaded. In
    // asset-bundle mode the data entry (GameDatabaseNames::kDataEntryName) is
    // fetched when not on the device and opened first; without that entry the
    // routine ends with an error and loads nothing.
    [[nodiscard]] engine::IEnumerator LoadAsync();
    static constexpr const char* kDataEntryMissingText = "Game data not loaded: the content catalogue has no entry ";
    static constexpr const char* kDataEntryAssertText = "The game-data entry must be on the device and loaded: ";
    static constexpr int kDataEntryFetchRetries = 3;
    void LoadAllTables();
    // The asset paths of an indexed table, in index order. The index is read once
    // per instance; without an instance, on every call.
    [[nodiscard]] static std::vector<std::string> GetTableAssetPaths(std::string_view tableName);
    [[nodiscard]] OverrideState& GetOverrideState();

    // experiments
    // Reads the override limits, then the overrides; returns the new override list.
    const List<ExperimentOverride>& ReloadOverrideLimits();
    // Reads the experiments and lets each gather its overrides from the current list.
    void ReloadExperiments();
    [[nodiscard]] ExperimentOverrideLimits* GetOverrideLimits(ExperimentTargetKind kind) const;
    // The debug option's callback: reloads the three experiment tables, asks the
    // experiment refresher to apply them (flag false) and switches the option off.
    static void OnReloadOption(bool value, DebugOptionBool& option);
    [[nodiscard]] static DebugOptionBool& get_ReloadOption();
    // Installed by the application root: applies the experiments again after a reload.
    static void set_ExperimentRefresher(std::function<void(bool)> refresher);

    // whole tables (null before loading)
    [[nodiscard]] RefillMeterSettings* get_RefillMeterSettings() const { return refillMeterSettings.get(); }
    [[nodiscard]] GlobalSettings* get_GlobalSettings() const { return globalSettings.get(); }
    // Replaces the loaded settings record (null removes it).
    void set_GlobalSettings(std::shared_ptr<GlobalSettings> value) { globalSettings = std::move(value); }
    [[nodiscard]] ShotSettings* get_ShootingSettings() const { return shootingSettings.get(); }
    [[nodiscard]] MissionRewardSettings* get_MissionRewardSettings() const { return missionRewardSettings.get(); }
    [[nodiscard]] const std::shared_ptr<std::vector<std::string>>& get_WeaponIds() const { return weaponIds; }
    [[nodiscard]] const Table<ItemDefinition>& get_Items() const { return items; }
    [[nodiscard]] const Table<MissionTuningDefinition>& get_MissionTunings() const { return missionTunings; }
    [[nodiscard]] const Table<ContentDefinition>& get_ReserveTable5() const { return reserveTables[4]; }
    [[nodiscard]] const Table<OwnedRecord>& get_OwnedRecordsTable() const { return ownedRecords; }
    [[nodiscard]] const Table<MissionDefinition>& get_Missions() const { return missions; }
    // Replaces the mission table (the mission table override restores a saved copy).
    void set_Missions(Table<MissionDefinition> table);
    // Variant 1 at index 0 up to variant 5 at index 4; null for another index or
    // before loading.
    [[nodiscard]] RecordTable<MissionDefinition>* GetMissionVariantTable(int index) const;
    // Created on first request; lives as long as the database.
    [[nodiscard]] MissionTableOverride& GetMissionTableOverride();
    [[nodiscard]] int get_WeaponCategoryCount() const;
    [[nodiscard]] int get_AnimalModelCount() const;
    [[nodiscard]] int get_AnimalCount() const { return animals == nullptr ? 0 : static_cast<int>(animals->size()); }

    // enumerations (read the table when walked)
    [[nodiscard]] RecordSequence<StoreItemDefinition> GetAllStoreItems() const;
    [[nodiscard]] RecordSequence<ExperimentDefinition> GetAllExperiments() const;
    [[nodiscard]] RecordSequence<StoreListingDefinition> GetAllStoreListings() const;
    [[nodiscard]] RecordSequence<const std::string> GetAllStoreListingGroupKeys() const;
    [[nodiscard]] RecordSequence<WeaponCategoryDefinition> GetAllWeaponCategories() const;
    [[nodiscard]] RecordSequence<MissionDefinition> GetAllMissions() const;
    [[nodiscard]] RecordSequence<ContentDefinition> GetAllMissionFlowRecords() const;
    [[nodiscard]] RecordSequence<LocationDefinition> GetAllLocations() const;
    [[nodiscard]] RecordSequence<ContentDefinition> GetAllLocationRecords() const;
    [[nodiscard]] RecordSequence<LocationDefinition> GetLocationsInGroup(std::int32_t group) const;
    [[nodiscard]] RecordSequence<LocationDefinition> GetLocationsIfDefaultGroup(std::int32_t group) const;
    [[nodiscard]] RecordSequence<WeaponRecord> GetAllWeapons() const;
    [[nodiscard]] RecordSequence<ProgressGoalDefinition> GetAllProgressGoals() const;
    [[nodiscard]] RecordSequence<CountedGoalDefinition> GetAllCountedGoals() const;
    [[nodiscard]] RecordSequence<TierSetDefinition> GetAllTierSets() const;
    [[nodiscard]] RecordSequence<GoalDefinition> GetAllGoals() const;
    [[nodiscard]] RecordSequence<SaleOfferDefinition> GetAllSaleOffers() const;
    [[nodiscard]] RecordSequence<ContentDefinition> GetAllMenuLayouts() const;
    [[nodiscard]] RecordSequence<MenuLayoutEntryDefinition> GetAllMenuLayoutEntries() const;
    [[nodiscard]] RecordSequence<ContentDefinition> GetAllEligibilityRecords() const;
    [[nodiscard]] RecordSequence<PlacementListingRecord> GetAllPlacementListings() const;
    [[nodiscard]] RecordSequence<CameraEffectDefinition> GetAllCameraRigRecords() const;
    [[nodiscard]] RecordSequence<ItemDefinition> GetAllItems() const;
    [[nodiscard]] RecordSequence<ConsumableData> GetAllConsumables() const;
    [[nodiscard]] RecordSequence<StoreSaleDefinition> GetAllStoreSales() const;
    [[nodiscard]] RecordSequence<FeatureDefinition> GetAllFeatures() const;
    [[nodiscard]] RecordSequence<ExperimentOverrideLimits> GetAllOverrideLimits() const;

    // lookups: settings, colours, levels, skins
    [[nodiscard]] ItemDefinition* GetItem(std::string_view id) const;                        // S
    [[nodiscard]] ColourDefinition* GetColour(std::string_view id) const;                    // S
    [[nodiscard]] OfferTextDefinition* GetOfferText(std::string_view id) const;
    [[nodiscard]] ShooterSetupDefinition* GetShooterSetup(std::string_view key) const;             // S
    [[nodiscard]] PlayerLevelDefinition* GetPlayerLevel(std::int32_t level) const;                 // S, key IntToKey(level)

    // lookups: weapons
    [[nodiscard]] WeaponRecord* GetWeapon(std::string_view weaponId) const;                  // S
    [[nodiscard]] WeaponDefinition* GetWeaponDefinition(std::string_view weaponId) const;    // S
    [[nodiscard]] engine::Object* FindWeaponModule(std::string_view weaponId, std::string_view moduleKey) const;
    [[nodiscard]] WeaponModelDefinition* GetWeaponModel(std::string_view key) const;         // S
    [[nodiscard]] ScopeDefinition* GetScope(std::string_view key) const;               // S
    [[nodiscard]] MuzzleRecord* GetMuzzleRecord(std::string_view key) const;                 // S
    [[nodiscard]] PartModelRecord* GetPartModel(std::string_view key) const;                 // S
    [[nodiscard]] KeyedObjectDefinition* GetMergedWeaponRecord(std::string_view key) const;  // S
    [[nodiscard]] WeaponValueSetting* GetWeaponValueSetting(std::string_view key) const;     // S
    [[nodiscard]] WeaponCategoryDefinition* GetWeaponCategory(std::string_view id) const;    // S
    [[nodiscard]] WeaponCategoryDefinition* FindWeaponCategory(std::int32_t categoryNumber) const;
    [[nodiscard]] WeaponPreviewSettings* GetWeaponPreviewSettings(std::string_view key) const;  // S
    void SetWeaponPreviewSettings(std::string_view key, std::shared_ptr<WeaponPreviewSettings> record);
    // Never null: the shared default record for a weapon without one.
    [[nodiscard]] WeaponTimerDefinition* GetWeaponTimer(std::string_view weaponId) const;

    // lookups: animals and actors
    [[nodiscard]] AnimalDefinition* GetAnimal(std::string_view id) const;                    // P
    // Every animal whose search name equals `name` ignoring case, in table order.
    [[nodiscard]] std::vector<AnimalDefinition*> FindAnimalsByName(std::string_view name) const;
    [[nodiscard]] AnimalModelDefinition* GetAnimalModel(std::string_view key) const;         // P
    [[nodiscard]] AnimalModelDefinition* GetAnimalModelAt(std::int32_t index) const;
    // Props hung on actors' models, by id; null for an absent or empty id.
    [[nodiscard]] ActorAttachmentDefinition* GetActorAttachment(std::string_view id) const;
    // A range target's health record, by the spawn behaviour id of its slot.
    [[nodiscard]] ActorHealthDefinition* GetActorHealth(std::string_view id) const;          // S
    // The records of a weighted spawn list in table order; empty for an unknown key.
    [[nodiscard]] std::vector<const WeightedActorSpawnDefinition*> GetWeightedActorSpawns(std::string_view key) const;
    [[nodiscard]] ThemedContentDefinition* GetPenSetting(std::string_view key) const;        // S
    [[nodiscard]] ContentDefinition* GetAnimalSettingsA(std::string_view id) const;          // D
    [[nodiscard]] ActorBehaviourDefinition* GetAnimalSettingsB(std::string_view id) const;   // D
    [[nodiscard]] ContentDefinition* GetAnimalSettingsC(std::string_view id) const;          // D
    [[nodiscard]] ImpactSurfaceRecord* GetImpactSurface(std::string_view key) const;         // P
    // The record with that id; an empty or unknown id gives the one with the
    // default id ("default"); null when neither is there.
    [[nodiscard]] BulletCameraDefinition* GetBulletCameraDefinition(std::string_view id) const;
    // Every record of the bullet-camera table, in table order.
    [[nodiscard]] RecordSequence<BulletCameraDefinition> GetBulletCameraDefinitions() const;
    [[nodiscard]] KillViewRecord* GetKillViewRecord(std::string_view id) const;
    // The record of that id, or null (no default here: the orbit view picks its own).
    [[nodiscard]] OrbitViewRecord* GetOrbitViewRecord(std::string_view id) const;
    [[nodiscard]] ImpactEffectDefinition* GetImpactEffectDefinition(std::string_view id) const;
    [[nodiscard]] ProjectorTextureRecord* GetProjectorTexture(std::string_view key) const;   // G
    // The popup of that id; null for an unknown one.
    [[nodiscard]] PopupDefinition* GetPopupDefinition(std::string_view id) const;
    [[nodiscard]] PropPlacementDefinition* GetPenProp(std::string_view id) const;            // G
    [[nodiscard]] ContentDefinition* GetAimRecord(std::string_view id) const;                // P
    [[nodiscard]] ContentDefinition* GetLocationContent(std::string_view id) const;          // G
    // The location-content record of that id; null for an empty or unknown id.
    [[nodiscard]] LocationAssetRecord* GetAssetRecord(std::string_view id) const;
    [[nodiscard]] ContentDefinition* GetActorRecord(std::string_view id) const;              // S
    [[nodiscard]] ContentDefinition* GetAnimalExtra(std::string_view id) const;              // S
    [[nodiscard]] ContentDefinition* GetDefinitionExtra(std::string_view id) const;          // S
    [[nodiscard]] PropDefinition* GetPenRecord(std::string_view id) const;                   // S
    [[nodiscard]] LinkedRecordSet* GetLinkedRecordSet(std::string_view id) const;            // S
    // The prop records a linked set names, resolved through the prop table; empty
    // for an unknown set.
    [[nodiscard]] std::vector<ContentDefinition*> GetLinkedRecords(std::string_view setId) const;
    [[nodiscard]] ProgressPresetDefinition* GetProgressPreset(std::string_view id) const;    // S
    // Every progress preset, in file order; null before the tables are loaded.
    [[nodiscard]] const RecordTable<ProgressPresetDefinition>* get_ProgressPresets() const {
        return progressPresets.get();
    }
    [[nodiscard]] PreviewRotationSettings* GetPreviewRotationSettings(std::string_view key) const;  // S
    [[nodiscard]] StorePromoDefinition* GetStorePromo(std::string_view id) const;            // S
    // The post-mission offer's weights (by id, in file order; never null once
    // loaded) and its settings (null when the asset has none).
    [[nodiscard]] const Table<OfferWeightDefinition>& get_OfferWeights() const { return offerWeights; }
    void set_OfferWeights(Table<OfferWeightDefinition> value) { offerWeights = std::move(value); }
    [[nodiscard]] OfferSettingsDefinition* get_OfferSettings() const { return offerSettings.get(); }
    void set_OfferSettings(std::shared_ptr<OfferSettingsDefinition> value) { offerSettings = std::move(value); }
    // The mission-linked store offers, in file order, and the record an offer shows.
    [[nodiscard]] RecordSequence<MissionOfferDefinition> GetAllMissionOffers() const;
    void set_MissionOffers(Table<MissionOfferDefinition> value) { missionOffers = std::move(value); }
    [[nodiscard]] ContentDefinition* GetOfferTarget(std::string_view id) const { return GetStoreUiRecord(id); }
    // The kill type must be 0 to 12.
    [[nodiscard]] KillTypeRecord* GetKillTypeRecordA(std::int32_t killType) const;
    // Null above 12; the kill type must not be negative.
    [[nodiscard]] KillTypeRecord* GetKillTypeRecordB(std::int32_t killType) const;
    // The kill-value entry of an index (0 to 12): the first kill-type array's
    // record, whose health factor scales a target's kill value.
    [[nodiscard]] KillTypeRecord* GetKillValueEntry(std::int32_t index) const { return GetKillTypeRecordA(index); }
    // The index must be 0 to 44.
    [[nodiscard]] SlotRecord* GetIndexedRecordC(std::int32_t index) const;

    // lookups: store
    [[nodiscard]] RefillPackDefinition* GetRefillPack(std::string_view id) const;            // S
    [[nodiscard]] StoreListingDefinition* GetStoreListing(std::string_view id) const;        // S
    [[nodiscard]] const Group<StoreListingDefinition>* GetStoreListingGroup(std::string_view groupKey) const;  // S
    // The first group key whose list holds the listing; null when none.
    [[nodiscard]] const std::string* FindStoreListingGroupKey(const StoreListingDefinition* listing) const;
    // The first group key (in group order) with a listing the predicate accepts; null when none.
    [[nodiscard]] const std::string* FindStoreListingGroupKey(
        const std::function<bool(StoreListingDefinition&)>& accepts) const;
    // S without ignoreCase; with it, the first item whose id matches ignoring case.
    [[nodiscard]] StoreItemDefinition* GetStoreItem(std::string_view id, bool ignoreCase = false) const;
    [[nodiscard]] std::vector<StoreItemDefinition*> GetStoreItems(const std::vector<std::string>& ids) const;
    [[nodiscard]] bool StoreItemExists(std::string_view id) const;
    // The id must be present (test StoreItemExists first).
    [[nodiscard]] StoreItemDefinition* GetStoreItemById(std::string_view id) const;
    [[nodiscard]] KillBonusDefinition* GetKillBonusRecord(std::string_view key) const;       // S
    [[nodiscard]] ProductDefinition* GetProduct(std::string_view productId) const;           // S
    // Null when the table is missing or empty.
    [[nodiscard]] std::shared_ptr<std::vector<ProductDefinition*>> GetAllProducts() const;
    [[nodiscard]] ContentDefinition* GetStoreUiRecord(std::string_view id) const;            // S
    [[nodiscard]] SaleDisplayRecord* GetSaleLink(std::string_view key) const;                   // S
    [[nodiscard]] const Group<StoreSaleDefinition>* GetSalesForStoreItem(std::string_view storeItemId) const;  // G
    // Files a sale created at run time under its store item id and links it to the item.
    void AddSale(std::shared_ptr<StoreSaleDefinition> sale);
    [[nodiscard]] PlacementListingRecord* GetPlacementListing(std::string_view key) const;   // S
    [[nodiscard]] PlacementListingRecord* FindPlacementListing(std::string_view placementName) const;

    // lookups: missions and locations
    [[nodiscard]] MissionDefinition* GetMission(std::string_view id) const;                  // S
    [[nodiscard]] ContentDefinition* GetMissionFlowRecord(std::string_view id) const;        // S
    [[nodiscard]] NumberedUiRecord* GetNumberedUiRecord(std::int32_t number) const;                // S, key IntToKey(number)
    [[nodiscard]] ContentDefinition* GetLocationRecord(std::string_view id) const;           // S
    [[nodiscard]] ContentDefinition* GetPathPlanningRecord(std::string_view id) const;       // S
    [[nodiscard]] MissionTuningDefinition* GetMissionTuning(std::string_view missionId) const;  // S
    [[nodiscard]] CameraEffectDefinition* GetCameraRigRecordA(std::string_view id) const;    // S
    [[nodiscard]] MountRecord* GetCameraRigRecordB(std::string_view id) const;               // S
    // The mount record of a key (the camera rig records B); null for none.
    [[nodiscard]] MountRecord* GetMountRecord(std::string_view key) const { return GetCameraRigRecordB(key); }
    [[nodiscard]] ContentDefinition* GetReserveRecord1(std::string_view id) const { return GetReserveRecord(0, id); }  // S
    [[nodiscard]] ContentDefinition* GetReserveRecord2(std::string_view id) const { return GetReserveRecord(1, id); }  // S
    [[nodiscard]] ContentDefinition* GetReserveRecord3(std::string_view id) const { return GetReserveRecord(2, id); }  // S
    [[nodiscard]] ContentDefinition* GetReserveRecord4(std::string_view id) const { return GetReserveRecord(3, id); }  // S
    [[nodiscard]] ContentDefinition* GetReserveRecord5(std::string_view id) const { return GetReserveRecord(4, id); }  // S
    [[nodiscard]] const Group<ContentDefinition>* GetMissionExtra(std::string_view id) const;  // G
    [[nodiscard]] LocationDefinition* FindLocation(std::string_view id) const;
    [[nodiscard]] LocationDefinition* FindLocationByNumber(std::int32_t number) const;
    [[nodiscard]] std::int32_t GetLocationGroup(std::string_view id) const;
    [[nodiscard]] const std::string* GetLocationIdInGroup(std::int32_t group, std::int32_t n) const;
    [[nodiscard]] const std::string* GetLocationIdInDefaultGroup(std::int32_t group, std::int32_t n) const;
    // The store link of a mission location's record key; null for none.
    [[nodiscard]] LocationStoreLink* GetLocationStoreLink(std::int32_t key) const;  // S, key IntToKey(key)

    // lookups: goals
    [[nodiscard]] ProgressGoalDefinition* GetProgressGoal(std::string_view id) const;        // S
    [[nodiscard]] const Group<ProgressGoalDefinition>* GetProgressGoalsByNumber(std::int32_t number) const;
    [[nodiscard]] CountedGoalDefinition* GetCountedGoal(std::string_view id) const;          // S
    [[nodiscard]] const Group<CountedGoalDefinition>* GetCountedGoalsByNumber(std::int32_t number) const;
    [[nodiscard]] TierSetDefinition* GetTierSet(std::string_view id) const;                  // S
    [[nodiscard]] CountedGoalDefinition* GetCountedGoalForTier(const TierSetDefinition* tierSet, std::int32_t tier) const;
    [[nodiscard]] GoalDefinition* GetGoal(std::string_view id) const;                        // S
    [[nodiscard]] const Group<GoalDefinition>* GetGoalGroup(std::string_view groupId) const;  // S

    // lookups: interface and misc
    [[nodiscard]] ContentDefinition* GetBillboardRecord(std::string_view id) const;          // S
    [[nodiscard]] FeatureDefinition* GetFeature(std::string_view key) const;                 // G
    [[nodiscard]] FeatureDefinition* FindFeatureOfKind(std::int32_t kind) const;
    [[nodiscard]] ContentDefinition* GetMenuLayout(std::string_view id) const;               // S
    // The weighted variant records of a group, in table order; empty for the empty
    // group or before loading.
    [[nodiscard]] std::vector<WeightedVariantRecord*> GetWeightedVariants(std::string_view group) const;
    [[nodiscard]] ContentDefinition* GetSoundEvent(std::string_view id) const;               // S
    [[nodiscard]] ConsumableData* GetConsumable(std::int32_t kindFlag) const;
    [[nodiscard]] ConsumableData* FindConsumable(std::string_view id) const;
    // The table must hold a record.
    [[nodiscard]] ScheduleRecord* GetFirstScheduleRecord() const;
    // Null for an empty name.
    [[nodiscard]] std::shared_ptr<std::vector<OwnedRecord*>> GetRecordsOwnedBy(std::string_view ownerName) const;
    // The decimal text of the number, one string object per number for the life
    // of the database.
    [[nodiscard]] const std::string& IntToKey(std::int32_t value) const;

private:
    // Keeps replaced containers and records alive for the process.
    static void Retire(std::shared_ptr<const void> replaced);
    // The load in its order: each step may read the tables of the steps before it.
    void LoadSettingsAndWeapons();
    void LoadStore();
    void LinkStoreSales();
    void LoadMissionsAndLocations();
    void LoadActorsAndGoals();
    void PrepareWeapons();
    void LoadInterfaceTables();
    [[nodiscard]] Table<ExperimentOverrideLimits> LoadOverrideLimitsTable();
    void ApplyBaseRecordValues();
    void InitSaleOfferManagerItems();
    // Leaves out of every mission table the missions the game cannot play as
    // written (see FindMissionFault), each logged naming its table's assets.
    void DropFaultyMissions();
    // Why the mission cannot be played as written (a target amount below 1, a
    // negative target count, a location that is no mission location); empty
    // when it can. Without any mission location the location is not checked:
    // that empty table fails the load itself.
    [[nodiscard]] std::string FindMissionFault(const MissionDefinition& mission) const;
    void CheckRequiredTables();

    [[nodiscard]] ContentDefinition* GetReserveRecord(std::size_t slot, std::string_view id) const;
    [[nodiscard]] std::vector<LocationDefinition*> LocationsInGroup(std::int32_t group, bool defaultGroup) const;

    static std::unique_ptr<GameDatabase> instance;

    std::unique_ptr<OverrideState> overrideState;                              // 1
    std::unique_ptr<MissionTableOverride> missionTableOverride;
    std::shared_ptr<RefillMeterSettings> refillMeterSettings;                  // 2
    std::shared_ptr<GlobalSettings> globalSettings;                            // 3
    Table<ColourDefinition> colours;                                           // 4
    Table<OfferTextDefinition> offerTexts;
    Table<PlayerLevelDefinition> playerLevels;                                 // 5
    Table<ShooterSetupDefinition> shooterSkins;                                     // 6
    mutable std::unordered_map<std::int32_t, std::string> numberTexts;         // 7 (nodes never move)
    std::shared_ptr<ShotSettings> shootingSettings;                            // 8
    std::shared_ptr<MissionRewardSettings> missionRewardSettings;              // 9
    std::shared_ptr<std::vector<std::string>> weaponIds;                       // 10
    Table<WeaponRecord> weapons;                                               // 11
    Table<AnimalDefinition> animals;                                           // 12
    Table<AnimalModelDefinition> animalModels;                                 // 13
    Table<ThemedContentDefinition> penSettings;                                // 14
    Table<ContentDefinition> animalSettingsA;                                  // 15
    Table<ActorBehaviourDefinition> animalSettingsB;                           // 16
    Table<ContentDefinition> animalSettingsC;                                  // 17
    Table<ImpactSurfaceRecord> impactSurfaces;                                 // 18
    Table<BulletCameraDefinition> bulletCameras;
    Table<KillViewRecord> killViews;
    Table<OrbitViewRecord> orbitViews;
    Table<ImpactEffectDefinition> impactEffects;
    Table<ProjectorTextureRecord> projectorTextures;                           // 19
    Table<PopupDefinition> popups;
    Table<PropPlacementDefinition> penProps;                                   // 20
    Table<ContentDefinition> aimRecords;                                       // 21
    Table<LocationAssetRecord> locationContent;                                // 22
    Table<ItemDefinition> items;                                               // 23
    Table<WeaponModelDefinition> weaponModels;                                 // 24
    Table<ScopeDefinition> scopes;                                             // 25
    Table<MuzzleRecord> muzzleRecords;
    Table<PartModelRecord> partModels;
    Table<KeyedObjectDefinition> mergedWeaponRecords;                          // 26
    Table<WeaponValueSetting> weaponValueSettings;                             // 27
    Table<RefillPackDefinition> refillPacks;                                   // 28
    Table<StoreListingDefinition> storeListings;                               // 29
    Groups<StoreListingDefinition> storeListingGroups;                         // 30
    Table<WeaponCategoryDefinition> weaponCategories;                          // 31
    Table<StoreItemDefinition> storeItems;                                     // 32
    Table<KillBonusDefinition> killBonuses;                                    // 33
    Table<ProductDefinition> products;                                         // 34
    Table<MissionDefinition> missions;                                         // 35
    std::array<Table<MissionDefinition>, 5> missionVariantTables;              // 36
    Table<ContentDefinition> missionFlowRecords;                               // 37
    std::array<Table<ContentDefinition>, 5> reserveTables;                     // 38, 41, 43, 44, 53
    Table<NumberedUiRecord> numberedUiRecords;                                 // 39
    Table<ContentDefinition> locationRecords;                                  // 40
    Table<ContentDefinition> pathPlanningRecords;                              // 42
    Table<MissionTuningDefinition> missionTunings;                             // 45
    Table<ContentDefinition> storeUiRecords;                                   // 46
    Table<WeaponPreviewSettings> weaponPreviews;                               // 47
    Table<CameraEffectDefinition> cameraRigRecordsA;                           // 48
    Table<MountRecord> cameraRigRecordsB;                                      // 49
    Table<ContentDefinition> actorRecords;                                     // 50
    Table<ContentDefinition> animalExtras;                                     // 51
    Table<ContentDefinition> definitionExtras;                                 // 52
    Groups<ContentDefinition> missionExtras;                                   // 54
    Table<ProgressGoalDefinition> progressGoals;                               // 55
    NumberedGroups<ProgressGoalDefinition> progressGoalsByNumber;              // 56
    Table<CountedGoalDefinition> countedGoals;                                 // 57
    NumberedGroups<CountedGoalDefinition> countedGoalsByNumber;                // 58
    Table<TierSetDefinition> tierSets;                                         // 59
    Table<GoalDefinition> goals;                                               // 60
    Groups<GoalDefinition> goalGroups;                                         // 61
    List<LocationDefinition> locations;                                        // 62
    std::vector<std::shared_ptr<KillTypeRecord>> killTypeRecordsA;             // 63
    std::vector<std::shared_ptr<KillTypeRecord>> killTypeRecordsB;             // 64
    std::vector<std::shared_ptr<SlotRecord>> indexedRecordsC;                  // 65
    Table<WeaponTimerDefinition> weaponTimers;                                 // 66
    Table<ContentDefinition> billboardRecords;                                 // 67
    Table<SaleDisplayRecord> saleLinks;                                           // 68
    Groups<StoreSaleDefinition> salesByStoreItem;                              // 69
    Table<SaleOfferDefinition> saleOffers;                                     // 70
    Table<FeatureDefinition> features;                                         // 71
    Table<PropDefinition> penRecords;                                          // 72
    Table<LinkedRecordSet> linkedRecordSets;
    Table<ProgressPresetDefinition> progressPresets;
    Table<PreviewRotationSettings> previewRotations;
    Table<StorePromoDefinition> storePromos;
    Table<OfferWeightDefinition> offerWeights;
    std::shared_ptr<OfferSettingsDefinition> offerSettings;
    Table<MissionOfferDefinition> missionOffers;
    Table<LocationStoreLink> locationStoreLinks;
    List<DataAssetIndexEntry> dataAssetIndex;                                  // 73
    Table<ExperimentDefinition> experiments;                                   // 74
    List<ExperimentOverride> experimentOverrides;                              // 75
    Table<ExperimentOverrideLimits> overrideLimits;                            // 76
    Table<PlacementListingRecord> placementListings;                           // 77
    Table<ContentDefinition> menuLayouts;                                      // 78
    List<ContentDefinition> eligibilityRecords;                                // 79
    Table<WeightedVariantRecord> weightedVariants;
    List<MenuLayoutEntryDefinition> menuLayoutEntries;
    Table<ContentDefinition> soundEvents;                                      // 80
    OrderedMap<std::int32_t, std::shared_ptr<ConsumableData>> consumables;     // 81
    Table<ScheduleRecord> scheduleRecords;                                     // 82
    Table<OwnedRecord> ownedRecords;                                           // 83
    bool isLoaded = false;                                                     // 84
    std::vector<std::string> missingTables;
    Table<ActorAttachmentDefinition> actorAttachments;
    Table<WeightedActorSpawnDefinition> weightedActorSpawns;
    // Retired on a new load: actors keep pointers to their records.
    Table<ActorHealthDefinition> actorHealth;
};

}  // namespace game
