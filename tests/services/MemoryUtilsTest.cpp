/*
 * Checks the lookup that fills two parallel lists, objects and their sizes, for the loaded objects
 * of one type, together with a total. Assets that report a chosen size cover zero, negative and
 * more than 32 bits.
 */
#include "services/MemoryUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace {

// A text asset that reports a chosen size.
class SizedAsset : public engine::TextAsset {
public:
    explicit SizedAsset(std::int64_t bytes) : bytes(bytes) {}
    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override { return bytes; }

private:
    std::int64_t bytes;
};

class MemoryUtilsTest : public EngineFixture {};

TEST_F(MemoryUtilsTest, EveryLoadedObjectOfTheTypeComesWithItsSizeAndTheTotalAddsThoseOfAtLeastOneByte) {
    SizedAsset none(0);
    SizedAsset negative(-40);
    SizedAsset one(1);
    SizedAsset some(700);
    SizedAsset huge(std::int64_t{5} << 32);
    engine::Texture2D texture(16, 16);  // another type: not listed

    std::vector<SizedAsset*> objects;
    // The leftover 99 and -1 must be replaced by the call, not added to.
    std::vector<std::int64_t> sizes{99};
    std::int64_t total = -1;
    game::MemoryUtils::GetObjectsWithSizes(objects, sizes, total);

    ASSERT_EQ(objects.size(), 5u);
    ASSERT_EQ(sizes.size(), objects.size());
    // No order of the objects is assumed, so a size is found through the asset's address.
    const auto sizeOf = [&](const SizedAsset& asset) {
        const auto found = std::find(objects.begin(), objects.end(), &asset);
        EXPECT_NE(found, objects.end());
        return found == objects.end() ? std::int64_t{-1} : sizes[static_cast<std::size_t>(found - objects.begin())];
    };
    EXPECT_EQ(sizeOf(none), 0);
    EXPECT_EQ(sizeOf(negative), -40);
    EXPECT_EQ(sizeOf(one), 1);
    EXPECT_EQ(sizeOf(some), 700);
    const std::int64_t max32 = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(sizeOf(huge), max32) << "a 32-bit figure";
    // 5 << 32 is 21474836480 and is cut to 2147483647 before it is added. The total is 2147484348,
    // which needs 64 bits itself; 0 and -40 are listed but add nothing.
    EXPECT_EQ(total, 1 + 700 + max32);

    std::vector<engine::Texture2D*> textures;
    game::MemoryUtils::GetObjectsWithSizes(textures, sizes, total);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0], &texture);
    EXPECT_EQ(sizes, std::vector<std::int64_t>{texture.GetRuntimeMemorySize()});
    EXPECT_EQ(total, texture.GetRuntimeMemorySize());
}

}  // namespace
