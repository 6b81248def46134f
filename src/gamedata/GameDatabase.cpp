/*
 * Fills the game's record tables from data assets and keeps them in one lazily created instance.
 * LoadAsync waits for the content loader, opens the data entry in asset-bundle mode and then calls
 * LoadAllTables, which runs the load steps in a fixed order within one call. Small templates at
 * the top turn table names or asset paths into keyed tables, groups, lists or numbered arrays.
 * Later steps read what earlier ones stored: sales attach to store items, missions are checked
 * against location records, and goals are grouped by number. Steps that find required data absent
 * add to missingTables, which decides whether the load counts as a success.
 */
#include "gamedata/GameDatabase.h"

#include <algorithm>
#include <chrono>

#include "app/GameDataTables.h"
#include "app/SaleOfferManager.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/DebugAssert.h"
#include "debug/RunReporter.h"
#include "engine/Debug.h"
#include "gamedata/ActorBehaviourDefinition.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ActorAttachmentDefinition.h"
#include "gamedata/ActorHealthDefinition.h"
#include "gamedata/WeightedActorSpawnDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/CameraEffectDefinition.h"
#include "gamedata/ColourDefinition.h"
#include "gamedata/OfferTextDefinition.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/DataAssetIndexEntry.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/ExperimentDefinition.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabaseLookupRules.h"
#include "gamedata/GameDatabaseNames.h"
#include "gamedata/GlobalSettings.h"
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
#include "gamedata/LinkedRecordSet.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/LocationStoreLink.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/MissionTargetEntry.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/MissionTableOverride.h"
#include "gamedata/MissionTuningDefinition.h"
#include "gamedata/OrbitViewRecord.h"
#include "gamedata/NumberedUiRecord.h"
#include "gamedata/OwnedRecord.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/PlayerLevelDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/ProgressGoalDefinition.h"
#include "gamedata/ProgressPresetDefinition.h"
#include "gamedata/PropDefinition.h"
#include "gamedata/LocationAssetRecord.h"
#include "gamedata/PropPlacementDefinition.h"
#include "gamedata/RefillMeterSettings.h"
#include "gamedata/RefillPackDefinition.h"
#include "gamedata/SaleDisplayRecord.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/ScheduleRecord.h"
#include "gamedata/PartModelRecords.h"
#include "gamedata/ScopeDefinition.h"
#include "gamedata/MenuLayoutEntryDefinition.h"
#include "gamedata/ShooterSetupDefinition.h"
#include "gamedata/WeightedVariantRecord.h"
#include "gamedata/ShotSettings.h"
#include "gamedata/SlotRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StorePromoDefinition.h"
#include "gamedata/MissionOfferDefinition.h"
#include "gamedata/OfferWeightDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/ThemedContentDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponModelDefinition.h"
#include "gamedata/PreviewRotationSettings.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "gamedata/WeaponValueSetting.h"

