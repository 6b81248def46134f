/*
 * Checks MD5 and AES-128-CBC against known digests and cipher text, then checks that what was
 * sealed opens again. Hex turns raw bytes into lowercase text so that results compare with
 * readable literals, and Bytes turns text into input. The cipher function takes a direction flag
 * and returns an optional, which is empty when the input cannot be decrypted.
 */
#include "engine/Crypto.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Crypto::Aes128Cbc;
using engine::Crypto::Md5;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Crypto, Md5MatchesTheKnownDigestsWholeOrInParts) {
    EXPECT_EQ(Hex(Md5::Of({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(Md5::Of(Bytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    Md5 parts;
    // Two updates, split at byte 20 and not on a block boundary, must give the digest of the
    // joined 43-byte sentence.
    parts.Update("The quick brown fox ", 20);
    parts.Update("jumps over the lazy dog", 23);
    EXPECT_EQ(Hex(parts.Final()), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Crypto, AesMatchesTheKnownCipherTextAndRoundTrips) {
    // One block of a standard CBC test vector, then the PKCS#7 block of sixteen 0x10 bytes.
    const std::array<std::uint8_t, 16> key = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                              0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
    std::array<std::uint8_t, 16> iv{};
    for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<std::uint8_t>(i);
    const std::vector<std::uint8_t> plain = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                                             0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
    const auto sealed = Aes128Cbc(true, key, iv, plain);
    ASSERT_TRUE(sealed.has_value());
    // Sixteen input bytes already fill a block, so padding adds a whole further one: 16 + 16 = 32.
    ASSERT_EQ(sealed->size(), 32u);
    EXPECT_EQ(Hex({sealed->begin(), sealed->begin() + 16}), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(Aes128Cbc(false, key, iv, *sealed), plain);
    // Empty input still seals to a block of padding, so it opens again as an empty vector and not
    // as a failure.
    EXPECT_EQ(Aes128Cbc(false, key, iv, *Aes128Cbc(true, key, iv, {})), std::vector<std::uint8_t>{});
}

TEST(Crypto, AesRefusesWhatDoesNotDecrypt) {
    const std::array<std::uint8_t, 16> key{};
    const std::array<std::uint8_t, 16> other = {1};
    const auto sealed = Aes128Cbc(true, key, key, Bytes("a secret"));
    ASSERT_TRUE(sealed.has_value());
    // A wrong key shows up as no value rather than as garbage bytes.
    EXPECT_FALSE(Aes128Cbc(false, other, key, *sealed).has_value());
    EXPECT_FALSE(Aes128Cbc(false, key, key, std::vector<std::uint8_t>(15, 0)).has_value());  // not whole blocks
}

}  // namespace
