#pragma once

#include "engine/Vector2.h"

namespace game {

// Which axes a drag moves: 0 both, 1 horizontal only, 2 vertical only, 3 none.
enum class VromiScrollAxes : int { Both = 0, Horizontal = 1, Vertical = 2, None = 3 };

// The movement model of a scrolling list: drags become a content position,
// released content keeps moving with a decaying velocity, the content may
// overshoot its vertical limits elastically and springs back, a scroll-to
// tween eases to a target, and idle content may scroll on its own.
class VromiScrollMotion {
public:
    VromiScrollMotion(VromiScrollAxes axes, bool autoScroll, float minimumX, float minimumY, float maximumX,
                      float maximumY, float elasticX, float elasticY, float friction, float autoScrollSpeedY,
                      float autoScrollSpeedX, float autoScrollDelay = 3.0f);

    [[nodiscard]] bool AllowsAxis(int axis) const;
    void BeginDrag(float x, float y);
    // Feeds a finger position; `started` reports the step that makes the drag begin.
    void Drag(float x, float y, bool& started);
    void EndDrag() { dragStarted = false; }
    void Stop();
    void ScrollTo(float fromX, float fromY, float toX, float toY, float duration);
    // One frame: velocity, tween, friction or the finger's hold, auto scroll and the vertical limits.
    void Update(bool fingerDown, engine::Vector2& position, bool& changed);
    // The vertical limits alone, for a position the owner moved itself.
    void ApplyLimits(engine::Vector2& position);
    [[nodiscard]] bool IsMoving() const;

    [[nodiscard]] bool get_DragStarted() const { return dragStarted; }
    void set_DragStarted(bool value) { dragStarted = value; }
    [[nodiscard]] bool get_OutOfBounds() const { return outOfBounds; }
    void set_OutOfBounds(bool value) { outOfBounds = value; }
    [[nodiscard]] const engine::Vector2& get_LastDragStep() const { return lastDragStep; }
    [[nodiscard]] const engine::Vector2& get_Velocity() const { return velocity; }
    [[nodiscard]] bool get_Tweening() const { return tweening; }

    // The shown position of a value past a limit, squeezed into the elastic range.
    [[nodiscard]] static float Overshoot(float value, float limit, float range, float divisor);

    float friction;
    engine::Vector2 velocity{0.0f, 0.0f};
    float releaseTimer = 0.0f;
    // The owner may set it (a list sets its own factor).
    float dragThreshold = 0.5f;
    float dragDistance = 0.0f;
    engine::Vector2 lastDragPosition{0.0f, 0.0f};
    engine::Vector2 lastDragStep{0.0f, 0.0f};
    bool autoScroll;
    float autoScrollSpeedY;
    float autoScrollSpeedX;
    float autoScrollDelay;
    float autoScrollTimer = 0.0f;
    bool tweening = false;
    float tweenTimeLeft = 0.0f;
    float tweenDuration = 0.0f;
    engine::Vector2 tweenFrom{0.0f, 0.0f};
    engine::Vector2 tweenTo{0.0f, 0.0f};
    VromiScrollAxes axes;
    engine::Vector2 minimum;
    engine::Vector2 maximum;
    engine::Vector2 elastic;
    engine::Vector2 rawPosition{0.0f, 0.0f};
    bool dragStarted = false;
    bool outOfBounds = false;

private:
    // 1 at the tween's start (time left = duration) down to 0 at its end, eased in and out.
    [[nodiscard]] float TweenCurve(float timeLeft) const;
};

}  // namespace game
