#include "weapons/ModelAttachment.h"

#include "core/TransformUtils.h"
#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ModelAttachment::registered = [] {
    engine::TypeRegistry::Register<ModelAttachment, engine::MonoBehaviour>("ModelAttachment");
    return true;
}();

void ModelAttachment::SetMount(engine::GameObject* owner_, engine::Transform* mount_) {
    owner = owner_;
    if (mount_ == nullptr && owner_ != nullptr) mount_ = owner_->get_transform();
    mount = mount_;
    ParentModel();
}

void ModelAttachment::SetModel(engine::GameObject* model_) {
    if (model.get() == model_) return;
    // A null model detaches nothing: the old one stays where it hangs, only its
    // renderers are no longer toggled. Another model replaces it for good.
    if (model.get() != nullptr && model_ != nullptr) engine::Object::Destroy(model.get());
    model = model_;
    renderers.clear();
    if (model_ == nullptr) return;
    ParentModel();
    // The model's own renderer (null when it has none) first, then every renderer
    // below this component's object, inactive ones included.
    renderers.emplace_back(model_->GetComponent<engine::Renderer>());
    for (engine::Renderer* renderer : get_gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renderers.emplace_back(renderer);
}

void ModelAttachment::ParentModel() {
    if (model.get() == nullptr) return;
    TransformUtils::SetParent(mount, engine::Ref<engine::Transform>(model->get_transform()), true);
}

void ModelAttachment::SetVisible(bool value) {
    for (const engine::Ref<engine::Renderer>& renderer : renderers)
        if (engine::Renderer* alive = renderer.get()) alive->set_enabled(value);
}

}  // namespace game
