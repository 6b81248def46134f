#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// A camera movement described two ways: curves that give a two-axis offset
// over time (with two free curves and further durations), and an animated
// prefab whose first child is a camera pose that the shooter rig follows for
// the length of the prefab's clip.
class CameraMotion : public engine::MonoBehaviour {
public:
    // curves
    [[nodiscard]] engine::Vector3 Evaluate(float t, const engine::Vector3& axisX, const engine::Vector3& axisY) const;
    [[nodiscard]] engine::Vector3 EvaluateStart(const engine::Vector3& axisX, const engine::Vector3& axisY) const;
    [[nodiscard]] engine::Vector3 EvaluateEnd(const engine::Vector3& axisX, const engine::Vector3& axisY) const;
    [[nodiscard]] engine::Vector2 Evaluate2D(float t) const;
    [[nodiscard]] float EvaluateC(float t) const;
    [[nodiscard]] float EvaluateD(float t) const;
    // How fast the unscaled offset moves at that point of the motion (per
    // second; the distance of this frame when the frame took no time).
    [[nodiscard]] float SpeedAt(float normalizedTime) const;
    [[nodiscard]] float get_LongestTime() const;
    [[nodiscard]] float get_Duration() const { return duration; }
    // Duration becomes the last key time of curveX, curveY and curveC, the largest.
    void RecomputeDuration();
    // 0 for a curve of fewer than two keys.
    [[nodiscard]] static float LastKeyTime(const engine::AnimationCurve& curve);

    // animated pose
    // Spawns the prefab at the anchor, plays its clip and makes the rig follow
    // its first child until the instance goes; the clip's length, or 0 when
    // there is no prefab, animation or pose.
    float PlayAnimated(engine::Component* anchor);

    // settings
    void set_CurveX(engine::AnimationCurve value) { curveX = std::move(value); }
    void set_CurveY(engine::AnimationCurve value) { curveY = std::move(value); }
    void set_CurveC(engine::AnimationCurve value) { curveC = std::move(value); }
    void set_CurveD(engine::AnimationCurve value) { curveD = std::move(value); }
    void set_Scale(float x, float y) {
        scaleX = x;
        scaleY = y;
    }
    void set_Times(float a, float b, float c) {
        timeA = a;
        timeB = b;
        timeC = c;
    }
    void set_AnimatedPrefab(engine::GameObject* value) { animatedPrefab = value; }
    void set_Duration(float value) { duration = value; }

private:
    static const bool registered;
    static engine::IEnumerator Follow(engine::Ref<engine::Transform> pose, engine::Ref<engine::Component> anchor);

    engine::AnimationCurve curveX;
    engine::AnimationCurve curveY;
    engine::AnimationCurve curveC;
    engine::AnimationCurve curveD;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float timeA = 0.0f;
    float timeB = 0.0f;
    float timeC = 1.0f;
    engine::Ref<engine::GameObject> animatedPrefab;
    float duration = 1.0f;
};

}  // namespace game
