/*
 * Keeps one process-wide drawing state behind a mutex and turns draw calls into records instead of
 * pixels. The setters change the current matrix and colour, and each draw function passes its
 * shape and two vectors to a shared helper, which stores them with a copy of that state while
 * recording is on. Reading the records back copies them under the same lock.
 */
#include "engine/Gizmos.h"

namespace engine {

namespace {

struct GizmoState {
    std::mutex mutex;
    Matrix4x4 matrix = Matrix4x4::identity;
    Color color = Color::white;
    bool recording = false;
    std::vector<Gizmos::DrawCall> recorded;
};

GizmoState& State() {
    static GizmoState state;
    return state;
}

// Takes the lock itself, and the mutex is not recursive, so a caller must not already hold it.
// With recording off the call leaves no trace.
void Record(Gizmos::Shape shape, const Vector3& a, const Vector3& b) {
    GizmoState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.recording) return;
    state.recorded.push_back({shape, state.matrix, state.color, a, b});
}

}  // namespace

Matrix4x4 Gizmos::get_matrix() {
    std::lock_guard lock(State().mutex);
    return State().matrix;
}

void Gizmos::set_matrix(const Matrix4x4& value) {
    std::lock_guard lock(State().mutex);
    State().matrix = value;
}

Color Gizmos::get_color() {
    std::lock_guard lock(State().mutex);
    return State().color;
}

void Gizmos::set_color(const Color& value) {
    std::lock_guard lock(State().mutex);
    State().color = value;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { Record(Shape::Line, from, to); }

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) { Record(Shape::Cube, center, size); }

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) { Record(Shape::WireCube, center, size); }
void Gizmos::DrawSphere(const Vector3& center, float radius) { Record(Shape::Sphere, center, Vector3(radius, 0, 0)); }

// Switching leaves earlier records in place, so turning recording off and on again appends to the
// same list until Reset clears it.
void Gizmos::SetRecording(bool recording) {
    std::lock_guard lock(State().mutex);
    State().recording = recording;
}

std::vector<Gizmos::DrawCall> Gizmos::GetRecorded() {
    std::lock_guard lock(State().mutex);
    return State().recorded;
}

void Gizmos::Reset() {
    std::lock_guard lock(State().mutex);
    GizmoState& state = State();
    state.matrix = Matrix4x4::identity;
    state.color = Color::white;
    state.recording = false;
    state.recorded.clear();
}

}  // namespace engine
