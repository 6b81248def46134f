#pragma once

#include <string>

#include "core/MonoSingleton.h"

namespace engine {
class GameObject;
}

namespace game {

class NavNode;

// A location's own camera tuning, placed in its mission scene: while its
// override is active it replaces the lower pitch limit of the camera shots and
// the rig's lean distances; its side leans apply whenever it exists. It also
// loads the prefab a view point names. Registered as "LocationCameraSettings"
// with fields overrideActive, pitchLimitOverride, forwardLean, upLean,
// leftLean and rightLean.
class LocationCameraSettings : public MonoSingleton<LocationCameraSettings> {
public:
    bool overrideActive = false;
    float pitchLimitOverride = 50.0f;
    float forwardLean = 0.5f;
    float upLean = 0.4f;
    float leftLean = 0.0f;
    float rightLean = 0.0f;

    [[nodiscard]] bool get_OverrideActive() const { return overrideActive; }
    [[nodiscard]] float get_PitchLimitOverride() const { return pitchLimitOverride; }
    [[nodiscard]] float get_ForwardLean() const { return forwardLean; }
    [[nodiscard]] float get_UpLean() const { return upLean; }
    [[nodiscard]] float get_LeftLean() const { return leftLean; }
    [[nodiscard]] float get_RightLean() const { return rightLean; }

    // The prefab the view point names, loaded through the content loader; null
    // without the settings in the scene, without a node or a prefab path, or
    // when what loads is not a game object.
    [[nodiscard]] static engine::GameObject* LoadViewPointPrefab(const NavNode* node);

private:
    static const bool registered;
};

}  // namespace game
