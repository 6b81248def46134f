#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Shader.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// A debugging aid: a red marker under every finger on the phone, or under the
// mouse while its left button is held elsewhere. Marker i follows finger id i,
// so `count` is the most fingers it shows.
class TouchMarkers : public engine::MonoBehaviour {
public:
    static constexpr const char* kRootName = "TouchMarkers";
    static constexpr const char* kMarkerPrefix = "TouchMarker";
    static constexpr const char* kColorProperty = "_Color";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void CreateMarkers();
    void DestroyMarkers();
    [[nodiscard]] engine::Vector3 ScreenToWorld(const engine::Vector2& screenPoint) const;
    [[nodiscard]] engine::GameObject* GetMarker(int index) const;

    int count = 10;
    float markerSize = 25.0f;
    std::string cameraName = "RootCamera";
    float distance = 10.0f;
    std::string layerName = "UI";
    std::string shaderName = "Unlit/Color";

private:
    static const bool registered;
    engine::GameObject* CreateMarker();
    void UpdateTouches();
    void UpdateMouse();
    void Place(int index, const engine::Vector2& screenPoint, bool activate);

    std::vector<engine::Ref<engine::GameObject>> markers;
    bool created = false;
    engine::Ref<engine::Camera> camera;
    int layer = 0;
    engine::Shader* shader = nullptr;
    engine::Ref<engine::GameObject> markerRoot;
    // Shared by the markers, which it outlives.
    std::unique_ptr<engine::Material> material;
};

}  // namespace game
