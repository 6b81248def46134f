#pragma once

#include <memory>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Ref.h"

namespace engine {

class Camera;

// The base of the components that would draw something. Nothing is drawn; a
// renderer answers where it is (world bounds) and whether a camera sees it.
// Registered "engine.Renderer", fields: enabled, castShadows, receiveShadows,
// sharedMaterials.
class Renderer : public Component {
public:
    ~Renderer() override;

    // switch: a disabled renderer is never visible
    [[nodiscard]] bool get_enabled() const { return enabled; }
    void set_enabled(bool value) { enabled = value; }

    // materials, one per sub-mesh. The shared ones are the assets as assigned;
    // get_material(s) give the renderer's own copies instead, made on first use
    // ("<name> (Instance)"), owned by the renderer and put in the shared slots.
    [[nodiscard]] Material* get_sharedMaterial() const;
    // Replaces the first slot (making one when there is none).
    void set_sharedMaterial(Material* value);
    // Destroyed materials read as null entries.
    [[nodiscard]] std::vector<Material*> get_sharedMaterials() const;
    void set_sharedMaterials(const std::vector<Material*>& value);
    // The first slot's own copy; null when that slot is empty.
    [[nodiscard]] Material* get_material();
    void set_material(Material* value) { set_sharedMaterial(value); }
    [[nodiscard]] std::vector<Material*> get_materials();
    void set_materials(const std::vector<Material*>& value) { set_sharedMaterials(value); }

    // shadows (state only)
    [[nodiscard]] bool get_castShadows() const { return castShadows; }
    void set_castShadows(bool value) { castShadows = value; }
    [[nodiscard]] bool get_receiveShadows() const { return receiveShadows; }
    void set_receiveShadows(bool value) { receiveShadows = value; }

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

    // The own copy of slot `index`, made when the slot holds a shared material.
    Material* Instance(std::size_t index);

    bool enabled = true;
    bool castShadows = true;
    bool receiveShadows = true;
    std::vector<Ref<Material>> sharedMaterials;
    std::vector<std::unique_ptr<Material>> instances;
};

}  // namespace engine