namespace game {

namespace {

using Names = GameDatabaseNames;

// The default key of the loaders below. Record types that are keyed by another accessor, such as
// get_Id or get_ProductId, pass their own selector instead.
template <class T>
KeySelector<T> ById() {
    return [](const T& record) { return record.GetId(); };
}

// Used for record types whose lookups go by a key field instead of the content id.
template <class T>
KeySelector<T> ByKey() {
    return [](const T& record) { return record.get_Key(); };
}

// Every asset the index lists for the table, keyed by the selector; first asset wins.
template <class T>
GameDatabase::Table<T> Indexed(std::string_view tableName, const KeySelector<T>& selector = ById<T>()) {
    // The table name is resolved to asset paths through the data-asset index, so one table can be
    // spread over several assets. Direct, by contrast, takes its argument as the asset path
    // itself.
    return GameDataTables::MergeTables<T>(GameDatabase::GetTableAssetPaths(tableName), selector);
}

// The one asset at the path; an asset that yields nothing gives an empty table.
template <class T>
GameDatabase::Table<T> Direct(std::string_view assetPath, const KeySelector<T>& selector = ById<T>()) {
    GameDatabase::Table<T> table = GameDataTables::LoadTable<T>(assetPath, selector);
    // Putting an empty table in place of null lets the load steps and the loops over tables run
    // without a null test.
    return table != nullptr ? table : std::make_shared<RecordTable<T>>();
}

// Every indexed asset keyed by a registered string field; first asset wins.
template <class T>
GameDatabase::Table<T> FieldKeyed(std::string_view tableName, std::string_view fieldName) {
    // Built here by hand because the key is a registered field looked up by name, not a selector
    // called on the typed record.
    auto merged = std::make_shared<RecordTable<T>>();
    for (const std::string& path : GameDatabase::GetTableAssetPaths(tableName)) {
        if (path.empty()) continue;
        // An asset that gives no table is passed over and the others still count. Since paths are
        // walked in index order and TryAdd leaves a taken key alone, the earlier asset's record
        // stays.
        if (GameDatabase::Table<T> table = GameDataTables::LoadTableByField<T>(path, fieldName))
            for (const auto& [key, record] : *table) merged->TryAdd(key, record);
    }
    return merged;
}

// Every indexed asset grouped by content id; a group id already taken by an
// earlier asset keeps that asset's group, as in the keyed tables.
template <class T>
GameDatabase::Groups<T> IndexedGroups(std::string_view tableName) {
    // Groups are merged whole, never joined. If the first asset has two records under an id and
    // the second has three under the same id, the result holds the first two, not five.
    auto merged = std::make_shared<RecordGroups<T>>();
    for (const std::string& path : GameDatabase::GetTableAssetPaths(tableName)) {
        if (path.empty()) continue;
        if (const auto groups = GameDataTables::GroupById<T>(GameDataTables::LoadContents(path), path))
            for (const auto& [id, records] : *groups) (void)merged->TryAdd(id, records);
    }
    return merged;
}

// For tables that are walked instead of looked up: there is no key, so records with equal ids all
// stay, and the order is that of the loaded arrays. The list is never null, though it may be
// empty.
template <class T>
GameDatabase::List<T> IndexedList(std::string_view tableName) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(
        GameDataTables::LoadArrays<T>(GameDatabase::GetTableAssetPaths(tableName)));
}

// Builds an array in which a record's position comes from the number in the named field. When the
// asset gives no array the result has size 0, not count, so an index below count is not enough to
// prove that a slot exists.
template <class T>
std::vector<std::shared_ptr<T>> Numbered(std::string_view assetPath, std::string_view fieldName, int count) {
    return GameDataTables::LoadArrayByIndex<T>(assetPath, fieldName, count).value_or(std::vector<std::shared_ptr<T>>());
}

// For every goal number, the goals that carry it (a list, maybe empty, for each).
template <class T>
GameDatabase::NumberedGroups<T> GroupByNumber(const GameDatabase::Table<T>& goals) {
    // The groups share the records of the goal table, so a goal reached by number is the same
    // object as the one reached by id.
    auto groups = std::make_shared<OrderedMap<std::int32_t, GameDatabase::Group<T>>>();
    // Creating every group first, in rising order, means that a number without goals still finds
    // an empty list, and that the map's order does not depend on the goals.
    for (std::int32_t number = 0; number < Names::kGoalNumberCount; ++number) (void)groups->GetOrAdd(number);
    // A goal whose number lies outside 0 to kGoalNumberCount - 1 finds no group and is left out
    // here; it stays in the table by id.
    for (const auto& [id, goal] : *goals)
        if (auto* group = groups->Find(goal->get_Number())) group->push_back(goal);
    return groups;
}

}  // namespace

// Owns the single database. It starts out null, and get_Instance is what creates it.
std::unique_ptr<GameDatabase> GameDatabase::instance;

// instance

GameDatabase& GameDatabase::get_Instance() {
    // Creating the instance loads nothing. Its tables stay null until LoadAsync or LoadAllTables
    // has run, so having an instance does not mean having data; get_IsLoaded tells the two apart.
    if (instance == nullptr) instance = std::make_unique<GameDatabase>();
    return *instance;
}

bool GameDatabase::get_Exists() { return instance != nullptr; }

GameDatabase* GameDatabase::FindInstance() { return instance.get(); }

void GameDatabase::ResetInstance() { instance.reset(); }

// The constructor and destructor are defaulted here and not in the header because the unique_ptr
// to MissionTableOverride needs the complete type to destroy it, and the header only declares that
// class.
GameDatabase::GameDatabase() = default;

GameDatabase::~GameDatabase() = default;

// The old table is retired before it is replaced. Without that, the assignment could drop the last
// reference and free missions that callers still hold as plain pointers.
void GameDatabase::set_Missions(Table<MissionDefinition> table) {
    Retire(missions);
    missions = std::move(table);
}

RecordTable<MissionDefinition>* GameDatabase::GetMissionVariantTable(int index) const {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. A valid index whose variant has not been loaded still gives null, from the empty
    // slot.
    if (index < 0 || index >= static_cast<int>(missionVariantTables.size())) return nullptr;
    return missionVariantTables[static_cast<std::size_t>(index)].get();
}

MissionTableOverride& GameDatabase::GetMissionTableOverride() {
    // The override is built with a reference to this database, so it is created by the instance
    // that owns it and destroyed along with it.
    if (missionTableOverride == nullptr) missionTableOverride = std::make_unique<MissionTableOverride>(*this);
    return *missionTableOverride;
}

GameDatabase::OverrideState& GameDatabase::GetOverrideState() {
    // Made on first request, so the reference handed out stays the same object for as long as this
    // database lives.
    if (overrideState == nullptr) overrideState = std::make_unique<OverrideState>();
    return *overrideState;
}

// loading

