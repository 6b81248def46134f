/*
 * Checks the path from a plain text source to the binary index files of a content folder. Parse
 * turns lines of path, tab and value into entries, BuildFiles checks these against the registered
 * classes and writes a string table and a key index, and the tests read both files back. The
 * string table is needed for every lookup by path, because a key is made from positions in it.
 * Each test writes below its own temporary data folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "content/BundleDependencyTable.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentIndexSource.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "storage/FileLocations.h"

using game::ContentIndexFiles;
using game::ContentIndexSource;
using game::ContentValue;

namespace {

namespace fs = std::filesystem;

// The class the source texts fill: one number and one text, so that a value's conversion to its
// field's type can be seen.
class SourceNote : public engine::Object {
public:
    std::int32_t count = 0;
    std::string caption;
};

// Runs during static initialisation, before any test, since BuildFiles refuses a class that is not
// registered.
const bool registered = [] {
    engine::TypeRegistry::Register<SourceNote, engine::Object>("SourceNote")
        .Field("count", &SourceNote::count)
        .Field("caption", &SourceNote::caption);
    return true;
}();

// Holds the forms the parser must cope with: a comment, a line ending in CR LF, a blank line, a
// value with a tab inside and a last line without a line end.
constexpr const char* kSource =
    "# two notes\n"
    "SourceNote.Notes.First.count\t5\r\n"
    "\n"
    "SourceNote.Notes.First.caption\tHello\tthere\n"
    "SourceNote.Notes.Second.count\t7";

class ContentIndexSourceTest : public ::testing::Test {
protected:
    // Must stay above root: members are initialised in the order of their declaration, and root
    // asks this one for its path.
    TempDataFolder folder;
    const std::string root = folder.get_path() + "/Content";
};

TEST_F(ContentIndexSourceTest, ParsesOneFieldValueALineSkippingCommentsAndBlanks) {
    const auto entries = ContentIndexSource::Parse(kSource);
    ASSERT_EQ(entries.size(), 3u);
    // The value "5" shows that the carriage return is dropped, and the caption that only the first
    // tab separates.
    EXPECT_EQ(entries[0].get_Path(), "SourceNote.Notes.First.count");
    EXPECT_EQ(entries[0].get_Value(), "5");
    EXPECT_EQ(entries[1].get_Value(), "Hello\tthere");
    EXPECT_EQ(entries[2].get_Name(), "Second");
    // A line without a tab has no value at all, which is kept apart from an empty one.
    EXPECT_FALSE(ContentIndexSource::Parse("SourceNote.Notes.Bare.caption\n")[0].get_Value().has_value());
    // The first line is good, so the error has to count lines to name the second one.
    try {
        (void)ContentIndexSource::Parse("SourceNote.Notes.First.count\t1\nSourceNote.Notes\t2\n");
        FAIL() << "a two-part path was taken";
    } catch (const engine::FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

TEST_F(ContentIndexSourceTest, BuiltFilesHoldEveryValueAndTheVersionEntry) {
    ASSERT_TRUE(ContentIndexSource::BuildFiles(ContentIndexSource::Parse(kSource), root, "en"));
    const auto strings = ContentIndexFiles::ReadStringTable(ContentIndexFiles::GetStringTablePath(root, "en"));
    const auto keys = ContentIndexFiles::ReadKeyIndex(ContentIndexFiles::GetKeyIndexPath(root, "en"));
    ASSERT_FALSE(strings.empty());
    // The marker takes position 0, so real strings start at 1.
    EXPECT_EQ(strings.front(), ContentIndexFiles::GetMarker());
    const struct {
        const char* path;
        ContentValue value;
    } cases[] = {
        {"SourceNote.Notes.First.count", ContentValue(std::int32_t{5})},
        {"SourceNote.Notes.First.caption", ContentValue(std::string("Hello\tthere"))},
        {"SourceNote.Notes.Second.count", ContentValue(std::int32_t{7})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The path becomes a key through the table read from disk, so this also proves that the
        // two files fit together.
        const ContentValue* value = keys.Find(game::ContentIndex::PathToKey(c.path, strings));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, c.value);
    }
    // The version is stored under a text key beside the packed ones and is looked up by that text.
    const ContentValue* version = keys.FindText(game::FileLocations::get_IndexVersionKey());
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version, ContentValue(game::BundleDependencyTable::get_EngineVersion()));
}

TEST_F(ContentIndexSourceTest, ValuesOfUnknownFieldsAreLeftOutWithAWarning) {
    LogCapture log;
    ASSERT_TRUE(ContentIndexSource::BuildFiles(
        ContentIndexSource::Parse("SourceNote.Notes.First.count\t1\nSourceNote.Notes.First.colour\tred"), root, "en"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "SourceNote.Notes.First.colour")) << log.Dump();
    // Exactly one warning: the known field must not cause one, and its value must still be found
    // below.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    const auto keys = ContentIndexFiles::ReadKeyIndex(ContentIndexFiles::GetKeyIndexPath(root, "en"));
    const auto strings = ContentIndexFiles::ReadStringTable(ContentIndexFiles::GetStringTablePath(root, "en"));
    EXPECT_NE(keys.Find(game::ContentIndex::PathToKey("SourceNote.Notes.First.count", strings)), nullptr);
}

TEST_F(ContentIndexSourceTest, UnknownClassesAndRepeatedValuesWriteNoKeyIndex) {
    // An unknown class throws, while a repeated path makes the build return false. Both come
    // before the key index is written, so the last check covers the two builds together.
    EXPECT_THROW((void)ContentIndexSource::BuildFiles(ContentIndexSource::Parse("NoSuchClass.A.B.c\t1"), root, "en"),
                 engine::ArgumentException);
    EXPECT_FALSE(ContentIndexSource::BuildFiles(
        ContentIndexSource::Parse("SourceNote.Notes.First.count\t1\nSourceNote.Notes.First.count\t2"), root, "en"));
    EXPECT_FALSE(fs::exists(ContentIndexFiles::GetKeyIndexPath(root, "en")));
}

}  // namespace
