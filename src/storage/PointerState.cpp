/*
 * Puts a tracked pointer back to its idle state and measures how far it is from its start, which
 * counts only while active is set.
 */
#include "storage/PointerState.h"

namespace game {

void PointerState::Reset() {
    active = false;
    position = engine::Vector2::zero;
    secondPosition = engine::Vector2::zero;
    thirdPosition = engine::Vector2::zero;
    pointerId = -1;
    flag = false;
    counter = 0;
    startPosition = engine::Vector2(-1.0f, -1.0f);
    secondStartPosition = engine::Vector2(-1.0f, -1.0f);
}

float PointerState::DistanceFromStart() const {
    if (!active) return 0.0f;
    return engine::Vector2::Distance(startPosition, position);
}

}  // namespace game
