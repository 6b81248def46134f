#pragma once

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RaycastHit.h"
#include "engine/Ref.h"

namespace game {

// One candidate receiver of an input event: the object, the camera through
// which the trace found it and the raycast hit (no camera and an empty hit for
// targets the crawler made itself: focus and release).
class InputTarget {
public:
    InputTarget() = default;
    InputTarget(engine::GameObject* gameObject_, engine::Camera* camera_, const engine::RaycastHit& hit_)
        : gameObject(gameObject_), camera(camera_), hit(hit_) {}
    InputTarget(engine::GameObject* gameObject_, engine::Camera* camera_) : gameObject(gameObject_), camera(camera_) {}

    // "InputTarget(camera: <camera>, hit: <hit>, object: <name>)", for log lines.
    [[nodiscard]] std::string ToString() const;

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Camera> camera;
    engine::RaycastHit hit;
};

}  // namespace game
