#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Texture.h"

namespace engine {

// A 2D image held on the CPU (every texture is readable here). Pixel (0, 0) is
// the bottom-left corner, as texture coordinates have it; PNG files store their
// top row first and are flipped on the way in and out.
//
// The format decides what the pixels keep: Alpha8 only alpha (colour reads as
// white), RGB24 and RGB565 no alpha (reads as opaque); the others everything.
// Registered "engine.Texture2D".
class Texture2D : public Texture {
public:
    // Every pixel transparent black (the engine leaves new pixels undefined; a
    // fixed value keeps runs deterministic). A size below 1 is an ArgumentException.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = true);
    ~Texture2D() override;

    // layout
    [[nodiscard]] TextureFormat get_format() const { return format; }
    // 1 without mipmaps, else one per halving down to 1 x 1.
    [[nodiscard]] int get_mipmapCount() const;

    // pixels; coordinates outside the image clamp (Clamp) or wrap (Repeat)
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Every pixel, rows bottom first.
    [[nodiscard]] std::vector<Color> GetPixels() const;
    // A block, rows bottom first from (x, y); ArgumentException unless the block
    // lies inside the image (no clamping or wrapping here).
    [[nodiscard]] std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // Rows bottom first.
    [[nodiscard]] const std::vector<Color32>& GetPixels32() const { return pixels; }
    // ArgumentException unless there is one colour per pixel (rows bottom first).
    void SetPixels(const std::vector<Color>& colors);
    // ArgumentException unless there is one colour per pixel.
    void SetPixels32(const std::vector<Color32>& colors);
    // Uploads the changes: nothing to do without a device; kept so callers read as on the engine.
    void Apply(bool updateMipmaps = true) { (void)updateMipmaps; }

    // PNG
    // Replaces size, format and pixels with the decoded image: grey becomes
    // Alpha8 (the grey level as alpha), grey with alpha and colour with alpha
    // RGBA32, colour RGB24. Bytes that are not a readable PNG leave the texture as
    // it was, log an error naming the texture and return false.
    bool LoadImage(const std::vector<std::uint8_t>& data);
    // The pixels as a PNG file (8 bits per channel; Alpha8 as grey).
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;

    // The object and its pixels.
    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override;

private:
    static const bool registered;

    [[nodiscard]] int PixelIndex(int x, int y) const;
    [[nodiscard]] Color32 Stored(Color32 color) const;

    TextureFormat format;
    bool mipmap;
    std::vector<Color32> pixels;
};

}  // namespace engine
