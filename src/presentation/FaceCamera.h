#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// Turns its object every frame so that its forward axis points at the main
// camera; upright by default (turning about the vertical axis only).
class FaceCamera : public engine::MonoBehaviour {
public:
    void Awake() override;
    void Update() override;

    [[nodiscard]] bool get_KeepUpright() const { return keepUpright; }
    void set_KeepUpright(bool value) { keepUpright = value; }

private:
    static const bool registered;
    bool keepUpright = true;
    engine::Ref<engine::Transform> ownTransform;
    // Found again once its object is destroyed.
    engine::Ref<engine::Transform> cameraTransform;
};

}  // namespace game
