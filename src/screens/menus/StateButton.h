#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiButton;

// The data object a state button hands with its action.
class StateButtonData {
public:
    explicit StateButtonData(std::any data_) : data(std::move(data_)) {}
    [[nodiscard]] const std::any& get_Data() const { return data; }

private:
    std::any data;
};

// A button with seven looks: six state objects and a locked one. States 1 and
// 2 enable the button, the locked state 6 disables it, the others leave it.
class StateButton : public engine::MonoBehaviour {
public:
    static constexpr int StateCount = 6;
    static constexpr int LockedState = 6;

    engine::Ref<VromiButton> button;
    std::vector<engine::Ref<engine::GameObject>> stateObjects;
    engine::Ref<engine::GameObject> lockedObject;

    // Any other state leaves every look hidden and the button as it is.
    void SetState(int state);
    void SetButtonObjectVisible(bool visible);
    // The first click action becomes `action` (on an empty list, its only
    // entry); the button then sends `data` with it.
    void SetAction(const std::string& action, std::any data);
    void SetDisabled(bool disabled);

private:
    static const bool registered;
};

}  // namespace game
