#include "gamedata/RecordFileHolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "gamedata/SampleRecords.h"

namespace {

using sample_records::Sample;

class SampleFile : public game::RecordFileHolder<Sample> {};

class RecordFileHolderTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& contents) const {
        const std::string path = (std::filesystem::path(folder.get_path()) / name).string();
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    TempDataFolder folder;
    LogCapture log;
};

TEST_F(RecordFileHolderTest, FileExistsOnlyForAnExistingFile) {
    const std::string existing = Write("Samples.xml", "");
    EXPECT_TRUE(SampleFile::FileExists(existing));
    EXPECT_FALSE(SampleFile::FileExists(""));
    EXPECT_FALSE(SampleFile::FileExists(existing + ".missing"));
    EXPECT_FALSE(SampleFile::FileExists(folder.get_path()));
}

TEST_F(RecordFileHolderTest, LoadFromFileKeepsTheRecordsAndIgnoresMissingFiles) {
    SampleFile holder;
    EXPECT_EQ(holder.get_Records(), nullptr);
    SampleFile::LoadFromFile(holder, "");
    SampleFile::LoadFromFile(holder, folder.get_path() + "/missing.xml");
    EXPECT_EQ(holder.get_Records(), nullptr);

    const std::string path = Write("Samples.xml",
                                   "<SampleRecords.Sample><Record><text>a</text></Record>"
                                   "<Record><text>b</text></Record></SampleRecords.Sample>");
    SampleFile::LoadFromFile(holder, path);
    ASSERT_NE(holder.get_Records(), nullptr);
    EXPECT_EQ(holder.get_Records()->size(), 2u);
    const auto samples = holder.GetRecordsOf();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[1]->text, "b");
    EXPECT_EQ(samples[0]->loadedCalls, 1);

    // A file without a header replaces the records with none.
    SampleFile::LoadFromFile(holder, Write("Broken.xml", "not xml"));
    EXPECT_EQ(holder.get_Records(), nullptr);
}

}  // namespace
