/*
 * Walks an object tree once at start and sets a fixed render queue on what it finds. Apply handles
 * the object itself and then calls itself for each child; a null object ends that branch.
 */
#include "vromi/VromiRenderQueueApplier.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool VromiRenderQueueApplier::registered = [] {
    engine::TypeRegistry::Register<VromiRenderQueueApplier, engine::MonoBehaviour>("VromiRenderQueueApplier");
    return true;
}();

void VromiRenderQueueApplier::Start() {
    Apply(get_gameObject());
}

void VromiRenderQueueApplier::Apply(engine::GameObject* object) {
    if (object == nullptr) return;
    const std::vector<VromiWidget*> widgets = object->GetComponents<VromiWidget>();
    // An object with widgets gets the queue through them, and its renderer is left alone.
    if (!widgets.empty()) {
        for (VromiWidget* widget : widgets) widget->set_RenderQueue(RenderQueue);
    } else if (auto* renderer = object->GetComponent<engine::Renderer>();
               renderer != nullptr && renderer->get_sharedMaterial() != nullptr &&
               renderer->get_sharedMaterial()->get_renderQueue() != RenderQueue) {
        // The shared material is only read; get_material gives the renderer its own instance, so
        // other users of the shared one keep their queue.
        renderer->get_material()->set_renderQueue(RenderQueue);
    }
    engine::Transform* transform = object->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) Apply(transform->GetChild(i)->get_gameObject());
}

}  // namespace game
