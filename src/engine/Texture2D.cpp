/*
 * Keeps an image as a flat array of Color32, bottom row first, and converts it to and from PNG
 * through libpng. The setters pass colours through Stored, so the array holds only what the format
 * can keep and the getters return it unchanged. Single-pixel access maps its coordinates through
 * PixelIndex, while block reads check their bounds instead. The pixel count must equal width times
 * height, so LoadImage replaces size, format and pixels together, after decoding has succeeded.
 */
#include "engine/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Maps a coordinate into 0..size-1; size must be at least 1. With size 4, Clamp turns -1 into 0
// and 5 into 3, while Repeat turns -1 into 3 and 5 into 1.
int Wrap(int value, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(value, 0, size - 1);
    const int wrapped = value % size;
    // The remainder takes the sign of value in C++, so a negative one is moved up by one size.
    return wrapped < 0 ? wrapped + size : wrapped;
}

// libpng's simplified interface keeps its setjmp error handling inside the
// library, so a broken file comes back as a failed call with a message.
struct PngImage {
    png_image image{};
    PngImage() {
        // libpng rejects an image whose version field does not match its own.
        image.version = PNG_IMAGE_VERSION;
    }
    // Runs on every way out, so an early return after a failed or abandoned read still releases
    // libpng's state.
    ~PngImage() { png_image_free(&image); }
    // A copy would share libpng's state pointer and free it twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

const bool Texture2D::registered = [] {
    TypeRegistry::Register<Texture2D, Texture>("engine.Texture2D");
    return true;
}();

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap)
    : Texture(width, height), format(format), mipmap(mipmap) {
    // Checked before the allocation, since a negative size cast to size_t would become a huge
    // count.
    if (width < 1 || height < 1)
        throw ArgumentException("Texture2D: the size " + std::to_string(width) + " x " + std::to_string(height) +
                                " is not a valid texture size");
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
}

Texture2D::~Texture2D() = default;

int Texture2D::get_mipmapCount() const {
    if (!mipmap) return 1;
    int count = 1;
    // The longer side decides: 256 x 64 halves eight times and gives 9 levels. Halving rounds
    // down, so 5 goes 5, 2, 1 and gives 3.
    for (int size = std::max(get_width(), get_height()); size > 1; size /= 2) ++count;
    return count;
}

// Row-major index after wrapping: in an image 4 wide, (1, 2) is 2 * 4 + 1 = 9.
int Texture2D::PixelIndex(int x, int y) const {
    const int column = Wrap(x, get_width(), get_wrapMode());
    const int row = Wrap(y, get_height(), get_wrapMode());
    return row * get_width() + column;
}

