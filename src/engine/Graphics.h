#pragma once

#include <vector>

#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"

namespace engine {

// Full-screen copies between textures. Nothing is drawn; while recording is on
// (default off) every blit is kept, so tests and tools can see what the game
// would draw.
class Graphics {
public:
    struct BlitCall {
        Ref<Texture> source;
        Ref<RenderTexture> destination;  // null: the screen
        Ref<Material> material;          // null: a plain copy
        int pass = -1;                   // -1: every pass
    };

    // drawing; the destination becomes the active render texture, as on the engine
    static void Blit(Texture* source, RenderTexture* destination);
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass = -1);

    // recording
    static void SetRecording(bool recording);
    [[nodiscard]] static std::vector<BlitCall> GetRecorded();
    // Recording off, nothing recorded.
    static void Reset();

    Graphics() = delete;
};

}  // namespace engine
