#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "vromi/VromiMeter.h"

namespace game {

// A meter whose value is a whole number of lit segments: segment i shows
// while i is below the value, and the first lowThreshold segments take the
// low colour while the value is at or below the threshold.
class VromiMeterSegment : public VromiMeter {
public:
    static constexpr const char* kMenuPath = "Vromi/MeterSegment";
    using SegmentCallback = std::function<void(std::int32_t index)>;

    engine::Color lowColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t lowThreshold = 0;
    std::vector<engine::Ref<VromiWidget>> segments;
    // The first segment's colour once the meter wakes.
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};

    [[nodiscard]] std::int32_t get_SegmentCount() const { return static_cast<std::int32_t>(segments.size()); }
    void ShowSegment(std::int32_t index);
    void HideSegment(std::int32_t index);

    // Walks the segments between two values: downwards (from > to) calls hide
    // with each segment left, upwards (from < to) show with each segment entered.
    static void StepSegments(float from, float to, const SegmentCallback& show, const SegmentCallback& hide);
    // The same walk for a caller's own segment array.
    static void StepSegments(const std::vector<engine::Ref<engine::Component>>& segments, float from, float to,
                             const SegmentCallback& show, const SegmentCallback& hide) {
        (void)segments;
        StepSegments(from, to, show, hide);
    }
    // Shows or hides the segment's object; a negative or out-of-range index is ignored.
    static void SetSegmentActive(const std::vector<engine::Ref<engine::Component>>& segments, std::int32_t index,
                                 bool active);

    void Awake() override;

protected:
    void SetValueCore(float newValue) override;
    void ApplySegments(float previous);

private:
    static const bool registered;
};

}  // namespace game
