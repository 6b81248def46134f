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

// Emptying cuts the file itself (the same file, no temporary beside it), leaves
// a missing file missing and fails on what is not a file it can write.
TEST_F(AtomicFileTest, EmptyingCutsTheFileInPlaceAndLeavesAMissingOneMissing) {
    const std::string path = PathOf("records/pending.jsonl");
    engine::AtomicFile::Write(path, "one\ntwo\n");
    std::error_code error;
    const auto before = fs::status(path);
    const auto linksBefore = fs::hard_link_count(path, error);
    fs::create_hard_link(path, path + ".link");
    engine::AtomicFile::Empty(path);
    EXPECT_EQ(engine::AtomicFile::ReadAll(path), "");
    EXPECT_EQ(engine::AtomicFile::ReadAll(path + ".link"), "") << "the file was replaced, not emptied";
    EXPECT_EQ(before.type(), fs::file_type::regular);
    EXPECT_EQ(linksBefore, 1u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    const std::string missing = PathOf("records/missing.jsonl");
    EXPECT_NO_THROW(engine::AtomicFile::Empty(missing));
    EXPECT_FALSE(fs::exists(missing));

    const std::string folderPath = PathOf("records/a-folder");
    fs::create_directories(folderPath);
    EXPECT_THROW(engine::AtomicFile::Empty(folderPath), engine::IOException);
    EXPECT_TRUE(fs::is_directory(folderPath));
}

TEST_F(AtomicFileTest, ReadingAMissingFileIsAnIOException) {
    EXPECT_THROW((void)engine::AtomicFile::ReadAll(PathOf("missing.bin")), engine::IOException);
}

}  // namespace
