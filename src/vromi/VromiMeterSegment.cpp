#include "vromi/VromiSegmentMeter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiSegmentMeter::registered = [] {
    engine::TypeRegistry::Register<VromiSegmentMeter, engine::MonoBehaviour>("VromiSegmentMeter")
        .Field("segmentCount", &VromiSegmentMeter::segmentCount);
    return true;
}();

void VromiSegmentMeter::set_Value(float newValue) {
    value = std::clamp(newValue, 0.0f, static_cast<float>(std::max(segmentCount, 0)));
}

void VromiSegmentMeter::StepSegments(const std::vector<engine::Ref<engine::Component>>&, float from, float to,
                                     const SegmentCallback& onUp, const SegmentCallback& onDown) {
    if (from > to) {
        do {
            from -= 1.0f;
            if (onDown) onDown(static_cast<std::int32_t>(from));
        } while (from > to);
    } else if (from < to) {
        do {
            if (onUp) onUp(static_cast<std::int32_t>(from - 1.0f));
            from += 1.0f;
        } while (from <= to);
    }
}

void VromiSegmentMeter::SetSegmentActive(const std::vector<engine::Ref<engine::Component>>& segments,
                                         std::int32_t index, bool active) {
    if (index < 0 || static_cast<std::size_t>(index) >= segments.size()) return;
    if (engine::Component* segment = segments[static_cast<std::size_t>(index)].get()) {
        engine::GameObject* object = segment->get_gameObject();
        if (object->get_activeSelf() != active) object->SetActive(active);
    }
}

}  // namespace game
