#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color32.h"
#include "engine/Texture2D.h"

// The bytes of small asset files (the formats AssetDecoder reads), for tests of
// loaders that take files.

// A PNG of the given size, every pixel `color`, the bottom-left one `corner`.
inline std::string PngBytes(int width, int height, engine::Color32 color, engine::Color32 corner) {
    engine::Texture2D texture(width, height, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height), color);
    pixels.front() = corner;
    texture.SetPixels32(pixels);
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// A 16-bit PCM WAV file of `frames` sample frames, each sample the frame's index.
inline std::string WaveBytes(int channels, int frequency, int frames) {
    std::string out;
    auto u16 = [&out](unsigned value) {
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>((value >> 8) & 0xFF));
    };
    auto u32 = [&u16](std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<unsigned>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency * channels * 2));
    u16(static_cast<unsigned>(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel) u16(static_cast<unsigned>(frame));
    return out;
}

// A prefab document of one root object with a Transform at `position`.
inline std::string PrefabJson(const std::string& name, bool active, float y) {
    return R"({"objects": [{"id": 1, "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, )" +
           std::to_string(y) + R"(, 0]}}]}]})";
}

// A scene or prefab document of one chain of objects, each the only child of the
// one before: `depth` objects in all, the root named "Top".
inline std::string NestedObjectsJson(int depth) {
    std::string text = R"({"objects": [)";
    for (int level = 0; level < depth; ++level)
        text += level == 0 ? R"({"name": "Top", "children": [)" : R"({"name": "n", "children": [)";
    for (int level = 0; level < depth; ++level) text += "]}";
    return text + "]}";
}
