/*
 * Checks the unpacking of a GZip file into a target file, either one buffer per Step or entirely
 * within a synchronous Open. A stream is opened once and then stepped until it reports done; after
 * success or failure a further step does nothing. A table of damaged inputs runs through both
 * modes, which must raise and leave no target. The same table then goes through the in-memory
 * decompression and the file reader built on it.
 */
#include "services/CompressedFileStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/ByteFiles.h"
#include "common/TempDataFolder.h"
#include "engine/Exceptions.h"
#include "services/CompressionUtil.h"

namespace {

namespace fs = std::filesystem;
using game::CompressedFileStream;
using game::CompressionUtil;

// A linear congruential generator with a fixed seed, relying on unsigned wrap-around, so the bytes
// are the same on each run. They hardly compress, which keeps the packed file large. The shift
// skips the low bits, which repeat quickly in such a generator.
Bytes Noise(std::size_t size) {
    Bytes bytes(size);
    std::uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

using CompressedFileStreamTest = ByteFileTest;

TEST_F(CompressedFileStreamTest, AMissingSourceRaisesFileNotFoundAndLeavesTheTarget) {
    // The target exists beforehand, so opening it for writing before the source is found would
    // empty it and show up below.
    WriteFile(Path("out.bin"), {1, 2, 3});
    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous);
        CompressedFileStream stream(Path("missing.gz"), Path("out.bin"), 1024, synchronous);
        EXPECT_THROW(stream.Open(), engine::FileNotFoundException);
        // A missing source leaves the stream done but not failed; only the exception tells the
        // caller.
        EXPECT_TRUE(stream.get_IsDone());
        EXPECT_FALSE(stream.get_HasFailed());
        EXPECT_EQ(ReadFile(Path("out.bin")), (Bytes{1, 2, 3}));
    }
}

TEST_F(CompressedFileStreamTest, StepsUnpackOneBufferEachAndFinishOnTheEmptyRead) {
    const Bytes plain(200000, 'a');  // compresses to a few hundred bytes
    WriteFile(Path("a.gz"), CompressionUtil::Compress(plain));
    CompressedFileStream stream(Path("a.gz"), Path("a.bin"));
    stream.Open();
    // The total is the packed size, while the processed count further down is in unpacked bytes,
    // so the two cannot be divided to get the progress.
    EXPECT_EQ(stream.get_TotalBytes(), static_cast<std::int64_t>(fs::file_size(Path("a.gz"))));

    int steps = 0;
    bool fullBeforeDone = false;
    // The limit stops a stream that never reports done from looping forever.
    while (!stream.get_IsDone() && steps < 100) {
        stream.Step();
        ++steps;
        // Progress reaches 1 while at least one step is still due, so callers have to wait for
        // get_IsDone and not for full progress.
        if (stream.get_Progress() == 1.0f && !stream.get_IsDone()) fullBeforeDone = true;
        if (!stream.get_IsDone()) {
            EXPECT_LE(stream.get_LastReadCount(), CompressedFileStream::kDefaultBufferSize);
        }
    }
    EXPECT_TRUE(fullBeforeDone);
    // The rounded-up division gives 10 reads with data, nine of 20480 bytes and one of the last
    // 15680. The eleventh step reads nothing and thereby finishes the stream.
    EXPECT_EQ(steps, (200000 + 20479) / 20480 + 1);
    EXPECT_EQ(stream.get_LastReadCount(), 0);
    EXPECT_FALSE(stream.get_HasFailed());
    EXPECT_EQ(stream.get_ProcessedBytes(), 200000);
    EXPECT_EQ(ReadFile(Path("a.bin")), plain);
    stream.Step();  // done: nothing more
    EXPECT_EQ(stream.get_ProcessedBytes(), 200000);
}

TEST_F(CompressedFileStreamTest, SynchronousOpenUnpacksEverything) {
    const Bytes plain = Noise(70000);
    WriteFile(Path("n.gz"), CompressionUtil::Compress(plain));
    CompressedFileStream stream(Path("n.gz"), Path("n.bin"), 4096, true);
    stream.Open();
    EXPECT_TRUE(stream.get_IsDone());
    EXPECT_FLOAT_EQ(stream.get_Progress(), 1.0f);
    // A synchronous open does not feed this count: it stays 0 although 70000 bytes were written.
    EXPECT_EQ(stream.get_ProcessedBytes(), 0);
    stream.Step();
    EXPECT_EQ(ReadFile(Path("n.bin")), plain);
}

