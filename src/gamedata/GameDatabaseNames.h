#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// The content strings of the game-data database. Indexed tables are named by
// their table name (the table name of their data-asset index entries); direct
// tables, single records and numbered arrays by their asset path, which the
// table name is itself.
struct GameDatabaseNames {
    // paths
    static constexpr std::string_view kDataAssetPathPrefix = "GameData/";
    // The content entry that carries the data assets in asset-bundle mode.
    static constexpr std::string_view kDataEntryName = "gamedata";

    // single records (asset paths)
    static constexpr std::string_view kRefillMeterSettings = "GameData/RefillMeterSettings";
    static constexpr std::string_view kGlobalSettings = "GameData/GlobalSettings";
    static constexpr std::string_view kShootingSettings = "GameData/ShotSettings";
    static constexpr std::string_view kMissionRewardSettings = "GameData/MissionRewardSettings";
    // Consumables, in load order, with the kind flag each is stored under.
    static constexpr std::array<std::string_view, 7> kConsumables = {
        "GameData/ConsumableAim",   "GameData/ConsumableFiveFactor", "GameData/ConsumableShot",
        "GameData/ConsumableSecondShot", "GameData/ConsumablePlain", "GameData/ConsumableCount",
        "GameData/ConsumableSecondPlain"};
    static constexpr std::array<std::int32_t, 7> kConsumableKindFlags = {2, 8, 1, 4, 16, 32, 64};

    // direct tables (asset paths)
    static constexpr std::string_view kColours = "GameData/Colours";
    static constexpr std::string_view kOfferTexts = "GameData/OfferTexts";
    static constexpr std::string_view kKillBonuses = "GameData/KillBonuses";
    static constexpr std::string_view kNumberedUiRecords = "GameData/NumberedUiRecords";
    static constexpr std::string_view kBillboardRecords = "GameData/BillboardRecords";
    static constexpr std::string_view kFeatures = "GameData/Features";
    static constexpr std::string_view kMenuLayouts = "GameData/MenuLayouts";
    static constexpr std::string_view kWeightedVariants = "GameData/WeightedVariants";
    static constexpr std::string_view kScheduleRecords = "GameData/ScheduleRecords";
    static constexpr std::string_view kOwnedRecords = "GameData/OwnedRecords";
    static constexpr std::string_view kStorePromos = "GameData/StorePromos";
    static constexpr std::string_view kOfferWeights = "GameData/OfferWeights";
    static constexpr std::string_view kOfferSettings = "GameData/OfferSettings";
    static constexpr std::string_view kMissionOffers = "GameData/MissionOffers";
    static constexpr std::string_view kLocationStoreLinks = "GameData/LocationStoreLinks";

    // numbered arrays (asset paths), their lengths and index fields
    static constexpr std::string_view kKillTypeRecordsA = "GameData/KillTypeRecordsA";
    static constexpr std::string_view kKillTypeRecordsB = "GameData/KillTypeRecordsB";
    static constexpr std::string_view kIndexedRecordsC = "GameData/IndexedRecordsC";
    static constexpr int kKillTypeCount = 13;
    static constexpr int kIndexedRecordCount = 45;
    // Also the key field of the impact surfaces.
    static constexpr std::string_view kKillTypeField = "killType";
    static constexpr std::string_view kSlotIndexField = "slotIndex";

