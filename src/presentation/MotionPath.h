#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Vector2.h"

namespace game {

// One end of a motion path: the point in use and the reference it follows.
// Only the fixed-screen-point mode takes the reference; the other modes keep
// the point as it was last set.
class MotionPathPoint {
public:
    static constexpr int kFixedScreenPoint = 3;

    void Fix(const engine::Vector2& screenPoint) {
        reference = screenPoint;
        mode = kFixedScreenPoint;
        Refresh();
    }
    void Refresh() {
        if (mode == kFixedScreenPoint) point = reference;
    }

    engine::Vector2 point;
    engine::Vector2 reference;
    int mode = 0;
};

class MotionPathPoints {
public:
    MotionPathPoint first;
    MotionPathPoint second;
};

// Moves an effect in screen space from its first to its second point (or back)
// over a set time, eased, with an optional scale pulse that peaks halfway.
// Advance steps on the scaled frame time.
class MotionPath : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Motion Path";
    // easing kinds
    static constexpr int kLinear = 0;
    static constexpr int kEaseIn = 1;
    static constexpr int kEaseOut = 2;
    static constexpr int kSmoothStep = 3;

    // runs
    void StartForward();
    void StartBackward();
    void Begin();
    void Stop() { IsMoving = false; }
    void Disable() { set_enabled(false); }
    // The point of the run after this frame's step; the run's end point on the
    // step that passes its duration (the run is over then); zero when not moving.
    engine::Vector2 Advance();
    // 1 when not moving; else the pulse between the ends' and the middle's scale.
    [[nodiscard]] float GetScale() const;
    // Fixes point 0 (first) or 1 (second) to a screen point.
    void SetPoint(int index, float x, float y);

    // The run's progress after easing, 0 to 1.
    [[nodiscard]] float GetEasedProgress() const;
    [[nodiscard]] static float SmoothStep(float from, float to, float t);
    [[nodiscard]] static float EaseOut(float from, float to, float t);
    [[nodiscard]] static float EaseIn(float from, float to, float t);

    // settings
    [[nodiscard]] MotionPathPoints& get_Points() { return points; }
    void set_ForwardDuration(float value) { forwardDuration = value; }
    void set_BackwardDuration(float value) { backwardDuration = value; }
    void set_Easing(int value) { easing = value; }
    void set_ScaleRange(const engine::Vector2& value) { scaleRange = value; }
    [[nodiscard]] bool get_IsMoving() const { return IsMoving; }
    [[nodiscard]] bool get_Forward() const { return forward; }

protected:
    // The point at eased progress p of the current run.
    [[nodiscard]] virtual engine::Vector2 PointAt(float p) const;
    // Called as a run begins, after the points are refreshed.
    virtual void OnRunBegins() {}
    [[nodiscard]] engine::Vector2 RunStart() const { return forward ? points.first.point : points.second.point; }
    [[nodiscard]] engine::Vector2 RunEnd() const { return forward ? points.second.point : points.first.point; }

private:
    static const bool registered;
    // The run's progress before easing, 0 to 1 (a run of no length is complete).
    [[nodiscard]] float RawProgress() const;

    MotionPathPoints points;
    float forwardDuration = 1.0f;
    float backwardDuration = 1.0f;
    int easing = kLinear;
    engine::Vector2 scaleRange = engine::Vector2(1.0f, 1.0f);
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool forward = true;
    bool IsMoving = false;
};

}  // namespace game
