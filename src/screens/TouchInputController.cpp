/*
 * Turns touch events into a two-dimensional scroll position for a list. HandleInput only records
 * where the touch is in world space and whether it has just begun; Update does the rest once a
 * frame. While a touch lasts, Update passes its point to BeginTouch and then MoveTouch. Without
 * one it runs ReleaseTouch, then either approaches target or coasts and looks for a snap point.
 * The two modes exclude each other through target, so whatever sets or clears it decides how
 * position moves next.
 */
#include "screens/TouchInputController.h"

#include <algorithm>
#include <cmath>

#include "core/InputEvent.h"
#include "core/InputManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace game {

namespace {

constexpr int kPress = 2;
constexpr int kMove = 8;
constexpr int kRelease = 4;
constexpr int kCancel = 1024;
// In world units a second, compared with each axis separately.
constexpr float kFlickSpeed = 200.0f;

// Polled by Update so that a touch ends even when no release event reached HandleInput.
bool AnyTouchDown() {
    if (!InputManager::get_Exists()) return false;
    TouchRecordSet& records = InputManager::get_Instance()->get_TouchRecords();
    for (int i = 0; i < records.get_Count(); ++i)
        if (records[i].active) return true;
    return false;
}

}  // namespace

TouchInputController::TouchInputController() {
    SetDragThreshold(12.0f);
    const int targetRate = engine::Application::get_targetFrameRate();
    // A target rate of zero or less names no real rate, so 60 stands in. The field is later a
    // divisor and has to stay above 0.
    frameRate = targetRate > 0 ? static_cast<float>(targetRate) : 60.0f;
    const int layer = engine::LayerMask::NameToLayer(ListCameraLayerName);
    for (engine::Camera* candidate : engine::Camera::get_allCameras()) {
        engine::GameObject* object = candidate->get_gameObject();
        if (object->get_activeInHierarchy() && object->get_layer() == layer) {
            camera = candidate;
            break;
        }
    }
    // Past this check camera is never null, which ScreenToWorld relies on.
    if (camera == nullptr) throw engine::InvalidOperationException(ListCameraMissingMessage);
}

void TouchInputController::SetDragThreshold(float units) {
    baseDragThreshold = units;
    dragThreshold = units;
    // Scales the threshold with pixel density: 12 units become 24 at 252 dpi. A screen that
    // reports 0 dpi keeps the plain value.
    if (engine::Screen::get_dpi() > 0.0f) dragThreshold = units * engine::Screen::get_dpi() / 126.0f;
}

bool TouchInputController::HandleInput(const InputEvent& event) {
    switch (event.get_Kind()) {
        case kPress:
        case kMove:
            // Has to run before inputPosition is overwritten, since an empty position is what
            // marks a new touch. The flag then stays set through further moves until Update has
            // seen it.
            newPress = newPress || !inputPosition.has_value();
            inputPosition = ScreenToWorld(event.get_Position());
            break;
        case kRelease:
        case kCancel: inputPosition.reset(); break;
        default: break;
    }
    return true;
}

engine::Vector2 TouchInputController::ScreenToWorld(const engine::Vector2& screenPosition) const {
    // Event positions count y from the top and the camera counts it from the bottom: on a screen
    // 1000 high, 200 becomes 800.
    const engine::Vector3 world = camera->ScreenToWorldPoint(
        engine::Vector3(screenPosition.x, static_cast<float>(engine::Screen::get_height()) - screenPosition.y, 0.0f));
    return {world.x, world.y};
}

void TouchInputController::Update() {
    if (!AnyTouchDown()) {
        inputPosition.reset();
        newPress = false;
    }
    stepTime = engine::Time::get_deltaTime();
    // A zero delta, as in a paused game, is replaced by one nominal frame, so scrolling goes on
    // and speeds can be divided by the step.
    if (stepTime == 0.0f) stepTime = 1.0f / frameRate;
    // The share of a remaining distance that survives one frame: 0.9 at 60 frames a second. A
    // frame of a sixth of a second or longer gives 0, which covers the distance at once.
    damping = std::clamp(1.0f - 6.0f * stepTime, 0.0f, 0.99f);
    if (enabled && inputPosition.has_value()) {
        if (!lastTouch.has_value()) BeginTouch(*inputPosition);
        else MoveTouch(*inputPosition);
    } else {
        // Disabling the controller during a touch also lands here and counts as a release. It runs
        // before the target check because it may itself choose a snap point.
        if (lastTouch.has_value()) ReleaseTouch();
        if (target.has_value()) {
            ApproachTarget();
        } else {
            // Coasting comes first because SnapTo zeroes the velocity.
            Coast();
            SnapWhenSlow();
        }
    }
    if (wrap) WrapPosition();
    // The flag lasts for one Update, so a press made while disabled can't grab the list later; the
    // finger has to be lifted and put down again.
    newPress = false;
}

