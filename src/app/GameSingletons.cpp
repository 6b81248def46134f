#include "app/GameSingletons.h"

#include "Libraries/VromIAP.h"
#include "actors/ChargeStates.h"
#include "actors/OffscreenIndicatorSet.h"
#include "analytics/InterstitialAdController.h"
#include "app/MissionSceneDirector.h"
#include "content/AssetBundleLoader.h"
#include "content/BundleDependencyTable.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "core/FeatureAvailability.h"
#include "core/LogManager.h"
#include "core/PersistentPrefabHolder.h"
#include "core/TierGoalNotices.h"
#include "core/VideoAdZones.h"
#include "debug/DebugOptionBool.h"
#include "engine/AssetBundle.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "platform/PaymentQueue.h"
#include "platform/VideoAdClient.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "profile/store/IStore.h"
#include "screens/GameFlowScreen.h"
#include "screens/ListModel.h"
#include "screens/tutorial/MissionConditions.h"
#include "screens/NamedObjectRegistry.h"
#include "screens/PopupStack.h"
#include "screens/tutorial/AdviceConditions.h"
#include "screens/tutorial/TutorialSequence.h"
#include "services/LoadingSpinnerManager.h"
#include "services/StoreController.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"
#include "storage/LocalizationManager.h"
#include "store/CarrouselScreen.h"
#include "vromi/VromiSettings.h"
#include "weapons/AimStates.h"

namespace game {

namespace {

// The profile's "every flag set" option, which a loaded profile sets from its hints switch.
constexpr int kAllFlagsSetOption = 3;

}  // namespace

void ResetGameSingletons() {
    // The store's product list, the shared mission advice and the goal notices point into the game data:
    // they go first.
    StoreController::Shutdown();
    ListModel::get_Shared().Clear();
    TierGoalNotices::Clear();
    // The store bridge keeps the products it validated and its observer for the process.
    StoreKitEvents::Reset();
    vrom_iap::Reset();
    platform::PaymentQueue::Reset();
    GameDatabase::ResetInstance();
    PersistentPrefabHolder::set_IsReady(false);
    ContentStore::Shutdown();
    ContentStringTables::Reset();
    TextLocale::ClearCache();
    LocalizationManager::Reset();
    ConfigKeys::Reset();
    ContentLoader::Reset();
    ContentLoader::ResetLoadingMode();
    // A table that holds names is not read again: the next boot reads its own content's.
    BundleDependencyTable::get_Instance().Clear();
    AssetBundleLoader::Reset();
    // The bundles the loader opened end with its records, as at the end of a run.
    engine::AssetBundle::UnloadAllAssetBundles(true);
    LoadingSpinnerManager::ClearInstance();
    InterstitialAdController::Reset();
    // The ad zones configure the video client once per process.
    FeatureAvailability::Reset();
    VideoAdZones::ResetConfigured();
    platform::VideoAdClient::get_Instance().Reset();
    OffscreenIndicatorSet::ClearInstance();
    OffscreenIndicatorSet::ResetRingRadius();
    AttackState::ResetActiveAttackers();
    AttackSeenCondition::Clear();
    engine::Resources::UnloadAll();
    // Its cached fonts hold textures that the unload just dropped.
    VromiSettings::ResetForTests();
    TutorialSequence::ClearShownKeys();
    NamedObjectRegistry::Clear();
    // Popups left open would hold back the next game's input.
    PopupStack::ClearInstance();
    // The boot's confirmation popup presenter goes with its popup stack.
    PurchaseManager::set_ConfirmPresenter(nullptr);
    // Its placed targets and anchors belong to the levels of the game that ends.
    MissionSceneDirector::ClearInstance();
    LocationSaleOfferCondition::SeenLocations().get_Items().clear();
    if (auto* allFlagsSet = dynamic_cast<DebugOptionBool*>(PlayerProfile::GetDebugOption(kAllFlagsSetOption)))
        allFlagsSet->SetValue(false, false);
    CarrouselScreen::ResetStatics();
    GameFlowScreen::FlowFlag = false;
    ZoomingState::ResetTickSettings();
    // The boot configures logging into its data folder; the next run configures its own.
    LogManager::ShutdownIfInitialized();
}

}  // namespace game
