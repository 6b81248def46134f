#pragma once

#include <string>

#include "engine/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

// A rectangle of the UI plane around its origin that bubbles are kept inside.
class ScreenBounds {
public:
    // The view camera's visible area narrowed by the global settings' bounds text.
    ScreenBounds();
    ScreenBounds(float top, float bottom, float left, float right)
        : top(top), bottom(bottom), left(left), right(right) {}

    // The rectangle for a bounds text "top,bottom,left,right": top and bottom are
    // taken as they are, left and right as margins from the camera's half width.
    // The text is read with a decimal point whatever the locale; a text that is
    // not four numbers is logged and the camera's whole visible area is used.
    [[nodiscard]] static ScreenBounds FromText(const engine::Camera* camera, const std::string& text);

    // Keeps a point inside by scaling it toward the origin; z is kept.
    [[nodiscard]] engine::Vector3 Clamp(const engine::Vector3& point) const;

    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

}  // namespace game