std::vector<std::string> GameDatabase::GetTableAssetPaths(std::string_view tableName) {
    // Reads the pointer directly instead of calling get_Instance, so asking for paths never
    // creates a database as a side effect.
    GameDatabase* database = instance.get();
    if (database != nullptr && database->dataAssetIndex != nullptr && !database->dataAssetIndex->empty())
        return DataAssetIndexEntry::GetPaths(tableName, database->dataAssetIndex.get(), Names::kDataAssetPathPrefix);

    // Stays null when the index asset cannot be loaded, which differs from a loaded index without
    // entries. The null is stored as well, and CheckRequiredTables later reports it as a table
    // never loaded.
    List<DataAssetIndexEntry> index;
    if (const std::optional<RecordList> records = DataAssetLoader::Load(DataAssetIndexEntry::kIndexName)) {
        index = std::make_shared<std::vector<std::shared_ptr<DataAssetIndexEntry>>>();
        for (std::size_t i = 0; i < records->size(); ++i) {
            // The loader returns records of the base type. One of another type is logged with its
            // zero-based position and skipped, so a single bad record does not cost the whole
            // index.
            if (auto entry = std::dynamic_pointer_cast<DataAssetIndexEntry>((*records)[i])) {
                index->push_back(std::move(entry));
                continue;
            }
            engine::Debug::LogError("Data-asset index '" + std::string(DataAssetIndexEntry::kIndexName) +
                                    "': record " + std::to_string(i) + " is not an index entry; it is skipped.");
        }
    }
    // Cached even when empty, so that the next call reads the index again.
    if (database != nullptr) database->dataAssetIndex = index;
    // Works from the local list and not the member, so a call without an instance gets its paths
    // too; it just has nowhere to cache the index.
    return DataAssetIndexEntry::GetPaths(tableName, index.get(), Names::kDataAssetPathPrefix);
}

// A routine that the caller must keep advancing: each co_yield gives the frame back. The waits are
// spread over frames, but the table load itself runs inside a single step.
engine::IEnumerator GameDatabase::LoadAsync() {
    while (!ContentLoader::get_IsInitialized()) co_yield nullptr;
    // Tested after the wait and not before it, because another caller may have loaded the tables
    // while this routine was waiting. LoadAllTables asserts that it is not run on loaded data.
    if (isLoaded) co_return;
    // In other loading modes this whole block is passed over and the tables are read at once.
    if (ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles) {
        // The tables come from the data entry: fetched when it is not on the
        // device, then opened, before anything is read.
        const ContentLoader::EntryPtr entry = ContentLoader::FindEntry(std::string(Names::kDataEntryName));
        if (!entry) {
            // Ending here leaves isLoaded false and missingTables untouched, so get_LoadSucceeded
            // is false but no missing table is named.
            engine::Debug::LogError(std::string(kDataEntryMissingText) + std::string(Names::kDataEntryName));
            co_return;
        }
        // Shared with the fetch, which may call back after this routine is gone.
        const auto entryReady = std::make_shared<bool>(false);
        // Both paths below use the same callback. It captures the shared flag by value, so a late
        // call writes to memory it still co-owns and not to a destroyed coroutine frame.
        const auto entryCallback = [entryReady](ContentEntry& target) {
            (void)target.BeginLoad({});
            *entryReady = true;
        };
        // When the entry is already on the device the callback runs right here, so the flag is set
        // before the wait below and no frame is spent on it.
        if (entry->get_IsAvailable())
            entryCallback(*entry);
        else
            entry->Download([entryCallback](ContentEntry& target, ContentRequest&) { entryCallback(target); }, {},
                            kDataEntryFetchRetries, false);
        while (!*entryReady) co_yield nullptr;
        // The flag only tells that BeginLoad was called. The entry's own state is what is checked
        // before any table is read from it.
        DebugAssert::Assert(entry->get_IsAvailable() && entry->get_IsLoaded(),
                            std::string(kDataEntryAssertText) + entry->ToString());
    }
    // The ready flag of the content loader and the absence of an earlier load, both settled above,
    // are the conditions this call asserts.
    LoadAllTables();
    // The routine ends one frame after the tables were filled.
    co_yield nullptr;
}