    // indexed tables (table names)
    static constexpr std::string_view kPlayerLevels = "PlayerLevels";
    static constexpr std::string_view kShooterSkins = "ShooterSkins";
    static constexpr std::string_view kWeapons = "Weapons";
    static constexpr std::string_view kAnimals = "Animals";
    static constexpr std::string_view kAnimalModels = "AnimalModels";
    static constexpr std::string_view kAnimalModelKeyField = "key";
    static constexpr std::string_view kPenSettings = "PenSettings";
    static constexpr std::string_view kAnimalSettingsA = "AnimalSettingsA";
    static constexpr std::string_view kAnimalSettingsB = "AnimalSettingsB";
    static constexpr std::string_view kAnimalSettingsC = "AnimalSettingsC";
    static constexpr std::string_view kImpactSurfaces = "ImpactSurfaces";
    static constexpr std::string_view kActorAttachments = "ActorAttachments";
    static constexpr std::string_view kWeightedActorSpawns = "WeightedActorSpawns";
    static constexpr std::string_view kProjectorTextures = "ProjectorTextures";
    static constexpr std::string_view kPopups = "Popups";
    static constexpr std::string_view kPenProps = "PropPlacements";
    static constexpr std::string_view kAimRecords = "AimRecords";
    static constexpr std::string_view kLocationContent = "LocationContent";
    static constexpr std::string_view kBulletCameras = "BulletCameras";
    static constexpr std::string_view kKillViews = "KillViews";
    static constexpr std::string_view kOrbitViews = "OrbitViews";
    static constexpr std::string_view kImpactEffects = "ImpactEffects";
    static constexpr std::string_view kItems = "Items";
    static constexpr std::string_view kWeaponModels = "WeaponModels";
    static constexpr std::string_view kScopes = "Scopes";
    static constexpr std::string_view kMuzzleRecords = "MuzzleRecords";
    static constexpr std::string_view kPartModels = "PartModels";
    static constexpr std::string_view kMergedWeaponRecords = "MergedWeaponRecords";
    static constexpr std::string_view kWeaponValueSettings = "WeaponValueSettings";
    static constexpr std::string_view kRefillPacks = "RefillPacks";
    static constexpr std::string_view kStoreListings = "StoreListings";
    static constexpr std::string_view kWeaponCategories = "WeaponCategories";
    static constexpr std::string_view kStoreItems = "StoreItems";
    static constexpr std::string_view kProducts = "Products";
    static constexpr std::string_view kMissions = "Missions";
    // The mission variant tables: this name followed by the decimal variant
    // number, 1 to kMissionVariantCount.
    static constexpr std::string_view kMissionVariantPrefix = "MissionVariant";
    static constexpr int kMissionVariantCount = 5;
    static constexpr std::string_view kMissionFlowRecords = "MissionFlowRecords";
    static constexpr std::array<std::string_view, 5> kReserveTables = {"ReserveTable1", "ReserveTable2",
                                                                        "ReserveTable3", "ReserveTable4",
                                                                        "ReserveTable5"};
    static constexpr std::string_view kLocationRecords = "LocationRecords";
    static constexpr std::string_view kPathPlanningRecords = "PathPlanningRecords";
    static constexpr std::string_view kMissionTunings = "MissionTunings";
    static constexpr std::string_view kStoreUiRecords = "StoreUiRecords";
    static constexpr std::string_view kWeaponPreviews = "WeaponPreviews";
    static constexpr std::string_view kCameraRigRecordsA = "CameraRigRecordsA";
    static constexpr std::string_view kCameraRigRecordsB = "CameraRigRecordsB";
    static constexpr std::string_view kActorRecords = "ActorRecords";
    static constexpr std::string_view kAnimalExtras = "AnimalExtras";
    static constexpr std::string_view kDefinitionExtras = "GameData/DefinitionExtras";
    static constexpr std::string_view kMissionExtras = "MissionExtras";
    static constexpr std::string_view kProgressGoals = "ProgressGoals";
    static constexpr std::string_view kCountedGoals = "CountedGoals";
    static constexpr std::string_view kTierSets = "TierSets";
    static constexpr std::string_view kGoals = "Goals";
    static constexpr std::string_view kLocations = "Locations";
    static constexpr std::string_view kWeaponTimers = "WeaponTimers";
    static constexpr std::string_view kSaleLinks = "SaleLinks";
    static constexpr std::string_view kSales = "StoreSales";
    static constexpr std::string_view kSaleOffers = "SaleOffers";
    static constexpr std::string_view kPenRecords = "Props";
    static constexpr std::string_view kLinkedRecordSets = "LinkedRecordSets";
    static constexpr std::string_view kProgressPresets = "ProgressPresets";
    static constexpr std::string_view kPreviewRotations = "PreviewRotations";
    static constexpr std::string_view kExperiments = "Experiments";
    static constexpr std::string_view kExperimentOverrides = "ExperimentOverrides";
    static constexpr std::string_view kExperimentOverrideLimits = "ExperimentOverrideLimits";
    static constexpr std::string_view kPlacementListings = "PlacementListings";
    static constexpr std::string_view kEligibilityRecords = "EligibilityRecords";
    static constexpr std::string_view kMenuLayoutEntries = "MenuLayoutEntries";
    static constexpr std::string_view kSoundEvents = "SoundEvents";

    // The name under which a missing data-asset index is reported.
    static constexpr std::string_view kDataAssetIndexTable = "DataAssetIndex";

    // keys and separators
    // The id of the default record of the three animal settings tables.
    static constexpr std::string_view kAnimalSettingsDefaultId = "default";
    // Joins a weapon id or weapon class text to a weapon preview key.
    static constexpr std::string_view kWeaponPreviewKeySeparator = ":";
    // Callers build projector texture keys from this and a slot-17 option id:
    // the key is the option's generated part id.
    static constexpr std::string_view kProjectorTextureKeyPrefix = "generated_part_";
    // The goal numbers that index the goals-by-number tables: 0 to kGoalNumberCount - 1.
    static constexpr std::int32_t kGoalNumberCount = 16;

    // debug
    static constexpr const char* kReloadOptionName = "Reload experiments";
};

}  // namespace game
