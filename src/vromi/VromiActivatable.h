#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// The base of the small effects that animate their own object while active.
// Activate and Deactivate change the state and run their hook only on a real
// change; writing IsActive runs no hook. Each effect sets itself up in
// OnActivate and puts back what it owns in OnDeactivate.
class VromiActivatable : public engine::MonoBehaviour {
public:
    // Activates itself at start when set.
    bool activateOnStart = true;

    // state
    void Activate();
    void Deactivate();
    // Deactivate, OnReset, Activate: always ends active.
    void Restart();
    [[nodiscard]] bool get_IsActive() const { return isActive; }
    void set_IsActive(bool value) { isActive = value; }

    // messages
    void Start() override;

protected:
    VromiActivatable() = default;

    virtual void OnReset() {}
    // First thing at start.
    virtual void OnInit() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    bool isActive = false;

private:
    static const bool registered;
};

}  // namespace game
