#pragma once

namespace game {

// How a water surface is drawn, and the global keywords of its shader variants.
namespace WaterRenderMode {
inline constexpr int Flat = 0;        // no extra camera
inline constexpr int Reflective = 1;  // a reflection only
inline constexpr int Refractive = 2;  // a reflection and a refraction

inline constexpr const char* kFlatKeyword = "WATER_FLAT";
inline constexpr const char* kReflectiveKeyword = "WATER_REFLECTIVE";
inline constexpr const char* kRefractiveKeyword = "WATER_REFRACTIVE";

// The water material's texture properties that receive the extra renders.
inline constexpr const char* kReflectionTexture = "_ReflectionTex";
inline constexpr const char* kRefractionTexture = "_RefractionTex";

// The layer that the extra cameras never draw.
inline constexpr const char* kWaterLayerName = "Water";
}  // namespace WaterRenderMode

}  // namespace game
