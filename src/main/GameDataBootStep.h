#pragma once

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"

namespace runner {

// The boot scene's game-data step: starts the content loader, loads the
// game-data database through its load coroutine and reports what it holds.
// Stands where the application root's boot sequence will load the data.
class GameDataBootStep : public engine::MonoBehaviour {
public:
    void Start() override;

    [[nodiscard]] bool get_isDone() const { return done; }

private:
    engine::IEnumerator Load();

    bool done = false;
};

}  // namespace runner
