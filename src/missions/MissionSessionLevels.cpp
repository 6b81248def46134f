// The mission session's level loading: the current location's scene.
#include <memory>

#include "content/ContentLoader.h"
#include "content/LevelLoadRecord.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gamedata/LocationDefinition.h"
#include "missions/MissionSession.h"

namespace game {

void MissionSession::LoadLevel(std::function<void()> onStart, std::function<void()> onDone) {
    if (loading || missionSetUp) {
        if (onDone) onDone();
        return;
    }
    const LocationDefinition* location = GetCurrentLocationDefinition();
    if (location == nullptr) {
        engine::Debug::LogError("MissionSession: no level to load: the current location '" + locationSceneName +
                                "' has no record.");
        return;
    }
    if (!loadedLocationSceneName.empty() && loadedLocationSceneName == locationSceneName) {
        if (onDone) onDone();
        return;
    }
    const std::string scene = location->get_MainSceneName().empty() ? location->get_Id() : location->get_MainSceneName();
    loading = true;
    loadingProgress = 0.0f;
    if (onStart) onStart();
    const std::string requested = locationSceneName;
    (void)ContentLoader::LoadLevel(scene, false, true, [this, requested, done = std::move(onDone)](
                                                           const LevelLoadResult& result) {
        loading = false;
        loadingProgress = 1.0f;
        if (result.get_Status() == LevelLoadStatus::Loaded)
            loadedLocationSceneName = requested;
        else
            engine::Debug::LogError("MissionSession: the level '" + result.get_Name() + "' of location '" + requested +
                                    "' did not load.");
        if (done) done();
    });
}

}  // namespace game
