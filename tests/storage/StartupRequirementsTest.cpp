/*
 * Checks the startup requirements record, a flag plus a minimum of free disk space, and the holder
 * it is loaded through. FieldText cuts a single entry out of a record's written text, so a test
 * can load just one key and see the other keep its default. The static getters take the holder,
 * and the tests read the values back through them. The last test reads the shipped file by hand
 * and then through the holder's LoadFile.
 */
#include "storage/StartupRequirements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "storage/StartupRequirementsFile.h"

namespace {

using game::StartupRequirements;
using game::StartupRequirementsFile;

// The written text's entry for `key`, as the data file would carry it.
std::string FieldText(StartupRequirements record, const std::string& key) {
    // Parsing the written text keeps the tests on the record's own spelling: a renamed key ends in
    // the failure below, not in a load that finds nothing and looks like a default.
    for (const auto& entry : game::Ser::SerializableObject::ParseEntries(record.WriteText(false)))
        if (entry.key == key) return entry.key + "=" + entry.value;
    ADD_FAILURE() << "no field " << key;
    return {};
}

class StartupRequirementsTest : public EngineFixture {};

TEST_F(StartupRequirementsTest, AFileWithOnlyTheFlagKeepsTheDefaultMinimum) {
    StartupRequirements written;
    written.checkFreeSpace = true;
    StartupRequirementsFile* holder = StartupRequirementsFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(StartupRequirements::Get(holder), nullptr) << "the default record is made on waking";
    // The flag is still false before the load, so the true seen afterwards must come from the
    // text.
    EXPECT_FALSE(StartupRequirements::GetFlag(holder));

    holder->LoadText(FieldText(written, "checkFreeSpace"));
    ASSERT_NE(StartupRequirements::Get(holder), nullptr);
    EXPECT_TRUE(StartupRequirements::GetFlag(holder));
    EXPECT_EQ(StartupRequirements::GetMinFreeDiskMb(holder), 200);
}

TEST_F(StartupRequirementsTest, AFileWithOnlyTheMinimumNeverAsksForTheCheck) {
    StartupRequirements written;
    written.minFreeDiskMb = 500;
    StartupRequirementsFile* holder = StartupRequirementsFile::get_Instance();
    holder->LoadText(FieldText(written, "minFreeDiskMb"));
    EXPECT_FALSE(StartupRequirements::GetFlag(holder));
    EXPECT_EQ(StartupRequirements::GetMinFreeDiskMb(holder), 500);
    EXPECT_EQ(StartupRequirements::Get(holder)->ToString(),
              "StartupRequirements: checkFreeSpace=false, minFreeDiskMb=500");
}

TEST_F(StartupRequirementsTest, ANullHolderAnswersTheDefaults) {
    EXPECT_EQ(StartupRequirements::Get(nullptr), nullptr);
    EXPECT_FALSE(StartupRequirements::GetFlag(nullptr));
    EXPECT_EQ(StartupRequirements::GetMinFreeDiskMb(nullptr), 200);
}

// The shipped file, read as the holder reads a file: under the header line of
// this version each line is a key=value pair under a key the record writes, and
// the record asks for the check at the default minimum.
TEST_F(StartupRequirementsTest, TheShippedFileAsksForTheCheckAtTheDefaultMinimum) {
    const std::filesystem::path shipped =
        std::filesystem::path(ShippedAssetsDir()) / "StreamingAssets" / StartupRequirementsFile::kFileKey;
    std::ifstream in(shipped);
    ASSERT_TRUE(in.good()) << shipped;
    std::vector<std::string> keys;
    std::string header;
    // Taking the header off first keeps it out of the loop below, where a line without '=' stops
    // the test.
    std::getline(in, header);
    EXPECT_TRUE(game::CachedDataFile::IsValidFile(shipped.string())) << header;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << line;
        keys.push_back(line.substr(0, equals));
    }
    std::vector<std::string> written;
    for (const auto& entry : game::Ser::SerializableObject::ParseEntries(StartupRequirements().WriteText(false)))
        written.push_back(entry.key);
    // Vectors compare in order, so the file must list the keys just as the record writes them,
    // with none missing, extra or repeated.
    EXPECT_EQ(keys, written);

    StartupRequirementsFile* holder = StartupRequirementsFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    holder->LoadFile(shipped.string());
    EXPECT_TRUE(StartupRequirements::GetFlag(holder));
    EXPECT_EQ(StartupRequirements::GetMinFreeDiskMb(holder), StartupRequirements::kDefaultMinFreeDiskMb);
}

}  // namespace
