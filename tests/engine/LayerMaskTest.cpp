/*
 * Checks the static table that maps layer names to numbers, the masks built from it, and the
 * default raycast mask. Built-in layers keep their names, other layers can be named and cleared,
 * and an unknown name resolves to -1. The table outlives a test, so the fixture resets it each
 * time.
 */
#include <gtest/gtest.h>

#include "engine/Exceptions.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"

using engine::LayerMask;

namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerMaskTest, BuiltInLayersHaveTheEngineNames) {
    const struct {
        int layer;
        const char* name;
    } cases[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Enemies"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

TEST_F(LayerMaskTest, ProjectNamesResolveBothWaysAndJoinMasks) {
    LayerMask::SetLayerName(8, "Enemies");
    LayerMask::SetLayerName(31, "Scope");
    EXPECT_EQ(LayerMask::NameToLayer("Enemies"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Scope"), 31);
    // Layer n sets bit n, so layers 8 and 31 together give the bits 0x80000100.
    EXPECT_EQ(LayerMask::GetMask("Enemies", "Scope"), (1 << 8) | (1 << 31));
    // An unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(LayerMask::GetMask("Default", "Nothing Such", "Water"), (1 << 0) | (1 << 4));
    EXPECT_EQ(LayerMask::GetMask({}), 0);

    // An empty name frees the layer, so its old name no longer resolves.
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("Enemies"), -1);
}

TEST_F(LayerMaskTest, BuiltInNamesAndLayersOutsideTheTableAreRefused) {
    EXPECT_THROW(LayerMask::SetLayerName(2, "Shootable"), engine::ArgumentException);
    EXPECT_THROW(LayerMask::SetLayerName(32, "Far"), engine::ArgumentException);
    EXPECT_THROW(LayerMask::SetLayerName(-1, "Below"), engine::ArgumentException);
    // Giving a built-in layer the name it already has is accepted; only a different name is
    // refused.
    EXPECT_NO_THROW(LayerMask::SetLayerName(0, "Default"));
    EXPECT_EQ(LayerMask::NameToLayer("Shootable"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
}

TEST_F(LayerMaskTest, ConvertsToAndFromIntAndDefaultRaycastsSkipIgnoreRaycast) {
    LayerMask mask = 1 << 9;
    mask = mask | (1 << 3);
    EXPECT_EQ(mask.value, (1 << 9) | (1 << 3));
    EXPECT_EQ(engine::Physics::DefaultRaycastLayers & (1 << 2), 0);
    // Together these two lines pin the mask down: bit 2 is clear, and it is the only bit missing
    // from AllLayers.
    EXPECT_EQ(engine::Physics::DefaultRaycastLayers | (1 << 2), engine::Physics::AllLayers);
}

}  // namespace
