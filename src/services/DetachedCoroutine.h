#pragma once

#include "engine/Coroutine.h"

namespace game {

// A routine of a plain service object run on the service host, so that it outlives
// the level that started it. It holds a use of the host for as long as it runs.
class DetachedCoroutine {
public:
    explicit DetachedCoroutine(engine::IEnumerator routine_) : routine(std::move(routine_)) {}

    // Starts the routine once (later calls start nothing). Empty when no host can be
    // had (while quitting) or the routine was already started.
    engine::Coroutine Start();

private:
    engine::IEnumerator routine;
};

}  // namespace game