void TouchInputController::BeginTouch(const engine::Vector2& point) {
    if (!newPress) return;
    lastTouch = point;
    dragging = false;
    velocitySamples = {};
    // Touching the list stops a running approach.
    target.reset();
}

void TouchInputController::MoveTouch(const engine::Vector2& point) {
    if (!dragging) {
        const engine::Vector2 moved = point - *lastTouch;
        dragging = (!lockVertical && std::abs(moved.y) >= dragThreshold) ||
                   (!lockHorizontal && std::abs(moved.x) >= dragThreshold);
        // lastTouch stays at the touch-down point until the drag starts, so slow movement adds up
        // towards the threshold.
        if (!dragging) return;
    }
    const engine::Vector2 moved = point - *lastTouch;
    // The position runs against the finger: a finger moving by 10 lowers it by 10.
    position = position - moved;
    if (!elastic && !wrap) position = ClampToBounds(position);
    lastTouch = point;
    if (stepTime > 0.0f) {
        // Newest first. A finger held still keeps adding zeros, so after three such frames a
        // release has no speed left.
        velocitySamples[2] = velocitySamples[1];
        velocitySamples[1] = velocitySamples[0];
        velocitySamples[0] = engine::Vector2(-moved.x / stepTime, -moved.y / stepTime);
    }
}

void TouchInputController::ReleaseTouch() {
    const engine::Vector2 point = *lastTouch;
    // Cleared before the tap handler runs, so a handler that asks IsTouching gets false.
    lastTouch.reset();
    if (dragging) {
        engine::Vector2 sum;
        int count = 0;
        for (const auto& sample : velocitySamples)
            if (sample.has_value()) {
                sum = sum + *sample;
                ++count;
            }
        velocity = count > 0 ? engine::Vector2(sum.x / static_cast<float>(count), sum.y / static_cast<float>(count))
                             : engine::Vector2();
        // A drag released at rest snaps right away; one with speed left is judged by SnapWhenSlow
        // later in the same Update.
        if (velocity.x == 0.0f && velocity.y == 0.0f && HasSnapPoints()) SnapTo(NearestSnapIndex());
    } else if (tapHandler) {
        tapHandler(point);
    }
}

void TouchInputController::ApproachTarget() {
    const engine::Vector2 goal = *target;
    velocity = engine::Vector2();
    position.x = goal.x + (position.x - goal.x) * damping;
    position.y = goal.y + (position.y - goal.y) * damping;
    // The approach alone only shrinks the gap (from 0 to 100 it passes 10, 19, 27.1 at a damping
    // of 0.9), so the last unit is closed in one go.
    if (std::abs(position.x - goal.x) < 1.0f && std::abs(position.y - goal.y) < 1.0f) {
        position = goal;
        target.reset();
    }
}

void TouchInputController::Coast() {
    if (!wrap) {
        // Pulls an overshoot back to its bound by the damping factor: 50 beyond becomes 45 at 60
        // frames a second, and less than 1 beyond lands on the bound.
        auto band = [this](float& value, float low, float high) {
            if (value < low) {
                value = low + (value - low) * damping;
                if (value > low - 1.0f) value = low;
            } else if (value > high) {
                value = high + (value - high) * damping;
                if (value < high + 1.0f) value = high;
            }
        };
        band(position.x, minimum.x, maximum.x);
        band(position.y, minimum.y, maximum.y);
        if (!elastic) position = ClampToBounds(position);
    }
    const float decay = std::clamp(1.0f - stepTime / 0.2f, 0.0f, 1.0f);
    if (velocity.x != 0.0f) {
        position.x += velocity.x * stepTime;
        velocity.x *= decay;
    }
    if (velocity.y != 0.0f) {
        position.y += velocity.y * stepTime;
        velocity.y *= decay;
    }
}

void TouchInputController::SnapWhenSlow() {
    if (!HasSnapPoints() || target.has_value()) return;
    const int nearest = NearestSnapIndex();
    // Coast has already slowed the velocity once: a release at 210 is about 192 here at 60 frames
    // a second and goes to the nearest point. When both axes are fast, x picks the direction.
    if (std::abs(velocity.x) < kFlickSpeed && std::abs(velocity.y) < kFlickSpeed) SnapTo(nearest);
    else if (std::abs(velocity.x) >= kFlickSpeed) SnapInDirection(nearest, velocity.x > 0.0f);
    else SnapInDirection(nearest, velocity.y > 0.0f);
}

void TouchInputController::WrapPosition() {
    // SnapTo and SnapInDirection may move the position out of range on purpose to cross the seam;
    // folding it back before arrival would undo that.
    if (target.has_value()) return;
    auto fold = [](float& value, float low, float high, float period) {
        // A period of 0 would keep the loops below from ending.
        if (period <= 0.0f) return;
        while (value < low) value += period;
        while (value > high) value -= period;
    };
    fold(position.x, minimum.x, maximum.x, wrapPeriod.x);
    fold(position.y, minimum.y, maximum.y, wrapPeriod.y);
}

