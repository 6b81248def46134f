/*
 * Turns game objects over time, either to given angles or by an amount, and offers a smoothing
 * call that does its work at once. The launch functions normalise an argument table, label it with
 * a kind and a method, and pass it to AttachTween. On the attached Tweener a Build function must
 * fill vectorTargets before the matching Apply function reads it with the current percentage. Row
 * 0 holds the start, row 1 the end, row 2 the eased angles and, for relative turns, row 3 the
 * angles of the step before.
 */
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

engine::Vector3 AnglesOf(const engine::Transform& transform, bool local) {
    return local ? transform.get_localEulerAngles() : transform.get_eulerAngles();
}

// Angles from the rotation key (a Transform's world angles or a Vector3;
// anything else leaves `angles`), else from the single axis keys.
void ReadAngles(const TweenTable& table, engine::Vector3& angles) {
    // A rotation entry shuts out the axis keys even when its type is unusable, because the return
    // depends on the key alone.
    if (const std::any* rotation = table.Find(TweenKey::Rotation)) {
        if (engine::Transform* transform = TweenTable::AsTransform(rotation))
            angles = transform->get_eulerAngles();
        else if (Is<engine::Vector3>(rotation))
            angles = std::any_cast<engine::Vector3>(*rotation);
        return;
    }
    // An axis without a key keeps the value passed in, so callers load the current angles first.
    if (table.Contains(TweenKey::X)) angles.x = As<float>(table, TweenKey::X);
    if (table.Contains(TweenKey::Y)) angles.y = As<float>(table, TweenKey::Y);
    if (table.Contains(TweenKey::Z)) angles.z = As<float>(table, TweenKey::Z);
}

// Shifts the end by one full turn when the direct path is longer than half a turn, so the result
// may lie outside 0 to 360. From 350 to 10, d is -340 and the result is 350 + (10 + 10) = 370, a
// turn of 20. From 10 to 350 it is 10 - (10 + 10) = -10. A difference of exactly 180 keeps its
// direction.
float ShortWayAngle(float s, float e) {
    const float d = e - s;
    if (d < -180.0f) return s + ((360.0f - s) + e);
    if (d > 180.0f) return s - ((360.0f - e) + s);
    return s + d;
}

// Overwrites whatever the caller stored under the kind and method keys, then attaches with the
// finished table.
void LaunchRotate(engine::GameObject* target, const TweenArgs& args, const char* method) {
    args->Set(TweenKey::Kind, std::string(TweenKindName::Rotate));
    args->Set(TweenKey::Method, std::string(method));
    Tweener::AttachTween(target, args);
}

}  // namespace

engine::Vector3 Tweener::ShortWay(const engine::Vector3& start, const engine::Vector3& end) {
    return {ShortWayAngle(start.x, end.x), ShortWayAngle(start.y, end.y), ShortWayAngle(start.z, end.z)};
}

void Tweener::RotateTo(engine::GameObject* target, TweenArgs args) {
    args = NormalizeArgs(args);
    // The transform is replaced by its angles at this moment, so the goal stays put if that
    // transform turns later. Its position and scale are stored along with them.
    if (engine::Transform* transform = TweenTable::AsTransform(args->Find(TweenKey::Rotation))) {
        args->Set(TweenKey::Position, transform->get_position());
        args->Set(TweenKey::Rotation, transform->get_eulerAngles());
        args->Set(TweenKey::Scale, transform->get_localScale());
    }
    LaunchRotate(target, args, TweenMethodName::To);
}

void Tweener::RotateTo(engine::GameObject* target, const engine::Vector3& rotation, float time) {
    RotateTo(target, MakeArgs({std::string(TweenKey::Rotation), rotation, std::string(TweenKey::Time), time}));
}

