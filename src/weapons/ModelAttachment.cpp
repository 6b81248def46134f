#include "weapons/ModelAttachment.h"

#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ModelAttachment::registered = [] {
    engine::TypeRegistry::Register<ModelAttachment, engine::MonoBehaviour>("ModelAttachment");
    return true;
}();

void ModelAttachment::SetMount(engine::GameObject* owner_, engine::Transform* mount_) {
    owner = owner_;
    mount = mount_;
    ParentModel();
}

void ModelAttachment::SetModel(engine::GameObject* model_) {
    if (model.get() != nullptr && model.get() != model_) engine::Object::Destroy(model.get());
    model = model_;
    ParentModel();
    SetVisible(visible);
}

void ModelAttachment::ParentModel() {
    if (model.get() == nullptr || mount.get() == nullptr) return;
    engine::Transform* transform = model->get_transform();
    transform->SetParent(mount.get(), false);
}

void ModelAttachment::SetVisible(bool value) {
    visible = value;
    if (model.get() == nullptr) return;
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) renderer->set_enabled(value);
}

}  // namespace game
