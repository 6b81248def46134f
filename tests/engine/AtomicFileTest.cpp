#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    [[nodiscard]] std::string PathOf(const std::string& name) const {
        return (fs::path(engine::Application::get_temporaryCachePath()) / name).string();
    }

    TempDataFolder folder;
};

TEST_F(AtomicFileTest, AWriteMakesTheFoldersAndReplacesTheWholeFile) {
    const std::string path = PathOf("a/b/table.bin");
    engine::AtomicFile::Write(path, std::string("first\0long", 10));
    EXPECT_EQ(engine::AtomicFile::ReadAll(path), std::string("first\0long", 10));
    engine::AtomicFile::Write(path, "2nd");
    EXPECT_EQ(engine::AtomicFile::ReadAll(path), "2nd");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile) {
    // A folder where the file should go: the rename cannot replace it.
    const std::string path = PathOf("taken");
    fs::create_directories(fs::path(path) / "inside");
    const std::string failure = engine::AtomicFile::TryWrite(path, "bytes");
    EXPECT_NE(failure.find(path), std::string::npos) << failure;
    EXPECT_TRUE(fs::is_directory(fs::path(path) / "inside"));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_THROW(engine::AtomicFile::Write(path, "bytes"), engine::IOException);
}

// A write whose folder entry is flushed later replaces the file as a write
// flushed at once does, and the later flush is safe after its folder has gone.
TEST_F(AtomicFileTest, AWriteWithItsFolderFlushedLaterReplacesTheWholeFileAtOnce) {
    const std::string path = PathOf("later/prefs.json");
    ASSERT_EQ(engine::AtomicFile::TryWrite(path, "first", engine::AtomicFile::FolderFlush::Later), "");
    EXPECT_EQ(engine::AtomicFile::ReadAll(path), "first");
    ASSERT_EQ(engine::AtomicFile::TryWrite(path, "second", engine::AtomicFile::FolderFlush::Later), "");
    EXPECT_EQ(engine::AtomicFile::ReadAll(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    engine::AtomicFile::FlushFolders();
    EXPECT_EQ(engine::AtomicFile::ReadAll(path), "second");
    ASSERT_EQ(engine::AtomicFile::TryWrite(path, "third", engine::AtomicFile::FolderFlush::Later), "");
    fs::remove_all(fs::path(path).parent_path());
    engine::AtomicFile::FlushFolders();
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));
}

TEST_F(AtomicFileTest, ReadingAMissingFileIsAnIOException) {
    EXPECT_THROW((void)engine::AtomicFile::ReadAll(PathOf("missing.bin")), engine::IOException);
}

}  // namespace