// Runs the whole load synchronously. The order of the steps matters: sales need store items, the
// mission check needs the location records, and the required-table check has to see the final
// tables. A load with gaps still sets isLoaded; get_LoadSucceeded is the test that also looks at
// missingTables.
void GameDatabase::LoadAllTables() {
    DebugAssert::Assert(ContentLoader::get_IsInitialized(), "The content loader must be ready before the game data loads.");
    DebugAssert::Assert(!isLoaded, "The game data is already loaded.");
    const auto started = std::chrono::steady_clock::now();
    // Nothing earlier in the start-up creates the sale-offer manager, and the
    // load hands it its store items (below): it is made here, before the tables.
    (void)SaleOfferManager::EnsureInstance();
    // Cleared at the start and not in CheckRequiredTables, because ApplyBaseRecordValues adds to
    // the list before that check runs and its entry must survive.
    missingTables.clear();

    LoadSettingsAndWeapons();
    LoadStore();
    LoadMissionsAndLocations();
    LoadActorsAndGoals();
    // Comes after the location records are loaded, which it checks against, and before
    // CheckRequiredTables, so that a mission table left empty by the dropping is judged by its
    // final size.
    DropFaultyMissions();
    // Needs animalSettingsB, filled by LoadActorsAndGoals.
    ApplyBaseRecordValues();
    PrepareWeapons();
    // Must follow LoadStore, which fills the store items whose sale slots are read here.
    InitSaleOfferManagerItems();
    // Experiment overrides, then the experiments that gather them.
    Retire(experimentOverrides);
    // Assigned before ReloadExperiments, since the experiments gather from the list that is
    // current at that moment. In the other order they would see the old list, or none on a first
    // load.
    experimentOverrides = IndexedList<ExperimentOverride>(Names::kExperimentOverrides);
    ReloadExperiments();
    LoadInterfaceTables();
    CheckRequiredTables();
    // Set even if required tables are missing. With no missions, for example, get_IsLoaded is true
    // while get_LoadSucceeded is false.
    isLoaded = true;

    // The log line shows whole milliseconds and the run report gets the fraction: 1234.7 is logged
    // as 1234 and recorded as 1234.7.
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    engine::Debug::Log("Game data loaded in " + std::to_string(static_cast<long long>(milliseconds)) + " ms");
    // Reported to a run report that is already there; the load creates none.
    if (RunReporter::get_Exists() && RunReporter::get_Instance() != nullptr)
        RunReporter::RecordTimedEvent("GameDatabase", "LoadAllTables", milliseconds);
    // All gaps go into one message, joined by commas, so one run shows everything that has to be
    // added and not just the first gap.
    if (!missingTables.empty()) {
        std::string names;
        for (const std::string& name : missingTables) names += (names.empty() ? "" : ", ") + name;
        engine::Debug::LogError("Game data load failed: the game cannot run without " + names + ".");
    }
}

// Loads settings, shooter skins, levels and the weapon data. Weapons are only read here; what they
// derive from their fields is computed later by PrepareWeapons.
void GameDatabase::LoadSettingsAndWeapons() {
    items = Indexed<ItemDefinition>(Names::kItems);
    // Limits are handed out as plain pointers by GetOverrideLimits, so the old table is kept alive
    // before the member is overwritten. On a first load there is nothing to keep.
    Retire(overrideLimits);
    overrideLimits = LoadOverrideLimitsTable();
    definitionExtras = Direct<ContentDefinition>(Names::kDefinitionExtras);
    storePromos = Direct<StorePromoDefinition>(Names::kStorePromos,
                                               [](const StorePromoDefinition& record) { return record.get_Id(); });
    offerWeights = Direct<OfferWeightDefinition>(Names::kOfferWeights,
                                                 [](const OfferWeightDefinition& record) { return record.get_Id(); });
    offerSettings = GameDataTables::LoadFirst<OfferSettingsDefinition>(Names::kOfferSettings);
    missionOffers = Direct<MissionOfferDefinition>(Names::kMissionOffers);
    refillMeterSettings = GameDataTables::LoadSingle<RefillMeterSettings>(Names::kRefillMeterSettings);
    globalSettings = GameDataTables::LoadSingle<GlobalSettings>(Names::kGlobalSettings);
    colours = Direct<ColourDefinition>(Names::kColours);
    offerTexts = Direct<OfferTextDefinition>(Names::kOfferTexts);
    shooterSkins = Indexed<ShooterSetupDefinition>(Names::kShooterSkins, ByKey<ShooterSetupDefinition>());
    playerLevels = Indexed<PlayerLevelDefinition>(Names::kPlayerLevels);
    weaponModels = Indexed<WeaponModelDefinition>(Names::kWeaponModels, ByKey<WeaponModelDefinition>());
    // A second pass over the full table, because a model's parent may stand later in the table
    // than the model, or come from another asset. Resolving while loading could miss it.
    for (const auto& [key, model] : *weaponModels) model->ResolveParent(*weaponModels);
    scopes = Indexed<ScopeDefinition>(Names::kScopes, ByKey<ScopeDefinition>());
    muzzleRecords = Indexed<MuzzleRecord>(Names::kMuzzleRecords, ByKey<MuzzleRecord>());
    partModels = Indexed<PartModelRecord>(Names::kPartModels, ByKey<PartModelRecord>());
    // Takes the asset paths and leaves the merging to DataAssetLoader; the typed templates above
    // are not involved.
    mergedWeaponRecords = DataAssetLoader::LoadMerged(GetTableAssetPaths(Names::kMergedWeaponRecords));
    weaponValueSettings = Indexed<WeaponValueSetting>(Names::kWeaponValueSettings, ByKey<WeaponValueSetting>());
    shootingSettings = GameDataTables::LoadSingle<ShotSettings>(Names::kShootingSettings);
    (void)WeaponRecord::LoadTable(Names::kWeapons, weaponIds, weapons);
    // The database's tables are never null: an empty weapon table is an empty record map.
    if (weapons == nullptr) weapons = std::make_shared<RecordTable<WeaponRecord>>();
    // Keyed by the weapon's id and not the timer's own, so a timer can be found straight from a
    // weapon. When two timers name one weapon, only one can be kept.
    weaponTimers = Indexed<WeaponTimerDefinition>(Names::kWeaponTimers,
                                                  [](const WeaponTimerDefinition& record) { return record.get_WeaponId(); });
    billboardRecords = Direct<ContentDefinition>(Names::kBillboardRecords);
}

