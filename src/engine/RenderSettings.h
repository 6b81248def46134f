#pragma once

#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {

class Material;

// How fog thickens with distance: linear between the start and end distances,
// or exponential (squared) in the density.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene's render settings (fog, ambient light, halo and flare strength,
// skybox), as state: nothing is drawn. Cameras read the ambient light and fog
// when they render. Main thread only; reset to the defaults when a new Engine
// starts.
class RenderSettings {
public:
    [[nodiscard]] static bool get_fog();
    static void set_fog(bool value);
    [[nodiscard]] static FogMode get_fogMode();
    static void set_fogMode(FogMode value);
    [[nodiscard]] static Color get_fogColor();
    static void set_fogColor(const Color& value);
    // Negative densities and distances are kept as given, as the engine does.
    [[nodiscard]] static float get_fogDensity();
    static void set_fogDensity(float value);
    [[nodiscard]] static float get_fogStartDistance();
    static void set_fogStartDistance(float value);
    [[nodiscard]] static float get_fogEndDistance();
    static void set_fogEndDistance(float value);
    [[nodiscard]] static Color get_ambientLight();
    static void set_ambientLight(const Color& value);
    [[nodiscard]] static float get_haloStrength();
    static void set_haloStrength(float value);
    [[nodiscard]] static float get_flareStrength();
    static void set_flareStrength(float value);
    // Null when none is set or the material has been destroyed.
    [[nodiscard]] static Material* get_skybox();
    static void set_skybox(Material* value);

    // The defaults: fog off, grey fog colour, exponential squared at density
    // 0.01, linear range 0..300, ambient (0.2, 0.2, 0.2, 1), halo 0.5, flare 1,
    // no skybox.
    static void Reset();

    RenderSettings() = delete;
};

}  // namespace engine
