#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {

// The UI's way to play a sound by event name: through the scene's global sound
// handler, silently skipped while there is none.
class VromiSound {
public:
    // Nothing for an empty name.
    static void PlaySound(const std::string& eventName, engine::Object* source);

    VromiSound() = delete;
};

}  // namespace game
