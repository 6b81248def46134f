#pragma once

#include <memory>
#include <string>

#include "presentation/EffectContainer.h"

namespace game {

class TSoundThemeEventClip;

// Sounds an effect through the UI's global sound handler: a start sound and a
// loop as it starts, the loop's end and a stop sound as it stops; a name set
// empty plays nothing. Start modes:
// 0 starts as the effect plays, 1 as it is set up, 2 when a mover on the same
// object has waited out its delay.
class SoundConductor : public EffectConductor {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Sound";
    static constexpr int kOnPlay = 0;
    static constexpr int kOnSetUp = 1;
    static constexpr int kByMover = 2;
    // The sounds of a conductor placed without names of its own.
    static constexpr const char* kDefaultStartSound = "EffectStart";
    static constexpr const char* kDefaultLoopSound = "EffectLoop";
    static constexpr const char* kDefaultStopSound = "EffectStop";

    // Once while not playing.
    void StartSound();
    // Only while playing.
    void StopSound();

    [[nodiscard]] int get_StartMode() const { return startMode; }
    void set_StartMode(int value) { startMode = value; }
    void set_StartSoundName(std::string value) { startSound = std::move(value); }
    void set_LoopSoundName(std::string value) { loopSound = std::move(value); }
    void set_StopSoundName(std::string value) { stopSound = std::move(value); }
    [[nodiscard]] const std::string& get_StartSoundName() const { return startSound; }
    [[nodiscard]] const std::string& get_LoopSoundName() const { return loopSound; }
    [[nodiscard]] const std::string& get_StopSoundName() const { return stopSound; }
    [[nodiscard]] bool get_Playing() const { return playing; }
    [[nodiscard]] const std::shared_ptr<TSoundThemeEventClip>& get_RunningLoop() const { return runningLoop; }

    void Awake() override { FindContainer(); }
    void OnEffectHookA() override;
    void OnEffectHookB() override;
    // Silent: only the loop ends, no stop sound.
    void OnEffectKill(bool silent) override;

private:
    static const bool registered;
    void EndLoop();

    int startMode = kByMover;
    std::string startSound = kDefaultStartSound;
    std::string loopSound = kDefaultLoopSound;
    std::string stopSound = kDefaultStopSound;
    std::shared_ptr<TSoundThemeEventClip> runningLoop;
    bool playing = false;
};

}  // namespace game
