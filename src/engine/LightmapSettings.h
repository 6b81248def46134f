#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

// One lightmap slot of the scene: the far (directional) and near texture.
struct LightmapData {
    Ref<Texture2D> lightmapFar;
    Ref<Texture2D> lightmapNear;
};

// The scene's lightmap slots, as state: nothing is lit. Main thread only.
class LightmapSettings {
public:
    [[nodiscard]] static const std::vector<LightmapData>& get_lightmaps();
    // Replaces the whole list (the engine's only way to change it).
    static void set_lightmaps(std::vector<LightmapData> value);

    LightmapSettings() = delete;
};

}  // namespace engine
