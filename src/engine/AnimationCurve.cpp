/*
 * Stores, edits and evaluates keyframe curves. The keys lie in one vector with strictly rising
 * times; set_keys, AddKey and MoveKey keep it so, and the binary search in Evaluate depends on it.
 * Evaluate first lets WrapTime bring an outside time into the key range, then hands the two keys
 * around it to Hermite. Tangents are stored in the keys: editing a key does not refresh those of
 * its neighbours, so SmoothTangents has to be called for them where that is wanted.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"

namespace engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Slope(const Keyframe& from, const Keyframe& to) {
    const float dt = to.time - from.time;
    // Keys at one time give a flat slope instead of a division by zero.
    return dt != 0.0f ? (to.value - from.value) / dt : 0.0f;
}

// Needs k0 earlier than k1, which holds for the neighbours Evaluate picks. Keys (0, 0) and (2, 4)
// with flat tangents give at time 1: s = 0.5, h00 = h01 = 0.5, result 2.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    // An infinite tangent on either side makes the segment a step; the polynomial would turn it
    // into infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) { set_keys(std::vector<Keyframe>(keys)); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below; the single key drops valueEnd.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (m_keys.size() == 1) return m_keys.front().value;
    // A time exactly on the last key is not wrapped, so a looping curve still gives its end value
    // there.
    if (time < m_keys.front().time || time > m_keys.back().time) time = WrapTime(time);
    // The first key strictly later than time, so a time on a key starts the segment at that key.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), Keyframe(time, 0.0f), EarlierKey);
    if (next == m_keys.begin()) return m_keys.front().value;
    if (next == m_keys.end()) return m_keys.back().value;
    return Hermite(*(next - 1), *next, time);
}

float AnimationCurve::WrapTime(float time) const {
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    const float length = end - start;
    // Keys from 1 to 3 and time 4.5: Loop gives 1 + 1.5 = 2.5, PingPong 1 + 0.5 = 1.5, the other
    // modes 3.
    const WrapMode mode = time < start ? m_preWrapMode : m_postWrapMode;
    if (length > 0.0f) {
        if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, length);
        if (mode == WrapMode::PingPong) return start + Mathf::PingPong(time - start, length);
    }
    return Mathf::Clamp(time, start, end);
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
    // Stable, so that among equal times the first one given stays in front and survives the unique
    // below.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    m_keys = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index, "operator[]");
    return m_keys[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    // Smoothed only after the insertion, since the slopes come from the neighbours at its final
    // place.
    if (index >= 0) SmoothTangents(index, 0.0f);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierKey);
    if (at != m_keys.end() && at->time == key.time) return -1;
    const auto inserted = m_keys.insert(at, key);  // may reallocate: take begin() after it
    return static_cast<int>(inserted - m_keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index, "MoveKey");
    Keyframe moved = key;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // The key's own entry is skipped, so it may keep its time. With keys at 0, 1 and 2, moving
        // the last onto 1 leaves it at 2 with its new value.
        if (static_cast<int>(i) != index && m_keys[i].time == moved.time) {
            moved.time = m_keys[static_cast<std::size_t>(index)].time;
            break;
        }
    }
    m_keys.erase(m_keys.begin() + index);
    // Searched after the erase, which shifts the later keys: moving index 0 of times 0, 1, 2 to
    // 1.5 returns 1.
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), moved, EarlierKey);
    const auto inserted = m_keys.insert(at, moved);
    return static_cast<int>(inserted - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index, "RemoveKey");
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    CheckIndex(index, "SmoothTangents");
    if (m_keys.size() < 2) return;
    const auto i = static_cast<std::size_t>(index);
    Keyframe& key = m_keys[i];
    float slope;
    if (i == 0) {
        slope = Slope(key, m_keys[1]);
    } else if (i == m_keys.size() - 1) {
        slope = Slope(m_keys[i - 1], key);
    } else {
        const float fromLeft = Slope(m_keys[i - 1], key);
        const float toRight = Slope(key, m_keys[i + 1]);
        // Slopes 2 and 4 with weight 0.5 give 0.75 * 2 + 0.25 * 4 = 2.5.
        slope = (1.0f + weight) * 0.5f * fromLeft + (1.0f - weight) * 0.5f * toRight;
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

void AnimationCurve::CheckIndex(int index, const char* operation) const {
    if (index < 0 || index >= get_length()) {
        throw ArgumentOutOfRangeException("AnimationCurve." + std::string(operation) + ": key index " +
                                          std::to_string(index) + " is out of range (" +
                                          std::to_string(m_keys.size()) + " keys).");
    }
}

}  // namespace engine
