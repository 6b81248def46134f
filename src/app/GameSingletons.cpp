#include "app/GameSingletons.h"

#include "actors/ChargeStates.h"
#include "actors/OffscreenIndicatorSet.h"
#include "analytics/InterstitialAdController.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "screens/GameFlowScreen.h"
#include "screens/tutorial/MissionConditions.h"
#include "screens/NamedObjectRegistry.h"
#include "screens/tutorial/AdviceConditions.h"
#include "screens/tutorial/TutorialSequence.h"
#include "services/LoadingSpinnerManager.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"
#include "storage/LocalizationManager.h"
#include "store/CarrouselScreen.h"
#include "weapons/AimStates.h"

namespace game {

void ResetGameSingletons() {
    GameDatabase::ResetInstance();
    ContentStore::Shutdown();
    ContentStringTables::Reset();
    TextLocale::ClearCache();
    LocalizationManager::Reset();
    ConfigKeys::Reset();
    ContentLoader::Reset();
    LoadingSpinnerManager::ClearInstance();
    InterstitialAdController::Reset();
    OffscreenIndicatorSet::ClearInstance();
    OffscreenIndicatorSet::ResetRingRadius();
    AttackState::ResetActiveAttackers();
    AttackSeenCondition::Clear();
    engine::Resources::UnloadAll();
    TutorialSequence::ClearShownKeys();
    NamedObjectRegistry::Clear();
    LocationSaleOfferCondition::SeenLocations().get_Items().clear();
    CarrouselScreen::ResetStatics();
    GameFlowScreen::FlowFlag = false;
    ZoomingState::ResetTickSettings();
    // The boot configures logging into its data folder; the next run configures its own.
    LogManager::ShutdownIfInitialized();
}

}  // namespace game
