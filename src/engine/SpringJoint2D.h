#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Rigidbody2D.h"
#include "engine/Vector2.h"

namespace engine {

// A spring of the 2D simulation between the Rigidbody2D of its object and
// `connectedBody` (or a fixed world point, `connectedAnchor`, without one): it
// pulls the two anchors toward `distance` apart with the given frequency (Hz)
// and damping ratio. Registered "engine.SpringJoint2D", fields: connectedBody,
// anchor, connectedAnchor, distance, frequency, dampingRatio.
class SpringJoint2D final : public Behaviour {
public:
    ~SpringJoint2D() override;

    [[nodiscard]] Rigidbody2D* get_connectedBody() const { return connectedBody.get(); }
    void set_connectedBody(Rigidbody2D* value) { connectedBody = value; }
    [[nodiscard]] const Vector2& get_anchor() const { return anchor; }
    void set_anchor(const Vector2& value) { anchor = value; }
    [[nodiscard]] const Vector2& get_connectedAnchor() const { return connectedAnchor; }
    void set_connectedAnchor(const Vector2& value) { connectedAnchor = value; }
    [[nodiscard]] float get_distance() const { return distance; }
    void set_distance(float value) { distance = value < 0.0f ? 0.0f : value; }
    [[nodiscard]] float get_frequency() const { return frequency; }
    void set_frequency(float value) { frequency = value < 0.0f ? 0.0f : value; }
    [[nodiscard]] float get_dampingRatio() const { return dampingRatio; }
    void set_dampingRatio(float value) { dampingRatio = value < 0.0f ? 0.0f : value; }

protected:
    void HandleAwake() override;
    void HandleDestroy() override;

private:
    static const bool registered;

    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;
    Vector2 connectedAnchor;
    float distance = 1.0f;
    float frequency = 1.0f;
    float dampingRatio = 0.0f;
};

}  // namespace engine
