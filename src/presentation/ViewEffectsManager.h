#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The strength of the full-screen view effects (0 = none); the end-of-mission
// view raises it while the kill view plays.
class ViewEffectsManager : public MonoSingleton<ViewEffectsManager> {
public:
    [[nodiscard]] float get_Level() const { return level; }
    void set_Level(float value) { level = value; }

private:
    static const bool registered;
    float level = 0.0f;
};

}  // namespace game
