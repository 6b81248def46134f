#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// How a dragged preview model turns: angle limits in degrees (a negative yaw
// limit leaves the yaw free), pointer pixels to degrees, the drag speed cap in
// pixels per second, per-second approach rates and the cosine beyond which the
// vertical drag is mirrored for the side of the model the camera sees.
class PreviewRotationSettings : public ContentDefinition {
public:
    // The record a preview turns with when it was given no key of its own.
    static constexpr const char* kDefaultKey = "preview_rotation";

    float pitchLimit = 0;
    float yawLimit = 0;
    float yawSensitivity = 0;
    float pitchSensitivity = 0;
    float maxSpeed = 0;
    float dragRate = 0;
    float releaseYawRate = 0;
    float releasePitchRate = 0;
    float returnRate = 0;
    float sideThreshold = 0;
    // The limits hold around the preview's default angles instead of around 0.
    bool limitsRelativeToDefault = false;

private:
    static const bool registered;
};

}  // namespace game
