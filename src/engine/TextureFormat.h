#pragma once

#include <string>

namespace engine {

// Pixel layouts of 2D textures, numbered as the engine numbers them.
enum class TextureFormat {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    BGRA32 = 14,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
};

// The format's name; the number for a value without one.
[[nodiscard]] inline std::string NameOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return "Alpha8";
        case TextureFormat::ARGB4444: return "ARGB4444";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::ARGB32: return "ARGB32";
        case TextureFormat::RGB565: return "RGB565";
        case TextureFormat::BGRA32: return "BGRA32";
        case TextureFormat::PVRTC_RGB2: return "PVRTC_RGB2";
        case TextureFormat::PVRTC_RGBA2: return "PVRTC_RGBA2";
        case TextureFormat::PVRTC_RGB4: return "PVRTC_RGB4";
        case TextureFormat::PVRTC_RGBA4: return "PVRTC_RGBA4";
    }
    return std::to_string(static_cast<int>(format));
}

// Pixel layouts of render textures.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    R8 = 16,  // one 8-bit channel
};

// How a texture is sampled between texels.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// What a texture does with coordinates outside 0..1.
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

}  // namespace engine
