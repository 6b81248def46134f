#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };

// The engine's rendering quality state. Nothing is rendered differently: the
// values are what the game set, for the game and tests to read back. The
// level names are the build's quality levels; reset when a new Engine starts.
class QualitySettings {
public:
    [[nodiscard]] static int get_pixelLightCount();
    static void set_pixelLightCount(int value);
    [[nodiscard]] static AnisotropicFiltering get_anisotropicFiltering();
    static void set_anisotropicFiltering(AnisotropicFiltering value);
    // Mip levels skipped on every texture; 0 is full resolution.
    [[nodiscard]] static int get_masterTextureLimit();
    static void set_masterTextureLimit(int value);
    // 0 none, 1 every vertical blank, 2 every second one; other values are clamped to 0..4.
    [[nodiscard]] static int get_vSyncCount();
    static void set_vSyncCount(int value);

    [[nodiscard]] static const std::vector<std::string>& get_names();
    [[nodiscard]] static int GetQualityLevel();
    // An index outside the names is ignored.
    static void SetQualityLevel(int index);

    // The build's defaults: the levels "Fastest" to "Fantastic", level 3, four
    // pixel lights, per-texture anisotropic filtering, full textures, vSync 1.
    static void Reset();
};

}  // namespace engine
