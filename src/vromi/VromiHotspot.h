#pragma once

#include <string>

#include "core/IInputHandler.h"
#include "vromi/VromiComponent.h"

namespace game {

// A touch area: sends `pressMessage` to its widget's target object when pressed
// and `releaseMessage` when released (empty messages send nothing).
class VromiHotspot : public VromiComponent, public IInputHandler {
public:
    static constexpr const char* kMenuPath = "Vromi/Hotspot";
    std::string pressMessage;
    std::string releaseMessage;

    // pressed state
    [[nodiscard]] bool get_Pressed() const { return pressed; }
    // A different value is stored, then OnPressedChanged runs.
    void SetPressed(bool value);
    void Press() { SetPressed(true); }
    void Release() { SetPressed(false); }

    // Touch down presses, touch up releases; the event is taken (Handled). While the
    // active flag is off nothing changes and the router goes on (Progressed).
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

protected:
    virtual void OnPressedChanged(bool value);

private:
    static const bool registered;

    bool pressed = false;
};

}  // namespace game
