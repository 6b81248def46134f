#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

// A body of the 2D simulation (the xy plane; z is left as it is). Dynamic
// bodies move by the simulation and write their place back to the transform
// after each fixed step; kinematic ones follow their transform. The circle
// colliders on the body's object give it its shape and mass. Registered
// "engine.Rigidbody2D", fields: mass, linearDrag, angularDrag, gravityScale,
// isKinematic, fixedAngle.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    [[nodiscard]] float get_mass() const { return mass; }
    void set_mass(float value) { mass = value < 1e-4f ? 1e-4f : value; }
    [[nodiscard]] float get_drag() const { return linearDrag; }
    void set_drag(float value) { linearDrag = value; }
    [[nodiscard]] float get_angularDrag() const { return angularDrag; }
    void set_angularDrag(float value) { angularDrag = value; }
    [[nodiscard]] float get_gravityScale() const { return gravityScale; }
    void set_gravityScale(float value) { gravityScale = value; }
    [[nodiscard]] bool get_isKinematic() const { return isKinematic; }
    void set_isKinematic(bool value) { isKinematic = value; }
    [[nodiscard]] bool get_fixedAngle() const { return fixedAngle; }
    void set_fixedAngle(bool value) { fixedAngle = value; }

    // Read from and written to the simulation at each fixed step.
    [[nodiscard]] const Vector2& get_velocity() const { return velocity; }
    void set_velocity(const Vector2& value) { velocity = value; }
    // Degrees per second about z.
    [[nodiscard]] float get_angularVelocity() const { return angularVelocity; }
    void set_angularVelocity(float value) { angularVelocity = value; }

protected:
    void HandleAwake() override;
    void HandleDestroy() override;

private:
    static const bool registered;

    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    bool isKinematic = false;
    bool fixedAngle = false;
    Vector2 velocity;
    float angularVelocity = 0.0f;
};

}  // namespace engine