// Store items must be in place before LinkStoreSales runs, because the sales are attached to them
// there.
void GameDatabase::LoadStore() {
    refillPacks = Indexed<RefillPackDefinition>(Names::kRefillPacks);
    saleLinks = Indexed<SaleDisplayRecord>(Names::kSaleLinks, ByKey<SaleDisplayRecord>());
    storeItems = Indexed<StoreItemDefinition>(Names::kStoreItems,
                                              [](const StoreItemDefinition& record) { return record.get_Id(); });
    killBonuses = Direct<KillBonusDefinition>(Names::kKillBonuses,
                                              [](const KillBonusDefinition& record) { return record.get_LocationKey(); });
    LinkStoreSales();
    // The numeric key is turned into decimal text, so 7 is filed under "7". Lookups have to form
    // the key in the same way, as IntToKey does.
    locationStoreLinks = Direct<LocationStoreLink>(
        Names::kLocationStoreLinks, [](const LocationStoreLink& record) { return std::to_string(record.get_Key()); });
    saleOffers = Indexed<SaleOfferDefinition>(Names::kSaleOffers, ByKey<SaleOfferDefinition>());
    // Done once for each offer after the merge, so only the offers that stayed in the table are
    // prepared.
    for (const auto& [key, offer] : *saleOffers) offer->Prepare();
    products = Indexed<ProductDefinition>(Names::kProducts,
                                          [](const ProductDefinition& record) { return record.get_ProductId(); });
    storeListings = Indexed<StoreListingDefinition>(Names::kStoreListings);
    // A listing that names a key twice is in that key's list twice.
    storeListingGroups = std::make_shared<RecordGroups<StoreListingDefinition>>();
    // One listing may belong to several groups, which then share the same record. Within a group
    // the listings keep the order of the listing table.
    for (const auto& [id, listing] : *storeListings)
        for (const std::string& groupKey : listing->EnumerateGroupKeys())
            storeListingGroups->GetOrAdd(groupKey).push_back(listing);
    weaponCategories = Indexed<WeaponCategoryDefinition>(Names::kWeaponCategories);
    // Two parallel arrays: the asset name at position i goes with the kind flag at position i, so
    // an entry added to one needs its partner at the same place in the other. A kind whose asset
    // gives no record gets no entry instead of a null one.
    for (std::size_t i = 0; i < Names::kConsumables.size(); ++i)
        if (auto consumable = GameDataTables::LoadFirst<ConsumableData>(Names::kConsumables[i]))
            consumables.Set(Names::kConsumableKindFlags[i], std::move(consumable));
}

// Groups the sales by store item id, puts each group in order, attaches the groups to their items
// and then lets the items prepare. An item must have all its candidates before PrepareSales runs.
void GameDatabase::LinkStoreSales() {
    salesByStoreItem = std::make_shared<RecordGroups<StoreSaleDefinition>>();
    // Table sales are prepared here: nothing else would, and an unprepared sale never opens.
    const auto tableSales = StoreSaleDefinition::PrepareAll(
        GameDataTables::LoadArrays<StoreSaleDefinition>(GetTableAssetPaths(Names::kSales)), this);
    // Every sale is filed, one without a store item id under the empty id, as AddSale does.
    for (const auto& sale : tableSales) salesByStoreItem->GetOrAdd(sale->get_StoreItemId()).push_back(sale);
    for (const auto& [storeItemId, sales] : *salesByStoreItem) {
        // The loop gives read-only access, so the list is fetched again to be sorted in place.
        // Only the list's order changes, not the map's keys, which keeps the loop valid.
        auto& list = *salesByStoreItem->Find(storeItemId);
        // A stable sort leaves sales that compare as equal in the order they were loaded, so the
        // result is the same on every run.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return StoreSaleDefinition::Compare(a.get(), b.get()) < 0; });
        // A group whose id matches no store item stays in salesByStoreItem but is attached to
        // nothing. For a match, candidates are added in the sorted order.
        if (StoreItemDefinition* item = detail::FindSafe(storeItems, storeItemId))
            for (const auto& sale : list) item->AddSaleCandidate(sale);
    }
    // Covers every item, with or without sales, and runs as a separate loop because the one above
    // only reaches items that have a group.
    for (const auto& [id, item] : *storeItems) item->PrepareSales();
}