void Tweener::RotateFrom(engine::GameObject* target, TweenArgs args) {
    // Has to come before the target is dereferenced for its transform.
    RequireTarget(target, "RotateFrom");
    args = NormalizeArgs(args);
    const bool local = Or<bool>(*args, TweenKey::LocalSpace, TweenDefaults::localSpace);
    engine::Transform& transform = *target->get_transform();
    const engine::Vector3 current = AnglesOf(transform, local);
    // Starting from the current angles means an axis the table doesn't mention begins where it
    // already is.
    engine::Vector3 from = current;
    ReadAngles(*args, from);
    if (local)
        transform.set_localEulerAngles(from);
    else
        transform.set_eulerAngles(from);
    // The object now stands at the "from" angles, so the tween runs back to the angles it had.
    // This must follow ReadAngles, which needs the caller's value under the same key. Axis keys
    // still in the table no longer count, since the rotation key takes precedence.
    args->Set(TweenKey::Rotation, current);
    LaunchRotate(target, args, TweenMethodName::To);
}

void Tweener::RotateFrom(engine::GameObject* target, const engine::Vector3& rotation, float time) {
    RotateFrom(target, MakeArgs({std::string(TweenKey::Rotation), rotation, std::string(TweenKey::Time), time}));
}

void Tweener::RotateAdd(engine::GameObject* target, TweenArgs args) {
    LaunchRotate(target, NormalizeArgs(args), TweenMethodName::Add);
}

