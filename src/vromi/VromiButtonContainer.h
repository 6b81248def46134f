#pragma once

#include <functional>
#include <string>

#include "core/MulticastEvent.h"
#include "vromi/VromiWidget.h"

namespace game {

// The base of everything that behaves as a button: an invisible widget (the
// visible parts are child widgets) with a selected flag, a visual state that it
// announces by name, and a click callback.
class VromiButtonContainer : public VromiWidget {
public:
    using StateChangedEvent = MulticastEvent<const std::string&>;

    // Raised with the new visual state's name whenever it changes.
    StateChangedEvent StateChanged;
    // Run after a completed click; the button group sets it (replacing any earlier one).
    std::function<void()> Clicked;

    // selection: a different value is stored, then OnSelectedChanged runs once
    [[nodiscard]] virtual bool get_Selected() const { return selected; }
    virtual void set_Selected(bool value);
    // The name of the current visual state.
    [[nodiscard]] virtual std::string get_StateName() const = 0;

    [[nodiscard]] int GetInputMode() const override { return 2; }
    // The widget's awake step, then invisible.
    void Awake() override;

protected:
    virtual void OnSelectedChanged() {}

private:
    static const bool registered;

    bool selected = false;
};

}  // namespace game