// Loads missions, their variants and the location data. The missions are stored as read;
// DropFaultyMissions sorts out the unplayable ones once the location records are there too.
void GameDatabase::LoadMissionsAndLocations() {
    locations = IndexedList<LocationDefinition>(Names::kLocations);
    reserveTables[0] = Indexed<ContentDefinition>(Names::kReserveTables[0]);
    missionFlowRecords = Indexed<ContentDefinition>(Names::kMissionFlowRecords);
    missions = Indexed<MissionDefinition>(Names::kMissions);
    // Variants are numbered from 1 in the table names and from 0 in the array: variant 3 is read
    // from the prefix followed by "3" and stored at index 2. The array has five slots, so
    // kMissionVariantCount must not go above 5.
    for (int variant = 1; variant <= Names::kMissionVariantCount; ++variant)
        missionVariantTables[static_cast<std::size_t>(variant - 1)] =
            Indexed<MissionDefinition>(std::string(Names::kMissionVariantPrefix) + std::to_string(variant));
    // Kept under the base type because the table can mix kinds of record. Code that needs mission
    // locations picks them out with a dynamic_cast, as FindMissionFault and CheckRequiredTables
    // do.
    locationRecords = Indexed<ContentDefinition>(Names::kLocationRecords);
    reserveTables[1] = Indexed<ContentDefinition>(Names::kReserveTables[1]);
    // Several records may share one id here, so they are kept as groups; a keyed table would hold
    // just one of them.
    missionExtras = IndexedGroups<ContentDefinition>(Names::kMissionExtras);
    reserveTables[2] = Indexed<ContentDefinition>(Names::kReserveTables[2]);
    pathPlanningRecords = Indexed<ContentDefinition>(Names::kPathPlanningRecords);
    reserveTables[3] = Indexed<ContentDefinition>(Names::kReserveTables[3]);
    missionTunings = Indexed<MissionTuningDefinition>(Names::kMissionTunings);
    storeUiRecords = Indexed<ContentDefinition>(Names::kStoreUiRecords);
    weaponPreviews = Indexed<WeaponPreviewSettings>(Names::kWeaponPreviews);
    cameraRigRecordsA = Indexed<CameraEffectDefinition>(Names::kCameraRigRecordsA);
    cameraRigRecordsB = Indexed<MountRecord>(Names::kCameraRigRecordsB);
    penProps = Indexed<PropPlacementDefinition>(Names::kPenProps);
    linkedRecordSets = Indexed<LinkedRecordSet>(Names::kLinkedRecordSets);
    penRecords = Indexed<PropDefinition>(Names::kPenRecords);
}

void GameDatabase::LoadActorsAndGoals() {
    goals = Indexed<GoalDefinition>(Names::kGoals);
    goalGroups = std::make_shared<RecordGroups<GoalDefinition>>();
    // A goal without a group id is left out of the groups, since otherwise all such goals would
    // form one group under the empty id. It can still be found by its own id.
    for (const auto& [id, goal] : *goals)
        if (!goal->get_GroupId().empty()) goalGroups->GetOrAdd(goal->get_GroupId()).push_back(goal);
    animals = Indexed<AnimalDefinition>(Names::kAnimals);
    // The key is read from a registered field named by kAnimalModelKeyField, so renaming that
    // field in the type's registration would break this load.
    animalModels = FieldKeyed<AnimalModelDefinition>(Names::kAnimalModels, Names::kAnimalModelKeyField);
    actorAttachments = Indexed<ActorAttachmentDefinition>(Names::kActorAttachments);
    Retire(actorHealth);
    actorHealth = Indexed<ActorHealthDefinition>(ActorHealthDefinition::kTableName);
    weightedActorSpawns = Indexed<WeightedActorSpawnDefinition>(Names::kWeightedActorSpawns);
    impactSurfaces = FieldKeyed<ImpactSurfaceRecord>(Names::kImpactSurfaces, Names::kKillTypeField);
    bulletCameras = Indexed<BulletCameraDefinition>(Names::kBulletCameras);
    killViews = Indexed<KillViewRecord>(Names::kKillViews);
    orbitViews = Indexed<OrbitViewRecord>(Names::kOrbitViews);
    impactEffects = Indexed<ImpactEffectDefinition>(Names::kImpactEffects);
    penSettings = Indexed<ThemedContentDefinition>(Names::kPenSettings,
                                                   [](const ThemedContentDefinition& record) { return record.get_Id(); });
    animalSettingsA = Indexed<ContentDefinition>(Names::kAnimalSettingsA);
    animalSettingsB = Indexed<ActorBehaviourDefinition>(Names::kAnimalSettingsB);
    animalSettingsC = Indexed<ContentDefinition>(Names::kAnimalSettingsC);
    // Both kill-type arrays use the same field and count, so one kill type is the same position in
    // each of them.
    killTypeRecordsA = Numbered<KillTypeRecord>(Names::kKillTypeRecordsA, Names::kKillTypeField, Names::kKillTypeCount);
    killTypeRecordsB = Numbered<KillTypeRecord>(Names::kKillTypeRecordsB, Names::kKillTypeField, Names::kKillTypeCount);
    indexedRecordsC = Numbered<SlotRecord>(Names::kIndexedRecordsC, Names::kSlotIndexField, Names::kIndexedRecordCount);
    missionRewardSettings = GameDataTables::LoadSingle<MissionRewardSettings>(Names::kMissionRewardSettings);
    actorRecords = Indexed<ContentDefinition>(Names::kActorRecords);
    aimRecords = Indexed<ContentDefinition>(Names::kAimRecords);
    locationContent = Indexed<LocationAssetRecord>(Names::kLocationContent);
    projectorTextures = Indexed<ProjectorTextureRecord>(Names::kProjectorTextures);
    popups = Indexed<PopupDefinition>(Names::kPopups);
    animalExtras = Indexed<ContentDefinition>(Names::kAnimalExtras);
    progressGoals = Indexed<ProgressGoalDefinition>(Names::kProgressGoals);
    // Built from the table loaded just above, so the two lines must stay in this order. The
    // grouping dereferences the table, which Indexed supplies.
    progressGoalsByNumber = GroupByNumber(progressGoals);
    countedGoals = Indexed<CountedGoalDefinition>(Names::kCountedGoals);
    countedGoalsByNumber = GroupByNumber(countedGoals);
    tierSets = Indexed<TierSetDefinition>(Names::kTierSets);
    progressPresets = Indexed<ProgressPresetDefinition>(Names::kProgressPresets);
    previewRotations = Indexed<PreviewRotationSettings>(Names::kPreviewRotations);
    reserveTables[4] = Indexed<ContentDefinition>(Names::kReserveTables[4]);
}

