#pragma once

#include <string_view>

#include "engine/Matrix4x4.h"

namespace engine {

// Matrix-valued global shader properties, kept beside the shader's other
// globals: Shader::ClearGlobals clears them too. Main thread.
class ShaderGlobalMatrices {
public:
    static void SetGlobalMatrix(std::string_view propertyName, const Matrix4x4& value);
    // The identity for a property never set.
    [[nodiscard]] static Matrix4x4 GetGlobalMatrix(std::string_view propertyName);
    static void Clear();

    ShaderGlobalMatrices() = delete;
};

}  // namespace engine
