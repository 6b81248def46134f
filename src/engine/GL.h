#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace engine {

// Immediate-mode drawing. Nothing is drawn: the matrix stack is kept as state
// and, while recording is on (default off), every call is kept with its
// arguments, so tests and tools can see what the game would draw.
class GL {
public:
    // primitive modes of Begin
    static constexpr int TRIANGLES = 4;
    static constexpr int TRIANGLE_STRIP = 5;
    static constexpr int QUADS = 7;
    static constexpr int LINES = 1;

    struct Call {
        std::string name;           // the method: "Begin", "Vertex3", "Clear", ...
        std::vector<float> values;  // its numeric arguments in order (flags as 0 or 1)
    };

    // matrices: the model-view matrix with a stack; LoadOrtho and
    // LoadPixelMatrix set the projection
    static void PushMatrix();
    // An unbalanced pop is logged and ignored.
    static void PopMatrix();
    static void LoadIdentity();
    static void LoadOrtho();
    static void LoadPixelMatrix();
    static void MultMatrix(const Matrix4x4& matrix);
    [[nodiscard]] static Matrix4x4 get_modelview();
    static void set_modelview(const Matrix4x4& value);
    [[nodiscard]] static Matrix4x4 GetProjection();

    // primitives; Begin without End, or End without Begin, is logged
    static void Begin(int mode);
    static void End();
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& v) { Vertex3(v.x, v.y, v.z); }
    static void TexCoord2(float x, float y);
    static void Color(const engine::Color& c);
    static void Clear(bool clearDepth, bool clearColor, const engine::Color& backgroundColor, float depth = 1.0f);
    // The pixel rectangle that draws land in (a recorded call; kept as state).
    static void Viewport(const Rect& pixelRect);
    [[nodiscard]] static Rect get_viewport();

    // The device's form of a projection matrix. This engine's device follows the
    // OpenGL convention (clip-space depth -1..1, no flip when rendering into a
    // texture), so the matrix comes back as it is.
    [[nodiscard]] static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);

    // Whether front faces are the clockwise ones (mirrored renders turn it on around their draw).
    static void SetRevertBackfacing(bool revert);
    [[nodiscard]] static bool get_revertBackfacing();

    // recording
    static void SetRecording(bool recording);
    [[nodiscard]] static std::vector<Call> GetRecorded();
    // Identity matrices, an empty stack, recording off, nothing recorded.
    static void Reset();

    GL() = delete;
};

}  // namespace engine
