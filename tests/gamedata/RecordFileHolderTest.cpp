/*
 * Reads small XML files into a record holder and checks what the holder keeps afterwards. The
 * files are written into the fixture's data folder, and the root element's name decides which
 * record class is read. The two ways of loading differ on a missing file: LoadFromFile leaves the
 * earlier records alone, while LoadFile drops them.
 */
#include "gamedata/RecordFileHolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "gamedata/SampleRecords.h"

namespace {

using sample_records::Sample;

// The holder template takes the derived class as its argument, so the static functions and the
// instance belong to SampleFile.
class SampleFile : public game::RecordFileHolder<SampleFile> {
public:
    [[nodiscard]] std::string get_FileName() const override { return "samples.xml"; }
};

// The root names the record class and each Record child becomes one object, in document order.
constexpr const char* kTwoSamples =
    "<SampleRecords.Sample><Record><text>a</text></Record>"
    "<Record><text>b</text></Record></SampleRecords.Sample>";

class RecordFileHolderTest : public EngineFixture {
protected:
    // Replaces a file of the same name. The stream is a temporary that closes at the end of its
    // statement, so the contents are on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& contents) const {
        const std::string path = (std::filesystem::path(dataFolder->get_path()) / name).string();
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    SampleFile& Holder() { return *SampleFile::get_Instance(); }

    LogCapture log;
};

TEST_F(RecordFileHolderTest, FileExistsOnlyForAnExistingFile) {
    const std::string existing = Write("Samples.xml", "");
    EXPECT_TRUE(SampleFile::FileExists(existing));
    EXPECT_FALSE(SampleFile::FileExists(""));
    EXPECT_FALSE(SampleFile::FileExists(existing + ".missing"));
    // The folder exists on disk, but only a regular file counts.
    EXPECT_FALSE(SampleFile::FileExists(dataFolder->get_path()));
}

TEST_F(RecordFileHolderTest, LoadFromFileKeepsTheRecordsAndIgnoresMissingFiles) {
    SampleFile& holder = Holder();
    EXPECT_EQ(holder.get_Records(), nullptr);
    SampleFile::LoadFromFile(holder, "");
    SampleFile::LoadFromFile(holder, dataFolder->get_path() + "/missing.xml");
    EXPECT_EQ(holder.get_Records(), nullptr);

    SampleFile::LoadFromFile(holder, Write("Samples.xml", kTwoSamples));
    ASSERT_NE(holder.get_Records(), nullptr);
    ASSERT_EQ(holder.get_Records()->size(), 2u);
    // Records are held through a base pointer, so the cast also proves that the root name selected
    // the right class.
    const auto second = std::dynamic_pointer_cast<Sample>((*holder.get_Records())[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text, "b");

    // A missing file keeps what was read; a file without a header replaces it with none.
    SampleFile::LoadFromFile(holder, dataFolder->get_path() + "/missing.xml");
    EXPECT_NE(holder.get_Records(), nullptr);
    SampleFile::LoadFromFile(holder, Write("Broken.xml", "not xml"));
    EXPECT_EQ(holder.get_Records(), nullptr);
}

TEST_F(RecordFileHolderTest, OnlyADocumentNamingARecordClassIsAValidFile) {
    struct Case {
        const char* name;
        const char* contents;  // null: the file is not written
        bool valid;
        bool recordsAfterRead;
    };
    const Case cases[] = {
        {"missing", nullptr, false, false},
        {"empty", "", false, false},
        {"not xml", "not xml", false, false},
        {"unknown root", "<NoSuchClass><Record/></NoSuchClass>", false, false},
        {"two samples", kTwoSamples, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleFile& holder = Holder();
        // Every case starts with two records in the holder, so a null result below means that they
        // were cleared and not that they were never there.
        SampleFile::LoadFromFile(holder, Write("Previous.xml", kTwoSamples));
        const std::string path = dataFolder->get_path() + "/case.xml";
        // An earlier case may have left its file behind, and the missing case needs the path to be
        // free.
        std::filesystem::remove(path);
        if (c.contents) Write("case.xml", c.contents);
        EXPECT_EQ(holder.IsValidFile(path), c.valid);
        // Reading in a file replaces what the last one left.
        holder.LoadFile(path);
        EXPECT_EQ(holder.get_Records() != nullptr, c.recordsAfterRead);
    }
}

}  // namespace
