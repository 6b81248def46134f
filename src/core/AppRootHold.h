#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Holds the application root (not free for deferred UI work) while active.
// Each take is released once: the held flag clears on release, so a second
// disable cannot release a hold another holder took.
class AppRootHold : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Only when set does the component take a hold.
    bool holdEnabled = true;
    [[nodiscard]] bool get_Held() const { return held; }

private:
    static const bool registered;
    bool held = false;
};

}  // namespace game
