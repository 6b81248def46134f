#pragma once

#include "engine/Camera.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace game {

// Pins its object to a point given as fractions of a camera's pixel rectangle,
// measured from an edge or the centre, so the object keeps its place on every
// screen shape. Repositions at start and every frame. Without its own camera it
// uses the one cached for all anchors, else the first camera that draws its layer
// (which is then cached).
class VromiScreenAnchor : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi/Anchor";
    enum HorizontalMode { LeaveX = 0, FromLeft = 1, FromHorizontalCentre = 2, FromRight = 3 };
    enum VerticalMode { LeaveY = 0, FromTop = 1, FromVerticalCentre = 2, FromBottom = 3 };

    engine::Ref<engine::Camera> anchorCamera;
    engine::Vector2 relativePosition{0.0f, 0.0f};
    int horizontalMode = LeaveX;
    int verticalMode = LeaveY;

    void Reposition();
    // The screen point the modes and fractions give on the camera; nothing moves.
    [[nodiscard]] engine::Vector2 GetScreenPoint(const engine::Camera& camera) const;

    void Start() override { Reposition(); }
    void Update() override { Reposition(); }

    [[nodiscard]] static engine::Camera* get_CachedCamera() { return cachedCamera.get(); }
    // Forgets the cached camera (tests; a new scene finds its own).
    static void ResetCache() { cachedCamera = nullptr; }

private:
    static const bool registered;
    static inline engine::Ref<engine::Camera> cachedCamera;
};

}  // namespace game
