/*
 * Registers both components and hooks the dead zone into the list's dragFilter, which the list
 * runs on a drag step before scrolling.
 */
#include "vromi/VromiScrollDeadZone.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiScrollList.h"

namespace game {

const bool VromiScrollDeadZone::registered = [] {
    engine::TypeRegistry::Register<VromiScrollDeadZone, engine::MonoBehaviour>("VromiScrollDeadZone")
        .Field("threshold", &VromiScrollDeadZone::threshold);
    return true;
}();

const bool VromiUIZone::registered = [] {
    engine::TypeRegistry::Register<VromiUIZone, VromiComponent>("VromiUIZone").Field("zoneColor", &VromiUIZone::zoneColor);
    return true;
}();

void VromiScrollDeadZone::Start() {
    VromiScrollList* list = GetComponent<VromiScrollList>();
    scrollList = list;
    if (list == nullptr) return;
    // The closure holds a Ref, not a bare pointer, because it stays in the list's filters and may
    // be called after the zone is gone.
    engine::Ref<VromiScrollDeadZone> self = this;
    list->dragFilter.push_back([self](int phase, engine::Vector2& delta) {
        if (const VromiScrollDeadZone* zone = self.get()) zone->Filter(phase, delta);
    });
}

void VromiScrollDeadZone::Filter(int phase, engine::Vector2& delta) const {
    if (phase != VromiScrollList::kDragPhase) return;
    // With threshold 5, a step of (2, 3) becomes zero, while (3, 4) has length 5 and passes.
    if (delta.get_sqrMagnitude() >= 1e-10f && delta.get_magnitude() < threshold) delta = engine::Vector2(0.0f, 0.0f);
}

}  // namespace game
