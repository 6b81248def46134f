#include "services/CompressionUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/ByteFiles.h"
#include "engine/Exceptions.h"

namespace {

using game::BinaryReader;
using game::CompressionUtil;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(CompressionUtil, IsGZipTestsTheTwoByteSignature) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool expected;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"one byte", {0x1F}, false},
        {"signature", {0x1F, 0x8B}, true},
        {"signature and more", {0x1F, 0x8B, 0x08, 0x00}, true},
        {"swapped", {0x8B, 0x1F}, false},
        {"near miss", {0x1F, 0x8C}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompressionUtil::IsGZip(c.bytes), c.expected);
    }
    EXPECT_TRUE(CompressionUtil::IsGZip(CompressionUtil::Compress(Of("x"))));
}

TEST(CompressionUtil, CompressAndDecompressRoundTrip) {
    Bytes large(300000);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>((i * 31) ^ (i >> 7));
    for (const Bytes& plain : {Bytes{}, Of("hello, marksman"), large}) {
        SCOPED_TRACE(plain.size());
        const Bytes packed = CompressionUtil::Compress(plain);
        EXPECT_EQ(CompressionUtil::Decompress(packed), plain);
    }
}

TEST(CompressionUtil, ConcatenatedMembersDecompressAsOneContent) {
    Bytes packed = CompressionUtil::Compress(Of("first "));
    const Bytes second = CompressionUtil::Compress(Of("second"));
    packed.insert(packed.end(), second.begin(), second.end());
    EXPECT_EQ(CompressionUtil::Decompress(packed), Of("first second"));
}

TEST(CompressionUtil, HexToBytesReadsPairsAndDropsTheSeparator) {
    struct Case {
        const char* text;
        Bytes expected;
    };
    const Case cases[] = {
        {"", {}},
        {"1F8B", {0x1F, 0x8B}},
        {"1f-8b-08", {0x1F, 0x8B, 0x08}},
        {"00ff7F", {0x00, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CompressionUtil::HexToBytes(c.text), c.expected);
    }
    for (const char* bad : {"ABC", "1F-8", "zz", "1G"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)CompressionUtil::HexToBytes(bad), engine::FormatException);
    }
}

class ReadBinaryFileTest : public ByteFileTest {
protected:
    const std::function<std::string(BinaryReader&)> readAll = [](BinaryReader& reader) {
        const Bytes bytes = reader.ReadToEnd();
        return std::string(bytes.begin(), bytes.end());
    };
};

TEST_F(ReadBinaryFileTest, PlainAndGZipFilesReachTheReaderAsTheirContent) {
    WriteFile(Path("plain.bin"), Of("plain content"));
    WriteFile(Path("packed.bin"), CompressionUtil::Compress(Of("packed content")));
    EXPECT_EQ(CompressionUtil::ReadBinaryFile<std::string>(Path("plain.bin"), readAll), "plain content");
    EXPECT_EQ(CompressionUtil::ReadBinaryFile<std::string>(Path("packed.bin"), readAll), "packed content");
}

TEST_F(ReadBinaryFileTest, TheReaderReadsLittleEndianValuesAndLengthPrefixedTexts) {
    // int32 1000, a 7-bit length of 200 (0xC8 0x01) and 200 UTF-8 bytes, a float 1.5, true
    const Bytes head = {0xE8, 0x03, 0x00, 0x00, 0xC8, 0x01};
    const Bytes tail = {0x00, 0x00, 0xC0, 0x3F, 0x01};
    Bytes data(head.size() + 200 + tail.size(), 'x');
    std::copy(head.begin(), head.end(), data.begin());
    std::copy(tail.begin(), tail.end(), data.end() - static_cast<std::ptrdiff_t>(tail.size()));
    WriteFile(Path("values.gz"), CompressionUtil::Compress(data));
    struct Values {
        std::int32_t number = 0;
        std::string text;
        float single = 0;
        bool flag = false;
        bool ended = false;
    };
    const Values values = CompressionUtil::ReadBinaryFile<Values>(Path("values.gz"), [](BinaryReader& reader) {
        Values v;
        v.number = reader.ReadInt32();
        v.text = reader.ReadString();
        v.single = reader.ReadSingle();
        v.flag = reader.ReadBoolean();
        try {
            (void)reader.ReadByte();
        } catch (const engine::IOException&) {
            v.ended = true;
        }
        return v;
    });
    EXPECT_EQ(values.number, 1000);
    EXPECT_EQ(values.text, std::string(200, 'x'));
    EXPECT_FLOAT_EQ(values.single, 1.5f);
    EXPECT_TRUE(values.flag);
    EXPECT_TRUE(values.ended);
}

TEST_F(ReadBinaryFileTest, EveryFailureGivesTheDefaultValue) {
    WriteFile(Path("empty.bin"), {});
    WriteFile(Path("short.bin"), {0x01, 0x02});
    const std::function<int(BinaryReader&)> readInt = [](BinaryReader& reader) { return reader.ReadInt32(); };
    const std::function<int(BinaryReader&)> throwing = [](BinaryReader&) -> int {
        throw engine::InvalidOperationException("reader failed");
    };
    struct Case {
        const char* name;
        std::string path;
        std::function<int(BinaryReader&)> reader;
    };
    const Case cases[] = {
        {"no reader", Path("short.bin"), {}},
        {"no path", "", readInt},
        {"missing file", Path("missing.bin"), readInt},
        {"empty file", Path("empty.bin"), [](BinaryReader&) { return 7; }},
        {"reader runs out", Path("short.bin"), readInt},
        {"reader throws", Path("short.bin"), throwing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompressionUtil::ReadBinaryFile<int>(c.path, c.reader), 0);
    }
}

}  // namespace
