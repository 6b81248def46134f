#include "vromi/VromiTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "services/GameClock.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Clamp(float t, float d) { return std::min(t, d); }

float Linear(float b, float c, float t, float d) { return c * Clamp(t, d) / d + b; }

float QuadIn(float b, float c, float t, float d) {
    t = Clamp(t, d) / d;
    return c * t * t + b;
}
float QuadOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / d;
    return -c * t * (t - 2.0f) + b;
}
float QuadInOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / (d / 2.0f);
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float CubicIn(float b, float c, float t, float d) {
    t = Clamp(t, d) / d;
    return c * t * t * t + b;
}
float CubicOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}
float CubicInOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / (d / 2.0f);
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

float QuartIn(float b, float c, float t, float d) {
    t = Clamp(t, d) / d;
    return c * t * t * t * t + b;
}
float QuartOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / d - 1.0f;
    return -c * (t * t * t * t - 1.0f) + b;
}
float QuartInOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / (d / 2.0f);
    if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}

float QuintIn(float b, float c, float t, float d) {
    t = Clamp(t, d) / d;
    return c * t * t * t * t * t + b;
}
float QuintOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}
float QuintInOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / (d / 2.0f);
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

float SineIn(float b, float c, float t, float d) { return c - c * std::cos(Clamp(t, d) / d * (kPi / 2.0f)) + b; }
float SineOut(float b, float c, float t, float d) { return c * std::sin(Clamp(t, d) / d * (kPi / 2.0f)) + b; }
float SineInOut(float b, float c, float t, float d) {
    return -c / 2.0f * (std::cos(kPi * Clamp(t, d) / d) - 1.0f) + b;
}

float ExpoIn(float b, float c, float t, float d) { return c * std::exp2(10.0f * (Clamp(t, d) / d - 1.0f)) + b; }
float ExpoOut(float b, float c, float t, float d) { return c * (1.0f - std::exp2(-10.0f * Clamp(t, d) / d)) + b; }
float ExpoInOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / (d / 2.0f);
    if (t < 1.0f) return c / 2.0f * std::exp2(10.0f * (t - 1.0f)) + b;
    t -= 1.0f;
    return c / 2.0f * (2.0f - std::exp2(-10.0f * t)) + b;
}

float CircIn(float b, float c, float t, float d) {
    t = Clamp(t, d) / d;
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float CircOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}
float CircInOut(float b, float c, float t, float d) {
    t = Clamp(t, d) / (d / 2.0f);
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

constexpr VromiEaseFunction kEasings[] = {
    Linear,    QuadIn,   QuadOut,   QuadInOut, CubicIn,    CubicOut, CubicInOut, QuartIn,
    QuartOut,  QuartInOut, QuintIn, QuintOut,  QuintInOut, SineIn,   SineOut,    SineInOut,
    ExpoIn,    ExpoOut,  ExpoInOut, CircIn,    CircOut,    CircInOut,
};

class TimeValues final : public VromiSequence<float> {
public:
    explicit TimeValues(float duration_) : duration(duration_) {}

    bool MoveNext() override {
        if (finished) return false;
        if (!started) {
            started = true;
            if (duration <= 0.0f) return finished = true, false;
            current = elapsed = 0.0f;
            return true;
        }
        if (elapsed >= duration) return finished = true, false;
        elapsed += GameClock::get_DeltaTime();
        current = elapsed;
        return true;
    }

protected:
    VromiSequencePtr<float> Restart() const override { return std::make_shared<TimeValues>(duration); }

private:
    float duration;
    float elapsed = 0.0f;
    bool started = false;
    bool finished = false;
};

class StepValues final : public VromiSequence<float> {
public:
    StepValues(int first_, int last_, int step_) : first(first_), last(last_), step(step_), next(first_) {}

    bool MoveNext() override {
        if (finished || next > last) return finished = true, false;
        current = static_cast<float>(next);
        // A step of 0 or less would never pass last: the walk ends after its first value.
        if (step <= 0) finished = true;
        next += step;
        return true;
    }

protected:
    VromiSequencePtr<float> Restart() const override { return std::make_shared<StepValues>(first, last, step); }

private:
    int first;
    int last;
    int step;
    int next;
    bool finished = false;
};

class EasedPoints final : public VromiSequence<engine::Vector3> {
public:
    EasedPoints(VromiEaseFunction ease_, VromiSequencePtr<float> times_, const engine::Vector3& start_,
                const engine::Vector3& end_, float duration_)
        : ease(ease_), source(std::move(times_)), start(start_), end(end_), duration(duration_) {}

    bool MoveNext() override {
        if (!walk) walk = source->GetEnumerator();
        if (!walk->MoveNext()) return false;
        current = VromiTween::EaseVector3(ease, start, end - start, walk->get_Current(), duration);
        return true;
    }

protected:
    VromiSequencePtr<engine::Vector3> Restart() const override {
        return std::make_shared<EasedPoints>(ease, source, start, end, duration);
    }

private:
    VromiEaseFunction ease;
    VromiSequencePtr<float> source;
    VromiSequencePtr<float> walk;
    engine::Vector3 start;
    engine::Vector3 end;
    float duration;
};

}  // namespace

