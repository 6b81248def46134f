#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Vector2.h"

namespace engine {
class Camera;
}

namespace game {

class InputEvent;

// A position a list snaps to, with what to do when it is reached.
class ScrollSnapPoint {
public:
    using Action = std::function<void()>;
    ScrollSnapPoint(const engine::Vector2& position_, Action action_)
        : position(position_), action(std::move(action_)) {}
    engine::Vector2 position;
    Action action;
};

using TouchTapHandler = std::function<void(const engine::Vector2& worldPosition)>;

// Touches on one scrolling list as a two-dimensional scroll position: a drag
// threshold from the touch-down point, rubber-band bounds, inertia after a
// release, snapping (the nearest point after a slow release, one further after
// a flick) and endless wrapping. A touch that never became a drag is a tap.
// A plain object driven by its list: HandleInput with every routed event,
// Update once a frame.
class TouchInputController {
public:
    static constexpr const char* ListCameraLayerName = "UI";
    static constexpr const char* ListCameraMissingMessage = "A scrolling list needs an active camera on the UI layer";

    // The first active camera on the interface layer; InvalidOperationException without one.
    TouchInputController();

    // input
    void SetDragThreshold(float units);
    // Records the touch position (press and move) or its end (release); always true.
    bool HandleInput(const InputEvent& event);
    [[nodiscard]] engine::Vector2 ScreenToWorld(const engine::Vector2& screenPosition) const;
    void Update();

    // scrolling and snapping
    void ScrollTo(const engine::Vector2& position);
    void SnapTo(int index);
    void SnapInDirection(int index, bool forward);
    [[nodiscard]] int NearestSnapIndex() const;
    [[nodiscard]] int PreviousIndex(int index) const;
    [[nodiscard]] int NextIndex(int index) const;
    void ResetCurrentSnap() { currentSnapIndex = -1; }
    // A non-empty set also bounds the position by its first and last points.
    void SetSnapPoints(std::shared_ptr<std::vector<ScrollSnapPoint>> points);
    [[nodiscard]] const std::shared_ptr<std::vector<ScrollSnapPoint>>& get_SnapPoints() const { return snapPoints; }
    [[nodiscard]] bool HasSnapPoints() const { return snapPoints != nullptr && !snapPoints->empty(); }
    [[nodiscard]] int get_CurrentSnapIndex() const { return currentSnapIndex; }

    // properties
    [[nodiscard]] const engine::Vector2& get_Position() const { return position; }
    void set_Position(const engine::Vector2& value) { position = value; }
    [[nodiscard]] const engine::Vector2& get_Minimum() const { return minimum; }
    void set_Minimum(const engine::Vector2& value) { minimum = value; }
    [[nodiscard]] const engine::Vector2& get_Maximum() const { return maximum; }
    // Never below 0 on either axis.
    void set_Maximum(const engine::Vector2& value);
    [[nodiscard]] bool get_Enabled() const { return enabled; }
    void set_Enabled(bool value) { enabled = value; }
    [[nodiscard]] bool get_Elastic() const { return elastic; }
    void set_Elastic(bool value) { elastic = value; }
    [[nodiscard]] const TouchTapHandler& get_OnTap() const { return tapHandler; }
    void set_OnTap(TouchTapHandler handler) { tapHandler = std::move(handler); }
    [[nodiscard]] bool get_LockHorizontal() const { return lockHorizontal; }
    void set_LockHorizontal(bool value) { lockHorizontal = value; }
    [[nodiscard]] bool get_LockVertical() const { return lockVertical; }
    void set_LockVertical(bool value) { lockVertical = value; }
    [[nodiscard]] bool get_Wrap() const { return wrap; }
    void set_Wrap(bool value) { wrap = value; }
    [[nodiscard]] const engine::Vector2& get_WrapPeriod() const { return wrapPeriod; }
    void set_WrapPeriod(const engine::Vector2& value) { wrapPeriod = value; }
    [[nodiscard]] float get_DragThreshold() const { return dragThreshold; }
    [[nodiscard]] const engine::Vector2& get_Velocity() const { return velocity; }
    [[nodiscard]] const std::optional<engine::Vector2>& get_Target() const { return target; }

    // queries
    [[nodiscard]] bool IsTouching() const { return enabled && lastTouch.has_value(); }
    [[nodiscard]] bool IsDragging() const { return IsTouching() && dragging; }
    // Over-scroll beyond a bound shows at a third (not when wrapping).
    [[nodiscard]] engine::Vector2 GetDisplayPosition() const;
    [[nodiscard]] engine::Vector2 ClampToBounds(const engine::Vector2& value) const;
    [[nodiscard]] float GetWrapPeriod() const { return wrapPeriod.x > 0.0f ? wrapPeriod.x : wrapPeriod.y; }
    // `a` when the list wraps horizontally, else `b`.
    [[nodiscard]] float PickWrapAxis(float a, float b) const { return wrapPeriod.x > 0.0f ? a : b; }
    void ShiftByPeriods(int periods);

private:
    void BeginTouch(const engine::Vector2& point);
    void MoveTouch(const engine::Vector2& point);
    void ReleaseTouch();
    void ApproachTarget();
    void Coast();
    void SnapWhenSlow();
    void WrapPosition();

    engine::Vector2 position;
    std::optional<engine::Vector2> lastTouch;
    bool dragging = false;
    bool elastic = true;
    TouchTapHandler tapHandler;
    bool enabled = true;
    float baseDragThreshold = 0.0f;
    float dragThreshold = 0.0f;
    engine::Vector2 minimum;
    engine::Vector2 maximum;
    std::shared_ptr<std::vector<ScrollSnapPoint>> snapPoints;
    int currentSnapIndex = -1;
    float damping = 0.0f;
    std::array<std::optional<engine::Vector2>, 3> velocitySamples;
    engine::Vector2 velocity;
    std::optional<engine::Vector2> target;
    float stepTime = 0.0f;
    float frameRate = 60.0f;
    std::optional<engine::Vector2> inputPosition;
    bool newPress = false;
    engine::Camera* camera = nullptr;
    bool lockHorizontal = false;
    bool lockVertical = false;
    bool wrap = false;
    engine::Vector2 wrapPeriod;
};

}  // namespace game
