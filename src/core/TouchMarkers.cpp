/*
 * Keeps a pool of marker objects and moves them to wherever the screen is being touched. Start
 * first looks up the camera, layer and shader, then builds the pool from them, so that order
 * matters. After that Update picks touch or mouse input for the frame, and both paths go through
 * Place, which turns a screen point into a world point. Markers are shown and hidden rather than
 * created per touch, and OnDestroy tears the pool down.
 */
#include "core/TouchMarkers.h"

#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/MeshRenderer.h"
#include "engine/RuntimePlatform.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TouchMarkers::registered = [] {
    engine::TypeRegistry::Register<TouchMarkers, engine::MonoBehaviour>("TouchMarkers")
        .Field("count", &TouchMarkers::count)
        .Field("markerSize", &TouchMarkers::markerSize)
        .Field("cameraName", &TouchMarkers::cameraName)
        .Field("distance", &TouchMarkers::distance)
        .Field("layerName", &TouchMarkers::layerName)
        .Field("shaderName", &TouchMarkers::shaderName);
    return true;
}();

void TouchMarkers::Start() {
    Init();
    CreateMarkers();
}

void TouchMarkers::Init() {
    // A missing holder leaves the camera null, and ScreenToWorld then answers the zero vector
    // instead of failing.
    engine::GameObject* holder = engine::GameObject::Find(cameraName);
    camera = holder != nullptr ? holder->GetComponent<engine::Camera>() : nullptr;
    layer = engine::LayerMask::NameToLayer(layerName);
    shader = engine::Shader::Find(shaderName);
}

void TouchMarkers::CreateMarkers() {
    // The root is checked apart from `created` because DestroyMarkers leaves it in place, so a
    // rebuilt pool hangs under the same root.
    if (markerRoot.get() == nullptr) {
        markerRoot = engine::GameObject::Create(kRootName);
        markerRoot->get_transform()->SetParent(get_transform());
    }
    // Once built, the pool ignores later changes to `count` or `markerSize` until DestroyMarkers
    // clears the flag.
    if (created) return;
    material = std::make_unique<engine::Material>(shader);
    material->SetColor(kColorProperty, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    markers.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* marker = CreateMarker();
        marker->set_name(kMarkerPrefix + std::to_string(i));
        marker->SetActive(false);
        engine::Object::DontDestroyOnLoad(marker);
        marker->get_transform()->SetParent(markerRoot->get_transform());
        markers.emplace_back(marker);
    }
    created = true;
}

// The engine has no built-in primitive meshes: a marker is a renderer-bearing object named
// after the sphere it stands for, with no mesh and no collider (so it never catches a touch).
engine::GameObject* TouchMarkers::CreateMarker() {
    engine::GameObject* marker = engine::GameObject::Create("Sphere");
    marker->get_transform()->set_position(engine::Vector3::zero);
    marker->get_transform()->set_localScale(engine::Vector3(markerSize, markerSize, 1.0f));
    // A negative layer is not applied, so the marker stays on the layer it was created with.
    if (layer >= 0) marker->set_layer(layer);
    // The renderer gets a raw pointer to the one material all markers share, so a colour change
    // there shows on every marker.
    marker->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material.get());
    engine::Object::DontDestroyOnLoad(marker);
    return marker;
}

void TouchMarkers::DestroyMarkers() {
    if (!created) return;
    // The markers go first, and immediately, because their renderers still point at the material
    // released below. An entry reads as null when its object was already destroyed elsewhere.
    for (const auto& marker : markers)
        if (marker.get() != nullptr) engine::Object::DestroyImmediate(marker.get());
    markers.clear();
    material.reset();
    created = false;
}

void TouchMarkers::OnDestroy() {
    DestroyMarkers();
}

engine::GameObject* TouchMarkers::GetMarker(int index) const {
    return index >= 0 && index < static_cast<int>(markers.size()) ? markers[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}

engine::Vector3 TouchMarkers::ScreenToWorld(const engine::Vector2& screenPoint) const {
    const engine::Camera* view = camera.get();
    if (view == nullptr) return engine::Vector3::zero;
    // The depth counts from the near plane: a near plane at 0.3 and a `distance` of 10 give 10.3.
    return view->ScreenToWorldPoint(engine::Vector3(screenPoint.x, screenPoint.y, view->get_nearClipPlane() + distance));
}

void TouchMarkers::Update() {
    if (engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer)
        UpdateTouches();
    else
        UpdateMouse();
}

void TouchMarkers::Place(int index, const engine::Vector2& screenPoint, bool activate) {
    engine::GameObject* marker = GetMarker(index);
    if (marker == nullptr) return;  // more fingers than markers: not shown
    // Without `activate` a hidden marker is moved but stays hidden.
    if (activate) marker->SetActive(true);
    marker->get_transform()->set_position(ScreenToWorld(screenPoint));
}

void TouchMarkers::UpdateTouches() {
    for (const engine::Touch& touch : engine::Input::get_touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began: Place(touch.fingerId, touch.position, true); break;
            case engine::TouchPhase::Moved: Place(touch.fingerId, touch.position, false); break;
            // The world point is not recomputed for a resting finger.
            case engine::TouchPhase::Stationary: break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                if (engine::GameObject* marker = GetMarker(touch.fingerId)) marker->SetActive(false);
                break;
        }
    }
}

void TouchMarkers::UpdateMouse() {
    if (engine::Input::GetMouseButton(0)) {
        const engine::Vector3 mouse = engine::Input::get_mousePosition();
        // There is no separate press event here, so each frame with the button held both shows and
        // moves marker 0.
        Place(0, engine::Vector2(mouse.x, mouse.y), true);
    } else if (engine::GameObject* marker = GetMarker(0)) {
        marker->SetActive(false);
    }
}

}  // namespace game
