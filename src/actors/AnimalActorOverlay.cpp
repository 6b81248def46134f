// AnimalActor: the projection of world points into the overlay plane.

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "engine/Camera.h"

namespace game {

namespace {

const engine::Camera* ViewCamera() {
    return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ViewCamera() : nullptr;
}

}  // namespace

engine::Vector3 AnimalActor::WorldToOverlayPoint(const engine::Vector3& point, const engine::Camera* camera) {
    const engine::Camera* view = ViewCamera();
    if (camera == nullptr || view == nullptr) return engine::Vector3::zero;
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    const float nx = screen.x / (static_cast<float>(camera->get_pixelWidth()) * 0.5f) - 1.0f;
    const float ny = screen.y / (static_cast<float>(camera->get_pixelHeight()) * 0.5f) - 1.0f;
    const float size = view->get_orthographicSize();
    return {nx * size * view->get_aspect(), ny * size, screen.z};
}

engine::Vector3 AnimalActor::get_OverlayHalfExtents() {
    const engine::Camera* view = ViewCamera();
    if (view == nullptr) return engine::Vector3::zero;
    return {view->get_orthographicSize() * view->get_aspect(), view->get_orthographicSize(), 0.0f};
}

}  // namespace game
