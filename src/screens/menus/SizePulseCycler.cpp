/*
 * Pulses a list of widgets in turn, timed by the real-time clock. Start takes the pulse size from
 * the first widget's width, Update eases the current widget towards restSize, and once duration
 * has passed Advance moves to the next widget and restarts the clock. Both axes get the same
 * value, so a widget ends up square.
 */
#include "screens/menus/SizePulseCycler.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool SizePulseCycler::registered = [] {
    engine::TypeRegistry::Register<SizePulseCycler, engine::MonoBehaviour>("SizePulseCycler")
        .Field("widgets", &SizePulseCycler::widgets)
        .Field("current", &SizePulseCycler::current)
        .Field("duration", &SizePulseCycler::duration)
        .Field("restSize", &SizePulseCycler::restSize);
    return true;
}();

VromiWidget* SizePulseCycler::CurrentWidget() const {
    return current >= 0 && current < static_cast<int>(widgets.size()) ? widgets[static_cast<std::size_t>(current)].get()
                                                                      : nullptr;
}

void SizePulseCycler::Start() {
    if (!widgets.empty())
        if (const VromiWidget* first = widgets.front().get()) pulseSize = first->get_Size().x;
    startTime = engine::Time::get_realtimeSinceStartup();
}

void SizePulseCycler::Update() {
    // The negated test also turns away a NaN duration; the division below needs one above 0.
    if (widgets.empty() || !(duration > 0.0f)) return;
    const float t = (engine::Time::get_realtimeSinceStartup() - startTime) / duration;
    if (t > 1.0f) {
        Advance();
        return;
    }
    if (VromiWidget* widget = CurrentWidget()) {
        // With pulseSize 10, restSize 6 and duration 2, after 1 second t is 0.5 and the side is 8.
        const float s = engine::Mathf::Lerp(pulseSize, restSize, t);
        widget->set_Size({s, s});
    }
}

void SizePulseCycler::Advance() {
    if (widgets.empty()) return;
    current = current + 1 >= static_cast<int>(widgets.size()) ? 0 : current + 1;
    if (VromiWidget* widget = CurrentWidget()) widget->set_Size({pulseSize, pulseSize});
    startTime = engine::Time::get_realtimeSinceStartup();
}

}  // namespace game
