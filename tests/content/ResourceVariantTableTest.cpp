#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ResourceVariantTable.h"
#include "engine/Exceptions.h"

namespace {

using game::ResourceVariantTable;

class ResourceVariantTableTest : public ::testing::Test {
protected:
    void SetUp() override { ResourceVariantTable::Unload(); }
    void TearDown() override { ResourceVariantTable::Unload(); }
    TempAssets assets;
};

TEST_F(ResourceVariantTableTest, WithoutTheShippedTableEverySlotIsEmpty) {
    const ResourceVariantTable::Table& table = ResourceVariantTable::get_Table();
    ASSERT_EQ(table.size(), 5u);
    for (const auto& slot : table) EXPECT_FALSE(slot.has_value());
    EXPECT_EQ(ResourceVariantTable::Find("Textures/Sky", 2), std::nullopt);
}

TEST_F(ResourceVariantTableTest, SetFillsOneSlotAndReplacesAnEarlierReplacement) {
    ResourceVariantTable::Set("Textures/Sky", "Textures/Sky_low", 1);
    ResourceVariantTable::Set("Textures/Sky", "Textures/Sky_small", 1);
    EXPECT_EQ(ResourceVariantTable::Find("Textures/Sky", 1), "Textures/Sky_small");
    EXPECT_EQ(ResourceVariantTable::Find("Textures/Sky", 2), std::nullopt);
    EXPECT_FALSE(ResourceVariantTable::get_Table()[2].has_value());
    EXPECT_THROW(ResourceVariantTable::Set("a", "b", 5), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ResourceVariantTable::Set("a", "b", -1), engine::ArgumentOutOfRangeException);
}

TEST_F(ResourceVariantTableTest, ASavedTableIsTheOneTheNextRunLoads) {
    ResourceVariantTable::Set("Textures/Sky", "Textures/Sky_low", 1);
    ResourceVariantTable::Set("Meshes/Tree", "Meshes/Tree_lod1", 4);
    ResourceVariantTable::Save();
    ResourceVariantTable::Unload();
    TempAssets::ForgetLoaded();
    EXPECT_EQ(ResourceVariantTable::Find("Meshes/Tree", 4), "Meshes/Tree_lod1");
    EXPECT_EQ(ResourceVariantTable::Find("Textures/Sky", 1), "Textures/Sky_low");
    EXPECT_FALSE(ResourceVariantTable::get_Table()[0].has_value());
}

TEST_F(ResourceVariantTableTest, ResetThenSaveWritesFiveEmptySlots) {
    ResourceVariantTable::Set("Textures/Sky", "Textures/Sky_low", 1);
    ResourceVariantTable::Reset();
    ResourceVariantTable::Save();
    std::ifstream in(ResourceVariantTable::get_SavePath());
    std::stringstream text;
    text << in.rdbuf();
    const ResourceVariantTable::Table read = ResourceVariantTable::FromXml(text.str());
    ASSERT_EQ(read.size(), 5u);
    for (const auto& slot : read) EXPECT_FALSE(slot.has_value());
}

TEST_F(ResourceVariantTableTest, AMalformedShippedTableIsLoggedAndNotUsed) {
    assets.WriteResource(ResourceVariantTable::get_FilePath(),
                         "<ArrayOfSerializableDictionaryOfStringString><x/>"
                         "</ArrayOfSerializableDictionaryOfStringString>");
    LogCapture log;
    ASSERT_EQ(ResourceVariantTable::get_Table().size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Resource variant table")) << log.Dump();
}

}  // namespace
