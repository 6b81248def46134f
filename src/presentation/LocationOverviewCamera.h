#pragma once

#include "core/MonoSingleton.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

// The camera that shows the loaded location from above in the location and
// mission menus. A scene singleton of the location scene; switched off while a
// mission is played and on again when the menus come back.
class LocationOverviewCamera : public MonoSingleton<LocationOverviewCamera> {
public:
    void Awake() override;

    // Turns the camera's object on or off; nothing when there is no overview camera.
    static void SetActive(bool active);
    // Turns the camera to look at the position; its own position stays.
    void FocusOn(const engine::Vector3& position);
    [[nodiscard]] const engine::Vector3& get_FocusPoint() const { return focusPoint; }
    [[nodiscard]] bool get_HasFocus() const { return hasFocus; }
    // The camera on the overview camera's object, or null.
    [[nodiscard]] engine::Camera* get_Camera() const;

private:
    static const bool registered;
    engine::Vector3 focusPoint;
    bool hasFocus = false;
};

}  // namespace game
