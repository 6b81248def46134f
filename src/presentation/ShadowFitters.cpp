/*
 * Works out the world box of the shadow casters and has ShadowProjectionMath aim the projector's
 * camera at it. Attach must succeed first, as it stores the light's transform and the camera that
 * both fits use. Each fit brings the box up to date, either from a target's local box or from the
 * renderers under a root. The culled set also moves children between two roots, which changes what
 * is gathered.
 */
#include "presentation/ShadowFitters.h"

#include "engine/Bounds.h"
#include "engine/GameObject.h"
#include "engine/GeometryUtility.h"
#include "engine/TypeRegistry.h"
#include "presentation/ShadowProjector.h"

namespace game {

const bool ShadowBoxFitter::registered = [] {
    engine::TypeRegistry::Register<ShadowBoxFitter, engine::MonoBehaviour>("ShadowBoxFitter")
        .Field("target", &ShadowBoxFitter::target)
        .Field("boxMin", &ShadowBoxFitter::boxMin)
        .Field("boxMax", &ShadowBoxFitter::boxMax);
    return true;
}();

const bool ShadowCasterSet::registered = [] {
    engine::TypeRegistry::Register<ShadowCasterSet, engine::MonoBehaviour>("ShadowCasterSet")
        .Field("root", &ShadowCasterSet::root);
    return true;
}();

const bool CulledShadowCasterSet::registered = [] {
    engine::TypeRegistry::Register<CulledShadowCasterSet, ShadowCasterSet>("CulledShadowCasterSet")
        .Field("culledRoot", &CulledShadowCasterSet::culledRoot);
    return true;
}();

// --- box fitter ---

void ShadowFitter::DisableProjector() {
    if (auto* projector = get_gameObject()->GetComponent<ShadowProjector>()) projector->set_enabled(false);
}

void ShadowBoxFitter::SetTarget(engine::Transform* value) {
    target = value;
    if (value == nullptr) DisableProjector();
}

void ShadowBoxFitter::SetBoxMin(const engine::Vector3& value) {
    boxMin = value;
    // UpdateBounds may skip a target that has not moved, so the flag is raised here to get the new
    // corner into the box.
    if (engine::Transform* moved = target.get()) moved->set_hasChanged(true);
}

void ShadowBoxFitter::SetBoxMax(const engine::Vector3& value) {
    boxMax = value;
    if (engine::Transform* moved = target.get()) moved->set_hasChanged(true);
}

// Sends the stored fields through their setters, so that values written directly take effect; the
// box setters also mark the target as changed.
void ShadowBoxFitter::ApplyAllSettings() {
    SetTarget(target.get());
    SetBoxMin(boxMin);
    SetBoxMax(boxMax);
}

bool ShadowBoxFitter::Attach(engine::Transform*, engine::Camera* camera) {
    engine::Transform* moved = target.get();
    if (moved == nullptr) return false;
    // Forces a rebuild at the next FitToBounds. This matters after a change of fit mode, since
    // FitToView may have left the box clipped.
    moved->set_hasChanged(true);
    projectorCamera = camera;
    lightTransform = get_transform();
    return true;
}

void ShadowBoxFitter::UpdateBounds(bool force) {
    engine::Transform* moved = target.get();
    if (moved == nullptr) return;
    if (!force && !moved->get_hasChanged()) return;
    // The flag lives on the target, so this also clears it for other code that watches the same
    // transform.
    moved->set_hasChanged(false);
    ShadowBounds box;
    box.min = boxMin;
    box.max = boxMax;
    std::array<engine::Vector3, 8> corners = box.GetCorners();
    const engine::Matrix4x4& toWorld = moved->get_localToWorldMatrix();
    for (engine::Vector3& corner : corners) corner = toWorld.MultiplyPoint(corner);
    // A turned box grows to stay aligned with the world axes: -10 to 10 turned by 45 degrees about
    // y spans about -14.1 to 14.1 in x and z.
    bounds = ShadowBounds::Enclosing(corners);
}

void ShadowBoxFitter::FitToBounds() {
    UpdateBounds(false);
    ShadowProjectionMath::FitToBounds(lightTransform.get(), projectorCamera.get(), bounds);
}

void ShadowBoxFitter::FitToView(engine::Camera* viewCamera) {
    // Forced because the last FitToView may have clipped the box to what the view saw then.
    UpdateBounds(true);
    ShadowProjectionMath::FitToView(viewCamera, lightTransform.get(), projectorCamera.get(), bounds);
}

// --- caster set ---

void ShadowCasterSet::SetRoot(engine::Transform* value) {
    root = value;
    dirty = true;
    if (value == nullptr) DisableProjector();
}

bool ShadowCasterSet::Attach(engine::Transform*, engine::Camera* camera) {
    if (root.get() == nullptr) return false;
    projector = GetComponent<ShadowProjector>();
    projectorCamera = camera;
    // The projector's caster layers may differ from those used before, so the renderers have to be
    // gathered again.
    dirty = true;
    lightTransform = get_transform();
    return true;
}

void ShadowCasterSet::Refresh() {
    if (dirty) {
        dirty = false;
        const ShadowProjector* owner = projector.get();
        // Without a projector the mask is -1, all bits set, so every layer passes. A mask of 8
        // passes layer 3 alone.
        const int casterLayers = owner != nullptr ? owner->get_CasterLayers() : -1;
        renderers.clear();
        // Depth first from the root, each child's subtree before its next sibling.
        std::vector<engine::Transform*> stack;
        if (root.get() != nullptr) stack.push_back(root.get());
        while (!stack.empty()) {
            engine::Transform* visited = stack.back();
            stack.pop_back();
            engine::GameObject* object = visited->get_gameObject();
            if (auto* renderer = object->GetComponent<engine::Renderer>();
                renderer != nullptr && (casterLayers & (1 << object->get_layer())) != 0)
                renderers.emplace_back(renderer);
            // Pushed last to first, so that child 0 is popped next.
            for (int i = visited->get_childCount() - 1; i >= 0; --i) stack.push_back(visited->GetChild(i));
        }
    }
    bounds = ShadowBounds();
    for (const auto& listed : renderers) {
        const engine::Renderer* renderer = listed.get();
        if (renderer == nullptr) {
            // A renderer that has gone is skipped now, and the list is gathered again at the next
            // refresh.
            dirty = true;
            continue;
        }
        const engine::Bounds world = renderer->get_bounds();
        const engine::Vector3 extents = world.get_extents();
        // A renderer without size would still stretch the box to its centre.
        if (extents == engine::Vector3::zero) continue;
        bounds.min = engine::Vector3::Min(bounds.min, world.get_center() - extents);
        bounds.max = engine::Vector3::Max(bounds.max, world.get_center() + extents);
    }
    if (const ShadowProjector* owner = projector.get()) owner->PublishShadowColor();
}

void ShadowCasterSet::FitToBounds() {
    Refresh();
    ShadowProjectionMath::FitToBounds(lightTransform.get(), projectorCamera.get(), bounds);
}

void ShadowCasterSet::FitToView(engine::Camera* viewCamera) {
    Refresh();
    ShadowProjectionMath::FitToView(viewCamera, lightTransform.get(), projectorCamera.get(), bounds);
}

// --- culled caster set ---

void CulledShadowCasterSet::Cull() {
    engine::Transform* kept = root.get();
    engine::Transform* culled = culledRoot.get();
    const ShadowProjector* owner = projector.get();
    const engine::Camera* camera = owner != nullptr ? owner->get_ViewCamera() : nullptr;
    if (kept == nullptr || culled == nullptr || camera == nullptr) return;
    const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    const auto seen = [&planes](const engine::Transform* child) {
        // Each child is judged by a box made from its position and Vector3::one, whatever the size
        // of its renderers.
        return engine::GeometryUtility::TestPlanesAABB(planes, engine::Bounds(child->get_position(), engine::Vector3::one));
    };
    // The moves are gathered first, as SetParent changes the child lists that these loops walk by
    // index.
    std::vector<engine::Transform*> leaving;
    std::vector<engine::Transform*> returning;
    for (int i = 0; i < kept->get_childCount(); ++i)
        if (!seen(kept->GetChild(i))) leaving.push_back(kept->GetChild(i));
    for (int i = 0; i < culled->get_childCount(); ++i)
        if (seen(culled->GetChild(i))) returning.push_back(culled->GetChild(i));
    const int keptBefore = kept->get_childCount();
    const int culledBefore = culled->get_childCount();
    for (engine::Transform* child : returning) child->SetParent(kept, true);
    for (engine::Transform* child : leaving) child->SetParent(culled, true);
    if (kept->get_childCount() != keptBefore || culled->get_childCount() != culledBefore) dirty = true;
}

}  // namespace game
