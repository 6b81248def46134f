#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// Plays one named sound of the SoundSet on its object when it starts.
class PlaySoundOnStart : public engine::MonoBehaviour {
public:
    std::string soundName;
    void Start() override;

private:
    static const bool registered;
};

}  // namespace game
