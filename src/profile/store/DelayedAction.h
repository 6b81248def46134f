#pragma once

#include <functional>

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"

namespace game {

// Runs an action a number of frames from now, on an object of its own that
// survives scene loads and goes once the action ran.
class DelayedAction : public engine::MonoBehaviour {
public:
    static constexpr const char* kObjectName = "DelayedAction";

    // Frames of 0 (or fewer) run the action before this returns.
    static void Run(int frames, std::function<void()> action);

private:
    static const bool registered;
    engine::IEnumerator Wait();

    int frames = 0;
    std::function<void()> action;
};

}  // namespace game
