#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The menu over a paused mission. So far the class-wide record that the menu
// paused game time, which the popup stack reads before it resumes the clock.
class PauseMenuScreen : public MonoSingleton<PauseMenuScreen> {
public:
    // True from the moment the menu paused game time until it resumes it.
    static inline bool PausedByMenu = false;

private:
    static const bool registered;
};

}  // namespace game
