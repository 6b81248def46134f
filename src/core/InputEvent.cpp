/*
 * Converts an event's pixel position to a world point, with the depth passed as the screen point's
 * z, and formats the event as text.
 */
#include "core/InputEvent.h"

#include <sstream>

#include "engine/Camera.h"

namespace game {

engine::Vector3 InputEvent::GetWorldPoint(const engine::Camera& camera, float depth) const {
    return camera.ScreenToWorldPoint(engine::Vector3(position.x, position.y, depth));
}

std::string InputEvent::ToString() const {
    std::ostringstream text;
    text << "InputEvent(kind " << kind << ", id " << id << ", " << position.ToString() << ")";
    return text.str();
}

}  // namespace game
