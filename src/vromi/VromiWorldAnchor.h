#pragma once

#include "engine/Camera.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// Keeps a UI object over a point of the 3D scene: at start it leaves its scene
// parent for the UI camera, then each frame moves to where that parent is seen on
// screen (at `depth`). It destroys its object once the followed one is gone.
class VromiWorldAnchor : public engine::MonoBehaviour {
public:
    float depth = 0.0f;
    engine::Ref<engine::Transform> followTarget;
    engine::Ref<engine::Camera> sceneCamera;
    engine::Ref<engine::Camera> uiCamera;

    void Start() override;
    void LateUpdate() override;

private:
    static const bool registered;
};

}  // namespace game
