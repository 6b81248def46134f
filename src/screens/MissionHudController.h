#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The mission's heads-up display. So far its existence (a mission with its HUD
// up) and hiding and showing it again.
class MissionHudController : public MonoSingleton<MissionHudController> {
public:
    // Shows or hides the HUD's object; nothing without a HUD.
    static void MissionOverlayToggle(bool show);
    // An actor's announced death; so far only counted.
    void OnActorKilled() { ++killNotices; }
    [[nodiscard]] int get_KillNotices() const { return killNotices; }

private:
    static const bool registered;
    int killNotices = 0;
};

}  // namespace game
