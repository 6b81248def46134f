#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Named sounds of a game object, played through audio sources on the object
// (a free one is reused, else another is added).
class SoundSet : public engine::MonoBehaviour {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<engine::AudioClip> clip;
    };
    std::vector<Entry> entries;

    void Add(std::string name, std::shared_ptr<engine::AudioClip> clip);
    // The source playing it; null (nothing plays) for a name the set lacks.
    engine::AudioSource* Play(const std::string& name);

private:
    static const bool registered;
    std::vector<engine::Ref<engine::AudioSource>> sources;
};

}  // namespace game
