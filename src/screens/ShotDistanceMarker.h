#pragma once

#include <cstdint>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class BulletCamera;
class VromiText;

// The kill camera's overlay: a marker kept over the shot's target on the 2D
// overlay, inside its top and right edges, labelled with the shot's distance,
// with a record badge when the shot beats the player's longest and one more
// object once the camera's flight is over. The rig's end of the kill camera
// and a won mission destroy it.
class ShotDistanceMarker : public MonoSingleton<ShotDistanceMarker> {
public:
    static constexpr const char* PrefabResource = "UI/ShotDistanceMarker";
    static constexpr const char* ShotDistanceFormat = "hud_shot_distance";
    // stands in for a distance format that cannot be read
    static constexpr const char* ShotDistanceFallback = "{0} m";
    // the overlay spans x -512 k .. 512 k and y -384 .. 384, k = aspect / (4 / 3)
    static constexpr float HalfWidth = 512.0f;
    static constexpr float HalfHeight = 384.0f;
    static constexpr float ReferenceAspect = 1.3333334f;

    engine::Ref<engine::GameObject> markerRoot;
    engine::Ref<VromiText> distanceText;
    engine::Ref<engine::GameObject> recordBadge;
    engine::Ref<engine::GameObject> blendDoneObject;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Places the marker's prefab (one at a time); null when it cannot load.
    static ShotDistanceMarker* Place();
    static void DestroyMarker();

    // The marker's overlay position for viewport point v on a screen of aspect `aspect`.
    [[nodiscard]] static engine::Vector3 OverlayPosition(const engine::Vector3& viewport, float aspect, float z);
    // How far a box reaching to `boxMax` is moved back inside the top and right edges.
    [[nodiscard]] static engine::Vector3 EdgeCorrection(const engine::Vector3& boxMax, float aspect);

    [[nodiscard]] bool get_IsNewRecord() const { return isNewRecord; }
    [[nodiscard]] float get_PreviousBest() const { return previousBest; }

private:
    static const bool registered;
    [[nodiscard]] static BulletCamera* FindCamera();
    // Logs the first missing piece only.
    void ReportMissing(const char* what);

    bool isNewRecord = false;
    float previousBest = 0.0f;
    std::vector<engine::Ref<engine::Renderer>> markerRenderers;
    bool missingReported = false;
};

}  // namespace game
