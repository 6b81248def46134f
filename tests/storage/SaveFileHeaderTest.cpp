#include "storage/SaveFileHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Exceptions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

game::SaveFileHeader Header(std::int32_t version, std::string payload, std::string deviceId) {
    game::SaveFileHeader header;
    header.magic = game::SaveFileHeader::kMagic;
    header.version = version;
    header.payload = std::move(payload);
    header.deviceId = std::move(deviceId);
    return header;
}

// Version 6, payload "ab\u00e9" (four UTF-8 bytes), device id "A1", byte for byte.
const Bytes kWritten = {0x00, 0xfe, 0xca, 0xef, 0xbe, 0xad, 0xde, 0x00,  // magic
                        0x06, 0x00, 0x00, 0x00,                          // version
                        0x04, 0x00, 0x00, 0x00, 'a',  'b',  0xc3, 0xa9,  // payload
                        0x02, 0x00, 0x00, 0x00, 'A',  '1'};              // device id

TEST(SaveFileHeader, WritesItsFieldsAsTheFileCarriesThem) {
    game::SaveFileHeader header = Header(6, "ab\xc3\xa9", "A1");
    EXPECT_EQ(header.WriteBytes(), kWritten);
    // Empty strings keep their zero counts.
    game::SaveFileHeader empty = Header(5, "", "");
    const Bytes expected = {0x00, 0xfe, 0xca, 0xef, 0xbe, 0xad, 0xde, 0x00, 0x05, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(empty.WriteBytes(), expected);
}

TEST(SaveFileHeader, ReadsTheBytesOfAWrittenFileBackAndWritesThemAgainUnchanged) {
    ASSERT_TRUE(game::SaveFileHeader::StartsWithMagic(kWritten));
    game::SaveFileHeader read = game::SaveFileHeader::FromBytes(kWritten);
    EXPECT_EQ(read.magic, game::SaveFileHeader::kMagic);
    EXPECT_EQ(read.version, 6);
    EXPECT_EQ(read.payload, "ab\xc3\xa9");
    EXPECT_EQ(read.deviceId, "A1");
    EXPECT_EQ(read.WriteBytes(), kWritten);
    // A long payload and a full device id survive the round trip.
    game::SaveFileHeader large = Header(6, std::string(70000, 'x') + "(=,)", std::string(32, 'F'));
    const Bytes bytes = large.WriteBytes();
    ASSERT_EQ(bytes.size(), 8U + 4U + 4U + 70004U + 4U + 32U);
    game::SaveFileHeader again = game::SaveFileHeader::FromBytes(bytes);
    EXPECT_EQ(again.payload, large.payload);
    EXPECT_EQ(again.deviceId, large.deviceId);
}

TEST(SaveFileHeader, StartsWithMagicOnlyOnTheEightMagicBytes) {
    EXPECT_FALSE(game::SaveFileHeader::StartsWithMagic(std::span(kWritten).first(7)));
    EXPECT_TRUE(game::SaveFileHeader::StartsWithMagic(std::span(kWritten).first(8)));
    for (std::size_t at = 0; at < 8; ++at) {
        Bytes changed = kWritten;
        changed[at] ^= 0x01;
        EXPECT_FALSE(game::SaveFileHeader::StartsWithMagic(changed)) << at;
    }
}

TEST(SaveFileHeader, RefusesEveryCutShortFormAndANegativeOrOversizedCount) {
    for (std::size_t length = 0; length < kWritten.size(); ++length)
        EXPECT_THROW((void)game::SaveFileHeader::FromBytes(std::span(kWritten).first(length)), engine::FormatException)
            << length;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t count;
    };
    for (const Case& c : {Case{"negative payload count", 12, 0xffffffffU}, Case{"negative device count", 20, 0x80000000U},
                          Case{"payload count past the end", 12, 0x7fffffffU}, Case{"device count past the end", 20, 3U}}) {
        Bytes damaged = kWritten;
        for (int i = 0; i < 4; ++i) damaged[c.at + i] = static_cast<std::uint8_t>(c.count >> (8 * i));
        EXPECT_THROW((void)game::SaveFileHeader::FromBytes(damaged), engine::FormatException) << c.what;
    }
}

TEST(LegacySaveFileHeader, ReadsTheVersionFiveLayoutWithSixteenBitCounts) {
    const Bytes bytes = {0x02, 0x00, 'h', 'i', 0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 'D', '0', '9'};
    const game::LegacySaveFileHeader header = game::LegacySaveFileHeader::FromBytes(bytes);
    EXPECT_EQ(header.payload, "hi");
    EXPECT_EQ(header.version, 5);
    EXPECT_EQ(header.deviceId, "D09");
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW((void)game::LegacySaveFileHeader::FromBytes(std::span(bytes).first(length)), engine::FormatException)
            << length;
    // A count of 0xffff is a long string, not a negative one.
    Bytes wide = {0xff, 0xff};
    wide.resize(2 + 0xffff, 'p');
    wide.insert(wide.end(), {0x05, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(game::LegacySaveFileHeader::FromBytes(wide).payload, std::string(0xffff, 'p'));
}

}  // namespace