// Every way a GZip file can be damaged at its end, or not be GZip at all.
struct Damage {
    const char* name;
    // Takes the bytes by value, so the damage is done to a copy and the packed original serves the
    // next case unchanged.
    Bytes (*apply)(Bytes);
};
// A GZip file ends in eight bytes, four of checksum and then four of length. Hence size - 8 hits
// the checksum, size - 1 the length, and cutting 3 leaves a partial trailer. The stray 0x1F is the
// first byte of a GZip header, so it could pass for the start of another member.
const Damage kDamages[] = {
    {"cut in the data", [](Bytes b) { return Bytes(b.begin(), b.begin() + static_cast<long>(b.size() / 2)); }},
    {"cut in the trailer", [](Bytes b) { return Bytes(b.begin(), b.end() - 3); }},
    {"trailer missing", [](Bytes b) { return Bytes(b.begin(), b.end() - 8); }},
    {"wrong checksum", [](Bytes b) { b[b.size() - 8] ^= 0x5A; return b; }},
    {"wrong length", [](Bytes b) { b[b.size() - 1] ^= 0x01; return b; }},
    {"bytes after the data", [](Bytes b) { b.insert(b.end(), {'j', 'u', 'n', 'k'}); return b; }},
    {"one stray byte after the data", [](Bytes b) { b.push_back(0x1F); return b; }},
    {"not GZip", [](Bytes) { return Bytes{'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'}; }},
    {"empty", [](Bytes) { return Bytes{}; }},
};

TEST_F(CompressedFileStreamTest, ADamagedFileFailsClearlyAndLeavesNoTarget) {
    const Bytes plain = Noise(50000);
    const Bytes packed = CompressionUtil::Compress(plain);
    for (const Damage& damage : kDamages) {
        for (bool synchronous : {false, true}) {
            SCOPED_TRACE(std::string(damage.name) + (synchronous ? " synchronous" : " stepped"));
            WriteFile(Path("d.gz"), damage.apply(packed));
            CompressedFileStream stream(Path("d.gz"), Path("d.bin"), 8192, synchronous);
            bool raised = false;
            try {
                stream.Open();
                // The stepped mode may raise only here and the synchronous one already in Open, so
                // both calls share the try block.
                for (int i = 0; i < 100 && !stream.get_IsDone(); ++i) stream.Step();
            } catch (const engine::FormatException&) {
                raised = true;
            }
            EXPECT_TRUE(raised);
            EXPECT_TRUE(stream.get_HasFailed());
            EXPECT_TRUE(stream.get_IsDone());
            // A wrong checksum or length shows only after all the data has been unpacked, so
            // output already written has to be removed again.
            EXPECT_FALSE(fs::exists(Path("d.bin")));
            stream.Step();  // failed: nothing more, nothing raised
        }
    }
}

TEST(CompressionUtilDamage, DecompressRaisesAndReadBinaryFileGivesTheDefault) {
    TempDataFolder folder;
    const Bytes packed = CompressionUtil::Compress(Noise(30000));
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        const Bytes damaged = damage.apply(packed);
        EXPECT_THROW((void)CompressionUtil::Decompress(damaged), engine::FormatException);
        if (!CompressionUtil::IsGZip(damaged)) continue;  // read as a plain file, which it is
        const std::string path = folder.get_path() + "/damaged.gz";
        WriteFile(path, damaged);
        const std::function<std::string(game::BinaryReader&)> reader = [](game::BinaryReader& binary) {
            const Bytes bytes = binary.ReadToEnd();
            return std::string(bytes.begin(), bytes.end());
        };
        // The damage that makes Decompress raise reaches callers of ReadBinaryFile as a default
        // value, without an exception.
        EXPECT_EQ(CompressionUtil::ReadBinaryFile<std::string>(path, reader), "");
    }
}

}  // namespace
