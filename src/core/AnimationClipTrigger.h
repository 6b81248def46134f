#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// Plays a named clip of the legacy Animation on its own object: setting the
// name while the engine plays starts it, Replay starts it again.
class AnimationClipTrigger : public engine::MonoBehaviour {
public:
    // The name that stands for no clip.
    static constexpr const char* kNoClip = "None";

    [[nodiscard]] const std::string& get_ClipName() const { return clipName; }
    void set_ClipName(const std::string& name);
    void Replay() { Play(clipName); }
    // Nothing for an empty name, kNoClip or an object without an Animation.
    virtual void Play(const std::string& name);

private:
    static const bool registered;

    std::string clipName;
};

}  // namespace game
