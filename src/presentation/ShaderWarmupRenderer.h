#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Shader.h"

namespace game {

// Renders its camera once with each listed replacement shader, one a frame, so
// that the shaders are ready before play needs them, then removes its object.
// Nothing to do (no camera, no shaders, or in the editor) removes it at start.
class ShaderWarmupRenderer : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> camera;
    std::vector<engine::Ref<engine::Shader>> shaders;

    void Start() override;
    void Update() override;

private:
    static const bool registered;
};

}  // namespace game