void TouchInputController::ScrollTo(const engine::Vector2& goal) { target = goal; }

void TouchInputController::SnapTo(int index) {
    // Also catches the -1 that NearestSnapIndex gives without points.
    if (!HasSnapPoints() || index < 0 || index >= static_cast<int>(snapPoints->size())) return;
    ScrollSnapPoint& point = (*snapPoints)[static_cast<std::size_t>(index)];
    velocity = engine::Vector2();
    target = point.position;
    // Takes the short way over the seam. With a period of 400, going from 290 to 0 first moves the
    // position to -110, leaving 110 to travel instead of 290.
    if (wrap && engine::Vector2::Distance(position, *target) > GetWrapPeriod() / 2.0f) {
        const bool lower = PickWrapAxis(target->x, target->y) < PickWrapAxis(position.x, position.y);
        if (wrapPeriod.x != 0.0f) position.x += lower ? -wrapPeriod.x : wrapPeriod.x;
        if (wrapPeriod.y != 0.0f) position.y += lower ? -wrapPeriod.y : wrapPeriod.y;
    }
    // The action runs when the point is chosen, before the position arrives. A resting list
    // chooses its nearest point again and again, and the index check keeps the action from
    // repeating.
    if (index != currentSnapIndex && point.action) {
        currentSnapIndex = index;
        point.action();
    }
}

void TouchInputController::SnapInDirection(int index, bool forward) {
    const int count = HasSnapPoints() ? static_cast<int>(snapPoints->size()) : 0;
    if (forward) {
        if (index < count - 1) SnapTo(index + 1);
        else if (!wrap) SnapTo(index);
        else if (index > 0) {
            // From the last point at 300 with a period of 400, the position becomes -100 and runs
            // forward to the first point at 0.
            ShiftByPeriods(-1);
            SnapTo(0);
        } else {
            SnapTo(0);
        }
    } else {
        if (index >= 1) SnapTo(index - 1);
        else if (!wrap) SnapTo(index);
        else if (count > 1) {
            ShiftByPeriods(1);
            SnapTo(count - 1);
        } else {
            SnapTo(count - 1);
        }
    }
}

int TouchInputController::NearestSnapIndex() const {
    if (!HasSnapPoints()) return -1;
    int best = 0;
    float bestDistance = engine::Vector2::Distance(position, (*snapPoints)[0].position);
    for (std::size_t i = 1; i < snapPoints->size(); ++i) {
        const float distance = engine::Vector2::Distance(position, (*snapPoints)[i].position);
        // A tie keeps the lower index.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int TouchInputController::PreviousIndex(int index) const {
    const int count = snapPoints != nullptr ? static_cast<int>(snapPoints->size()) : 0;
    if (index >= 1) return index - 1;
    // Wrapping without points gives -1, which SnapTo ignores.
    return wrap ? count - 1 : index;
}

int TouchInputController::NextIndex(int index) const {
    const int count = snapPoints != nullptr ? static_cast<int>(snapPoints->size()) : 0;
    if (index < count - 1) return index + 1;
    return wrap ? 0 : index;
}

void TouchInputController::SetSnapPoints(std::shared_ptr<std::vector<ScrollSnapPoint>> points) {
    snapPoints = std::move(points);
    if (HasSnapPoints()) {
        // Bounds are taken once, so points have to run from lowest to highest, and later changes
        // to the shared vector don't move them. An empty set keeps the old bounds.
        // currentSnapIndex stays too; ResetCurrentSnap lets the same index run its action again.
        minimum = snapPoints->front().position;
        maximum = snapPoints->back().position;
    }
}

void TouchInputController::set_Maximum(const engine::Vector2& value) {
    maximum = engine::Vector2(std::max(0.0f, value.x), std::max(0.0f, value.y));
}

engine::Vector2 TouchInputController::GetDisplayPosition() const {
    if (wrap) return position;
    auto shown = [](float value, float low, float high) {
        // 30 units beyond a bound show as 10; position itself keeps the full 30.
        if (value < low) return low + (value - low) / 3.0f;
        if (value > high) return high + (value - high) / 3.0f;
        return value;
    };
    return {shown(position.x, minimum.x, maximum.x), shown(position.y, minimum.y, maximum.y)};
}

engine::Vector2 TouchInputController::ClampToBounds(const engine::Vector2& value) const {
    // std::clamp needs its low bound no higher than its high one, so with crossed bounds the
    // minimum wins.
    return {std::clamp(value.x, minimum.x, std::max(minimum.x, maximum.x)),
            std::clamp(value.y, minimum.y, std::max(minimum.y, maximum.y))};
}

void TouchInputController::ShiftByPeriods(int periods) {
    if (wrapPeriod.x != 0.0f) position.x += static_cast<float>(periods) * wrapPeriod.x;
    if (wrapPeriod.y != 0.0f) position.y += static_cast<float>(periods) * wrapPeriod.y;
}

}  // namespace game