void Tweener::RotateAdd(engine::GameObject* target, const engine::Vector3& amount, float time) {
    RotateAdd(target, MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::RotateBy(engine::GameObject* target, TweenArgs args) {
    LaunchRotate(target, NormalizeArgs(args), TweenMethodName::By);
}

void Tweener::RotateBy(engine::GameObject* target, const engine::Vector3& amount, float time) {
    RotateBy(target, MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::BuildRotateToTargets() {
    // Start and end begin equal, so axes that are not given do not turn.
    vectorTargets.assign(3, AnglesOf(*get_transform(), localSpace));
    ReadAngles(*args, vectorTargets[1]);
    // Without this step a tween from 350 to 10 would ease backwards through 340 degrees instead of
    // forwards through 20.
    vectorTargets[1] = ShortWay(vectorTargets[0], vectorTargets[1]);
    // Comes after ShortWay so that it receives the turn really made, not the raw difference.
    DurationFromSpeed(vectorTargets[0], vectorTargets[1]);
}

void Tweener::ApplyRotateTargets() {
    engine::Transform& transform = *get_transform();
    // World angles are recorded even for a local tween, because the physics hand-over works in
    // world space. They must be read before the transform is written.
    stepStart = transform.get_eulerAngles();
    engine::Vector3& current = vectorTargets[2];
    current.x = ease(vectorTargets[0].x, vectorTargets[1].x, percentage);
    current.y = ease(vectorTargets[0].y, vectorTargets[1].y, percentage);
    current.z = ease(vectorTargets[0].z, vectorTargets[1].z, percentage);
    // On the last step the exact end angles are used, so neither rounding nor the shape of the
    // curve can leave the object slightly off.
    const engine::Vector3& angles = percentage == 1.0f ? vectorTargets[1] : current;
    if (localSpace)
        transform.set_localRotation(engine::Quaternion::Euler(angles));
    else
        transform.set_rotation(engine::Quaternion::Euler(angles));
    stepEnd = transform.get_eulerAngles();
    HandOverRotationToPhysics();
}

// Add turns by degrees, by by whole turns.
void Tweener::BuildRotateAddTargets() { BuildRotateRelativeTargets(1.0f); }
// An amount of 0.25 becomes 90 degrees, and 1.5 becomes 540.
void Tweener::BuildRotateByTargets() { BuildRotateRelativeTargets(360.0f); }

void Tweener::BuildRotateRelativeTargets(float degreesPerUnit) {
    // Row 3 starts as the start angles, so the first step turns by just what has been eased since
    // the start.
    vectorTargets.assign(4, get_transform()->get_eulerAngles());
    if (args->Contains(TweenKey::Amount)) {
        // ShortWay is left out on purpose of the sum: an amount above 180 degrees keeps its full
        // length and direction.
        vectorTargets[1] += As<engine::Vector3>(*args, TweenKey::Amount) * degreesPerUnit;
    } else {
        if (args->Contains(TweenKey::X)) vectorTargets[1].x += As<float>(*args, TweenKey::X) * degreesPerUnit;
        if (args->Contains(TweenKey::Y)) vectorTargets[1].y += As<float>(*args, TweenKey::Y) * degreesPerUnit;
        if (args->Contains(TweenKey::Z)) vectorTargets[1].z += As<float>(*args, TweenKey::Z) * degreesPerUnit;
    }
    DurationFromSpeed(vectorTargets[0], vectorTargets[1]);
}

// Turns by the difference from the last step instead of setting angles. With a start of 30, an
// amount of 90 and linear easing, the halfway value is 75 and the turn so far 45; the end value of
// 120 then adds the other 45.
void Tweener::ApplyRotateRelativeTargets() {
    engine::Transform& transform = *get_transform();
    stepStart = transform.get_eulerAngles();
    engine::Vector3& current = vectorTargets[2];
    current.x = ease(vectorTargets[0].x, vectorTargets[1].x, percentage);
    current.y = ease(vectorTargets[0].y, vectorTargets[1].y, percentage);
    current.z = ease(vectorTargets[0].z, vectorTargets[1].z, percentage);
    // No end snap: the turn adds up to what the curve gives at the pass's end.
    transform.Rotate(current - vectorTargets[3], space);
    // Must follow the Rotate call, which needs the previous value; without it the turn so far
    // would be applied again at the next step.
    vectorTargets[3] = current;
    stepEnd = transform.get_eulerAngles();
    HandOverRotationToPhysics();
}

// Needs stepStart and stepEnd from the calling Apply function, both as world angles.
void Tweener::HandOverRotationToPhysics() {
    if (!physics) return;
    // The step has already turned the transform, so it is put back and the body makes the turn
    // through MoveRotation.
    get_transform()->set_eulerAngles(stepStart);
    if (auto* body = get_gameObject()->GetComponent<engine::Rigidbody>())
        body->MoveRotation(engine::Quaternion::Euler(stepEnd));
}

// Makes one smoothing step per call, so the caller repeats it, usually once per frame, for as long
// as the object should follow the goal.
void Tweener::RotateUpdate(engine::GameObject* target, const TweenArgs& args) {
    RequireTarget(target, "RotateUpdate");
    (void)NormalizeArgs(args);
    engine::Transform& transform = *target->get_transform();
    const engine::Vector3 before = transform.get_eulerAngles();
    const float smoothTime = args->Contains(TweenKey::Time)
                                 ? As<float>(*args, TweenKey::Time) * TweenDefaults::smoothTimeFactor
                                 : TweenDefaults::smoothTime;
    const bool local = Or<bool>(*args, TweenKey::LocalSpace, TweenDefaults::localSpace);
    const engine::Vector3 start = AnglesOf(transform, local);
    engine::Vector3 end;
    const std::any* rotation = args->Find(TweenKey::Rotation);
    if (engine::Transform* other = TweenTable::AsTransform(rotation))
        end = other->get_eulerAngles();
    else if (Is<engine::Vector3>(rotation))
        end = std::any_cast<engine::Vector3>(*rotation);
    engine::Vector3 velocity;
    // SmoothDampAngle handles the wrap at 360 degrees itself, so ShortWay isn't needed here.
    const engine::Vector3 next(engine::Mathf::SmoothDampAngle(start.x, end.x, velocity.x, smoothTime),
                               engine::Mathf::SmoothDampAngle(start.y, end.y, velocity.y, smoothTime),
                               engine::Mathf::SmoothDampAngle(start.z, end.z, velocity.z, smoothTime));
    if (local)
        transform.set_localEulerAngles(next);
    else
        transform.set_eulerAngles(next);
    // Having a Rigidbody is enough here; no physics setting is consulted. The new angles are read
    // back in world space, the transform returns to its former angles, and the body gets the move.
    if (auto* body = target->GetComponent<engine::Rigidbody>()) {
        const engine::Vector3 after = transform.get_eulerAngles();
        transform.set_eulerAngles(before);
        body->MoveRotation(engine::Quaternion::Euler(after));
    }
}

void Tweener::RotateUpdate(engine::GameObject* target, const engine::Vector3& rotation, float time) {
    RotateUpdate(target, MakeArgs({std::string(TweenKey::Rotation), rotation, std::string(TweenKey::Time), time}));
}

}  // namespace game
