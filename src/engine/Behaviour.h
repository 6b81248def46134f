#pragma once

#include "engine/Component.h"

namespace engine {

// A component that can be enabled and disabled.
class Behaviour : public Component {
public:
    // Enabling or disabling sends OnEnable/OnDisable when the game object is active
    // and the behaviour has awoken; a disabled behaviour gets no per-frame messages.
    [[nodiscard]] bool get_enabled() const { return enabled; }
    void set_enabled(bool value);
    // True between OnEnable and OnDisable: enabled, active in the hierarchy and awake.
    [[nodiscard]] bool get_isActiveAndEnabled() const { return live; }

protected:
    Behaviour() = default;

private:
    friend class Engine;
    static const bool registered;

    bool enabled = true;  // a registered field ("enabled")
    bool live = false;
};

}  // namespace engine
