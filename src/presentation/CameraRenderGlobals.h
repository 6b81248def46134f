#pragma once

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"

namespace game {

// Publishes, just before its camera renders, the camera's forward direction
// and the distance from the eye to a corner of the near plane as shader
// globals, and can swap the scene's ambient light for that camera's rendering
// only.
class CameraRenderGlobals : public engine::MonoBehaviour {
public:
    static constexpr const char* kForwardGlobal = "_CameraForward";
    static constexpr const char* kNearCornerGlobal = "_NearCornerDistance";

    // The render step's messages for the camera on this object.
    void OnPreRender() override;
    void OnPostRender() override;

    // The distance from the eye to a corner of the near plane.
    [[nodiscard]] static float NearCornerDistance(float fieldOfView, float nearClipPlane, float aspect);

    bool overrideAmbient = false;
    engine::Color ambientLight;

private:
    static const bool registered;
    engine::Color savedAmbientLight;
};

}  // namespace game
