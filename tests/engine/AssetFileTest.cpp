/*
 * Checks that an asset is read back byte for byte, and that a path which cannot be read gives
 * false from TryReadAll and an IOException from ReadAll.
 */
#include "engine/AssetFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Exceptions.h"

namespace {

TEST(AssetFile, ReadsAFileWholeAndRefusesWhatCannotBeRead) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "asset-file-test.bin";
    {
        std::ofstream out(file, std::ios::binary);
        // The explicit length keeps the zero byte and the b after it; from the bare literal the
        // string would end at a.
        out << std::string("a\0b", 3);
    }
    std::string contents;
    EXPECT_TRUE(engine::AssetFile::TryReadAll(file, contents));
    EXPECT_EQ(contents, std::string("a\0b", 3));
    std::filesystem::remove(file);

    // Missing, a folder, and a file whose reads fail (EIO): false, never an escaping stream failure.
    for (const char* path : {"/nonexistent/file.json", "/", "/proc/self/mem"}) {
        SCOPED_TRACE(path);
        contents = "left over";
        EXPECT_FALSE(engine::AssetFile::TryReadAll(path, contents));
        EXPECT_THROW((void)engine::AssetFile::ReadAll(path), engine::IOException);
    }
}

}  // namespace
