#pragma once

#include <functional>
#include <string>

#include "engine/Coroutine.h"

namespace engine {
class Animation;
}

namespace game {

// Plays one legacy animation against the real-time clock instead of the game
// clock, so that it runs while the time scale is 0 (the thermal view).
class RealtimeAnimation {
public:
    // The routine the caller starts as a coroutine. Immediate: the clip is
    // played the usual way and the routine ends without calling `onDone`.
    // Otherwise the clip's time follows real time each frame; a looping clip
    // starts over at its end, any other stops there, and `onDone` is called one
    // frame later. A clip the animation lacks ends the routine at once with
    // `onDone`.
    [[nodiscard]] static engine::IEnumerator PlayRealtime(engine::Animation* animation, std::string name,
                                                          bool immediate, std::function<void()> onDone);
};

}  // namespace game
