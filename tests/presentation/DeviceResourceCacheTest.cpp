#include "presentation/DeviceResourceCache.h"

#include <gtest/gtest.h>

#include "common/TempAssets.h"
#include "engine/TextAsset.h"

namespace {

using game::DeviceResourceCache;

class DeviceResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceResourceCache::Reset();
        assets.WriteResource("Icons/Deer", "deer icon");
    }
    void TearDown() override { DeviceResourceCache::Reset(); }

    TempAssets assets;
};

TEST_F(DeviceResourceCacheTest, ResourcePathsDropTheFileExtensionOnly) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"Icons/Deer.png", "Icons/Deer"}, {"Deer.png", "Deer"},         {"Icons/Deer", "Icons/Deer"},
        {"Icons.v2/Deer", "Icons.v2/Deer"}, {"Icons/.hidden", "Icons/.hidden"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::ResourceVariantLoader::ResolvePath(c.name), c.path);
    }
}

TEST_F(DeviceResourceCacheTest, TheLastReleaseDropsTheEntry) {
    EXPECT_EQ(DeviceResourceCache::Get("Icons/Deer.png"), nullptr) << "Get loads nothing";
    game::DeviceResourceEntry* first = DeviceResourceCache::Acquire("Icons/Deer.png");
    ASSERT_NE(first, nullptr);
    auto* text = dynamic_cast<engine::TextAsset*>(first->get_Asset());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "deer icon");
    EXPECT_EQ(DeviceResourceCache::Acquire("Icons/Deer.png"), first);
    EXPECT_EQ(first->get_UseCount(), 2);

    DeviceResourceCache::Release("Icons/Deer.png");
    EXPECT_TRUE(DeviceResourceCache::Contains("Icons/Deer.png"));
    DeviceResourceCache::Release("Icons/Deer.png");
    EXPECT_FALSE(DeviceResourceCache::Contains("Icons/Deer.png"));
    EXPECT_EQ(DeviceResourceCache::Acquire(""), nullptr);
}

TEST_F(DeviceResourceCacheTest, ALevelReleaseKeepsWhatALowerLevelAcquired) {
    (void)DeviceResourceCache::Acquire("Icons/Deer.png", 2);
    (void)DeviceResourceCache::Acquire("Icons/Deer.png", 0);
    (void)DeviceResourceCache::Acquire("Icons/Missing.png", 1);
    EXPECT_EQ(DeviceResourceCache::FindEntry("Icons/Missing.png"), nullptr) << "a missing resource is cached as null";
    DeviceResourceCache::ReleaseLevel(1);
    EXPECT_TRUE(DeviceResourceCache::Contains("Icons/Deer.png"));
    EXPECT_FALSE(DeviceResourceCache::Contains("Icons/Missing.png"));
}

}  // namespace
