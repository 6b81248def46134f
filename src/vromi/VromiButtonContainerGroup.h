#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiButton;

// Makes the buttons below it a radio group: clicking one selects it and
// deselects the previous one, and every change is sent as `actionName` (from the
// group's object, with the selected button's object as data, or empty data
// when the selection is cleared).
class VromiButtonContainerGroup : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi/Button Container Group";
    enum SelectionMode { SelectFirst = 1, SelectByName = 2, SelectFromCache = 3 };

    std::string actionName;
    // The selected button can be deselected by clicking it again; nothing is selected automatically.
    bool allowNone = false;
    // SelectFirst: the first registered button; SelectByName: the button named
    // selectionKey at start; SelectFromCache: the name stored in the persistent data
    // cache under selectionKey, where every change is written too.
    int selectionMode = SelectFirst;
    std::string selectionKey;

    // selection
    [[nodiscard]] bool get_ShowSelection() const { return showSelection; }
    // A different value is stored and given to the selected button.
    void set_ShowSelection(bool value);
    // Once per button: takes over its Clicked callback; in SelectFirst mode selects the
    // first button when nothing is selected (and allowNone is off).
    void Register(VromiButton* button);
    void Select(VromiButton* button);
    [[nodiscard]] VromiButton* GetSelected() const;
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& get_Buttons() const { return buttons; }

    // messages: registers the buttons below (active ones, own object included) and restores the selection
    void Start() override;

private:
    static const bool registered;

    void StoreSelection(const std::string& name);

    std::vector<engine::Ref<engine::GameObject>> buttons;
    engine::Ref<engine::GameObject> selectedObject;
    bool showSelection = true;
};

}  // namespace game
