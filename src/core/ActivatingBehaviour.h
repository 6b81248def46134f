#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// A component that sets itself up in OnActivated: once at start (when enabled)
// and again at every later enable. A subclass that extends OnEnable calls the
// base's first.
class ActivatingBehaviour : public engine::MonoBehaviour {
public:
    void Start() override;
    void OnEnable() override;

    [[nodiscard]] bool get_Started() const { return started; }

protected:
    ActivatingBehaviour() = default;

    virtual void OnActivated() {}

private:
    static const bool registered;

    bool started = false;
};

}  // namespace game
