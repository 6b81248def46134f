#pragma once

#include <functional>
#include <span>

#include "engine/Coroutine.h"
#include "engine/Vector3.h"
#include "vromi/VromiSequence.h"

namespace game {

// (start, change, time, duration) -> value; time is clamped to at most duration.
using VromiEaseFunction = float (*)(float start, float change, float time, float duration);

// Easing functions selectable by number and lazy sequences of times and eased
// points, consumed one value per frame by coroutines. Single-threaded.
class VromiTween {
public:
    // 0 linear; 1-3 quadratic, 4-6 cubic, 7-9 quartic, 10-12 quintic, 13-15 sine,
    // 16-18 exponential, 19-21 circular, each as in, out, in-out. Any other kind: null.
    [[nodiscard]] static VromiEaseFunction GetEasing(int kind);

    // sequences
    // 0, then the elapsed game time after each frame while below duration, then the
    // first elapsed value at or past it (so it may overshoot by one frame). Nothing
    // for a duration of 0 or less.
    [[nodiscard]] static VromiSequencePtr<float> TimeSequence(float duration);
    // first, first + step, ... while at most last.
    [[nodiscard]] static VromiSequencePtr<float> StepSequence(int first, int last, int step);
    [[nodiscard]] static VromiSequencePtr<engine::Vector3> EaseSequence(VromiEaseFunction ease,
                                                                       VromiSequencePtr<float> times,
                                                                       const engine::Vector3& start,
                                                                       const engine::Vector3& end,
                                                                       float duration);
    [[nodiscard]] static VromiSequencePtr<engine::Vector3> EaseOverTime(VromiEaseFunction ease,
                                                                       const engine::Vector3& start,
                                                                       const engine::Vector3& end,
                                                                       float duration);
    // steps + 2 points, the first at start and the last at end.
    [[nodiscard]] static VromiSequencePtr<engine::Vector3> EaseOverSteps(VromiEaseFunction ease,
                                                                        const engine::Vector3& start,
                                                                        const engine::Vector3& end, int steps);

    // curves
    [[nodiscard]] static engine::Vector3 EaseVector3(VromiEaseFunction ease, const engine::Vector3& start,
                                                     const engine::Vector3& change, float time, float duration);
    // Reduces the points in place (De Casteljau with linear easing); points[0] is the result.
    // An empty span gives zero.
    [[nodiscard]] static engine::Vector3 EaseBezier(VromiEaseFunction ease, std::span<engine::Vector3> points,
                                                    float time, float duration);
    [[nodiscard]] static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                                    const engine::Vector3& p2, const engine::Vector3& p3,
                                                    float time, float duration);

    // coroutines: apply each value of the sequence, one per frame
    template <typename T>
    static engine::IEnumerator Drive(VromiSequencePtr<T> values, std::function<void(const T&)> apply) {
        auto walk = values->GetEnumerator();
        while (walk->MoveNext()) {
            apply(walk->get_Current());
            co_yield nullptr;
        }
    }
    static engine::IEnumerator DriveOverTime(VromiEaseFunction ease, const engine::Vector3& start,
                                             const engine::Vector3& end, float duration,
                                             std::function<void(const engine::Vector3&)> apply) {
        return Drive<engine::Vector3>(EaseOverTime(ease, start, end, duration), std::move(apply));
    }
};

}  // namespace game
