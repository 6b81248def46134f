#include "vromi/VromiWidget.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiBoundary.h"
#include "vromi/VromiCore.h"

namespace game {

const bool VromiWidget::registered = [] {
    engine::TypeRegistry::Register<VromiWidget, VromiComponent>("VromiWidget")
        .Field("size", &VromiWidget::size)
        .Field("color", &VromiWidget::color)
        .Field("displayMode", &VromiWidget::displayMode)
        .Field("renderQueue", &VromiWidget::renderQueue)
        .Field("layer", &VromiWidget::layer)
        .Field("visible", &VromiWidget::visible)
        .Field("targetObject", &VromiWidget::targetObject)
        .Field("input", &VromiWidget::input)
        .Field("boundary", &VromiWidget::boundary)
        .Field("useBoundary", &VromiWidget::useBoundary)
        .Field("reposition", &VromiWidget::reposition);
    return true;
}();

void VromiWidget::set_Size(const engine::Vector2& value) {
    if (value.x == size.x && value.y == size.y) return;
    size = value;
    Rebuild();
}

void VromiWidget::set_Color(const engine::Color& value) {
    color = value;
    Rebuild();
}

void VromiWidget::set_DisplayMode(int value) {
    if (value == displayMode) return;
    displayMode = value;
    Rebuild();
}

void VromiWidget::set_RenderQueue(int value) {
    if (value == renderQueue) return;
    renderQueue = value;
    Rebuild();
}

void VromiWidget::set_Visible(bool value) {
    const bool changed = value != visible;
    visible = value;
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->set_enabled(value);
    if (!changed) return;
    if (value)
        OnShown();
    else
        OnHidden();
}

int VromiWidget::get_EffectiveLayer() const {
    return layer == -1 ? VromiCore::get_DefaultUiLayer() : layer;
}

void VromiWidget::set_Layer(int value) {
    layer = value;
    const int effective = get_EffectiveLayer();
    engine::GameObject* object = get_gameObject();
    object->set_layer(effective);
    // A widget already on the layer is skipped: two widgets of one object would
    // otherwise hand the layer back and forth for ever.
    for (VromiWidget* widget : object->GetComponentsInChildren<VromiWidget>())
        if (widget != this && (widget->layer != effective || widget->get_gameObject()->get_layer() != effective))
            widget->set_Layer(effective);
}

void VromiWidget::Awake() {
    Prepare();
    EnsureInitialized();
}

void VromiWidget::Prepare() {
    if (prepared) return;
    prepared = true;
    get_gameObject()->set_layer(get_EffectiveLayer());
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->set_castShadows(false);
        renderer->set_receiveShadows(false);
    }
    designSize = size;
    designPosition = get_transform()->get_position();
    if (useBoundary)
        if (VromiBoundary* target = boundary.get()) target->Register(this);
}

bool VromiWidget::IsRendererEnabled() {
    Prepare();
    const auto* renderer = GetComponent<engine::Renderer>();
    return renderer != nullptr && renderer->get_enabled();
}

void VromiWidget::DestroyGeneratedObjects() {
    if (VromiBoundary* target = boundary.get()) target->Unregister(this);
}

void VromiWidget::HandleInput(InputTrackingRecord&, InputResponse&) {}

}  // namespace game
