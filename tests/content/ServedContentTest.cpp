#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "content/AssetCacheList.h"
#include "content/BundleList.h"
#include "content/ContentUtility.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;
using game::AssetCacheList;
using game::BundleList;
using game::FileLocations;

fs::path Served() { return fs::path(ShippedAssetsDir()) / "ContentServer"; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ServedVersion() {
    const std::optional<std::string> version =
        AssetCacheList::ReadContentVersion(ReadFile(Served() / FileLocations::get_ContentVersionFile()));
    return version.value_or("");
}

}  // namespace

// What the shipped phone's content server answers with is the shipped content:
// the probe lets the client go on, the version names a folder holding the list,
// and every listed file is there with the list's checksum.
TEST(ServedContent, TheProbeAndVersionFileLeadToTheBundleList) {
    EXPECT_FALSE(AssetCacheList::IsHaltAnswer(ReadFile(Served() / FileLocations::get_ServerProbeFile())));
    const std::string version = ServedVersion();
    ASSERT_FALSE(version.empty()) << "the version file does not read as a version";
    EXPECT_TRUE(fs::is_regular_file(Served() / version / FileLocations::get_BundleListFile()));
}

TEST(ServedContent, EveryListedFileIsServedWithItsChecksumAndTheDataFilesAreTheShippedOnes) {
    const fs::path folder = Served() / ServedVersion();
    const BundleList list = BundleList::LoadFromFile((folder / FileLocations::get_BundleListFile()).string());
    ASSERT_GT(list.get_Count(), 0);
    int dataFiles = 0;
    for (const BundleList::EntryPtr& entry : list.get_Entries()) {
        const std::string variantFile = entry->GetFileName();
        const fs::path file = variantFile.empty() ? folder / entry->name : folder / variantFile / entry->name;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(game::ContentUtility::GetFileDigest(file.string(), false), entry->checksum) << file;
        if (AssetCacheList::IsPlainDataFile(entry->name)) {
            ++dataFiles;
            // The downloads land where the content store reads them: the language's folder.
            EXPECT_EQ(entry->variant, "en") << entry->name;
            EXPECT_EQ(ReadFile(file),
                      ReadFile(fs::path(ShippedAssetsDir()) / "StreamingAssets" / "Content" / "en" / entry->name))
                << entry->name;
        }
    }
    EXPECT_EQ(dataFiles, 4);
}

TEST(ServedContent, TheServedBundleIsTheOneTheBuildMakesOfItsSources) {
    const fs::path served = Served() / ServedVersion() / "Sample.bundle";
    const fs::path built = fs::path(BuiltBundlesDir()) / "Sample.bundle";
    ASSERT_TRUE(fs::is_regular_file(built)) << built;
    EXPECT_EQ(ReadFile(served), ReadFile(built)) << "rebuild " << served << " from assets/BundleSources/Sample";
}

TEST(ServedContent, TheServedDataFilesAreTheShippedCopies) {
    for (const char* name : {"completion_windows.txt", "event_data.txt", "scheduled_content.xml",
                             "scheduled_events.xml", "scheduled_mission_values.xml", "scheduled_missions.xml",
                             "scheduled_rewards.xml"}) {
        ASSERT_TRUE(fs::is_regular_file(Served() / name)) << name;
        EXPECT_EQ(ReadFile(Served() / name), ReadFile(fs::path(ShippedAssetsDir()) / "StreamingAssets" / name))
            << name;
    }
}
