#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// Keeps only the angle of the table's axis from `after`; all of it without one.
engine::Vector3 RestrictToAxis(const TweenTable& table, const engine::Vector3& before, const engine::Vector3& after) {
    const std::string axis = table.GetText(TweenKey::Axis);
    if (axis == TweenKey::X) return {after.x, before.y, before.z};
    if (axis == TweenKey::Y) return {before.x, after.y, before.z};
    if (axis == TweenKey::Z) return {before.x, before.y, after.z};
    return after;
}

}  // namespace

void Tweener::LookUpdate(engine::GameObject* target, const TweenArgs& args) {
    (void)NormalizeArgs(args);
    float smoothTime = TweenDefaults::smoothTime;
    if (args->Contains(TweenKey::LookSmoothTime))
        smoothTime = As<float>(*args, TweenKey::LookSmoothTime) * TweenDefaults::smoothTimeFactor;
    else if (args->Contains(TweenKey::Time))
        smoothTime = As<float>(*args, TweenKey::Time) * 0.15f * TweenDefaults::smoothTimeFactor;
    engine::Transform& transform = *target->get_transform();
    const engine::Vector3 start = transform.get_eulerAngles();
    const std::any* lookTarget = args->Find(TweenKey::LookTarget);
    if (lookTarget == nullptr) return;
    const engine::Vector3 up = Or<engine::Vector3>(*args, TweenKey::Up, TweenDefaults::up);
    if (Is<engine::Transform*>(lookTarget)) transform.LookAt(std::any_cast<engine::Transform*>(*lookTarget), up);
    else transform.LookAt(As<engine::Vector3>(*args, TweenKey::LookTarget), up);
    const engine::Vector3 end = transform.get_eulerAngles();
    transform.set_eulerAngles(start);
    engine::Vector3 velocity;
    transform.set_eulerAngles({engine::Mathf::SmoothDampAngle(start.x, end.x, velocity.x, smoothTime),
                               engine::Mathf::SmoothDampAngle(start.y, end.y, velocity.y, smoothTime),
                               engine::Mathf::SmoothDampAngle(start.z, end.z, velocity.z, smoothTime)});
    if (args->Contains(TweenKey::Axis))
        transform.set_eulerAngles(RestrictToAxis(*args, start, transform.get_eulerAngles()));
}

void Tweener::LookUpdate(engine::GameObject* target, const engine::Vector3& lookTarget, float time) {
    LookUpdate(target, MakeArgs({std::string(TweenKey::LookTarget), lookTarget, std::string(TweenKey::Time), time}));
}

}  // namespace game
