/*
 * Checks that the reported size of a mesh follows its data and that a null object counts as zero
 * bytes.
 */
#include "engine/Profiler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Mesh.h"
#include "engine/Vector3.h"

TEST(Profiler, MeshMemoryGrowsWithItsChannelsAndNullCountsAsNothing) {
    engine::Mesh empty;
    engine::Mesh filled;
    filled.set_vertices(std::vector<engine::Vector3>(1000, engine::Vector3(1, 2, 3)));
    // Index 0 is a valid vertex, so 3000 zeros form 1000 acceptable, if degenerate, triangles;
    // only their storage matters here.
    filled.SetTriangles(std::vector<int>(3000, 0), 0);

    const std::int64_t emptySize = engine::Profiler::GetRuntimeMemorySize(&empty);
    const std::int64_t filledSize = engine::Profiler::GetRuntimeMemorySize(&filled);
    EXPECT_GT(emptySize, 0);
    // 1,000 vertices of 12 bytes and 3,000 indices of 4 bytes at the least.
    EXPECT_GE(filledSize - emptySize, 1000 * 12 + 3000 * 4);
    EXPECT_EQ(engine::Profiler::GetRuntimeMemorySize(nullptr), 0);
}
