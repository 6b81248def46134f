#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "presentation/ShadowProjectionMath.h"

namespace game {

class ShadowProjector;

// Aims a shadow projector's hidden camera (on the light's object) at what must
// cast shadows.
class ShadowFitter : public engine::MonoBehaviour {
public:
    virtual bool Attach(engine::Transform* projectorCameraTransform, engine::Camera* projectorCamera) = 0;
    virtual void FitToBounds() = 0;
    virtual void FitToView(engine::Camera* viewCamera) = 0;
    [[nodiscard]] const ShadowBounds& get_Bounds() const { return bounds; }
    // A fitter switched off takes the projector on its object with it.
    void OnDisable() override { DisableProjector(); }

protected:
    // The shadow projector on the same object, when there is one, is switched off.
    void DisableProjector();

    ShadowBounds bounds;
    engine::Ref<engine::Transform> lightTransform;
    engine::Ref<engine::Camera> projectorCamera;
};

// A fixed box in the local space of a target.
class ShadowBoxFitter : public ShadowFitter {
public:
    void SetTarget(engine::Transform* value);
    void SetBoxMin(const engine::Vector3& value);
    void SetBoxMax(const engine::Vector3& value);
    void ApplyAllSettings();

    bool Attach(engine::Transform* projectorCameraTransform, engine::Camera* camera) override;
    void FitToBounds() override;
    void FitToView(engine::Camera* viewCamera) override;

private:
    static const bool registered;
    // Unless forced, kept while the target has not moved.
    void UpdateBounds(bool force);

    engine::Ref<engine::Transform> target;
    engine::Vector3 boxMin{-10, -10, -10};
    engine::Vector3 boxMax{10, 10, 10};
};

// The union of the world bounds of every renderer under a root on the caster layers.
class ShadowCasterSet : public ShadowFitter {
public:
    void SetRoot(engine::Transform* value);
    [[nodiscard]] engine::Transform* GetRoot() const { return root.get(); }
    void MarkDirty() { dirty = true; }
    [[nodiscard]] bool get_IsDirty() const { return dirty; }
    void ApplyAllSettings() { SetRoot(root.get()); }
    // The projector on the same object, taken on attaching; its caster layers
    // filter the renderers and its shadow colour is published on every refresh.
    [[nodiscard]] ShadowProjector* get_Projector() const { return projector.get(); }
    [[nodiscard]] std::size_t get_RendererCount() const { return renderers.size(); }

    bool Attach(engine::Transform* projectorCameraTransform, engine::Camera* camera) override;
    void FitToBounds() override;
    void FitToView(engine::Camera* viewCamera) override;
    void Refresh();

protected:
    engine::Ref<engine::Transform> root;
    bool dirty = true;
    engine::Ref<ShadowProjector> projector;

private:
    static const bool registered;
    std::vector<engine::Ref<engine::Renderer>> renderers;
};

// A caster set that moves the root's children out of the view camera's frustum
// to a second, ignored root, and back when they come into view.
class CulledShadowCasterSet : public ShadowCasterSet {
public:
    void set_CulledRoot(engine::Transform* value) { culledRoot = value; }
    [[nodiscard]] engine::Transform* get_CulledRoot() const { return culledRoot.get(); }
    // What the frame update does; the view is the projector's view camera.
    void Cull();
    void Update() override { Cull(); }

private:
    static const bool registered;
    engine::Ref<engine::Transform> culledRoot;
};

}  // namespace game
