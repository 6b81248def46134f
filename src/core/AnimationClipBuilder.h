#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace game {

// The run-time animation component of a weapon model. Of its clip building
// only the sound events are here: each event played is kept (event, theme).
class AnimationClipBuilder : public engine::MonoBehaviour {
public:
    struct SoundEvent {
        std::string name;
        std::string theme;
    };
    void PlaySoundEvent(const std::string& eventName, const std::string& themePath);
    [[nodiscard]] const std::vector<SoundEvent>& get_PlayedEvents() const { return played; }

private:
    static const bool registered;
    std::vector<SoundEvent> played;
};

}  // namespace game
