#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Plays queued sound events one at a time. The application root creates one
// on request (AppRoot::GetHelperComponent); the queue itself comes with the
// audio layer.
class SoundEventQueue : public engine::MonoBehaviour {
public:
    SoundEventQueue() = default;

private:
    static const bool registered;
};

}  // namespace game
