/*
 * The render step drives the two messages as a pair around one camera's drawing. The first works
 * out the shader globals from the camera's current transform and lens, then puts the override
 * colour in place; the second restores the colour saved by the first.
 */
#include "presentation/CameraRenderGlobals.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderSettings.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace game {

const bool CameraRenderGlobals::registered = [] {
    engine::TypeRegistry::Register<CameraRenderGlobals, engine::MonoBehaviour>("CameraRenderGlobals")
        .Field("overrideAmbient", &CameraRenderGlobals::overrideAmbient)
        .Field("ambientLight", &CameraRenderGlobals::ambientLight);
    return true;
}();

float CameraRenderGlobals::NearCornerDistance(float fieldOfView, float nearClipPlane, float aspect) {
    // Degrees become radians and are halved, since the triangle runs from the view axis to the top
    // edge. With a field of view of 90, near plane 1 and aspect 1, both halves are 1 and the
    // result is about 1.732.
    const float halfHeight = std::tan(fieldOfView * 0.017453292f * 0.5f) * nearClipPlane;
    const float halfWidth = halfHeight * aspect;
    return engine::Vector3(halfWidth, halfHeight, nearClipPlane).get_magnitude();
}

void CameraRenderGlobals::OnPreRender() {
    const engine::Camera* camera = get_gameObject()->GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    const engine::Vector3 forward = camera->get_transform()->get_forward();
    engine::Shader::SetGlobalVector(kForwardGlobal, engine::Vector4(forward.x, forward.y, forward.z, 0.0f));
    engine::Shader::SetGlobalFloat(kNearCornerGlobal, NearCornerDistance(camera->get_fieldOfView(),
                                                                          camera->get_nearClipPlane(), camera->get_aspect()));
    if (overrideAmbient) {
        // The scene's colour must be read before it is overwritten, or there would be nothing to
        // restore.
        savedAmbientLight = engine::RenderSettings::get_ambientLight();
        engine::RenderSettings::set_ambientLight(ambientLight);
    }
}

void CameraRenderGlobals::OnPostRender() {
    if (overrideAmbient) engine::RenderSettings::set_ambientLight(savedAmbientLight);
}

}  // namespace game
