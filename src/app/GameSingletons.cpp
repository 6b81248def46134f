#include "app/GameSingletons.h"

#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "services/LoadingSpinnerManager.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"

namespace game {

void ResetGameSingletons() {
    GameDatabase::ResetInstance();
    ContentStore::Shutdown();
    ContentStringTables::Reset();
    TextLocale::ClearCache();
    ConfigKeys::Reset();
    ContentLoader::Reset();
    LoadingSpinnerManager::ClearInstance();
    engine::Resources::UnloadAll();
}

}  // namespace game
