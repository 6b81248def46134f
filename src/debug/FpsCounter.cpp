#include "debug/FpsCounter.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

float FpsCounter::GetFps() {
    if (!initialized) {
        windowLeft = kWindowSeconds;
        lastRealtime = engine::Time::get_realtimeSinceStartup();
        fps = 0.0f;
        initialized = true;
    }
    const int frame = engine::Time::get_frameCount();
    if (frame == lastFrame) return fps;

    lastFrame = frame;
    windowLeft -= engine::Time::get_deltaTime();
    const float now = engine::Time::get_realtimeSinceStartup();
    const float step = std::min(now - lastRealtime, kMaxFrameSeconds);
    lastRealtime = now;
    accumulatedTime += step;
    frameCount += 1;

    if (windowLeft <= 0.0f) {
        // A window of frames that all took no real time has no rate; keep the last one.
        if (accumulatedTime > 0.0f) fps = static_cast<float>(frameCount) / accumulatedTime;
        windowLeft = kWindowSeconds;
        accumulatedTime = 0.0f;
        frameCount = 0;
    }
    return fps;
}

}  // namespace game
