#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// A meter of whole segments: its value is the number of lit segments (a
// fraction lights part of the next one), kept within 0 and the segment count.
class VromiSegmentMeter : public engine::MonoBehaviour {
public:
    using SegmentCallback = std::function<void(std::int32_t index)>;

    std::int32_t segmentCount = 5;

    [[nodiscard]] std::int32_t get_SegmentCount() const { return segmentCount; }
    [[nodiscard]] float get_Value() const { return value; }
    void set_Value(float newValue);

    // Walks the segments between two values: downwards (from > to) calls onDown
    // with each segment left, upwards (from < to) onUp with each segment entered.
    static void StepSegments(const std::vector<engine::Ref<engine::Component>>& segments, float from, float to,
                             const SegmentCallback& onUp, const SegmentCallback& onDown);
    // Shows or hides the segment's object; a negative or out-of-range index is ignored.
    static void SetSegmentActive(const std::vector<engine::Ref<engine::Component>>& segments, std::int32_t index,
                                 bool active);

private:
    static const bool registered;
    float value = 0.0f;
};

}  // namespace game
