#pragma once

#include <optional>
#include <vector>

#include "core/InputGesture.h"
#include "engine/Vector2.h"

namespace game {

// One straight piece of a sampled finger path.
struct StrokeSegment {
    engine::Vector2 start;
    engine::Vector2 end;
};

// Judges the shape of a one-finger path. Record 0's position is sampled every
// frame; once per `interval` the samples of that interval are cut into
// straight segments and scored, and a score at or above `Threshold` fires the
// event once and sets the gesture lock, which silences every stroke
// recogniser until all fingers have lifted. A second finger restarts sampling.
class InputGestureStroke : public InputGesture {
public:
    [[nodiscard]] std::optional<InputEvent> Recognize(InputTrackingState& state, InputManager& manager) override;
    [[nodiscard]] virtual float Threshold() const = 0;
    [[nodiscard]] virtual float Score() const = 0;
    [[nodiscard]] virtual InputEvent MakeEvent(const InputTrackingState& state) const = 0;

    void ResetCountdown() { countdown = interval; }
    // Cuts `points` into `segments` by the finger's direction of travel, then
    // empties `points`. A segment ends where the travel turns away from it by
    // more than about 7.2 degrees (sine 0.125) or reverses; samples without
    // travel never end one. The last sample is not examined. So a path gives
    // the same segments wherever it lies on the screen.
    void Segment();

    float interval = 1.0f;  // seconds between two evaluations
    float countdown = 0.0f;
    bool sampling = false;
    std::vector<StrokeSegment> segments;
    std::vector<engine::Vector2> points;

protected:
    // Record 0's position with id 0.
    [[nodiscard]] static InputEvent EventAt(const InputTrackingState& state, int kind);

private:
    static const bool registered;
};

}  // namespace game
