/*
 * Registers the button base type with its selected field and implements the two steps with side
 * effects: changing the selection, and waking up hidden.
 */
#include "vromi/VromiButtonContainer.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiButtonContainer::registered = [] {
    engine::TypeRegistry::Register<VromiButtonContainer, VromiWidget>("VromiButtonContainer")
        .Field("selected", &VromiButtonContainer::selected);
    return true;
}();

void VromiButtonContainer::set_Selected(bool value) {
    // Setting the same value again stops here, so OnSelectedChanged runs only for real changes.
    if (value == selected) return;
    selected = value;
    OnSelectedChanged();
}

void VromiButtonContainer::Awake() {
    VromiWidget::Awake();
    set_Visible(false);
}

}  // namespace game
