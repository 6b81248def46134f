#pragma once

#include "engine/Vector2.h"
#include "presentation/MotionPath.h"

namespace game {

// A motion path bent by one control point (quadratic) or two (cubic), drawn
// at random inside their ranges as each run begins. A control point lies at
// its position fraction along the run's line, pushed sideways by its offset
// fraction of the line's length.
class MotionPathCurve : public MotionPath {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Motion Path Curve";
    static constexpr int kCubic = 1;
    // sides the control points are pushed to
    static constexpr int kLeft = 0;   // left of the run's direction
    static constexpr int kRight = 1;  // right of it
    static constexpr int kRandomSide = 2;  // drawn per run, the same for both points

    // A control point's range: position fraction (x to y) and offset fraction (x to y).
    struct ControlRange {
        engine::Vector2 position;
        engine::Vector2 offset;
    };

    void set_CurveKind(int value) { curveKind = value; }
    void set_SideMode(int value) { sideMode = value; }
    void set_FirstRange(const ControlRange& value) { firstRange = value; }
    void set_SecondRange(const ControlRange& value) { secondRange = value; }
    [[nodiscard]] const engine::Vector2& get_FirstControl() const { return firstControl; }
    [[nodiscard]] const engine::Vector2& get_SecondControl() const { return secondControl; }

protected:
    [[nodiscard]] engine::Vector2 PointAt(float p) const override;
    void OnRunBegins() override;

private:
    static const bool registered;
    [[nodiscard]] engine::Vector2 DrawControl(const ControlRange& range, float side) const;

    int curveKind = 0;
    int sideMode = kRandomSide;
    ControlRange firstRange{engine::Vector2(0.2f, 0.4f), engine::Vector2(0.25f, 0.5f)};
    ControlRange secondRange{engine::Vector2(0.6f, 0.8f), engine::Vector2(0.25f, 0.5f)};
    engine::Vector2 firstControl;
    engine::Vector2 secondControl;
};

}  // namespace game
