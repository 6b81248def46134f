#pragma once

#include <mutex>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"

namespace engine {

// Editor scene-view drawing from OnDrawGizmos. Nothing is drawn; the current
// matrix and colour are kept as state, and while recording is on (default off)
// every draw call is kept with the state it was made in, so tools and tests can
// see what a component would draw.
class Gizmos {
public:
    enum class Shape { Line, Cube, WireCube, Sphere };
    struct DrawCall {
        Shape shape = Shape::Line;
        Matrix4x4 matrix = Matrix4x4::identity;
        Color color = Color::white;
        Vector3 a;  // line start, or cube or sphere centre
        Vector3 b;  // line end, cube size, or the sphere's radius in x
    };

    // state used by the next draw calls
    [[nodiscard]] static Matrix4x4 get_matrix();
    static void set_matrix(const Matrix4x4& value);
    [[nodiscard]] static Color get_color();
    static void set_color(const Color& value);

    // drawing
    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawCube(const Vector3& center, const Vector3& size);
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    static void DrawSphere(const Vector3& center, float radius);

    // recording
    static void SetRecording(bool recording);
    [[nodiscard]] static std::vector<DrawCall> GetRecorded();
    // Identity matrix, white, recording off, nothing recorded.
    static void Reset();

    Gizmos() = delete;
};

}  // namespace engine
