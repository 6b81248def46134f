/*
 * Covers the table that maps a resource path to a lighter or otherwise different one for each
 * device tier. It has five slots, indexed by tier, and a slot without replacements holds no
 * dictionary at all. The first fixture works on temporary assets to check setting, saving, loading
 * and failure; the second reads the shipped table and follows it through device tier and path
 * resolution. The table is static and loaded on demand, so both fixtures unload it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "content/ResourceVariantTable.h"
#include "engine/AudioClip.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/iPhone.h"
#include "presentation/DeviceQuality.h"
#include "presentation/DeviceResourceCache.h"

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
    // The same path and tier are set twice: the later value wins and no duplicate error is raised.
    // Tier 2 stays untouched, since each tier has its own slot.
    ResourceVariantTable::Set("Textures/Sky", "Textures/Sky_low", 1);
    ResourceVariantTable::Set("Textures/Sky", "Textures/Sky_small", 1);
    EXPECT_EQ(ResourceVariantTable::Find("Textures/Sky", 1), "Textures/Sky_small");
    EXPECT_EQ(ResourceVariantTable::Find("Textures/Sky", 2), std::nullopt);
    EXPECT_FALSE(ResourceVariantTable::get_Table()[2].has_value());
    // Valid tiers are 0 to 4, so 5 and -1 are the nearest values on either side that must be
    // refused.
    EXPECT_THROW(ResourceVariantTable::Set("a", "b", 5), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ResourceVariantTable::Set("a", "b", -1), engine::ArgumentOutOfRangeException);
}

TEST_F(ResourceVariantTableTest, ASavedTableIsTheOneTheNextRunLoads) {
    ResourceVariantTable::Set("Textures/Sky", "Textures/Sky_low", 1);
    ResourceVariantTable::Set("Meshes/Tree", "Meshes/Tree_lod1", 4);
    ResourceVariantTable::Save();
    // Both the table and the loaded resources have to be dropped; otherwise the lookups below
    // could be answered from memory and prove nothing about the saved file.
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
    // Reads the saved file directly instead of going through the loader, so the check covers what
    // was written. Empty slots must be written too, because a slot's position is its tier: leaving
    // out slot 0 would turn tier 1 into tier 0.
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
    // Has to exist before get_Table, since that call loads the table and logs the error. The XML
    // is well formed, so it is the unexpected x element that is refused, and callers still get
    // five slots.
    LogCapture log;
    ASSERT_EQ(ResourceVariantTable::get_Table().size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Resource variant table")) << log.Dump();
}

// The shipped table, read from assets/ as the game reads it.
class ShippedResourceVariantTableTest : public ::testing::Test {
protected:
    // Resources loaded by earlier tests are dropped as well, so that the table and the clips come
    // from the shipped folder.
    void SetUp() override {
        ResourceVariantTable::Unload();
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        ResourceVariantTable::Unload();
        engine::Resources::UnloadAll();
        // The device is static state too. Resetting it here also covers a test that stops at a
        // failed assertion while an old device is configured.
        engine::iPhone::Reset();
    }
    TempDataFolder data{ShippedAssetsDir()};
};

TEST_F(ShippedResourceVariantTableTest, OnlyTheLowTierHasReplacementsAndEachLoadsAsTheClipItReplaces) {
    LogCapture log;
    const ResourceVariantTable::Table& table = ResourceVariantTable::get_Table();
    ASSERT_EQ(table.size(), 5u);
    for (std::size_t tier = 0; tier < table.size(); ++tier)
        EXPECT_EQ(table[tier].has_value(), tier == 1) << "tier " << tier;
    EXPECT_EQ(ResourceVariantTable::Find("Audio/Music/Menu", 1), "Audio/Music/Low/Menu");
    EXPECT_EQ(ResourceVariantTable::Find("Audio/Music/Mission", 1), "Audio/Music/Low/Mission");
    EXPECT_EQ(ResourceVariantTable::Find("Audio/Music/Menu", 3), std::nullopt);
    for (const std::string path : {"Audio/Music/Menu", "Audio/Music/Mission"}) {
        SCOPED_TRACE(path);
        auto* original = engine::Resources::Load<engine::AudioClip>(path);
        auto* replacement = engine::Resources::Load<engine::AudioClip>(*ResourceVariantTable::Find(path, 1));
        ASSERT_NE(original, nullptr);
        ASSERT_NE(replacement, nullptr);
        EXPECT_TRUE(replacement->get_isReadyToPlay());
        // A replacement must last as long as the original, so that swapping it in does not change
        // the loop's timing.
        EXPECT_FLOAT_EQ(replacement->get_length(), original->get_length()) << "the same loop, lighter";
    }
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "")) << log.Dump();
}

TEST_F(ShippedResourceVariantTableTest, AnOldDeviceLoadsTheLowTierMusicAndTheReferencePhoneItsOwn) {
    engine::iPhoneSettings old;
    old.generation = engine::iPhoneGeneration::iPhone4;
    engine::iPhone::Configure(old);
    ASSERT_EQ(game::DeviceQuality::GetResourceTier(), 1);
    EXPECT_EQ(game::ResourceVariantLoader::ResolvePath("Audio/Music/Menu"), "Audio/Music/Low/Menu");
    EXPECT_EQ(game::ResourceVariantLoader::ResolvePath("Audio/Music/Mission"), "Audio/Music/Low/Mission");
    // Tier 1 has no entry for this clip, so the path resolves to itself.
    EXPECT_EQ(game::ResourceVariantLoader::ResolvePath("Audio/Music/ResultSuccess"), "Audio/Music/ResultSuccess");

    engine::iPhone::Reset();
    // The default device is tier 3, whose slot is empty, so the same menu path that went to the
    // low version above now stays as it is.
    ASSERT_EQ(game::DeviceQuality::GetResourceTier(), 3);
    EXPECT_EQ(game::ResourceVariantLoader::ResolvePath("Audio/Music/Menu"), "Audio/Music/Menu");
}

}  // namespace
