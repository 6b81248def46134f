#include "services/GameClock.h"

#include <cmath>

#include "engine/Time.h"

namespace game {

namespace {

bool Within(float value, float low, float high) { return value >= low && value <= high; }

bool AxisOverlaps(float aMin, float aMax, float bMin, float bMax) {
    return Within(aMin, bMin, bMax) || Within(aMax, bMin, bMax) || Within(bMin, aMin, aMax) ||
           Within(bMax, aMin, aMax);
}

}  // namespace

float GameClock::get_DeltaTime() { return frameDelta > 0.0f ? frameDelta : engine::Time::get_deltaTime(); }

void GameClock::Update() {
    const float cap = engine::Time::get_maximumDeltaTime();
    const float difference = engine::Time::get_realtimeSinceStartup() - lastRealTime;
    frameDelta = std::isnan(difference) ? difference : std::fmin(cap, difference);
    lastRealTime = engine::Time::get_realtimeSinceStartup();
}

bool GameClock::RectsOverlap(const engine::Rect& a, const engine::Rect& b) {
    if (!AxisOverlaps(a.x, a.x + a.width, b.x, b.x + b.width)) return false;
    return AxisOverlaps(a.y, a.y + a.height, b.y, b.y + b.height);
}

void GameClock::ResetState() {
    lastRealTime = 0.0f;
    frameDelta = -1.0f;
}

}  // namespace game
