#pragma once

#include <vector>

#include "core/InputTarget.h"
#include "engine/MonoBehaviour.h"
#include "engine/Vector2.h"

namespace game {

// Finds what lies under a screen point: a ray from every camera visible at the
// point, topmost camera first ("InputTrace"). The input manager requires one
// on its game object and gives it to the crawler.
class InputTrace : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Input/Input Trace";

    // The objects hit, nearest first within each camera, topmost camera first.
    // A camera sees the point when its pixel rectangle contains it; one that
    // clears to a skybox or solid colour hides every camera below it; one with a
    // far clip plane of 0 or less contributes nothing. A hit collider with an
    // attached rigidbody yields the rigidbody's object. An object hit by several
    // colliders or cameras is listed each time.
    [[nodiscard]] static std::vector<InputTarget> Route(const engine::Vector2& point);

private:
    static const bool registered;
};

}  // namespace game
