/*
 * Covers how textures store, address, encode and load pixels, and when a render texture may be
 * resized. Pixels run row by row from the bottom left, so pixel (x, y) is at index y * width + x
 * in the arrays. The texture's format decides which channels survive a write, and that must also
 * hold after a trip through PNG. Input that does not fit is refused: wrong sizes throw, while bad
 * image data gives false or null with an error in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "engine/Color32.h"
#include "engine/Exceptions.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"

namespace {

using engine::Color32;
using engine::LogType;
using engine::Texture2D;
using engine::TextureFormat;

// Binary mode keeps line-end bytes inside a PNG from being translated on Windows. A file that
// cannot be opened reads as an empty string, which then fails in the test using it.
std::string ReadFixture(const std::string& relative) {
    std::ifstream in(std::string(ProjectSourceDir()) + "/tests/engine/data/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Converting each char to an unsigned byte keeps values above 127, such as the 0x89 that starts a
// PNG.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Texture2D, FormatDecidesWhichChannelsAPixelKeeps) {
    struct Case {
        const char* name;
        TextureFormat format;
        Color32 expected;
    };
    // Four different values, so that swapped channels would show.
    const Color32 written{10, 20, 30, 40};
    const Case cases[] = {
        {"RGBA32 keeps everything", TextureFormat::RGBA32, {10, 20, 30, 40}},
        {"ARGB32 keeps everything", TextureFormat::ARGB32, {10, 20, 30, 40}},
        {"RGB24 is opaque", TextureFormat::RGB24, {10, 20, 30, 255}},
        {"Alpha8 keeps alpha over white", TextureFormat::Alpha8, {255, 255, 255, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture(3, 2, c.format, false);
        texture.SetPixel(2, 1, written);
        EXPECT_EQ(Color32(texture.GetPixel(2, 1)), c.expected);
        // In a texture 3 wide, pixel (2, 1) is at index 1 * 3 + 2 = 5, the last one.
        EXPECT_EQ(texture.GetPixels32()[5], c.expected);
        // This holds for RGB24 and Alpha8 too: a new texture reads as zeros, and the opaque alpha
        // or white colour appears only on a written pixel.
        EXPECT_EQ(Color32(texture.GetPixel(0, 0)), Color32(0, 0, 0, 0));  // untouched
    }
}

TEST(Texture2D, SetPixelsTakesOneColourPerPixel) {
    Texture2D texture(2, 1, TextureFormat::RGB24, false);
    texture.SetPixels({{1, 0, 0, 0.5f}, {0, 0, 1, 0}});
    EXPECT_EQ(Color32(texture.GetPixel(0, 0)), Color32(255, 0, 0, 255));  // RGB24 keeps no alpha
    EXPECT_EQ(Color32(texture.GetPixel(1, 0)), Color32(0, 0, 255, 255));
    // One colour for two pixels is refused and not spread over the rest.
    EXPECT_THROW(texture.SetPixels({{1, 1, 1, 1}}), engine::ArgumentException);
}

TEST(Texture2D, CoordinatesOutsideTheImageWrapOrClampByWrapMode) {
    Texture2D texture(2, 2, TextureFormat::RGBA32, false);
    // The red values number the pixels: 1 and 2 in the bottom row, 3 and 4 in the top row.
    texture.SetPixels32({{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}});
    EXPECT_EQ(Color32(texture.GetPixel(-1, 0)).r, 2);  // repeat: x -1 is x 1
    // Each axis wraps on its own: x 2 becomes 0 and y 3 becomes 1, which is the third pixel.
    EXPECT_EQ(Color32(texture.GetPixel(2, 3)).r, 3);
    texture.set_wrapMode(engine::TextureWrapMode::Clamp);
    EXPECT_EQ(Color32(texture.GetPixel(-1, 0)).r, 1);
    // Both coordinates clamp to 1, the top right pixel.
    EXPECT_EQ(Color32(texture.GetPixel(5, 5)).r, 4);
    EXPECT_THROW(texture.SetPixels32({{0, 0, 0, 0}}), engine::ArgumentException);
    EXPECT_THROW(Texture2D(0, 4), engine::ArgumentException);
}

TEST(Texture2D, MipmapCountHalvesDownToOnePixel) {
    // The larger side decides: 256 halves eight times down to 1, which makes 9 levels with the
    // full image.
    EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, true).get_mipmapCount(), 9);
    // Halving rounds down: 5, 2, 1.
    EXPECT_EQ(Texture2D(5, 3, TextureFormat::RGBA32, true).get_mipmapCount(), 3);
    EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, false).get_mipmapCount(), 1);
}

TEST(Texture2D, PngFixtureLoadsWithItsBottomRowFirst) {
    // The starting size does not matter, as LoadImage takes size and format from the file.
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(Bytes(ReadFixture("textures/quadrants.png"))));
    EXPECT_EQ(texture.get_width(), 2);
    EXPECT_EQ(texture.get_height(), 2);
    EXPECT_EQ(texture.get_format(), TextureFormat::RGBA32);
    // The file's top row is red, green; its bottom row blue, half-transparent white.
    EXPECT_EQ(Color32(texture.GetPixel(0, 0)), Color32(0, 0, 255, 255));
    EXPECT_EQ(Color32(texture.GetPixel(1, 0)), Color32(255, 255, 255, 128));
    EXPECT_EQ(Color32(texture.GetPixel(0, 1)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(texture.GetPixel(1, 1)), Color32(0, 255, 0, 255));
}

TEST(Texture2D, PngRoundTripKeepsPixelsAndFormat) {
    struct Case {
        const char* name;
        TextureFormat format;
    };
    const Case cases[] = {{"colour with alpha", TextureFormat::RGBA32},
                          {"colour", TextureFormat::RGB24},
                          {"single-channel alpha", TextureFormat::Alpha8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An odd width and two unequal sides would expose row padding or swapped axes.
        Texture2D original(5, 3, c.format, false);
        // The alpha of 200 - x * 10 - y differs for all fifteen pixels, so even Alpha8 reveals a
        // misplaced one. The largest channel value is 200, so no cast overflows.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                original.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 80),
                                                static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(200 - x * 10 - y)));
        const std::vector<std::uint8_t> png = original.EncodeToPNG();
        // The PNG signature alone takes 8 bytes, so a real image must be longer.
        ASSERT_GT(png.size(), 8u);
        Texture2D loaded(1, 1);
        ASSERT_TRUE(loaded.LoadImage(png));
        EXPECT_EQ(loaded.get_format(), c.format);
        EXPECT_EQ(loaded.get_width(), 5);
        EXPECT_EQ(loaded.get_height(), 3);
        EXPECT_EQ(loaded.GetPixels32(), original.GetPixels32());
    }
}

TEST(Texture2D, CorruptPngIsRefusedWithAnErrorAndTheTextureKept) {
    const std::string good = ReadFixture("textures/quadrants.png");
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string damagedData = good;
    // A PNG ends with a 12-byte IEND chunk, preceded here by IDAT's 4-byte checksum, so 20 from
    // the end falls in the compressed data. XOR with a value other than zero is sure to change the
    // byte.
    damagedData[good.size() - 20] = static_cast<char>(damagedData[good.size() - 20] ^ 0x5a);  // inside IDAT
    // The 30 bytes of the cut file hold the 8-byte signature, the 21 bytes of the IHDR length,
    // type and fields, and one byte of its checksum, so no image data is left.
    const Case cases[] = {
        {"no bytes", ""},
        {"not a PNG at all", "GIF89a this is not a png"},
        {"cut short after the header", good.substr(0, 30)},
        {"damaged image data", damagedData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Size and format differ from the fixture's 2 by 2 RGBA32, so a load that failed halfway
        // would show in the checks below.
        Texture2D texture(4, 4, TextureFormat::RGB24, false);
        texture.set_name("Portrait");
        texture.SetPixel(1, 1, Color32(9, 9, 9, 255));
        EXPECT_FALSE(texture.LoadImage(Bytes(c.bytes)));
        EXPECT_TRUE(log.Contains(LogType::Error, "Texture2D 'Portrait'")) << log.Dump();
        EXPECT_EQ(texture.get_width(), 4);
        EXPECT_EQ(texture.get_format(), TextureFormat::RGB24);
        EXPECT_EQ(Color32(texture.GetPixel(1, 1)), Color32(9, 9, 9, 255));
    }
}

TEST(Texture2D, ResourcesLoadPngFilesAsTexturesAndRefuseCorruptOnes) {
    LogCapture log;
    TempAssets assets;
    assets.Write("Resources/UI/quadrants.png", ReadFixture("textures/quadrants.png"));
    // The text begins with the right PNG signature, so recognising the signature is not enough to
    // refuse this file.
    assets.Write("Resources/UI/broken.png", "\x89PNG\r\n\x1a\nnothing else");

    auto* texture = engine::Resources::Load<Texture2D>("UI/quadrants");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_name(), "quadrants");
    EXPECT_EQ(texture->get_width(), 2);
    EXPECT_EQ(engine::Resources::Load("UI/quadrants"), texture);
    // LoadAll also meets broken.png. It leaves that file out of the list, logs the error checked
    // below and still returns the good texture.
    const auto all = engine::Resources::LoadAll<Texture2D>("UI");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), texture);
    EXPECT_TRUE(log.Contains(LogType::Error, "UI/broken")) << log.Dump();

    // Reported once: asking again reads null without a second error.
    log.Clear();
    EXPECT_EQ(engine::Resources::Load("UI/broken"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST(Texture2D, BlocksReadRowByRowInsideTheImageOnly) {
    Texture2D texture(3, 2, TextureFormat::RGBA32, false);
    // Steps of a quarter give every pixel its own colour.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            texture.SetPixel(x, y, engine::Color(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, 0.0f, 1.0f));
    // The arguments are x, y, width and height: the two right columns of both rows, returned as
    // (1, 0), (2, 0), (1, 1), (2, 1).
    const std::vector<engine::Color> block = texture.GetPixels(1, 0, 2, 2);
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(Color32(block[0]), Color32(texture.GetPixel(1, 0)));
    EXPECT_NE(Color32(block[0]), Color32(texture.GetPixel(0, 0)));
    EXPECT_EQ(Color32(block[1]), Color32(texture.GetPixel(2, 0)));
    EXPECT_EQ(Color32(block[2]), Color32(texture.GetPixel(1, 1)));
    EXPECT_EQ(Color32(block[3]), Color32(texture.GetPixel(2, 1)));
    EXPECT_EQ(texture.GetPixels().size(), 6u);
    // Unlike GetPixel, a block never wraps or clamps. Here 2 + 2 passes the width of 3, then x is
    // negative, and last 1 + 2 passes the height of 2.
    EXPECT_THROW((void)texture.GetPixels(2, 0, 2, 2), engine::ArgumentException);
    EXPECT_THROW((void)texture.GetPixels(-1, 0, 2, 2), engine::ArgumentException);
    EXPECT_THROW((void)texture.GetPixels(0, 1, 2, 2), engine::ArgumentException);
    // A texel is one over the size along each axis: a third wide and a half high.
    EXPECT_FLOAT_EQ(texture.get_texelSize().x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(texture.get_texelSize().y, 0.5f);
}

TEST(RenderTexture, SizeChangesOnlyWhileNotCreated) {
    // A new target only describes a size. Create() fixes that size, and Release() lets it change
    // again.
    engine::RenderTexture target(256, 128, 16);
    EXPECT_FALSE(target.IsCreated());
    target.set_width(512);
    EXPECT_EQ(target.get_width(), 512);
    EXPECT_TRUE(target.Create());
    EXPECT_TRUE(target.IsCreated());
    EXPECT_THROW(target.set_height(64), engine::InvalidOperationException);
    target.Release();
    target.set_height(64);
    EXPECT_EQ(target.get_height(), 64);
    EXPECT_THROW(engine::RenderTexture(0, 10, 0), engine::ArgumentException);
}

}  // namespace
