/*
 * Changes the local scale of game objects over time, to a goal, by a factor or by an added amount,
 * and offers a smoothing call that does its work at once. Launch functions normalise and label an
 * argument table and hand it to AttachTween. The three Build functions differ in how they work out
 * the end scale but leave the same layout in vectorTargets: start, end, eased value. That shared
 * layout lets one Apply function serve them all, provided a Build function has run first.
 */
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// A scale from the scale key (a Transform's local scale or a Vector3; anything
// else leaves `scale`), else from the single axis keys.
void ReadScale(const TweenTable& table, engine::Vector3& scale) {
    // The mere presence of the scale key decides the branch, so axis keys beside it are ignored.
    if (const std::any* value = table.Find(TweenKey::Scale)) {
        if (engine::Transform* transform = TweenTable::AsTransform(value))
            scale = transform->get_localScale();
        else if (Is<engine::Vector3>(value))
            scale = std::any_cast<engine::Vector3>(*value);
        return;
    }
    // Axes without a key keep the caller's value, which is why callers pass in the current scale.
    if (table.Contains(TweenKey::X)) scale.x = As<float>(table, TweenKey::X);
    if (table.Contains(TweenKey::Y)) scale.y = As<float>(table, TweenKey::Y);
    if (table.Contains(TweenKey::Z)) scale.z = As<float>(table, TweenKey::Z);
}

// Replaces any kind and method the caller had stored, then attaches with the finished table.
void LaunchScale(engine::GameObject* target, const TweenArgs& args, const char* method) {
    args->Set(TweenKey::Kind, std::string(TweenKindName::Scale));
    args->Set(TweenKey::Method, std::string(method));
    Tweener::AttachTween(target, args);
}

}  // namespace

void Tweener::ScaleTo(engine::GameObject* target, TweenArgs args) {
    args = NormalizeArgs(args);
    // Swaps the transform for its scale at this moment, so later changes to that transform don't
    // move the goal. Its position and angles are stored as well.
    if (engine::Transform* transform = TweenTable::AsTransform(args->Find(TweenKey::Scale))) {
        args->Set(TweenKey::Position, transform->get_position());
        args->Set(TweenKey::Rotation, transform->get_eulerAngles());
        args->Set(TweenKey::Scale, transform->get_localScale());
    }
    LaunchScale(target, args, TweenMethodName::To);
}

void Tweener::ScaleTo(engine::GameObject* target, const engine::Vector3& scale, float time) {
    ScaleTo(target, MakeArgs({std::string(TweenKey::Scale), scale, std::string(TweenKey::Time), time}));
}

void Tweener::ScaleFrom(engine::GameObject* target, TweenArgs args) {
    // Guards the dereference of the target two steps below.
    RequireTarget(target, "ScaleFrom");
    args = NormalizeArgs(args);
    engine::Transform& transform = *target->get_transform();
    const engine::Vector3 current = transform.get_localScale();
    // An axis the table leaves out starts from its present scale and so doesn't change during the
    // tween.
    engine::Vector3 from = current;
    ReadScale(*args, from);
    // The jump to the "from" scale happens in this call, before the tween is attached.
    transform.set_localScale(from);
    // The former scale becomes the goal. It has to be written after ReadScale, which takes the
    // caller's value from the same key.
    args->Set(TweenKey::Scale, current);
    LaunchScale(target, args, TweenMethodName::To);
}

void Tweener::ScaleFrom(engine::GameObject* target, const engine::Vector3& scale, float time) {
    ScaleFrom(target, MakeArgs({std::string(TweenKey::Scale), scale, std::string(TweenKey::Time), time}));
}

void Tweener::ScaleAdd(engine::GameObject* target, TweenArgs args) {
    LaunchScale(target, NormalizeArgs(args), TweenMethodName::Add);
}

