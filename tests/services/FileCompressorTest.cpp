/*
 * Compresses small files to GZip on disk and checks the result, the counters and what remains
 * after a failure. In the stepwise mode Open creates the target and each Step handles one block,
 * until a read that returns nothing marks the end; in the synchronous mode Open does the whole
 * job. A missing source raises an exception, while the other failures tested are logged with the
 * target's path, end the work and leave no target.
 */
#include "services/FileCompressor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ByteFiles.h"
#include "engine/Exceptions.h"
#include "services/CompressionUtil.h"

namespace {

namespace fs = std::filesystem;
using game::CompressionUtil;
using game::FileCompressor;

Bytes Text(std::size_t size) {
    Bytes bytes(size);
    // The repeated word packs well, and a shift of 0, 1 or 2 that changes every 4096 bytes keeps
    // neighbouring stretches different: byte 4096 is index 1 of the word, 'a', plus 1, so 'b'.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>("marksman "[i % 9] + (i / 4096) % 3);
    return bytes;
}

using FileCompressorTest = ByteFileTest;

TEST_F(FileCompressorTest, StepsWriteABestCompressionGZipFileAndFinishOnTheEmptyRead) {
    const Bytes plain = Text(50000);
    WriteFile(Path("p.bin"), plain);
    FileCompressor compressor(Path("p.bin"), Path("p.gz"), 16384, false);
    compressor.Open();
    int steps = 0;
    // The limit of 100 ends the loop if done is never reported. Blocks of 16384 split the 50000
    // bytes into three full reads and one of 848.
    while (!compressor.get_IsDone() && steps < 100) {
        compressor.Step();
        ++steps;
    }
    EXPECT_EQ(steps, 4 + 1);  // four reads of data, then the empty one
    EXPECT_EQ(compressor.get_ProcessedBytes(), 50000);
    EXPECT_FLOAT_EQ(compressor.get_Progress(), 1.0f);
    const Bytes packed = ReadFile(Path("p.gz"));
    // A GZip header is 10 bytes long, so this also guards the access to byte 8 below.
    ASSERT_GT(packed.size(), 10u);
    EXPECT_TRUE(CompressionUtil::IsGZip(packed));
    EXPECT_EQ(packed[8], 2);  // the header's extra flags: maximum compression
    EXPECT_EQ(CompressionUtil::Decompress(packed), plain);
}

TEST_F(FileCompressorTest, SynchronousOpenWritesEverythingButNeverReportsDone) {
    const Bytes plain = Text(30000);
    WriteFile(Path("s.bin"), plain);
    FileCompressor compressor(Path("s.bin"), Path("s.gz"), 4096, true);
    compressor.Open();
    compressor.Step();
    EXPECT_FALSE(compressor.get_IsDone());
    EXPECT_EQ(compressor.get_ProcessedBytes(), 0);
    EXPECT_EQ(CompressionUtil::Decompress(ReadFile(Path("s.gz"))), plain);
}

TEST_F(FileCompressorTest, AMissingSourceRaisesFileNotFound) {
    FileCompressor compressor(Path("missing.bin"), Path("m.gz"));
    EXPECT_THROW(compressor.Open(), engine::FileNotFoundException);
    EXPECT_TRUE(compressor.get_IsDone());
    EXPECT_FALSE(fs::exists(Path("m.gz")));
}

TEST_F(FileCompressorTest, AFailureEndsTheWorkIsLoggedAndLeavesNoTarget) {
    WriteFile(Path("f.bin"), Text(1000));
    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous);
        // A new capture for each mode, so that a message from the first pass cannot satisfy the
        // second.
        LogCapture log;
        const std::string target = Path("no-such-folder/f.gz");
        FileCompressor compressor(Path("f.bin"), target, 1024, synchronous);
        compressor.Open();  // raises nothing
        EXPECT_TRUE(compressor.get_IsDone());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, target)) << log.Dump();
        EXPECT_FALSE(fs::exists(target));
    }
}

// A source that opens but cannot be read: the target was already created and
// must not stay behind as if it were a whole GZip file.
TEST_F(FileCompressorTest, AReadFailureMidwayRemovesTheStartedTarget) {
    const std::string source = "/proc/self/mem";
    if (!fs::is_regular_file(source)) GTEST_SKIP() << "no unreadable regular file here";
    LogCapture log;
    const std::string target = Path("mem.gz");
    FileCompressor compressor(source, target, 1024, false);
    compressor.Open();
    // The target has to be there already: this shows that the failure comes from the read in Step
    // and not from Open.
    ASSERT_TRUE(fs::exists(target));
    ASSERT_FALSE(compressor.get_IsDone());
    compressor.Step();
    EXPECT_TRUE(compressor.get_IsDone());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, target)) << log.Dump();
}

}  // namespace
