/*
 * Checks that a collection raises the count of its own generation and the younger ones, and that a
 * negative generation is refused without being counted.
 */
#include "engine/GC.h"

#include <gtest/gtest.h>

#include "engine/Exceptions.h"

namespace {

TEST(GC, ACollectionCountsItsGenerationAndTheYoungerOnes) {
    struct Case {
        int generation;
        int expected[engine::GC::MaxGeneration + 1];  // added to the counts of generations 0, 1, 2
    };
    // Generation 7 is above the highest and counts like a collection of generation 2.
    const Case cases[] = {{0, {1, 0, 0}}, {1, {1, 1, 0}}, {2, {1, 1, 1}}, {7, {1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generation);
        // Earlier collections may already have raised the counts, so only the differences are
        // compared.
        int before[engine::GC::MaxGeneration + 1];
        for (int g = 0; g <= engine::GC::MaxGeneration; ++g) before[g] = engine::GC::CollectionCount(g);
        engine::GC::Collect(c.generation);
        for (int g = 0; g <= engine::GC::MaxGeneration; ++g)
            EXPECT_EQ(engine::GC::CollectionCount(g) - before[g], c.expected[g]) << "generation " << g;
    }
    // Asking for the count of a generation out of range gives 0 and does not throw.
    EXPECT_EQ(engine::GC::CollectionCount(-1), 0);
    EXPECT_EQ(engine::GC::CollectionCount(engine::GC::MaxGeneration + 1), 0);
}

TEST(GC, ANegativeGenerationIsRefused) {
    const int before = engine::GC::CollectionCount(0);
    EXPECT_THROW(engine::GC::Collect(-1), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(engine::GC::CollectionCount(0), before);
}

}  // namespace