// Reduces a colour to what the format keeps. RGB565 loses only its alpha here; its colour channels
// stay at 8 bits.
Color32 Texture2D::Stored(Color32 color) const {
    switch (format) {
        case TextureFormat::Alpha8:
            return {255, 255, 255, color.a};
        case TextureFormat::RGB24:
        case TextureFormat::RGB565:
            return {color.r, color.g, color.b, 255};
        default:
            return color;
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(PixelIndex(x, y))];
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, get_width(), get_height()); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    // Subtracting the block size from the image size avoids the int overflow that x + blockWidth
    // could cause. An empty block is allowed even at the far edge, and gives an empty result.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x > get_width() - blockWidth ||
        y > get_height() - blockHeight)
        throw ArgumentException("Texture2D.GetPixels on '" + get_name() + "': the block " + std::to_string(blockWidth) +
                                " x " + std::to_string(blockHeight) + " at (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") is out of bounds");
    std::vector<Color> block;
    block.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int row = y; row < y + blockHeight; ++row)
        for (int column = x; column < x + blockWidth; ++column)
            block.emplace_back(pixels[static_cast<std::size_t>(row * get_width() + column)]);
    return block;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    pixels[static_cast<std::size_t>(PixelIndex(x, y))] = Stored(Color32(color));
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Checked before any write, so a rejected call leaves the pixels unchanged; transform also
    // relies on the equal lengths.
    if (colors.size() != pixels.size())
        throw ArgumentException("Texture2D.SetPixels on '" + get_name() + "': " + std::to_string(colors.size()) +
                                " colours for " + std::to_string(pixels.size()) + " pixels");
    std::transform(colors.begin(), colors.end(), pixels.begin(),
                   [this](const Color& color) { return Stored(Color32(color)); });
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels.size())
        throw ArgumentException("Texture2D.SetPixels32 on '" + get_name() + "': " + std::to_string(colors.size()) +
                                " colours for " + std::to_string(pixels.size()) + " pixels");
    std::transform(colors.begin(), colors.end(), pixels.begin(), [this](Color32 color) { return Stored(color); });
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data) {
    PngImage png;
    // Empty data is caught before libpng is called, so the log supplies its own reason instead of
    // libpng's message.
    if (data.empty() || png_image_begin_read_from_memory(&png.image, data.data(), data.size()) == 0) {
        Debug::LogError("Texture2D '" + get_name() + "': the image data is not a readable PNG file" +
                        (data.empty() ? std::string(" (no bytes)") : ": " + std::string(png.image.message)));
        return false;
    }
    // The flags describe the file and must be read before format is overwritten below with the
    // layout wanted for the output.
    const bool colour = (png.image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const bool alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Grey without alpha is read as one channel; everything else as RGBA.
    const bool grey = !colour && !alpha;
    png.image.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
    const auto width = static_cast<int>(png.image.width);
    const auto height = static_cast<int>(png.image.height);
    if (width < 1 || height < 1) {
        Debug::LogError("Texture2D '" + get_name() + "': the PNG image has no pixels");
        return false;
    }
    const int channels = grey ? 1 : 4;
    // PNG_IMAGE_SIZE depends on the format, so it must follow the choice of output layout.
    std::vector<std::uint8_t> decoded(PNG_IMAGE_SIZE(png.image));
    // A negative stride stores the rows bottom first, as the texture keeps them.
    const int stride = -width * channels;
    // The header can be fine while the pixel data is not. Nothing in the texture has changed yet,
    // so returning here keeps the old image.
    if (png_image_finish_read(&png.image, nullptr, decoded.data(), stride, nullptr) == 0) {
        Debug::LogError("Texture2D '" + get_name() + "': the PNG file is damaged: " + std::string(png.image.message));
        return false;
    }
    std::vector<Color32> loaded(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const std::uint8_t* p = decoded.data() + i * static_cast<std::size_t>(channels);
        // The grey level becomes alpha over white, the same form Stored gives Alpha8 pixels.
        loaded[i] = grey ? Color32{255, 255, 255, p[0]} : Color32{p[0], p[1], p[2], p[3]};
    }
    // From here on nothing can fail, and size and pixels change together because PixelIndex uses
    // the width to address the array.
    SetSize(width, height);
    // Colour without alpha was expanded to RGBA with alpha 255, so its pixels already meet the
    // RGB24 rule without passing through Stored.
    format = grey ? TextureFormat::Alpha8 : (alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    pixels = std::move(loaded);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    PngImage png;
    png.image.width = static_cast<png_uint_32>(get_width());
    png.image.height = static_cast<png_uint_32>(get_height());
    // Alpha8 is written as grey from its alpha, which LoadImage turns back into alpha. Opaque
    // formats drop the alpha channel, and the rest are written as RGBA.
    const bool grey = format == TextureFormat::Alpha8;
    const bool opaque = format == TextureFormat::RGB24 || format == TextureFormat::RGB565;
    png.image.format = grey ? PNG_FORMAT_GRAY : (opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA);
    const int channels = grey ? 1 : (opaque ? 3 : 4);
    std::vector<std::uint8_t> raw;
    raw.reserve(pixels.size() * static_cast<std::size_t>(channels));
    for (const Color32& pixel : pixels) {
        if (grey) {
            raw.push_back(pixel.a);
            continue;
        }
        raw.push_back(pixel.r);
        raw.push_back(pixel.g);
        raw.push_back(pixel.b);
        if (!opaque) raw.push_back(pixel.a);
    }
    // The rows are held bottom first; a negative stride makes libpng write the top row first.
    const int stride = -get_width() * channels;
    png_alloc_size_t size = 0;
    // This first pass only measures the encoded size, so that the buffer can be allocated before
    // the second pass writes into it.
    if (png_image_write_get_memory_size(png.image, size, 0, raw.data(), stride, nullptr) == 0) {
        Debug::LogError("Texture2D '" + get_name() + "': cannot be encoded as PNG: " + std::string(png.image.message));
        return {};
    }
    std::vector<std::uint8_t> file(size);
    if (png_image_write_to_memory(&png.image, file.data(), &size, 0, raw.data(), stride, nullptr) == 0) {
        Debug::LogError("Texture2D '" + get_name() + "': cannot be encoded as PNG: " + std::string(png.image.message));
        return {};
    }
    // The write sets size to the bytes actually produced.
    file.resize(size);
    return file;
}

std::int64_t Texture2D::GetRuntimeMemorySize() const {
    // Adds only the part of the object beyond Object, then the pixel storage by capacity, which is
    // what is really allocated.
    return Object::GetRuntimeMemorySize() + static_cast<std::int64_t>(sizeof(Texture2D) - sizeof(Object)) +
           static_cast<std::int64_t>(pixels.capacity() * sizeof(Color32));
}

}  // namespace engine
