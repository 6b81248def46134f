/*
 * Runs the cache cleaner over real files in a temporary data folder and checks which files
 * survive, which folders disappear and what is logged. The fixture's helpers create cached files,
 * enter them in a shared path table and then start a cleaner with that table. A file has to exist
 * on disk and be entered under the exact path the helper returned before the run for it to count
 * as claimed. The last test calls the static folder helpers directly, on a tree of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "content/ContentCacheCleaner.h"
#include "content/ContentEntry.h"
#include "content/ContentRequestManager.h"
#include "engine/Application.h"
#include "engine/LogType.h"

using game::ContentCacheCleaner;

namespace {

namespace fs = std::filesystem;

class ContentCacheCleanerTest : public ::testing::Test {
protected:
    std::string File(const std::string& relative, const std::string& text) {
        const fs::path path = fs::path(game::ContentRequestManager::CacheFolder()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The key must be the string that File returned. The size is what the marker-driven check
    // compares with the file's length, and -1 stands for an unknown size.
    void Claim(const std::string& path, std::int64_t size) {
        auto entry = std::make_shared<game::ContentEntry>();
        entry->set_Size(size);
        files->emplace(path, entry);
    }
    // The marker text sits between other words, so the cleaner has to find it inside the file's
    // content; a comparison with the whole content would fail here.
    void RequestSizeCheck() {
        std::ofstream(fs::path(engine::Application::get_temporaryCachePath()) / ContentCacheCleaner::kMarkerFileName)
            << "please " << ContentCacheCleaner::kMarkerText << " today";
    }
    // Each run uses a new cleaner, so just the table, the disk and the log carry over from one run
    // to the next.
    void Run() {
        ContentCacheCleaner cleaner;
        cleaner.set_Files(files);
        cleaner.Run();
    }

    TempDataFolder data;
    LogCapture log;
    std::shared_ptr<ContentCacheCleaner::FileTable> files = std::make_shared<ContentCacheCleaner::FileTable>();
};

}  // namespace

TEST_F(ContentCacheCleanerTest, UnclaimedFilesInSubfoldersGoAndEmptiedFoldersWithThem) {
    const std::string claimed = File("Text/texts/kept.txt", "kept");
    const std::string stray = File("Text/texts/stray.txt", "stray");
    const std::string deep = File("Old/a/b/deep.bin", "deep");
    const std::string top = File("top-level.txt", "top");
    Claim(claimed, 4);
    Run();
    EXPECT_TRUE(fs::exists(claimed));
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_FALSE(fs::exists(deep));
    EXPECT_TRUE(fs::exists(top)) << "files directly in the cache folder stay";
    EXPECT_FALSE(fs::exists(fs::path(game::ContentRequestManager::CacheFolder()) / "Old"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, stray));
}

TEST_F(ContentCacheCleanerTest, SizesAreComparedOnlyWithTheMarkerAndNeverForUnknownSizes) {
    const std::string wrong = File("Text/wrong.txt", "12345");
    const std::string unknown = File("Text/unknown.txt", "12345");
    const std::string right = File("Text/right.txt", "12345");
    Claim(wrong, 3);
    Claim(unknown, -1);
    Claim(right, 5);
    Run();
    EXPECT_TRUE(fs::exists(wrong)) << "no marker, no size check";

    // The files and claims are the same as in the first run, so the marker alone explains why the
    // 5-byte file claimed as 3 bytes now goes.
    RequestSizeCheck();
    Run();
    EXPECT_FALSE(fs::exists(wrong));
    EXPECT_FALSE(log.Contains(engine::LogType::Log, wrong)) << "the size check deletes without the stray-file message";
    EXPECT_TRUE(fs::exists(unknown));
    EXPECT_TRUE(fs::exists(right));
}

TEST_F(ContentCacheCleanerTest, WithoutATableEveryCollectedFileGoesButTheCacheFolderStays) {
    File("Text/a.txt", "a");
    File("Bundle/b", "b");
    ContentCacheCleaner cleaner;
    cleaner.Run();
    const fs::path cache = game::ContentRequestManager::CacheFolder();
    EXPECT_TRUE(fs::is_directory(cache));
    EXPECT_TRUE(fs::is_empty(cache));
}

TEST(ContentCacheCleanerStatics, CollectFilesSkipsTheTopLevelAndRemoveEmptyFoldersKeepsTheRoot) {
    TempDataFolder data;
    const fs::path root = fs::path(data.get_path()) / "root";
    fs::create_directories(root / "a" / "b");
    fs::create_directories(root / "empty" / "nested");
    std::ofstream(root / "top.txt") << "t";
    std::ofstream(root / "a" / "one.txt") << "1";
    std::ofstream(root / "a" / "b" / "two.txt") << "2";
    std::set<std::string> paths;
    ContentCacheCleaner::CollectFiles(root.string(), paths);
    EXPECT_EQ(paths, (std::set<std::string>{(root / "a" / "one.txt").string(), (root / "a" / "b" / "two.txt").string()}));

    ContentCacheCleaner::RemoveEmptyFolders(root.string());
    EXPECT_FALSE(fs::exists(root / "empty"));
    EXPECT_TRUE(fs::exists(root / "a" / "b"));
    // With "a" and the top-level file gone the root itself is empty, the one state in which a
    // careless sweep would delete it too.
    fs::remove_all(root / "a");
    fs::remove(root / "top.txt");
    ContentCacheCleaner::RemoveEmptyFolders(root.string());
    EXPECT_TRUE(fs::is_directory(root));
}
