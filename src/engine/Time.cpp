/*
 * Holds the simulated clocks in one shared state and moves them only when told to. BeginFrame
 * advances the frame clocks, then repeated BeginFixedStep calls let fixedTime catch up with scaled
 * time until one returns false. While a fixed step is open, get_time and get_deltaTime answer with
 * the fixed values.
 */
#include "engine/Time.h"

#include <algorithm>
#include <string>

#include "engine/Exceptions.h"

namespace engine {

namespace {

// Clocks accumulate in double so that long runs keep their frame-exact sums; they
// are read as float, as the engine's are.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

TimeState state;

}  // namespace

float Time::get_deltaTime() {
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
float Time::get_unscaledDeltaTime() {
    return state.unscaledDeltaTime;
}
int Time::get_frameCount() {
    return state.frameCount;
}

float Time::get_time() {
    return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time);
}
float Time::get_unscaledTime() {
    return static_cast<float>(state.unscaledTime);
}
float Time::get_fixedTime() {
    return static_cast<float>(state.fixedTime);
}
float Time::get_realtimeSinceStartup() {
    return static_cast<float>(state.realtime);
}
float Time::get_timeSinceLevelLoad() {
    // Uses the frame's scaled time even inside a fixed step, unlike get_time.
    return static_cast<float>(state.time - state.levelLoadTime);
}

float Time::get_timeScale() {
    return state.timeScale;
}

void Time::set_timeScale(float value) {
    // Written as a negated comparison so that NaN is rejected too. Zero is allowed and stops
    // scaled time.
    if (!(value >= 0.0f)) throw ArgumentException("Time.timeScale must not be negative: " + std::to_string(value));
    state.timeScale = value;
}

float Time::get_fixedDeltaTime() {
    return state.fixedDeltaTime;
}

void Time::set_fixedDeltaTime(float value) {
    // Zero would leave fixedTime where it is, and BeginFixedStep would report a due step forever.
    if (!(value > 0.0f)) throw ArgumentException("Time.fixedDeltaTime must be positive: " + std::to_string(value));
    state.fixedDeltaTime = value;
}

float Time::get_maximumDeltaTime() {
    return state.maximumDeltaTime;
}

void Time::set_maximumDeltaTime(float value) {
    if (!(value > 0.0f)) throw ArgumentException("Time.maximumDeltaTime must be positive: " + std::to_string(value));
    state.maximumDeltaTime = value;
}

void Time::Reset() {
    // Restores the settings as well as the clocks.
    state = TimeState{};
}

void Time::BeginFrame(float frameStep) {
    state.frameCount += 1;
    state.realtime += frameStep;
    state.unscaledDeltaTime = frameStep;
    state.unscaledTime += frameStep;
    // The cap bounds the game time one frame may move, so it applies after the scale.
    state.deltaTime = std::min(frameStep * state.timeScale, state.maximumDeltaTime);
    state.time += state.deltaTime;
}

bool Time::BeginFixedStep() {
    // With a step of 0.02 and scaled time at 0.05, calls enter steps at 0.02 and 0.04, then 0.06
    // is too far and the call returns false. The remaining 0.01 carries over to the next frame.
    if (state.fixedTime + state.fixedDeltaTime > state.time) {
        state.inFixedStep = false;
        return false;
    }
    state.fixedTime += state.fixedDeltaTime;
    state.inFixedStep = true;
    return true;
}

void Time::EndFixedSteps() {
    // Puts get_time and get_deltaTime back on frame values even if the stepping stopped before
    // BeginFixedStep returned false.
    state.inFixedStep = false;
}

void Time::MarkLevelLoaded() {
    state.levelLoadTime = state.time;
}

}  // namespace engine
