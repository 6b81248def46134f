#pragma once

namespace engine {

// What a camera clears before it draws; the numbers are the engine's. Color is
// the engine's older name for SolidColor.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Color = 2, Depth = 3, Nothing = 4 };

}  // namespace engine
