#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Counts its lifetime down in game time; when it runs out, a copy of the
// prefab (if set) takes its place, the message (if any) goes up the hierarchy
// and its game object is destroyed at the end of the frame. A paused game
// (delta time 0) never fires it.
class TimedSpawnAndDestroy : public engine::MonoBehaviour {
public:
    void Update() override;

    float lifetime = 5.0f;
    engine::Ref<engine::GameObject> prefab;
    std::string message;

private:
    static const bool registered;
    bool fired = false;
};

}  // namespace game
