#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The mission's heads-up display. So far its existence (a mission with its HUD
// up) and hiding and showing it again.
class MissionHudController : public MonoSingleton<MissionHudController> {
public:
    // Shows or hides the HUD's object; nothing without a HUD.
    static void MissionOverlayToggle(bool show);

private:
    static const bool registered;
};

}  // namespace game
