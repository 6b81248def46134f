#pragma once

#include "engine/Component.h"
#include "engine/Mathf.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsDynamics;
struct JointEntry;
}  // namespace detail

// Base of the joints: holds the Rigidbody on its own game object to
// `connectedBody` (or to the world when none) at `anchor` (local space). A
// break force or torque (infinite by default) is kept only.
// Registered fields: connectedBody, anchor, axis, breakForce, breakTorque.
class Joint : public Component {
public:
    ~Joint() override;

    [[nodiscard]] Rigidbody* get_connectedBody() const { return connectedBody.get(); }
    void set_connectedBody(Rigidbody* value);
    [[nodiscard]] const Vector3& get_anchor() const { return anchor; }
    void set_anchor(const Vector3& value);
    [[nodiscard]] const Vector3& get_axis() const { return axis; }
    void set_axis(const Vector3& value);
    [[nodiscard]] float get_breakForce() const { return breakForce; }
    void set_breakForce(float value) { breakForce = value; }
    [[nodiscard]] float get_breakTorque() const { return breakTorque; }
    void set_breakTorque(float value) { breakTorque = value; }

    void OnAfterDeserialize() override { Changed(); }

protected:
    Joint() = default;
    // A field that shapes the joint changed: it is made again at the next step.
    void Changed();
    void HandleAwake() override;
    void HandleDestroy() override;

private:
    friend class detail::PhysicsDynamics;
    static const bool registered;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis = Vector3(1, 0, 0);
    float breakForce = Mathf::Infinity;
    float breakTorque = Mathf::Infinity;
    detail::JointEntry* entry = nullptr;
};

}  // namespace engine
