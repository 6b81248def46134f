/*
 * Checks the free-space query against the real file system and against a fixed value that
 * overrides it. The fixed value is static and outlives a test, so both tests leave it cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempDataFolder.h"
#include "platform/Disk.h"

namespace {

using platform::Disk;

TEST(Disk, RealFreeSpaceIsPositiveAndAFolderStillToBeMadeAsksItsAncestor) {
    TempDataFolder data;
    Disk::SetFixedFreeBytes(std::nullopt);
    const std::uint64_t free = Disk::GetFreeBytes(data.get_path());
    EXPECT_GT(free, 0u);

    // None of these folders exists, so a positive answer has to come from an existing ancestor.
    const std::string future = data.get_path() + "/not/yet/made/file.bin";
    const std::uint64_t ancestor = Disk::GetFreeBytes(future);
    EXPECT_GT(ancestor, 0u);
    EXPECT_FALSE(std::filesystem::exists(data.get_path() + "/not"));
    // Same file system; allow for other writers between the two calls.
    EXPECT_NEAR(static_cast<double>(ancestor), static_cast<double>(free), 64.0 * 1024 * 1024);
}

TEST(Disk, AFixedValueWinsUntilCleared) {
    TempDataFolder data;
    Disk::SetFixedFreeBytes(12345);
    EXPECT_EQ(Disk::GetFreeBytes(data.get_path()), 12345u);
    EXPECT_GT(Disk::GetRealFreeBytes(data.get_path()), 0u);
    // Zero is a fixed value like any other; only nullopt brings the real figure back.
    Disk::SetFixedFreeBytes(0);
    EXPECT_EQ(Disk::GetFreeBytes(data.get_path()), 0u);
    Disk::SetFixedFreeBytes(std::nullopt);
    EXPECT_GT(Disk::GetFreeBytes(data.get_path()), 0u);
}

}  // namespace
