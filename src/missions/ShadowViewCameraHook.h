#pragma once

#include "core/MonoSingleton.h"

namespace game {

// Hands the camera on its object to the level's shadow projector as the view
// camera, so the projected shadows fit what that camera shows.
class ShadowViewCameraHook : public MonoSingleton<ShadowViewCameraHook> {
public:
    void Start() override;

private:
    static const bool registered;
};

}  // namespace game
