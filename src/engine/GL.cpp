#include "engine/GL.h"

#include <mutex>

#include "engine/Debug.h"
#include "engine/Screen.h"

namespace engine {

namespace {

struct State {
    std::mutex lock;
    Matrix4x4 modelview = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    std::vector<Matrix4x4> stack;
    bool inPrimitive = false;
    bool recording = false;
    bool revertBackfacing = false;
    Rect viewport;
    std::vector<GL::Call> calls;

    void Record(std::string name, std::vector<float> values = {}) {
        if (recording) calls.push_back({std::move(name), std::move(values)});
    }
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void GL::PushMatrix() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.stack.push_back(state.modelview);
    state.stack.push_back(state.projection);
    state.Record("PushMatrix");
}

void GL::PopMatrix() {
    State& state = TheState();
    std::unique_lock guard(state.lock);
    if (state.stack.size() < 2) {
        guard.unlock();
        Debug::LogError("GL.PopMatrix: the matrix stack is empty (more pops than pushes)");
        return;
    }
    state.projection = state.stack.back();
    state.stack.pop_back();
    state.modelview = state.stack.back();
    state.stack.pop_back();
    state.Record("PopMatrix");
}

void GL::LoadIdentity() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.modelview = Matrix4x4::identity;
    state.Record("LoadIdentity");
}

void GL::LoadOrtho() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    state.modelview = Matrix4x4::identity;
    state.Record("LoadOrtho");
}

void GL::LoadPixelMatrix() {
    const auto width = static_cast<float>(Screen::get_width());
    const auto height = static_cast<float>(Screen::get_height());
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.projection = Matrix4x4::Ortho(0.0f, width, 0.0f, height, -1.0f, 100.0f);
    state.modelview = Matrix4x4::identity;
    state.Record("LoadPixelMatrix", {width, height});
}

void GL::MultMatrix(const Matrix4x4& matrix) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.modelview = state.modelview * matrix;
    state.Record("MultMatrix");
}

Matrix4x4 GL::get_modelview() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    return state.modelview;
}

void GL::set_modelview(const Matrix4x4& value) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.modelview = value;
}

Matrix4x4 GL::GetProjection() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    return state.projection;
}

void GL::Begin(int mode) {
    State& state = TheState();
    std::unique_lock guard(state.lock);
    const bool nested = state.inPrimitive;
    state.inPrimitive = true;
    state.Record("Begin", {static_cast<float>(mode)});
    guard.unlock();
    if (nested) Debug::LogError("GL.Begin: the previous GL.Begin has no GL.End");
}

void GL::End() {
    State& state = TheState();
    std::unique_lock guard(state.lock);
    const bool open = state.inPrimitive;
    state.inPrimitive = false;
    state.Record("End");
    guard.unlock();
    if (!open) Debug::LogError("GL.End without GL.Begin");
}

void GL::Vertex3(float x, float y, float z) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.Record("Vertex3", {x, y, z});
}

void GL::TexCoord2(float x, float y) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.Record("TexCoord2", {x, y});
}

void GL::Color(const engine::Color& c) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.Record("Color", {c.r, c.g, c.b, c.a});
}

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
    state.recording = recording;
}

std::vector<GL::Call> GL::GetRecorded() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    return state.calls;
}

void GL::Reset() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.modelview = Matrix4x4::identity;
    state.projection = Matrix4x4::identity;
    state.stack.clear();
    state.inPrimitive = false;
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
