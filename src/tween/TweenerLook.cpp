/*
 * Turns objects to face a point or another transform, as a tween or as a single smoothed step.
 * LookTo and LookFrom fill the argument table and pass it to AttachTween. BuildLookTargets then
 * works out start and end angles, and ApplyLookTargets eases between them using the current
 * percentage. The end angles are found by really turning the transform with LookAt, reading its
 * angles and, where needed, turning it back. LookUpdate attaches no tween and changes the rotation
 * directly.
 */
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// Keeps only the angle of the table's axis from `after`; all of it without one.
engine::Vector3 RestrictToAxis(const TweenTable& table, const engine::Vector3& before, const engine::Vector3& after) {
    // With axis y, before (10, 20, 30) and after (40, 50, 60) give (10, 50, 30).
    const std::string axis = table.GetText(TweenKey::Axis);
    if (axis == TweenKey::X) return {after.x, before.y, before.z};
    if (axis == TweenKey::Y) return {before.x, after.y, before.z};
    if (axis == TweenKey::Z) return {before.x, before.y, after.z};
    return after;
}

// Turns the transform to face the table's look target: a live transform or a
// point. Any other value, a destroyed transform included, turns nothing.
void FaceLookTarget(const TweenTable& table, engine::Transform& transform) {
    const std::any* lookTarget = table.Find(TweenKey::LookTarget);
    const engine::Vector3 up = Or<engine::Vector3>(table, TweenKey::Up, TweenDefaults::up);
    if (engine::Transform* other = TweenTable::AsTransform(lookTarget))
        transform.LookAt(other, up);
    else if (Is<engine::Vector3>(lookTarget))
        transform.LookAt(std::any_cast<engine::Vector3>(*lookTarget), up);
}

}  // namespace

void Tweener::LookTo(engine::GameObject* target, TweenArgs args) {
    args = NormalizeArgs(args);
    // Copies the other transform's position and angles into the table as they are at launch. The
    // look target entry itself stays a transform.
    if (engine::Transform* other = TweenTable::AsTransform(args->Find(TweenKey::LookTarget))) {
        args->Set(TweenKey::Position, other->get_position());
        args->Set(TweenKey::Rotation, other->get_eulerAngles());
    }
    args->Set(TweenKey::Kind, std::string(TweenKindName::Look));
    args->Set(TweenKey::Method, std::string(TweenMethodName::To));
    AttachTween(target, args);
}

void Tweener::LookTo(engine::GameObject* target, const engine::Vector3& lookTarget, float time) {
    LookTo(target, MakeArgs({std::string(TweenKey::LookTarget), lookTarget, std::string(TweenKey::Time), time}));
}

void Tweener::LookFrom(engine::GameObject* target, TweenArgs args) {
    // The target is dereferenced below, before AttachTween is reached, so it has to be checked
    // here first.
    RequireTarget(target, "LookFrom");
    args = NormalizeArgs(args);
    if (!args->Contains(TweenKey::LookTarget)) throw engine::ArgumentException("A look from needs a look target");
    engine::Transform& transform = *target->get_transform();
    // Must be read before FaceLookTarget turns the object, because this facing becomes the tween's
    // end.
    const engine::Vector3 before = transform.get_eulerAngles();
    FaceLookTarget(*args, transform);
    if (args->Contains(TweenKey::Axis))
        transform.set_eulerAngles(RestrictToAxis(*args, before, transform.get_eulerAngles()));
    // The object already faces the look target, so what remains is an ordinary rotation back to
    // the old angles. That is why the kind is Rotate and not Look.
    args->Set(TweenKey::Rotation, before);
    args->Set(TweenKey::Kind, std::string(TweenKindName::Rotate));
    args->Set(TweenKey::Method, std::string(TweenMethodName::To));
    AttachTween(target, args);
}

void Tweener::LookFrom(engine::GameObject* target, const engine::Vector3& lookTarget, float time) {
    LookFrom(target, MakeArgs({std::string(TweenKey::LookTarget), lookTarget, std::string(TweenKey::Time), time}));
}

