/*
 * Holds one process-wide set of render values behind static getters and setters. Each accessor
 * goes through State(), so all callers share one RenderState, and a setter stores its argument
 * without checking or clamping it. No lock is taken and no change is announced: a reader sees a
 * new value the next time it asks.
 */
#include "engine/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Material.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Evaluated during static initialisation; the bool only gives the lambda a place to run. The names
// are the registered text forms of the enum values.
const bool registered = [] {
    TypeRegistry::RegisterEnum<FogMode>("engine.FogMode", {{"Linear", FogMode::Linear},
                                                           {"Exponential", FogMode::Exponential},
                                                           {"ExponentialSquared", FogMode::ExponentialSquared}});
    return true;
}();

struct RenderState {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;
    Ref<Material> skybox;
};

// Built on the first call, so code that runs during static initialisation elsewhere does not
// depend on initialisation order.
RenderState& State() {
    static RenderState state;
    return state;
}

}  // namespace

bool RenderSettings::get_fog() { return State().fog; }
void RenderSettings::set_fog(bool value) { State().fog = value; }
FogMode RenderSettings::get_fogMode() { return State().fogMode; }
void RenderSettings::set_fogMode(FogMode value) { State().fogMode = value; }
Color RenderSettings::get_fogColor() { return State().fogColor; }
void RenderSettings::set_fogColor(const Color& value) { State().fogColor = value; }
float RenderSettings::get_fogDensity() { return State().fogDensity; }
void RenderSettings::set_fogDensity(float value) { State().fogDensity = value; }
float RenderSettings::get_fogStartDistance() { return State().fogStartDistance; }
void RenderSettings::set_fogStartDistance(float value) { State().fogStartDistance = value; }
float RenderSettings::get_fogEndDistance() { return State().fogEndDistance; }
void RenderSettings::set_fogEndDistance(float value) { State().fogEndDistance = value; }
Color RenderSettings::get_ambientLight() { return State().ambientLight; }
void RenderSettings::set_ambientLight(const Color& value) { State().ambientLight = value; }
float RenderSettings::get_haloStrength() { return State().haloStrength; }
void RenderSettings::set_haloStrength(float value) { State().haloStrength = value; }
float RenderSettings::get_flareStrength() { return State().flareStrength; }
void RenderSettings::set_flareStrength(float value) { State().flareStrength = value; }
Material* RenderSettings::get_skybox() { return State().skybox.get(); }
void RenderSettings::set_skybox(Material* value) { State().skybox = value; }

// Assigns a freshly built RenderState, so the member initialisers above are the one source of the
// defaults and a field added there is reset too.
void RenderSettings::Reset() { State() = RenderState(); }

}  // namespace engine
