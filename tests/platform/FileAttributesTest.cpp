/*
 * Checks the mark that keeps a file out of backups, on a real file and on a missing one, and the
 * turning of file URLs into paths.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <filesystem>
#include <fstream>

#include "common/TempDataFolder.h"
#include "platform/FileAttributes.h"

using platform::FileAttributes;

namespace {

TEST(FileAttributes, NoBackupMarkIsSetOnARealFile) {
    TempDataFolder folder;
    const std::string path = (std::filesystem::path(folder.get_path()) / "save.dat").string();
    std::ofstream(path) << "data";
    const unsigned char probe = 0;
    // Setting an unrelated attribute first tells a file system without user attributes, where the
    // test is skipped, from a failing mark.
    if (setxattr(path.c_str(), "user.probe", &probe, 1, 0) != 0) GTEST_SKIP() << "no user attributes here";

    EXPECT_FALSE(FileAttributes::IsExcludedFromBackup(path));
    EXPECT_TRUE(FileAttributes::SetExcludedFromBackup(path));
    EXPECT_TRUE(FileAttributes::IsExcludedFromBackup(path));
    // Read past the class: the stored mark is one byte holding 1.
    unsigned char value = 0;
    EXPECT_EQ(getxattr(path.c_str(), FileAttributes::kNoBackupAttribute, &value, 1), 1);
    EXPECT_EQ(value, 1);
}

TEST(FileAttributes, MissingFileCannotBeMarked) {
    EXPECT_FALSE(FileAttributes::SetExcludedFromBackup("/nonexistent/folder/file"));
    EXPECT_FALSE(FileAttributes::IsExcludedFromBackup("/nonexistent/folder/file"));
}

TEST(FileAttributes, FileUrlsBecomePaths) {
    struct Case {
        const char* url;
        const char* path;
    };
    // Escapes are decoded, so %20 becomes a space and %2e a dot, but %zz is not hexadecimal and
    // stays as written.
    const Case cases[] = {
        {"file:///data/Documents/save.dat", "/data/Documents/save.dat"},
        {"file://localhost/data/a%20b.txt", "/data/a b.txt"},
        {"/already/a/path", "/already/a/path"},
        {"file:///dot%2eend%zz", "/dot.end%zz"},
        {"file://", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(FileAttributes::PathFromFileUrl(c.url), c.path);
    }
}

}  // namespace
