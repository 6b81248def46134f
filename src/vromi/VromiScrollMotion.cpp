/*
 * Turns finger steps into a velocity and moves a content position by it, one Update at a time.
 * Drag records the velocity and the drag state; Update adds the velocity to the position the
 * caller owns, lets a tween, friction or the holding finger act, and ends with ApplyLimits.
 * rawPosition follows the unsqueezed movement beside the shown position, and the elastic limits
 * are worked out from it.
 */
#include "vromi/VromiScrollMotion.h"

#include <algorithm>

#include "engine/Time.h"
#include "services/GameClock.h"

namespace game {

VromiScrollMotion::VromiScrollMotion(VromiScrollAxes axes, bool autoScroll, float minimumX, float minimumY,
                                     float maximumX, float maximumY, float elasticX, float elasticY, float friction,
                                     float autoScrollSpeedY, float autoScrollSpeedX, float autoScrollDelay)
    : friction(friction),
      autoScroll(autoScroll),
      autoScrollSpeedY(autoScrollSpeedY),
      autoScrollSpeedX(autoScrollSpeedX),
      autoScrollDelay(autoScrollDelay),
      axes(axes),
      minimum(minimumX, minimumY),
      maximum(maximumX, maximumY),
      elastic(elasticX, elasticY) {}

bool VromiScrollMotion::AllowsAxis(int axis) const {
    return axes == VromiScrollAxes::Both || static_cast<int>(axes) == axis;
}

// Leaves dragDistance as it is: without a Stop, a new drag goes on counting from the old distance.
void VromiScrollMotion::BeginDrag(float x, float y) {
    lastDragPosition = engine::Vector2(x, y);
    dragStarted = false;
}

void VromiScrollMotion::Drag(float x, float y, bool& started) {
    engine::Vector2 step = engine::Vector2(x, y) - lastDragPosition;
    if (step.x != 0.0f || step.y != 0.0f) lastDragStep = step;
    started = false;
    if (axes != VromiScrollAxes::None) {
        if (axes == VromiScrollAxes::Horizontal) step.y = 0.0f;
        if (axes == VromiScrollAxes::Vertical) step.x = 0.0f;
        const float m = step.get_magnitude();
        if (m > 0.0f) {
            // Velocity is a distance per Update. Only a longer step replaces it, so a slow last
            // step does not weaken the release; under a resting finger Update clears it after 0.1
            // s.
            if (m > velocity.get_magnitude()) {
                velocity = step;
                releaseTimer = 0.1f;
            }
            dragDistance += m;
            if (dragDistance >= dragThreshold && !dragStarted) {
                started = true;
                dragStarted = true;
                // Zero marks rawPosition as unset, so the next moving Update takes it from the
                // shown position.
                rawPosition = engine::Vector2(0.0f, 0.0f);
            }
        }
    }
    lastDragPosition = engine::Vector2(x, y);
}

void VromiScrollMotion::Stop() {
    dragDistance = 0.0f;
    velocity = engine::Vector2(0.0f, 0.0f);
}

void VromiScrollMotion::ScrollTo(float fromX, float fromY, float toX, float toY, float duration) {
    tweening = true;
    tweenFrom = engine::Vector2(fromX, fromY);
    tweenTo = engine::Vector2(toX, toY);
    tweenTimeLeft = duration;
    tweenDuration = duration;
}

float VromiScrollMotion::TweenCurve(float timeLeft) const {
    if (tweenDuration <= 0.0f) return 0.0f;
    // The result runs opposite to timeLeft: 0 with all the time left, 1 at the end. With a
    // duration of 2 and 0.5 left, t is 0.25 and the result 0.84375.
    const float t = std::clamp(timeLeft / tweenDuration, 0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

float VromiScrollMotion::Overshoot(float value, float limit, float range, float divisor) {
    // With limit 100, range 50 and divisor 2, a value of 140 gives d = 20 and 100 + 32 - 2.5 =
    // 129.5. The range must not be zero.
    const float d = std::min((value - limit) / divisor, range);
    return std::max(limit + d * (range * divisor - d) / range - 0.05f * range, limit);
}

bool VromiScrollMotion::IsMoving() const {
    return velocity.x != 0.0f || velocity.y != 0.0f || outOfBounds;
}

void VromiScrollMotion::Update(bool fingerDown, engine::Vector2& position, bool& changed) {
    changed = false;
    if (velocity.get_sqrMagnitude() > 0.0f) {
        position = position + velocity;
        if (dragStarted && (rawPosition.x != 0.0f || rawPosition.y != 0.0f))
            rawPosition = rawPosition + velocity;
        else
            rawPosition = position;
        changed = true;
    }
    const float dt = GameClock::get_DeltaTime();
    if (tweening) {
        tweenTimeLeft -= engine::Time::get_deltaTime();
        if (tweenTimeLeft <= 0.0f) {
            position = tweenTo;
            tweening = false;
        } else {
            position = tweenFrom + (tweenTo - tweenFrom) * TweenCurve(tweenTimeLeft);
        }
        changed = true;
    } else if (!fingerDown) {
        // Friction acts once per call, whatever the frame time, and a speed below 1 snaps to rest.
        velocity = velocity * friction;
        if (velocity.get_magnitude() < 1.0f) velocity = engine::Vector2(0.0f, 0.0f);
        if (velocity.x == 0.0f && velocity.y == 0.0f) dragStarted = false;
        if (autoScroll) {
            if (autoScrollTimer > autoScrollDelay) {
                position = position + engine::Vector2(autoScrollSpeedX * dt, autoScrollSpeedY * dt);
                changed = true;
            } else {
                autoScrollTimer += dt;
            }
        }
    } else {
        if (releaseTimer > 0.0f) {
            releaseTimer -= dt;
            if (releaseTimer <= 0.0f) velocity = engine::Vector2(0.0f, 0.0f);
        }
        autoScrollTimer = 0.0f;
    }
    ApplyLimits(position);
    changed = changed || outOfBounds;
}

void VromiScrollMotion::ApplyLimits(engine::Vector2& position) {
    outOfBounds = false;
    const float e = elastic.y;
    if (e <= 0.0f) {
        // The inner max keeps the bounds in order for std::clamp; a maximum below the minimum pins
        // the position to the minimum.
        position.y = std::clamp(position.y, minimum.y, std::max(minimum.y, maximum.y));
    } else if (axes == VromiScrollAxes::Both || axes == VromiScrollAxes::Vertical) {
        if (rawPosition.y > maximum.y) {
            position.y = Overshoot(rawPosition.y, maximum.y, e, 2.0f);
            outOfBounds = true;
        } else if (rawPosition.y < minimum.y) {
            const float d = std::min((minimum.y - rawPosition.y) / 2.0f, e);
            position.y = std::min(minimum.y - (d * (2.0f * e - d) / e - 0.05f * e), minimum.y);
            outOfBounds = true;
        }
    }
    // Springs back: the squeezed position becomes the next raw one, so each Update squeezes it
    // again (140, 129.5, about 122.6 with the numbers in Overshoot) until it meets the limit.
    if (!dragStarted && outOfBounds) {
        velocity = engine::Vector2(0.0f, 0.0f);
        rawPosition = position;
    }
}

}  // namespace game
