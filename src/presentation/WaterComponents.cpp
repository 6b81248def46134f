/*
 * Small components that sit beside a WaterSurface: one writes a direction into the surface's
 * material on each update, one flips a pair of global shader keywords as it is enabled or
 * disabled, and one only marks the object.
 */
#include "presentation/WaterComponents.h"

#include "engine/GameObject.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector4.h"

namespace game {

const bool WaterSpecularLight::registered = [] {
    engine::TypeRegistry::Register<WaterSpecularLight, engine::MonoBehaviour>("WaterSpecularLight")
        .RequireComponent<WaterSurface>()
        .Field("directionSource", &WaterSpecularLight::directionSource);
    return true;
}();

const bool WaterShaderSwitch::registered = [] {
    engine::TypeRegistry::Register<WaterShaderSwitch, engine::MonoBehaviour>("WaterShaderSwitch")
        .RequireComponent<WaterSurface>();
    return true;
}();

const bool WaterMarkerComponent::registered = [] {
    engine::TypeRegistry::Register<WaterMarkerComponent, engine::MonoBehaviour>("WaterMarkerComponent")
        .RequireComponent<WaterSurface>();
    return true;
}();

void WaterSpecularLight::Start() { waterSurface = GetComponent<WaterSurface>(); }

void WaterSpecularLight::Update() {
    // Repeats the lookup from Start while the reference is empty, so a surface that turns up later
    // is still found.
    if (waterSurface.get() == nullptr) waterSurface = GetComponent<WaterSurface>();
    WaterSurface* surface = waterSurface.get();
    if (surface == nullptr) return;
    engine::Component* source = directionSource.get();
    engine::Material* material = surface->get_WaterMaterial();
    if (source == nullptr || material == nullptr) return;
    const engine::Vector3 forward = source->get_transform()->get_forward();
    material->SetVector(kLightDirectionProperty, engine::Vector4(forward.x, forward.y, forward.z, 0.0f));
}

void WaterShaderSwitch::Start() {
    // Running a handler again is harmless, since both only put the two keywords into a fixed
    // state.
    if (get_enabled())
        OnEnable();
    else
        OnDisable();
}

void WaterShaderSwitch::OnEnable() {
    // Keywords are global: with several switches in a scene, the one enabled or disabled last
    // decides for all.
    engine::Shader::EnableKeyword(kSwitchOn);
    engine::Shader::DisableKeyword(kSwitchOff);
}

void WaterShaderSwitch::OnDisable() {
    engine::Shader::EnableKeyword(kSwitchOff);
    engine::Shader::DisableKeyword(kSwitchOn);
}

}  // namespace game