void GameDatabase::PrepareWeapons() {
    // Every weapon and part computes what it derives from its fields once.
    for (const auto& [id, record] : *weapons) {
        // A weapon record may have no definition and is then passed over, but its parts are still
        // prepared.
        if (WeaponDefinition* definition = record->get_Definition()) definition->Prepare();
        for (WeaponDefinition* part : record->GetPartDefinitions()) part->Prepare();
    }
}

// Direct and Indexed are mixed here on purpose of the data: a Direct name is one asset path, while
// an Indexed or IndexedList name is looked up in the data-asset index. Changing one to the other
// needs a matching change in the data.
void GameDatabase::LoadInterfaceTables() {
    features = Direct<FeatureDefinition>(Names::kFeatures, ByKey<FeatureDefinition>());
    placementListings = Indexed<PlacementListingRecord>(Names::kPlacementListings, ByKey<PlacementListingRecord>());
    menuLayouts = Direct<ContentDefinition>(Names::kMenuLayouts);
    menuLayoutEntries = IndexedList<MenuLayoutEntryDefinition>(Names::kMenuLayoutEntries);
    scheduleRecords = Direct<ScheduleRecord>(Names::kScheduleRecords, ByKey<ScheduleRecord>());
    weightedVariants = Direct<WeightedVariantRecord>(Names::kWeightedVariants, ByKey<WeightedVariantRecord>());
    soundEvents = Indexed<ContentDefinition>(Names::kSoundEvents);
    // Tables no reader needs earlier.
    numberedUiRecords = Direct<NumberedUiRecord>(Names::kNumberedUiRecords, ByKey<NumberedUiRecord>());
    eligibilityRecords = IndexedList<ContentDefinition>(Names::kEligibilityRecords);
    ownedRecords = Direct<OwnedRecord>(Names::kOwnedRecords, ByKey<OwnedRecord>());
}

// Hands the default record to every record of the table through CopyOverrides. It has to run after
// LoadActorsAndGoals, and it reports its own failure, since a table without the default record can
// still be far from empty.
void GameDatabase::ApplyBaseRecordValues() {
    const std::shared_ptr<ActorBehaviourDefinition>* fallback = animalSettingsB->Find(Names::kAnimalSettingsDefaultId);
    // Two cases end here: the id is absent from the table, or it is present with a null record.
    if (fallback == nullptr || *fallback == nullptr) {
        engine::Debug::LogError("Game-data table '" + std::string(Names::kAnimalSettingsB) + "' has no default record '" +
                                std::string(Names::kAnimalSettingsDefaultId) +
                                "'; its records keep their own values. Add a record with that id.");
        // Counted among the missing tables, so the load is reported as failed even though the
        // table itself has records.
        missingTables.push_back(std::string(Names::kAnimalSettingsB) + " default record '" +
                                std::string(Names::kAnimalSettingsDefaultId) + "'");
        return;
    }
    const ActorBehaviourDefinition& defaults = **fallback;
    if (!defaults.IsAlive()) return;
    // The default record is part of the table too, so the loop also reaches it and passes it to
    // itself.
    for (const auto& [id, record] : *animalSettingsB) record->CopyOverrides(defaults);
}

// Returns the first fault found, as text that fits after a mission's name in a log line, or an
// empty string for a playable mission. The target count is tested first, then the entries, then
// the location.
std::string GameDatabase::FindMissionFault(const MissionDefinition& mission) const {
    // Zero is accepted: only a negative count is a fault.
    if (mission.get_TargetCount() < 0)
        return "its target count is " + std::to_string(mission.get_TargetCount()) + "; it cannot be below 0";
    // Slots are counted from 0 in the data and from 1 in the message, so a bad amount in slot 0 is
    // reported as target entry 1.
    for (const MissionTargetEntry* entry : mission.EnumerateObjectives())
        if (entry->get_Amount() < 1)
            return "target entry " + std::to_string(entry->get_SlotIndex() + 1) + " ('" + entry->get_AnimalId() +
                   "') has the amount " + std::to_string(entry->get_Amount()) + "; it must be at least 1";
    // A mission that names no location passes this check.
    if (!mission.get_LocationKey().empty() && locationRecords != nullptr) {
        bool anyLocation = false;
        bool found = false;
        // Walks the whole table instead of looking up the key, because it needs two answers:
        // whether the table has any mission location at all, and whether one of them carries this
        // key.
        for (const auto& [id, record] : *locationRecords) {
            // A record of another kind does not count, even when its id equals the mission's
            // location key.
            if (dynamic_cast<const MissionLocationDefinition*>(record.get()) == nullptr) continue;
            anyLocation = true;
            found |= id == mission.get_LocationKey();
        }
        if (anyLocation && !found)
            return "its location '" + mission.get_LocationKey() + "' is not a mission location of the table '" +
                   std::string(Names::kLocationRecords) + "'";
    }
    return {};
}

