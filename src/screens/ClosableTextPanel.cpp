/*
 * Sets the text of a panel and takes the whole panel object out of the scene when the close action
 * reaches it.
 */
#include "screens/ClosableTextPanel.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiText.h"

namespace game {

const bool ClosableTextPanel::registered = [] {
    engine::TypeRegistry::Register<ClosableTextPanel, engine::MonoBehaviour>("ClosableTextPanel")
        .Field("text", &ClosableTextPanel::text);
    return true;
}();

void ClosableTextPanel::SetText(const std::string& value) {
    ResourceUtils::SetTextSafe(text.get(), value.c_str());
}

bool ClosableTextPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != CloseAction) return false;
    Close();
    return true;
}

void ClosableTextPanel::Close() {
    engine::GameObject* object = get_gameObject();
    object->SetActive(false);
    // Destroy takes effect later, so without this step the former parent would still count the
    // panel among its children for the rest of the frame.
    object->get_transform()->SetParent(nullptr, false);
    engine::Object::Destroy(object);
}

}  // namespace game
