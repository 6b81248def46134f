/*
 * Checks how enumeration paths such as "Priority.High" convert to indices and back through the
 * content store. The fixture fills a small index and installs it in the store, which is global and
 * so is shut down after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ContentEnum.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentStore.h"
#include "engine/Exceptions.h"

namespace {

using game::ContentEnum;
using game::ContentIndexPath;
using game::ContentStore;

// A store whose index holds the enumeration folder Priority: Low, Normal, High.
class ContentEnumTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Field types come first, because both the string table and the index are built from them.
        // The same strings then go to FillIndex and to the ContentIndex.
        game::ContentIndexFiles::FieldTypes types;
        types.GetOrAdd("ContentEnumEntry").Set("label", engine::FieldTraits<std::string>::Make());
        const std::vector<ContentIndexPath> entries = {
            ContentIndexPath("ContentEnumEntry.Priority.Low.label", "low"),
            ContentIndexPath("ContentEnumEntry.Priority.Normal.label", "normal"),
            ContentIndexPath("ContentEnumEntry.Priority.High.label", "high"),
        };
        const std::vector<std::string> strings = game::ContentIndexFiles::BuildStringTable(entries, types);
        game::ContentIndexKeys keys;
        ASSERT_TRUE(game::ContentIndexFiles::FillIndex(keys, entries, types, strings));
        ContentStore::InitializeWith({}, std::make_shared<game::ContentIndex>(strings, std::move(keys)));
    }
    void TearDown() override { ContentStore::Shutdown(); }
};

TEST_F(ContentEnumTest, PathsAndIndicesConvertBothWays) {
    EXPECT_EQ(ContentEnum::Count("Priority"), 3);
    EXPECT_EQ(ContentEnum::Count("Missing"), 0);
    // Indices follow the order of the entries: Low 0, Normal 1, High 2. A two-part path with an
    // unknown folder or member gives -1, while a path without exactly two parts gives 0, so 0
    // alone does not prove a match.
    const struct {
        const char* path;
        int index;
    } cases[] = {
        {"Priority.Low", 0},
        {"Priority.High", 2},
        {"Priority.Urgent", -1},
        {"Missing.Low", -1},
        {"Priority", 0},
        {"Priority.High.x", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ContentEnum::GetIndex(c.path), c.index);
    }
    EXPECT_EQ(ContentEnum::GetPath("Priority", 2), "Priority.High");
    EXPECT_EQ(ContentEnum::GetIndex(ContentEnum::GetPath("Priority", 1)), 1);
    EXPECT_THROW((void)ContentEnum::GetPath("Priority", 3), engine::ArgumentOutOfRangeException);
    EXPECT_THROW((void)ContentEnum::GetPath("Priority", -1), engine::ArgumentOutOfRangeException);
}

TEST_F(ContentEnumTest, BeforeTheStoreIsReadyEveryCallGivesItsFallback) {
    // TearDown shuts the store down a second time after this test. Without a store even GetPath
    // returns its fallback, an empty string, instead of throwing.
    ContentStore::Shutdown();
    EXPECT_EQ(ContentEnum::Count("Priority"), 0);
    EXPECT_EQ(ContentEnum::GetIndex("Priority.High"), 0);
    EXPECT_EQ(ContentEnum::GetPath("Priority", 2), "");
}

}  // namespace