void Tweener::ScaleAdd(engine::GameObject* target, const engine::Vector3& amount, float time) {
    ScaleAdd(target, MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::ScaleBy(engine::GameObject* target, TweenArgs args) {
    LaunchScale(target, NormalizeArgs(args), TweenMethodName::By);
}

void Tweener::ScaleBy(engine::GameObject* target, const engine::Vector3& amount, float time) {
    ScaleBy(target, MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::BuildScaleToTargets() {
    // All rows begin as the current scale, so an end axis that isn't given equals its start.
    vectorTargets.assign(3, get_transform()->get_localScale());
    ReadScale(*args, vectorTargets[1]);
    DurationFromSpeed(vectorTargets[0], vectorTargets[1]);
}

// Multiplies the current scale: an axis at 2 with an amount of 1.5 ends at 3. A factor of 1 leaves
// an axis as it is, and so does a missing axis key.
void Tweener::BuildScaleByTargets() {
    vectorTargets.assign(3, get_transform()->get_localScale());
    // This reference points into vectorTargets, so the vector must not be resized while it is in
    // use.
    engine::Vector3& end = vectorTargets[1];
    if (args->Contains(TweenKey::Amount)) {
        // Vector3::Scale multiplies component by component, which matches the per-axis branch
        // below.
        end = engine::Vector3::Scale(end, As<engine::Vector3>(*args, TweenKey::Amount));
    } else {
        if (args->Contains(TweenKey::X)) end.x *= As<float>(*args, TweenKey::X);
        if (args->Contains(TweenKey::Y)) end.y *= As<float>(*args, TweenKey::Y);
        if (args->Contains(TweenKey::Z)) end.z *= As<float>(*args, TweenKey::Z);
    }
    DurationFromSpeed(vectorTargets[0], end);
}

// Adds to the current scale: an axis at 2 with an amount of 1.5 ends at 3.5. Here 0 is the value
// that changes nothing, where the multiplying variant needs 1.
void Tweener::BuildScaleAddTargets() {
    vectorTargets.assign(3, get_transform()->get_localScale());
    engine::Vector3& end = vectorTargets[1];
    // A whole amount takes precedence, and axis keys are read only when there is none.
    if (args->Contains(TweenKey::Amount)) {
        end += As<engine::Vector3>(*args, TweenKey::Amount);
    } else {
        if (args->Contains(TweenKey::X)) end.x += As<float>(*args, TweenKey::X);
        if (args->Contains(TweenKey::Y)) end.y += As<float>(*args, TweenKey::Y);
        if (args->Contains(TweenKey::Z)) end.z += As<float>(*args, TweenKey::Z);
    }
    // Called last, once the end scale is final, because it takes both ends as input.
    DurationFromSpeed(vectorTargets[0], end);
}

void Tweener::ApplyScaleTargets() {
    engine::Vector3& current = vectorTargets[2];
    current.x = ease(vectorTargets[0].x, vectorTargets[1].x, percentage);
    current.y = ease(vectorTargets[0].y, vectorTargets[1].y, percentage);
    current.z = ease(vectorTargets[0].z, vectorTargets[1].z, percentage);
    engine::Transform& transform = *get_transform();
    transform.set_localScale(current);
    // Writes the exact end scale over the eased one on the last step, so the result doesn't depend
    // on where the curve ends.
    if (percentage == 1.0f) transform.set_localScale(vectorTargets[1]);
}

// Moves the scale part of the way toward the goal and returns, with no tween attached. The caller
// repeats it to keep following.
void Tweener::ScaleUpdate(engine::GameObject* target, const TweenArgs& args) {
    RequireTarget(target, "ScaleUpdate");
    (void)NormalizeArgs(args);
    // A given time is multiplied by the smoothing factor before use; without one the default
    // smoothing time applies unscaled.
    const float smoothTime = args->Contains(TweenKey::Time)
                                 ? As<float>(*args, TweenKey::Time) * TweenDefaults::smoothTimeFactor
                                 : TweenDefaults::smoothTime;
    engine::Transform& transform = *target->get_transform();
    const engine::Vector3 start = transform.get_localScale();
    // Starting the goal at the current scale gives axes without a key nothing to move toward.
    engine::Vector3 end = start;
    ReadScale(*args, end);
    engine::Vector3 velocity;
    transform.set_localScale({engine::Mathf::SmoothDamp(start.x, end.x, velocity.x, smoothTime),
                              engine::Mathf::SmoothDamp(start.y, end.y, velocity.y, smoothTime),
                              engine::Mathf::SmoothDamp(start.z, end.z, velocity.z, smoothTime)});
}

void Tweener::ScaleUpdate(engine::GameObject* target, const engine::Vector3& scale, float time) {
    ScaleUpdate(target, MakeArgs({std::string(TweenKey::Scale), scale, std::string(TweenKey::Time), time}));
}

}  // namespace game
