#pragma once

#include <limits>

#include "core/InputEvent.h"
#include "core/MonoSingleton.h"
#include "core/MulticastEvent.h"
#include "core/TransformSnapshot.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class AnimationState;
}

namespace game {

class DebugOption;

// A menu camera that moves along the camera path of its object's animation
// clip: a swipe along the path scrubs the clip, a swipe across it pans the
// view, a pinch zooms toward the looked-at point; three seconds without input
// play the clip by itself, back and forth, while pan and zoom ease back.
class PathViewCamera : public MonoSingleton<PathViewCamera> {
public:
    static constexpr float kIdleSeconds = 3.0f;

    // Turns the camera's object on or off; nothing without a path view.
    static void SetActive(bool active);

    // The points the camera stands on and looks at for a pan.
    [[nodiscard]] engine::Vector3 GetBasePoint(float x, float y) const;
    [[nodiscard]] engine::Vector3 GetTargetPoint(float x, float y) const;
    // The pan pair with its soft limit beyond the unit disc.
    [[nodiscard]] static engine::Vector2 SoftLimit(float x, float y);
    void ResetSnapshot(engine::Transform* transform);

    // input
    void HandleInput(const InputEvent& event);
    // A finger moved by `pixels` (touch-table movement of a move event).
    void OnMove(const engine::Vector2& pixels);
    // The fingers' distance changed by `pixels`.
    void OnPinch(float pixels);

    // per frame, in this order
    void UpdatePlayback();
    void UpdatePose();

    [[nodiscard]] float get_PlaySpeed() const { return playSpeed; }
    [[nodiscard]] float get_PanX() const { return panX; }
    [[nodiscard]] float get_PanY() const { return panY; }
    [[nodiscard]] float get_Zoom() const { return zoom; }
    [[nodiscard]] float get_IdleTime() const { return idleTime; }
    [[nodiscard]] const engine::Vector2& get_Swipe() const { return swipe; }
    [[nodiscard]] float get_ClipTime() const;
    void set_ClipTime(float time);

    [[nodiscard]] static DebugOption& get_ScrubOption();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // scene values
    float playSpeed = 0.1f;
    float scrubScale = 30.0f;
    float basePanX = 0.0f;
    float basePanY = 0.0f;
    float targetPanX = 0.0f;
    float targetPanY = 0.0f;
    float targetDistance = 0.0f;
    float zoomDistance = 0.0f;
    float zoomRest = 0.0f;

private:
    static const bool registered;
    [[nodiscard]] bool IsHeldOff() const;
    [[nodiscard]] engine::Vector3 OffsetPoint(float x, float y, float extentX, float extentY, float forward) const;
    void UpdateIdle();
    void SamplePath();
    [[nodiscard]] bool PinchActive() const;

    float idleTime = std::numeric_limits<float>::max();
    float scrubTime = 0.0f;
    float zoom = 0.0f;
    float panX = 0.0f;
    float panY = 0.0f;
    TransformSnapshot current{nullptr};
    TransformSnapshot ahead{nullptr};
    TransformSnapshot behind{nullptr};
    engine::Vector2 swipe;
    engine::AnimationState* clipState = nullptr;
    MulticastEvent<const InputEvent&>::Connection inputConnection;
};

}  // namespace game
