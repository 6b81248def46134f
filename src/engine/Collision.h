#pragma once

#include <vector>

#include "engine/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter, OnCollisionStay and OnCollisionExit receive: the other
// side of a contact, seen from the object the message goes to.
struct Collision {
    // This side's velocity minus the other's, as they were before the step that
    // made the contact (for Stay and Exit: before the current step).
    Vector3 relativeVelocity;
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null
    GameObject* gameObject = nullptr;
    std::vector<ContactPoint> contacts;

    [[nodiscard]] const Vector3& get_relativeVelocity() const { return relativeVelocity; }
    [[nodiscard]] Collider* get_collider() const { return collider; }
    [[nodiscard]] Rigidbody* get_rigidbody() const { return rigidbody; }
    [[nodiscard]] GameObject* get_gameObject() const { return gameObject; }
    [[nodiscard]] const std::vector<ContactPoint>& get_contacts() const { return contacts; }
};

}  // namespace engine
