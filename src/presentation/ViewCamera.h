#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Marks the scene's view camera: the application root takes the Camera on
// this component's object as its view camera at start-up.
class ViewCamera : public engine::MonoBehaviour {
private:
    static const bool registered;
};

}  // namespace game
