#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// How far the view may turn at a camera standing point: four angles, each kept
// within [0, maxAngle], and the length of the drawn limit rays.
class NavNodeLookLimits {
public:
    static constexpr float kDefaultMaxAngle = 179.0f;

    [[nodiscard]] float get_MaxAngle() const { return maxAngle; }
    [[nodiscard]] float get_Left() const { return left; }
    void set_Left(float value) { left = Clamp(value); }
    [[nodiscard]] float get_Right() const { return right; }
    void set_Right(float value) { right = Clamp(value); }
    [[nodiscard]] float get_Up() const { return up; }
    void set_Up(float value) { up = Clamp(value); }
    [[nodiscard]] float get_Down() const { return down; }
    void set_Down(float value) { down = Clamp(value); }
    [[nodiscard]] float get_RayLength() const { return rayLength; }
    void set_RayLength(float value) { rayLength = value < 0.01f ? 0.01f : value; }
    // A record with the defaults and this one's four angles and ray length (maxAngle stays 179).
    [[nodiscard]] NavNodeLookLimits Clone() const;

private:
    friend class NavNode;
    [[nodiscard]] float Clamp(float value) const { return value < 0.0f ? 0.0f : value > maxAngle ? maxAngle : value; }

    float maxAngle = kDefaultMaxAngle;
    float left = 70.0f;
    float right = 70.0f;
    float up = 30.0f;
    float down = 30.0f;
    float rayLength = 10.0f;
};

// A standing point of the player's camera in a level: its transform is the
// point, with look limits, the switch that snaps it to the ground when a camera
// path is built, and a speed factor for travelling past it.
class NavNode : public engine::MonoBehaviour {
public:
    NavNode() = default;

    [[nodiscard]] NavNodeLookLimits& get_LookLimits() { return lookLimits; }
    [[nodiscard]] const NavNodeLookLimits& get_LookLimits() const { return lookLimits; }
    // Set: the camera-path builder snaps the point to the ground.
    [[nodiscard]] bool get_CheckObstacles() const { return checkObstacles; }
    void set_CheckObstacles(bool value) { checkObstacles = value; }
    [[nodiscard]] bool get_AllowCameraOffset() const { return allowCameraOffset; }
    void set_AllowCameraOffset(bool value) { allowCameraOffset = value; }
    // The speed value of a camera path through this point.
    [[nodiscard]] float get_Factor() const { return factor; }
    void set_Factor(float value) { factor = value; }

private:
    static const bool registered;

    NavNodeLookLimits lookLimits;
    bool checkObstacles = true;
    bool allowCameraOffset = true;
    float factor = 1.0f;
};

}  // namespace game
