/*
 * Stores the queue and hands it to the widgets present at that moment; a widget added below the
 * object later is not reached until SetRenderQueue runs again, as on the next enable.
 */
#include "vromi/VromiRenderQueue.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool VromiRenderQueue::registered = [] {
    engine::TypeRegistry::Register<VromiRenderQueue, engine::MonoBehaviour>("VromiRenderQueue")
        .Field("renderQueue", &VromiRenderQueue::renderQueue);
    return true;
}();

void VromiRenderQueue::SetRenderQueue(int value) {
    renderQueue = value;
    for (VromiWidget* widget : get_gameObject()->GetComponentsInChildren<VromiWidget>(true))
        widget->set_RenderQueue(value);
}

}  // namespace game
