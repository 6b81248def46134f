#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// A UI element that sends its one action, from its own object and without
// data, when game code fires it (the mission HUD carries one that a knocked
// down range target fires). An empty action name sends nothing.
class UiTrigger : public engine::MonoBehaviour {
public:
    std::string actionName;

    // Whether a handler took the action (false when nothing was sent).
    bool Fire();

private:
    static const bool registered;
};

}  // namespace game
