/*
 * Evaluates curve-driven camera offsets and can also drive the shooter rig from an animated
 * prefab. The curve methods only read the fields, while RecomputeDuration overwrites the duration
 * that EvaluateEnd and SpeedAt use. PlayAnimated spawns the prefab and starts Follow, which copies
 * a child's pose to the rig each frame until that child or the anchor is gone.
 */
#include "presentation/CameraMotion.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "weapons/ShooterRig.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

const bool CameraMotion::registered = [] {
    engine::TypeRegistry::Register<CameraMotion, engine::MonoBehaviour>("CameraMotion")
        .Field("curveX", &CameraMotion::curveX)
        .Field("curveY", &CameraMotion::curveY)
        .Field("curveC", &CameraMotion::curveC)
        .Field("curveD", &CameraMotion::curveD)
        .Field("scaleX", &CameraMotion::scaleX)
        .Field("scaleY", &CameraMotion::scaleY)
        .Field("timeA", &CameraMotion::timeA)
        .Field("timeB", &CameraMotion::timeB)
        .Field("timeC", &CameraMotion::timeC)
        .Field("animatedPrefab", &CameraMotion::animatedPrefab)
        .Field("duration", &CameraMotion::duration);
    return true;
}();

Vector3 CameraMotion::Evaluate(float t, const Vector3& axisX, const Vector3& axisY) const {
    return axisX * (curveX.Evaluate(t) * scaleX) + axisY * (curveY.Evaluate(t) * scaleY);
}

Vector3 CameraMotion::EvaluateStart(const Vector3& axisX, const Vector3& axisY) const {
    return Evaluate(0.0f, axisX, axisY);
}

Vector3 CameraMotion::EvaluateEnd(const Vector3& axisX, const Vector3& axisY) const {
    return Evaluate(duration, axisX, axisY);
}

Vector2 CameraMotion::Evaluate2D(float t) const { return Vector2(curveX.Evaluate(t), curveY.Evaluate(t)); }

float CameraMotion::EvaluateC(float t) const { return curveC.Evaluate(t); }

float CameraMotion::EvaluateD(float t) const { return curveD.Evaluate(t); }

// Measures speed over the last frame's step on the unscaled X and Y curves. With duration 2, input
// 0.5 and a 0.02 s frame it compares times 1.0 and 0.98; a distance of 0.01 gives 0.5 per second.
float CameraMotion::SpeedAt(float normalizedTime) const {
    const float tt = duration * normalizedTime;
    const float dt = engine::Time::get_deltaTime();
    const float d = (Evaluate2D(tt) - Evaluate2D(tt - dt)).get_magnitude();
    // At zero frame time both samples coincide, so d is already 0 and the division is skipped.
    return dt == 0.0f ? d : d / dt;
}

float CameraMotion::get_LongestTime() const { return std::max({duration, timeA, timeB, timeC}); }

// A curve with fewer than two keys counts as having no length.
float CameraMotion::LastKeyTime(const engine::AnimationCurve& curve) {
    if (curve.get_length() < 2) return 0.0f;
    return curve.get_keys().back().time;
}

void CameraMotion::RecomputeDuration() {
    // curveD does not extend the duration.
    duration = std::max({LastKeyTime(curveX), LastKeyTime(curveY), LastKeyTime(curveC)});
}

// Returns the first clip's length, or 0 when nothing will be followed.
float CameraMotion::PlayAnimated(engine::Component* anchor) {
    engine::GameObject* prefab = animatedPrefab.get();
    if (prefab == nullptr || prefab->GetComponent<engine::Animation>() == nullptr || anchor == nullptr) return 0.0f;
    engine::Transform* spawn = anchor->get_transform();
    auto* instance = engine::Object::Instantiate(prefab, spawn->get_position(), spawn->get_rotation());
    auto* animation = instance->GetComponent<engine::Animation>();
    const engine::AnimationState* clip = animation->GetStateAt(0);
    const float length = clip != nullptr ? clip->get_length() : 0.0f;
    // This timed destruction also ends Follow, whose pose reference becomes null with the
    // instance.
    engine::Object::Destroy(instance, length);
    if (clip != nullptr) animation->Play(clip->get_name());
    engine::Transform* root = instance->get_transform();
    // The rig follows the first child, not the root, so a prefab without children has no pose to
    // give.
    if (root->get_childCount() == 0) return 0.0f;
    StartCoroutine(Follow(root->GetChild(0), anchor));
    return length;
}

// Holds Ref handles because either object may be destroyed between frames; both are checked again
// after each yield.
engine::IEnumerator CameraMotion::Follow(engine::Ref<engine::Transform> pose, engine::Ref<engine::Component> anchor) {
    while (pose.get() != nullptr && anchor.get() != nullptr) {
        // Looked up every frame, so a missing rig skips that frame without ending the loop.
        if (ShooterRig* rig = ShooterRig::get_Instance()) {
            rig->SetOverridePose(pose->get_position(), pose->get_rotation());
            rig->StartBlend(1.0f, 0.0f);
        }
        co_yield nullptr;
    }
}

}  // namespace game
