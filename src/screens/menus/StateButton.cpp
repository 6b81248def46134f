/*
 * Switches a button between its looks and passes its action on to the wrapped VromiButton.
 * SetState picks the look and, for some states, goes through SetDisabled. Without a button the
 * looks still change, while the calls that need the button do nothing.
 */
#include "screens/menus/StateButton.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"

namespace game {

const bool StateButton::registered = [] {
    engine::TypeRegistry::Register<StateButton, engine::MonoBehaviour>("StateButton")
        .Field("button", &StateButton::button)
        .Field("stateObjects", &StateButton::stateObjects)
        .Field("lockedObject", &StateButton::lockedObject);
    return true;
}();

void StateButton::SetState(int state) {
    // Every look goes off first, so at most one is on afterwards and a state out of range ends
    // with none.
    for (const auto& object : stateObjects) ResourceUtils::SetActiveSafe(object.get(), false);
    ResourceUtils::SetActiveSafe(lockedObject.get(), false);
    if (state < 0 || state > LockedState) return;
    // The list may be shorter than six: with three objects, state 4 shows nothing.
    if (state == LockedState) {
        ResourceUtils::SetActiveSafe(lockedObject.get(), true);
    } else if (static_cast<std::size_t>(state) < stateObjects.size()) {
        ResourceUtils::SetActiveSafe(stateObjects[static_cast<std::size_t>(state)].get(), true);
    }
    VromiButton* own = button.get();
    if (own == nullptr) return;
    if (state == 1 || state == 2) SetDisabled(false);
    if (state == LockedState) SetDisabled(true);
}

void StateButton::SetButtonObjectVisible(bool visible) {
    if (VromiButton* own = button.get()) ResourceUtils::SetActiveSafe(own->get_gameObject(), visible);
}

void StateButton::SetAction(const std::string& action, std::any data) {
    VromiButton* own = button.get();
    if (own == nullptr) return;
    if (own->clickActions.empty())
        own->clickActions.push_back(action);
    else
        own->clickActions.front() = action;
    // The getter shares ownership of the data, which therefore outlives this call; each call
    // returns a copy of the std::any.
    auto shared = std::make_shared<StateButtonData>(std::move(data));
    own->set_ActionDataGetter([shared] { return shared->get_Data(); });
}

void StateButton::SetDisabled(bool disabled) {
    VromiButton* own = button.get();
    if (own == nullptr) return;
    own->set_Disabled(disabled);
    own->set_Active(!disabled);
}

}  // namespace game
