#pragma once

#include "core/MonoSingleton.h"
#include "engine/Vector3.h"

namespace game {

// The location's overview camera of the menus: its movement and touch-input
// switches and the point it turns to.
class OverviewCamera : public MonoSingleton<OverviewCamera> {
public:
    [[nodiscard]] bool get_MovementEnabled() const { return movementEnabled; }
    void set_MovementEnabled(bool value) { movementEnabled = value; }
    [[nodiscard]] bool get_TouchInputEnabled() const { return touchInputEnabled; }
    void set_TouchInputEnabled(bool value) { touchInputEnabled = value; }
    void SetFocusPoint(const engine::Vector3& point) { focusPoint = point; }
    [[nodiscard]] const engine::Vector3& get_FocusPoint() const { return focusPoint; }

private:
    static const bool registered;
    bool movementEnabled = true;
    bool touchInputEnabled = true;
    engine::Vector3 focusPoint;
};

}  // namespace game
