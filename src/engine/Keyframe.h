#pragma once

namespace engine {

// One key of an AnimationCurve: a value at a time with the slopes arriving at it (inTangent)
// and leaving it (outTangent). An infinite tangent holds the previous value (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    int tangentMode = 0;  // editor data, kept but not interpreted

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) = default;
};

}  // namespace engine
