/*
 * Tracks which one of a set of registered buttons is selected. Start registers the buttons below
 * the group and then looks up a starting choice; after that a click runs the callback installed by
 * Register, which leads to Select. Select moves the flag from the old button to the new one,
 * remembers the new object, stores its name in cache mode and sends the action. The selection is
 * held as an object reference, so GetSelected looks up the button component anew on each call.
 */
#include "vromi/VromiButtonContainerGroup.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiPersistentDataCache.h"

namespace game {

const bool VromiButtonContainerGroup::registered = [] {
    engine::TypeRegistry::Register<VromiButtonContainerGroup, engine::MonoBehaviour>("VromiButtonContainerGroup")
        .Field("actionName", &VromiButtonContainerGroup::actionName)
        .Field("allowNone", &VromiButtonContainerGroup::allowNone)
        .Field("selectionMode", &VromiButtonContainerGroup::selectionMode)
        .Field("selectionKey", &VromiButtonContainerGroup::selectionKey)
        .Field("showSelection", &VromiButtonContainerGroup::showSelection);
    return true;
}();

VromiButton* VromiButtonContainerGroup::GetSelected() const {
    engine::GameObject* object = selectedObject.get();
    return object != nullptr ? object->GetComponent<VromiButton>() : nullptr;
}

void VromiButtonContainerGroup::set_ShowSelection(bool value) {
    if (value == showSelection) return;
    showSelection = value;
    // The choice itself stays; only the button's own flag follows, so a group can hold a selection
    // that its button does not show.
    if (VromiButton* selected = GetSelected()) selected->set_Selected(value);
}

void VromiButtonContainerGroup::Register(VromiButton* button) {
    engine::GameObject* object = button->get_gameObject();
    if (std::find(buttons.begin(), buttons.end(), object) != buttons.end()) return;
    engine::Ref<VromiButton> target(button);
    engine::Ref<VromiButtonContainerGroup> group(this);
    // Captures references instead of plain pointers, so a click that comes after the group is
    // destroyed does nothing.
    button->Clicked = [target, group] {
        if (group.get() != nullptr) group->Select(target.get());
    };
    // Must come before the Select below: Select calls Register again, and only finding the object
    // in the list stops the two from calling each other without end.
    buttons.emplace_back(object);
    if (selectionMode == SelectFirst && !allowNone && GetSelected() == nullptr) Select(button);
}

void VromiButtonContainerGroup::Select(VromiButton* button) {
    VromiButton* current = GetSelected();
    // Choosing the current button again means deselecting it; with allowNone off that changes
    // nothing and sends no action.
    if (button == nullptr || button == current) {
        if (!allowNone || current == nullptr) return;
        current->set_Selected(false);
        selectedObject = nullptr;
        (void)VromiActionDispatch::SendAction(actionName, get_gameObject(), {});
        StoreSelection("");
        return;
    }
    // Registering may select the button itself (the first of a group that needs a
    // selection); the selection below then runs, and announces, once more.
    Register(button);
    if (current != nullptr) current->set_Selected(false);
    button->set_Selected(showSelection);
    selectedObject = button->get_gameObject();
    StoreSelection(button->get_gameObject()->get_name());
    (void)VromiActionDispatch::SendAction(actionName, get_gameObject(), std::any(button->get_gameObject()));
}

void VromiButtonContainerGroup::StoreSelection(const std::string& name) {
    if (selectionMode != SelectFromCache || selectionKey.empty()) return;
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(selectionKey, VromiPersistentDataCache::Box(name));
}

void VromiButtonContainerGroup::Start() {
    const std::vector<VromiButton*> found = get_gameObject()->GetComponentsInChildren<VromiButton>();
    for (VromiButton* button : found) Register(button);
    std::string name;
    if (selectionMode == SelectFromCache) {
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance()) {
            const VromiPersistentDataCache::Value value = cache->GetValue(selectionKey);
            if (value != nullptr)
                if (const auto* text = std::any_cast<std::string>(value.get())) name = *text;
        }
    } else if (selectionMode == SelectByName) {
        name = selectionKey;
    }
    // SelectFirst ends here, its choice already made during registration, and so does a cache
    // without a string under the key.
    if (name.empty()) return;
    for (VromiButton* button : found) {
        if (button->IsAlive() && button->get_gameObject()->get_name() == name) {
            // Going through Select means the restored choice is also sent as an action. If several
            // buttons share the name, the first one found wins.
            Select(button);
            return;
        }
    }
}

}  // namespace game
