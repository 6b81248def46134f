/*
 * Builds the log text of one target, putting a fixed phrase in place of a missing camera, hit or
 * object.
 */
#include "core/InputTarget.h"

namespace game {

namespace {
constexpr const char* kNoCamera = "no camera";
}

std::string InputTarget::ToString() const {
    const engine::Camera* seenBy = camera.get();
    const engine::GameObject* object = gameObject.get();
    const engine::Collider* collider = hit.get_collider();
    // The collider decides whether there is a hit to print; without one, point and distance are
    // not read.
    std::string hitText = collider != nullptr ? "hit " + collider->ToString() + " at " + hit.get_point().ToString() +
                                                    ", distance " + std::to_string(hit.get_distance())
                                              : "no hit";
    return "InputTarget(camera: " + (seenBy != nullptr ? seenBy->ToString() : std::string(kNoCamera)) +
           ", hit: " + hitText + ", object: " + (object != nullptr ? object->get_name() : std::string("null")) + ")";
}

}  // namespace game
