/*
 * Keeps the viewport, the backface flag and a log of drawing calls in one process-wide state. Each
 * method that touches that state holds its mutex for the whole call. Setters change the state
 * whether or not recording is on; only the log depends on it.
 */
#include "engine/GL.h"

#include <mutex>

namespace engine {

namespace {

struct State {
    std::mutex lock;
    bool recording = false;
    bool revertBackfacing = false;
    Rect viewport;
    std::vector<GL::Call> calls;

    // Takes no lock itself: the caller must already hold `lock`, which is not recursive. With
    // recording off the call is dropped.
    void Record(std::string name, std::vector<float> values = {}) {
        if (recording) calls.push_back({std::move(name), std::move(values)});
    }
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void GL::Clear(bool clearDepth, bool clearColor, const engine::Color& backgroundColor, float depth) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.Record("Clear", {clearDepth ? 1.0f : 0.0f, clearColor ? 1.0f : 0.0f, backgroundColor.r, backgroundColor.g,
                           backgroundColor.b, backgroundColor.a, depth});
}

void GL::Viewport(const Rect& pixelRect) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.viewport = pixelRect;
    state.Record("Viewport", {pixelRect.x, pixelRect.y, pixelRect.width, pixelRect.height});
}

Rect GL::get_viewport() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    return state.viewport;
}

Matrix4x4 GL::GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture) {
    (void)renderIntoTexture;
    return projection;
}

void GL::SetRecording(bool recording) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    // Switching recording off keeps the calls logged so far, and switching it on again appends to
    // them; Reset clears them.
    state.recording = recording;
}

std::vector<GL::Call> GL::GetRecorded() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    // The copy is made before the guard unlocks, so later calls do not change the caller's list.
    return state.calls;
}

void GL::Reset() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.recording = false;
    state.revertBackfacing = false;
    state.viewport = Rect();
    state.calls.clear();
}

void GL::SetRevertBackfacing(bool revert) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.revertBackfacing = revert;
    state.Record("SetRevertBackfacing", {revert ? 1.0f : 0.0f});
}

bool GL::get_revertBackfacing() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    return state.revertBackfacing;
}

}  // namespace engine