// Applies one check to the main mission table and to each variant, so a mission can be dropped
// from one table and stay in another.
void GameDatabase::DropFaultyMissions() {
    // Takes the table by reference, because the member itself is replaced when missions are
    // dropped.
    const auto check = [this](Table<MissionDefinition>& table, std::string_view tableName) {
        if (table == nullptr) return;
        std::string files;
        // The separator closes one quote and opens the next: paths a and b become a', 'b, which
        // the quotes in the message below complete to 'a', 'b'. The merged table no longer knows
        // which asset a mission came from, so all of them are named.
        for (const std::string& path : GetTableAssetPaths(tableName)) files += (files.empty() ? "" : "', '") + path;
        // The good missions are copied to a new table in their old order, so nothing is removed
        // from the table being walked. The records themselves are shared, not copied.
        auto kept = std::make_shared<RecordTable<MissionDefinition>>();
        for (const auto& [id, mission] : *table) {
            const std::string fault = FindMissionFault(*mission);
            if (fault.empty()) {
                kept->TryAdd(id, mission);
                continue;
            }
            engine::Debug::LogError("Game data '" + files + "' (table '" + std::string(tableName) + "') mission '" + id +
                                    "': " + fault + "; the mission is skipped");
        }
        // Equal sizes mean that nothing was dropped. The original table then stays in place, and
        // pointers to it remain good.
        if (kept->size() == table->size()) return;
        // Keeps the old table alive along with the dropped missions, so a pointer taken earlier
        // does not dangle.
        Retire(table);
        table = std::move(kept);
    };
    check(missions, Names::kMissions);
    for (int variant = 1; variant <= Names::kMissionVariantCount; ++variant)
        check(missionVariantTables[static_cast<std::size_t>(variant - 1)],
              std::string(Names::kMissionVariantPrefix) + std::to_string(variant));
}

// Tests the tables the game cannot run without and records the name of each one that fails. It
// goes on after a failure so that the final message can list them all.
void GameDatabase::CheckRequiredTables() {
    const auto require = [this](std::optional<std::size_t> size, std::string_view tableName) {
        if (!GameDataTables::RequireNotEmpty(size, tableName)) missingTables.emplace_back(tableName);
    };
    // Keeps apart a table that was never loaded, which gives no size, and one that was loaded
    // empty, which gives 0. It works for keyed tables and plain lists alike, as both have size().
    const auto sizeOf = [](const auto& table) {
        return table == nullptr ? std::optional<std::size_t>() : std::optional<std::size_t>(table->size());
    };
    require(sizeOf(dataAssetIndex), Names::kDataAssetIndexTable);
    require(sizeOf(items), Names::kItems);
    require(sizeOf(playerLevels), Names::kPlayerLevels);
    require(sizeOf(weapons), Names::kWeapons);
    require(sizeOf(storeItems), Names::kStoreItems);
    require(sizeOf(missions), Names::kMissions);
    require(sizeOf(locations), Names::kLocations);
    require(sizeOf(animals), Names::kAnimals);
    // The location records the game needs are its mission locations: without one no mission is offered.
    std::optional<std::size_t> missionLocations;
    // Counts by type, since the table's size would mislead: ten records of which none is a mission
    // location give 0. If the table is null, the count stays without a value.
    if (locationRecords != nullptr)
        missionLocations = static_cast<std::size_t>(
            std::count_if(locationRecords->begin(), locationRecords->end(), [](const auto& entry) {
                return dynamic_cast<const MissionLocationDefinition*>(entry.second.get()) != nullptr;
            }));
    require(missionLocations, Names::kLocationRecords);
}

// Gives the sale-offer manager the store items that have a sale slot. It leaves early when there
// is no manager, or when the manager already has a list, which is then kept.
void GameDatabase::InitSaleOfferManagerItems() {
    if (!SaleOfferManager::get_Exists()) return;
    SaleOfferManager* manager = SaleOfferManager::get_Instance();
    if (manager == nullptr || manager->get_StoreItemsWithSales() != nullptr) return;
    auto withSales = std::make_shared<std::vector<StoreItemDefinition*>>();
    // The list borrows plain pointers; the storeItems table owns the items and must outlive the
    // manager's use of them. Items come in table order, and the list is handed over even when it
    // is empty.
    for (const auto& [id, item] : *storeItems)
        if (!item->get_SaleSlot().empty()) withSales->push_back(item.get());
    manager->set_StoreItemsWithSales(std::move(withSales));
}

}  // namespace game
