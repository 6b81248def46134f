#pragma once

#include <string>

#include "core/PersistentMonoSingleton.h"

namespace game {

// The persistent music player: one of three built-in tracks, or a music event
// asset named by its content path. No sound is produced; what plays is state
// that screens and tests read, and each change is logged.
class MusicManager : public PersistentMonoSingleton<MusicManager> {
public:
    static constexpr int kTrackCount = 3;
    // Each change logs this prefix, then "track N" or "event 'path'".
    static constexpr const char* kLogPrefix = "Music: ";

    MusicManager() = default;

    // playing: each replaces what played and un-pauses
    // Tracks 0 to 2; another number is logged as a warning and changes nothing.
    void PlayTrack(int track);
    // An empty path is logged as a warning and changes nothing.
    void PlayMusicEvent(const std::string& path);
    void SetPaused(bool paused) { this->paused = paused; }
    // The game's pause: holds the music unless music is switched off.
    void Pause();
    // Takes the music up again (a fade-in on the phone).
    void Resume();

    // The player's music switch, on by default.
    [[nodiscard]] bool get_MusicOn() const { return musicOn; }
    void set_MusicOn(bool value) { musicOn = value; }

    // state
    // The track playing, -1 while an event plays or nothing does.
    [[nodiscard]] int get_CurrentTrack() const { return currentTrack; }
    // The event playing, empty while a track plays or nothing does.
    [[nodiscard]] const std::string& get_CurrentEvent() const { return currentEvent; }
    [[nodiscard]] bool get_IsPaused() const { return paused; }

private:
    static const bool registered;

    int currentTrack = -1;
    std::string currentEvent;
    bool paused = false;
    bool musicOn = true;
};

}  // namespace game
