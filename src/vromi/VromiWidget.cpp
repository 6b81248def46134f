#include "vromi/VromiWidget.h"

#include "engine/GameObject.h"
#include "vromi/VromiCore.h"

namespace game {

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

}  // namespace game
