/*
 * Cycles through a list of elements on a countdown of frame time, hiding the current one and
 * showing the next.
 */
#include "vromi/VromiBlinker.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiBlinker::registered = [] {
    engine::TypeRegistry::Register<VromiBlinker, VromiActivatable>("VromiBlinker")
        .Field("interval", &VromiBlinker::interval)
        .Field("elements", &VromiBlinker::elements);
    return true;
}();

void VromiBlinker::SetElementActive(int position, bool on) {
    if (position < 0 || static_cast<std::size_t>(position) >= elements.size()) return;
    if (engine::Component* element = elements[static_cast<std::size_t>(position)].get())
        element->get_gameObject()->SetActive(on);
}

void VromiBlinker::ShowCurrent() {
    timer = interval;
    for (std::size_t i = 0; i < elements.size(); ++i) SetElementActive(static_cast<int>(i), static_cast<int>(i) == index);
}

// Switches no element off; the one on show stays until ShowCurrent or a later step changes it.
void VromiBlinker::Rewind() {
    index = 0;
    timer = interval;
}

void VromiBlinker::Update() {
    if (!isActive || elements.empty()) return;
    timer -= engine::Time::get_deltaTime();
    if (timer > 0.0f) return;
    // The overshoot is discarded, so a frame takes at most one step: 0.6 s at interval 0.25
    // advances by one, not two.
    timer = interval;
    SetElementActive(index, false);
    index = (index + 1) % static_cast<int>(elements.size());
    SetElementActive(index, true);
}

}  // namespace game
