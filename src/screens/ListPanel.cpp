/*
 * Makes a two-part panel from its prefab and switches between the parts. Create does not choose
 * which part is visible; that is left to a later call of Show.
 */
#include "screens/ListPanel.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "screens/PrefabInstance.h"

namespace game {

const bool ListPanel::registered = [] {
    engine::TypeRegistry::Register<ListPanel, engine::MonoBehaviour>("ListPanel")
        .Field("listPart", &ListPanel::listPart)
        .Field("otherPart", &ListPanel::otherPart);
    return true;
}();

ListPanel* ListPanel::Create(engine::Transform* parent) {
    engine::GameObject* instance = InstantiatePrefab(kPrefabPath, parent);
    ListPanel* panel = instance != nullptr ? instance->GetComponent<ListPanel>() : nullptr;
    if (panel == nullptr) {
        engine::Debug::LogError(std::string("ListPanel: no list panel in the prefab '") + kPrefabPath + "'");
        // An instance without the component would otherwise stay under the parent while the caller
        // gets only null.
        if (instance != nullptr) engine::Object::Destroy(instance);
    }
    return panel;
}

void ListPanel::Show(int mode) {
    const bool list = mode == kListMode;
    // Either part may be unset; the other is still switched.
    if (engine::GameObject* part = listPart.get()) part->SetActive(list);
    if (engine::GameObject* part = otherPart.get()) part->SetActive(!list);
}

}  // namespace game
