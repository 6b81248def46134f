/*
 * Shows a value as a row of objects switched on and off. SetValueCore replaces the base's 0..1
 * fraction with a whole count, and ApplySegments colours the low segments, then lets StepSegments
 * walk from the old value to the new one.
 */
#include "vromi/VromiMeterSegment.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiMeterSegment::registered = [] {
    engine::TypeRegistry::Register<VromiMeterSegment, VromiMeter>("VromiMeterSegment")
        .Field("lowColor", &VromiMeterSegment::lowColor)
        .Field("lowThreshold", &VromiMeterSegment::lowThreshold)
        .Field("segments", &VromiMeterSegment::segments);
    return true;
}();

void VromiMeterSegment::Awake() {
    // Taken before ApplySegments can tint this segment with lowColor.
    if (!segments.empty())
        if (const VromiWidget* first = segments.front().get()) normalColor = first->get_Color();
    VromiMeter::Awake();
}

void VromiMeterSegment::SetValueCore(float newValue) {
    const float count = static_cast<float>(segments.size());
    // floor drops a part-lit segment: 2.9 with five segments becomes 2.
    float v = std::clamp(std::floor(newValue), 0.0f, count);
    if (!VromiWidget::get_FilterBypass() && Filter) Filter(v);
    if (v == value) return;
    const float previous = value;
    value = std::clamp(v, 0.0f, count);
    ApplySegments(previous);
}

void VromiMeterSegment::ApplySegments(float previous) {
    Init();
    // With lowThreshold 2 and five segments, value 2 gives segments 0 and 1 lowColor and value 3
    // gives them normalColor back; segments 2 to 4 are not recoloured here.
    const engine::Color color = value <= static_cast<float>(lowThreshold) ? lowColor : normalColor;
    const std::int32_t coloured = std::min<std::int32_t>(lowThreshold, get_SegmentCount());
    for (std::int32_t i = 0; i < coloured; ++i)
        if (VromiWidget* segment = segments[static_cast<std::size_t>(i)].get()) segment->set_Color(color);
    StepSegments(
        previous, value, [this](std::int32_t index) { ShowSegment(index); },
        [this](std::int32_t index) { HideSegment(index); });
}

void VromiMeterSegment::ShowSegment(std::int32_t index) {
    if (index < 0 || index >= get_SegmentCount()) return;
    if (VromiWidget* segment = segments[static_cast<std::size_t>(index)].get()) segment->get_gameObject()->SetActive(true);
}

void VromiMeterSegment::HideSegment(std::int32_t index) {
    if (index < 0 || index >= get_SegmentCount()) return;
    if (VromiWidget* segment = segments[static_cast<std::size_t>(index)].get()) segment->get_gameObject()->SetActive(false);
}

// Going from 3 to 1 hides 2, then 1. Going from 1 to 3 shows 0, 1 and 2: it starts one below from,
// so from 0 the first index is -1 and show must ignore indices out of range, as ShowSegment does.
void VromiMeterSegment::StepSegments(float from, float to, const SegmentCallback& show, const SegmentCallback& hide) {
    if (from > to) {
        do {
            from -= 1.0f;
            if (hide) hide(static_cast<std::int32_t>(from));
        } while (from > to);
    } else if (from < to) {
        do {
            if (show) show(static_cast<std::int32_t>(from - 1.0f));
            from += 1.0f;
        } while (from <= to);
    }
}

void VromiMeterSegment::SetSegmentActive(const std::vector<engine::Ref<engine::Component>>& segments,
                                         std::int32_t index, bool active) {
    if (index < 0 || static_cast<std::size_t>(index) >= segments.size()) return;
    if (engine::Component* segment = segments[static_cast<std::size_t>(index)].get()) {
        engine::GameObject* object = segment->get_gameObject();
        // activeSelf is compared first, so SetActive runs on a real change only.
        if (object->get_activeSelf() != active) object->SetActive(active);
    }
}

}  // namespace game
