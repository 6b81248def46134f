#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Keyframe.h"
#include "engine/WrapMode.h"

namespace engine {

// A scalar function of time through keys, cubic Hermite between neighbouring keys. Keys are
// kept sorted by time, at most one per time. Outside the keys' time range the wrap modes apply:
// Loop repeats, PingPong bounces, every other mode holds the end key's value.
class AnimationCurve {
public:
    // construction
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // evaluation: 0 without keys, the key's value with one key
    [[nodiscard]] float Evaluate(float time) const;

    // keys; indices out of range throw ArgumentOutOfRangeException
    [[nodiscard]] const std::vector<Keyframe>& get_keys() const { return m_keys; }
    void set_keys(std::vector<Keyframe> keys);  // sorted by time; the first of equal times is kept
    [[nodiscard]] int get_length() const { return static_cast<int>(m_keys.size()); }
    [[nodiscard]] const Keyframe& operator[](int index) const;
    // The new key's index, or -1 when a key at that time exists already. The (time, value) form
    // gives the new key smooth tangents.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index and returns its index after re-sorting. A key moved onto the time
    // of another key keeps the time of the one it replaces.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    // Sets both tangents of a key from its neighbours' slopes: weight 0 averages them, 1 takes the
    // slope from the left, -1 the slope to the right. An end key takes the slope of its one segment.
    void SmoothTangents(int index, float weight);

    // wrap modes
    [[nodiscard]] WrapMode get_preWrapMode() const { return m_preWrapMode; }
    void set_preWrapMode(WrapMode mode) { m_preWrapMode = mode; }
    [[nodiscard]] WrapMode get_postWrapMode() const { return m_postWrapMode; }
    void set_postWrapMode(WrapMode mode) { m_postWrapMode = mode; }

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) = default;

private:
    void CheckIndex(int index, const char* operation) const;
    // The time to evaluate at for a time outside the key range, by the wrap mode on that side.
    [[nodiscard]] float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::ClampForever;
    WrapMode m_postWrapMode = WrapMode::ClampForever;
};

}  // namespace engine
