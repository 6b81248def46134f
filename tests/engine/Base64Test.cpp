/*
 * Checks Base64 encoding and decoding against known pairs and against each other, for strings and
 * byte vectors, and that malformed text is refused.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace Base64 = engine::Base64;

TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00\x3e", 4), "//4APg=="},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::Encode(bytes), text);
        const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        EXPECT_EQ(Base64::Encode(std::span<const std::uint8_t>(raw)), text);
        // Starts filled, so the empty case shows that decoding replaces the old contents.
        std::string decoded = "junk";
        ASSERT_TRUE(Base64::TryDecode(text, decoded));
        EXPECT_EQ(decoded, bytes);
        std::vector<std::uint8_t> decodedRaw;
        ASSERT_TRUE(Base64::TryDecode(text, decodedRaw));
        EXPECT_EQ(decodedRaw, raw);
    }
}

TEST(Base64, RefusesMalformedText) {
    // Covers missing or surplus padding, padding before other characters, whitespace and the '-'
    // of the URL-safe alphabet.
    for (const char* text : {"Zg=", "Zg", "Z===", "====", "Zm9v\n", "Zm 9", "Zm-v", "Zg=a", "Z=g=", "Zm9=Zm9v"}) {
        SCOPED_TRACE(text);
        std::string bytes;
        EXPECT_FALSE(Base64::TryDecode(text, bytes));
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLengthModuloThree) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // 256, 255 and 254 bytes leave 1, 0 and 2 over after division by 3, so two, no and one padding
    // characters all occur.
    for (std::size_t size : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        const std::string part = bytes.substr(0, size);
        std::string decoded;
        ASSERT_TRUE(Base64::TryDecode(Base64::Encode(part), decoded));
        EXPECT_EQ(decoded, part);
    }
}

}  // namespace
