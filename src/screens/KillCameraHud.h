#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The mission HUD's panel shown over a kill camera. The rig destroys its object
// when the kill camera ends. Registered as "KillCameraHud".
class KillCameraHud : public MonoSingleton<KillCameraHud> {
public:
    // Destroys the panel's object when there is one.
    static void DestroyIfExists();

private:
    static const bool registered;
};

}  // namespace game