void Tweener::BuildLookTargets() {
    engine::Transform& transform = *get_transform();
    // Slot 0 holds the start angles, slot 1 the end and slot 2 the current value that
    // ApplyLookTargets rewrites.
    vectorTargets.assign(3, transform.get_eulerAngles());
    if (!args->Contains(TweenKey::LookTarget)) {
        Discard();
        return;
    }
    FaceLookTarget(*args, transform);
    vectorTargets[1] = transform.get_eulerAngles();
    // The turn was just a measurement. The transform goes back to its start angles so that the
    // object does not jump before the first step.
    transform.set_eulerAngles(vectorTargets[0]);
    // The axis limit comes before ShortWay, so an axis that is held still compares its start angle
    // with itself.
    vectorTargets[1] = ShortWay(vectorTargets[0], RestrictToAxis(*args, vectorTargets[0], vectorTargets[1]));
    // With a speed given, the distance is taken between the two angle triples: turning 90 degrees
    // about one axis at speed 45 gives a duration of 2.
    DurationFromSpeed(vectorTargets[0], vectorTargets[1]);
}

void Tweener::ApplyLookTargets() {
    engine::Vector3& current = vectorTargets[2];
    // Each axis is eased on its own as a plain number, so the path depends on the end angles
    // BuildLookTargets chose.
    current.x = ease(vectorTargets[0].x, vectorTargets[1].x, percentage);
    current.y = ease(vectorTargets[0].y, vectorTargets[1].y, percentage);
    current.z = ease(vectorTargets[0].z, vectorTargets[1].z, percentage);
    // No end snap: the facing is what the curve gives at the pass's end.
    engine::Transform& transform = *get_transform();
    if (localSpace)
        transform.set_localRotation(engine::Quaternion::Euler(current));
    else
        transform.set_rotation(engine::Quaternion::Euler(current));
}

// Makes one damped step towards the look target and keeps no velocity from call to call. A look
// smooth time in the table wins over the general time, which counts at 0.15 of its value: a time
// of 2 enters as 0.3 before the common factor.
void Tweener::LookUpdate(engine::GameObject* target, const TweenArgs& args) {
    RequireTarget(target, "LookUpdate");
    (void)NormalizeArgs(args);
    float smoothTime = TweenDefaults::smoothTime;
    if (args->Contains(TweenKey::LookSmoothTime))
        smoothTime = As<float>(*args, TweenKey::LookSmoothTime) * TweenDefaults::smoothTimeFactor;
    else if (args->Contains(TweenKey::Time))
        smoothTime = As<float>(*args, TweenKey::Time) * 0.15f * TweenDefaults::smoothTimeFactor;
    engine::Transform& transform = *target->get_transform();
    const engine::Vector3 start = transform.get_eulerAngles();
    if (!args->Contains(TweenKey::LookTarget)) return;
    FaceLookTarget(*args, transform);
    const engine::Vector3 end = transform.get_eulerAngles();
    // The end angles are known now; the object returns to its start so that the damped step begins
    // from there.
    transform.set_eulerAngles(start);
    engine::Vector3 velocity;
    transform.set_eulerAngles({engine::Mathf::SmoothDampAngle(start.x, end.x, velocity.x, smoothTime),
                               engine::Mathf::SmoothDampAngle(start.y, end.y, velocity.y, smoothTime),
                               engine::Mathf::SmoothDampAngle(start.z, end.z, velocity.z, smoothTime)});
    // Limits the finished step, not the target: the other two axes get their start angles back.
    if (args->Contains(TweenKey::Axis))
        transform.set_eulerAngles(RestrictToAxis(*args, start, transform.get_eulerAngles()));
}

void Tweener::LookUpdate(engine::GameObject* target, const engine::Vector3& lookTarget, float time) {
    LookUpdate(target, MakeArgs({std::string(TweenKey::LookTarget), lookTarget, std::string(TweenKey::Time), time}));
}

}  // namespace game