VromiEaseFunction VromiTween::GetEasing(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kEasings))) return nullptr;
    return kEasings[kind];
}

VromiSequencePtr<float> VromiTween::TimeSequence(float duration) { return std::make_shared<TimeValues>(duration); }

VromiSequencePtr<float> VromiTween::StepSequence(int first, int last, int step) {
    return std::make_shared<StepValues>(first, last, step);
}

VromiSequencePtr<engine::Vector3> VromiTween::EaseSequence(VromiEaseFunction ease, VromiSequencePtr<float> times,
                                                          const engine::Vector3& start, const engine::Vector3& end,
                                                          float duration) {
    return std::make_shared<EasedPoints>(ease, std::move(times), start, end, duration);
}

VromiSequencePtr<engine::Vector3> VromiTween::EaseOverTime(VromiEaseFunction ease, const engine::Vector3& start,
                                                          const engine::Vector3& end, float duration) {
    return EaseSequence(ease, TimeSequence(duration), start, end, duration);
}

VromiSequencePtr<engine::Vector3> VromiTween::EaseOverSteps(VromiEaseFunction ease, const engine::Vector3& start,
                                                           const engine::Vector3& end, int steps) {
    return EaseSequence(ease, StepSequence(0, steps + 1, 1), start, end, static_cast<float>(steps + 1));
}

engine::Vector3 VromiTween::EaseVector3(VromiEaseFunction ease, const engine::Vector3& start,
                                        const engine::Vector3& change, float time, float duration) {
    return {ease(start.x, change.x, time, duration), ease(start.y, change.y, time, duration),
            ease(start.z, change.z, time, duration)};
}

engine::Vector3 VromiTween::EaseBezier(VromiEaseFunction ease, std::span<engine::Vector3> points, float time,
                                       float duration) {
    if (points.empty()) return engine::Vector3::zero;
    for (std::size_t n = points.size() - 1; n >= 1; --n) {
        for (std::size_t i = 0; i < n; ++i) {
            points[i] = EaseVector3(ease, points[i], points[i + 1] - points[i], time, duration);
        }
    }
    return points[0];
}

engine::Vector3 VromiTween::CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                       const engine::Vector3& p2, const engine::Vector3& p3, float time,
                                       float duration) {
    const float u = time / duration;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return p0 * (-0.5f * u3 + u2 - 0.5f * u) + p1 * (1.5f * u3 - 2.5f * u2 + 1.0f) +
           p2 * (-1.5f * u3 + 2.0f * u2 + 0.5f * u) + p3 * (0.5f * u3 - 0.5f * u2);
}

}  // namespace game
