#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

class BulletCameraShot;

// Tuning of one bullet-camera shot: the bullet's speed (units per second), its
// roll (degrees per unit of speed and second) and the Resources path of the
// shot prefab.
class BulletCameraDefinition : public ContentDefinition {
public:
    static constexpr const char* kDefaultId = "default";

    [[nodiscard]] float get_BlendTime() const { return blendTime; }
    void set_BlendTime(float value) { blendTime = value; }
    [[nodiscard]] float get_Speed() const { return speed; }
    void set_Speed(float value) { speed = value; }
    [[nodiscard]] float get_Spin() const { return spin; }
    void set_Spin(float value) { spin = value; }
    [[nodiscard]] const std::string& get_PrefabPath() const { return prefabPath; }
    void set_PrefabPath(std::string value) { prefabPath = std::move(value); }
    // A disabled copy of the shot prefab's BulletCameraShot; null when the path
    // loads nothing or the prefab has no shot.
    [[nodiscard]] BulletCameraShot* CreateInstance() const;

private:
    static const bool registered;
    float blendTime = 0.0f;
    float speed = 60.0f;
    float spin = 0.0f;
    std::string prefabPath;
};

// How the kill view frames the hit targets.
class KillViewRecord : public ContentDefinition {
public:
    [[nodiscard]] float get_HeightOffset() const { return heightOffset; }
    void set_HeightOffset(float value) { heightOffset = value; }
    [[nodiscard]] float get_Pitch() const { return pitch; }
    void set_Pitch(float value) { pitch = value; }
    [[nodiscard]] float get_MinimumDistance() const { return minimumDistance; }
    void set_MinimumDistance(float value) { minimumDistance = value; }
    [[nodiscard]] float get_DriftSpeed() const { return driftSpeed; }
    void set_DriftSpeed(float value) { driftSpeed = value; }

private:
    static const bool registered;
    float heightOffset = 0.0f;
    float pitch = 0.0f;
    float minimumDistance = 0.0f;
    float driftSpeed = 0.0f;
};

}  // namespace game
