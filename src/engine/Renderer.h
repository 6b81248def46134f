#pragma once

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Matrix4x4.h"

namespace engine {

class Camera;

// The base of the components that would draw something. Nothing is drawn; a
// renderer answers where it is (world bounds) and whether a camera sees it.
// Registered "engine.Renderer", field: enabled.
class Renderer : public Component {
public:
    ~Renderer() override;

    // switch: a disabled renderer is never visible
    [[nodiscard]] bool get_enabled() const { return enabled; }
    void set_enabled(bool value) { enabled = value; }

    // The box around what it draws, in world space.
    [[nodiscard]] virtual Bounds get_bounds() const = 0;
    // Enabled, on an active game object, and its bounds touch the view frustum of
    // an enabled camera whose culling mask has the object's layer. Computed when asked.
    [[nodiscard]] bool get_isVisible() const;
    // The same test against one camera (enabled or not).
    [[nodiscard]] bool IsVisibleFrom(const Camera& camera) const;

protected:
    Renderer();

    // The world box around a box in the space that `localToWorld` maps out of.
    [[nodiscard]] static Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

private:
    static const bool registered;

    bool enabled = true;
};

}  // namespace engine
