#pragma once

#include "engine/Ref.h"
#include "vromi/VromiWidget.h"

namespace engine {
class Component;
}

namespace game {

class InputEvent;

// A touch area of the menus that hands the touches reaching it to the overview
// camera, so that the scene behind the menus can be dragged and pinched.
class CameraViewInputRelay : public VromiWidget {
public:
    // The input manager's component, looked up at start.
    [[nodiscard]] engine::Component* get_InputComponent() const { return inputComponent.get(); }
    void set_InputComponent(engine::Component* value) { inputComponent = value; }

    // Forwards to the overview camera while it is active and enabled: true and
    // `handled` its answer when the camera took the event; otherwise false and 0.
    bool HandleInput(const InputEvent& event, int& handled);
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

    void Start() override;

private:
    static const bool registered;
    engine::Ref<engine::Component> inputComponent;
};

}  // namespace game
