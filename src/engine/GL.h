#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"

namespace engine {

// Low-level drawing state. Nothing is drawn: while recording is on (default
// off), every call is kept with its arguments, so tests and tools can see what
// the game would draw.
class GL {
public:
    struct Call {
        std::string name;           // the method: "Clear", "Viewport"
        std::vector<float> values;  // its numeric arguments in order (flags as 0 or 1)
    };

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
    // Recording off, nothing recorded, the viewport empty, front faces counter-clockwise.
    static void Reset();

    GL() = delete;
};

}  // namespace engine
