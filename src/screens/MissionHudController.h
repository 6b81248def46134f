#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The mission's heads-up display. So far only its existence: a mission with
// its HUD up.
class MissionHudController : public MonoSingleton<MissionHudController> {
private:
    static const bool registered;
};

}  // namespace game
