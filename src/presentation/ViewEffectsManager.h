#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The strength of the full-screen view effects (0 = none); the end-of-mission
// view raises it while the kill view plays.
class ViewEffectsManager : public MonoSingleton<ViewEffectsManager> {
public:
    [[nodiscard]] float get_Level() const { return level; }
    void set_Level(float value) { level = value; }

    // The scope view effect (mode 1): on, with its start sound when it was
    // off and playSound is set; off again, with its stop sound when asked.
    void StartEffect(bool playSound);
    void ClearEffect(bool playSound);
    // 0 while no effect is on.
    [[nodiscard]] int get_Mode() const { return mode; }
    [[nodiscard]] int get_StartSounds() const { return startSounds; }
    [[nodiscard]] int get_StopSounds() const { return stopSounds; }

private:
    static const bool registered;
    float level = 0.0f;
    int mode = 0;
    int startSounds = 0;
    int stopSounds = 0;
};

}  // namespace game
