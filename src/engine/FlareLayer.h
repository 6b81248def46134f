#pragma once

#include "engine/Behaviour.h"

namespace engine {

// Lets the camera on the same object draw lens flares (state only: nothing is
// drawn headless). Registered "engine.FlareLayer".
class FlareLayer final : public Behaviour {
private:
    static const bool registered;
};

}  // namespace engine
