#include "presentation/MusicManager.h"

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool MusicManager::registered = [] {
    engine::TypeRegistry::Register<MusicManager, engine::MonoBehaviour>("MusicManager");
    return true;
}();

void MusicManager::PlayTrack(int track) {
    if (track < 0 || track >= kTrackCount) {
        engine::Debug::LogWarning(std::string(kLogPrefix) + "there is no track " + std::to_string(track) +
                                  "; the music is unchanged.");
        return;
    }
    currentTrack = track;
    currentEvent.clear();
    paused = false;
    engine::Debug::Log(std::string(kLogPrefix) + "track " + std::to_string(track));
}

void MusicManager::PlayMusicEvent(const std::string& path) {
    if (path.empty()) {
        engine::Debug::LogWarning(std::string(kLogPrefix) + "a music event without a path; the music is unchanged.");
        return;
    }
    currentTrack = -1;
    currentEvent = path;
    paused = false;
    engine::Debug::Log(std::string(kLogPrefix) + "event '" + path + "'");
}

void MusicManager::Pause() {
    if (!musicOn || paused) return;
    paused = true;
    engine::Debug::Log(std::string(kLogPrefix) + "paused");
}

void MusicManager::Resume() {
    if (!paused) return;
    paused = false;
    engine::Debug::Log(std::string(kLogPrefix) + "resumed");
}

}  // namespace game
