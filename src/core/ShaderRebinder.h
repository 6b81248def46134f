#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace game {

// Gives the materials of loaded content the running player's shaders: every
// material's shader is looked up again by its name and assigned. A name the
// player has no shader for is logged and the material keeps the shader it has.
class ShaderRebinder : public engine::MonoBehaviour {
public:
    // True when at least one material slot of some renderer was visited; null
    // renderers are skipped. All names are read before any is assigned, so a
    // material in several slots is rebound from its first shader's name.
    static bool RebindShaders(const std::vector<engine::Renderer*>& renderers);
    bool Rebind();

    // messages
    // Without renderers set, takes those of the object and its active children;
    // with none at all it removes itself.
    void Start() override;

    std::vector<engine::Ref<engine::Renderer>> renderers;

private:
    static const bool registered;
};

}  // namespace game
