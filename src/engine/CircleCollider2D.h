#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector2.h"

namespace engine {

// A circle of the 2D simulation about `center` (in the transform's xy plane);
// the radius scales with the larger of the x and y lossy scale. It shapes the
// Rigidbody2D of its object, or stands still without one. Registered
// "engine.CircleCollider2D", fields: center, radius, isTrigger.
class CircleCollider2D final : public Behaviour {
public:
    ~CircleCollider2D() override;

    [[nodiscard]] const Vector2& get_center() const { return center; }
    void set_center(const Vector2& value) { center = value; }
    [[nodiscard]] float get_radius() const { return radius; }
    void set_radius(float value) { radius = value; }
    [[nodiscard]] bool get_isTrigger() const { return isTrigger; }
    void set_isTrigger(bool value) { isTrigger = value; }

protected:
    void HandleAwake() override;
    void HandleDestroy() override;

private:
    static const bool registered;

    Vector2 center;
    float radius = 0.5f;
    bool isTrigger = false;
};

}  // namespace engine
