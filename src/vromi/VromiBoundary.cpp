/*
 * Rescales registered widgets from a design span to the span measured while playing. In the editor
 * the markers keep the design offsets up to date; in play each refresh measures the current
 * offsets and hands over to Apply. Registration queues a widget and sets the dirty flag, and Apply
 * empties the queue once it has a usable design span.
 */
#include "vromi/VromiBoundary.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Gizmos.h"
#include "engine/Mathf.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool VromiBoundary::registered = [] {
    engine::TypeRegistry::Register<VromiBoundary, VromiComponent>("VromiBoundary")
        .Field("leftMarker", &VromiBoundary::leftMarker)
        .Field("rightMarker", &VromiBoundary::rightMarker)
        .Field("designLeft", &VromiBoundary::designLeft)
        .Field("designRight", &VromiBoundary::designRight);
    return true;
}();

void VromiBoundary::Register(VromiWidget* widget) {
    if (std::find(widgets.begin(), widgets.end(), widget) == widgets.end()) widgets.emplace_back(widget);
    // Set for a widget already listed too, because Apply does nothing without the flag.
    dirty = true;
    RefreshSpan();
}

void VromiBoundary::Unregister(VromiWidget* widget) {
    const auto found = std::find(widgets.begin(), widgets.end(), widget);
    // A widget that Apply has already adapted is no longer listed, so this then changes nothing.
    if (found != widgets.end()) widgets.erase(found);
}

void VromiBoundary::RefreshSpan() {
    const float originX = get_transform()->get_position().x;
    const bool markers = leftMarker.get() != nullptr && rightMarker.get() != nullptr;
    if (!engine::Application::get_isPlaying()) {
        if (markers) {
            designLeft = leftMarker->get_position().x - originX;
            designRight = rightMarker->get_position().x - originX;
        }
        return;
    }
    // Widgets registered before Start only wait in the list; Start sets the dirty flag itself and
    // adapts them.
    if (!started) return;
    if (markers) {
        currentLeft = leftMarker->get_position().x - originX;
        currentRight = rightMarker->get_position().x - originX;
    }
    Apply();
}

float VromiBoundary::get_CurrentWidth() const {
    return std::fabs(currentRight - currentLeft);
}

float VromiBoundary::get_DesignWidth() const {
    return std::fabs(designRight - designLeft);
}

void VromiBoundary::Start() {
    EnsureInitialized();
    dirty = true;
    started = true;
    RefreshSpan();
}

void VromiBoundary::OnDrawGizmos() {
    const engine::Transform* left = leftMarker.get();
    const float y = left != nullptr ? left->get_position().y : 0.0f;
    engine::Gizmos::set_color(engine::Color(0.0f, 1.0f, 1.0f, 1.0f));
    engine::Gizmos::DrawWireCube(engine::Vector3(engine::Mathf::LerpUnclamped(designLeft, designRight, 0.5f), y, 0.0f),
                                 engine::Vector3(get_DesignWidth(), 100.0f, 0.0f));
}

void VromiBoundary::Apply() {
    // Update comes here every frame, but only Register and Start set the flag, so a marker that
    // moves later does not by itself readapt widgets.
    if (!dirty) return;
    dirty = false;
    const float designWidth = get_DesignWidth();
    if (designWidth == 0.0f) return;  // widgets stay listed until the span is usable
    // With design offsets -400 and 400 and current offsets -500 and 500, the ratio is 1000 / 800 =
    // 1.25.
    const float ratio = get_CurrentWidth() / designWidth;
    const float originX = get_transform()->get_position().x;
    // The list is moved out first, so a Register call made during the loop goes into the fresh
    // list and cannot invalidate the iteration.
    const std::vector<engine::Ref<VromiWidget>> pending = std::move(widgets);
    widgets.clear();
    for (const engine::Ref<VromiWidget>& entry : pending) {
        VromiWidget* widget = entry.get();
        if (widget == nullptr) continue;
        // The width starts from the design size, so adapting again does not compound: a design
        // width of 200 gives 250 at ratio 1.25 each time. The height is left as it is.
        widget->set_Size(engine::Vector2(widget->get_DesignSize().x * ratio, widget->get_Size().y));
        if (widget->reposition) {
            const engine::Vector3& design = widget->get_DesignPosition();
            // In the same spans, a design offset of 200 gives t = 600 / 800 = 0.75 and a current
            // offset of -500 + 0.75 * 1000 = 250.
            const float t = engine::Mathf::InverseLerp(designLeft, designRight, design.x - originX);
            const float x = engine::Mathf::LerpUnclamped(currentLeft, currentRight, t) + originX;
            widget->get_transform()->set_position(engine::Vector3(x, design.y, design.z));
        }
    }
}

}  // namespace game
