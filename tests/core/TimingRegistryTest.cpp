/*
 * Tests a registry of stopwatches, one per TimingKey, whose elapsed milliseconds are recorded as
 * lists of samples. Start creates or resumes a key, Stop holds its time, Sample appends the
 * current total, and the statistics and the report read the stored lists. The fixture replaces the
 * clock, so time passes only through Wait and the expected figures are exact. Calls that name a
 * key must come after its Start, or after set_Samples for the statistics.
 */
#include "core/TimingRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Exceptions.h"

using game::TimingKey;
using game::TimingRegistry;

namespace {

// A registry on a clock the test moves.
class TimingRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the fixture's elapsed at each call, so a Wait is seen by stopwatches
        // already running.
        registry.set_Clock([this] { return TimingRegistry::Clock::time_point(elapsed); });
    }
    void Wait(double milliseconds) {
        elapsed += std::chrono::duration_cast<TimingRegistry::Clock::duration>(
            std::chrono::duration<double, std::milli>(milliseconds));
    }
    TimingRegistry registry;
    // Starts away from zero so that a time measured from the clock's epoch, not from Start, would
    // be off by 100000 ms.
    TimingRegistry::Clock::duration elapsed{std::chrono::seconds(100)};
};

}  // namespace

TEST_F(TimingRegistryTest, SamplesAccumulateUntilReset) {
    registry.Start(TimingKey::Load);
    Wait(5.0);
    registry.Sample(TimingKey::Load);
    Wait(3.0);
    registry.Sample(TimingKey::Load);
    registry.Stop(TimingKey::Load);
    Wait(10.0);
    // Sampling a stopped key is allowed and repeats its held time; the 10 ms just waited do not
    // count.
    registry.Sample(TimingKey::Load);
    registry.Start(TimingKey::Load);
    registry.Start(TimingKey::Load);  // already running: goes on
    Wait(1.0);
    registry.Sample(TimingKey::Load);
    registry.Reset(TimingKey::Load);
    registry.Sample(TimingKey::Load);
    // 5, then 5 + 3 = 8, then 8 again while stopped, then 8 + 1 = 9 after resuming. Reset sets the
    // time to 0 but keeps the samples already taken.
    EXPECT_EQ(registry.get_Samples()[TimingKey::Load], (std::vector<float>{5.0f, 8.0f, 8.0f, 9.0f, 0.0f}));
}

TEST_F(TimingRegistryTest, StatisticsOverOneTableOfSamples) {
    struct Case {
        const char* name;
        std::vector<float> samples;
        float min, max, average, median;
    };
    // The lists are unsorted on purpose: the median of 4, 1, 3, 2 is the mean of the middle values
    // 2 and 3. In the skewed row the average is 12 / 3 = 4 while the median stays 1.
    const Case cases[] = {
        {"one", {4.0f}, 4.0f, 4.0f, 4.0f, 4.0f},
        {"odd", {3.0f, 1.0f, 2.0f}, 1.0f, 3.0f, 2.0f, 2.0f},
        {"even", {4.0f, 1.0f, 3.0f, 2.0f}, 1.0f, 4.0f, 2.5f, 2.5f},
        {"skewed", {1.0f, 1.0f, 10.0f}, 1.0f, 10.0f, 4.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.set_Samples({{TimingKey::Frame, c.samples}});
        EXPECT_FLOAT_EQ(registry.Min(TimingKey::Frame), c.min);
        EXPECT_FLOAT_EQ(registry.Max(TimingKey::Frame), c.max);
        EXPECT_FLOAT_EQ(registry.Average(TimingKey::Frame), c.average);
        EXPECT_FLOAT_EQ(registry.Median(TimingKey::Frame), c.median);
    }
    // A known key with no samples and an unknown key are different errors, so callers can tell
    // them apart.
    registry.set_Samples({{TimingKey::Frame, {}}});
    EXPECT_THROW((void)registry.Median(TimingKey::Frame), engine::InvalidOperationException);
    EXPECT_THROW((void)registry.Average(TimingKey::Frame), engine::InvalidOperationException);
    EXPECT_THROW((void)registry.Min(TimingKey::Save), engine::KeyNotFoundException);
}

TEST_F(TimingRegistryTest, KeysNeverStartedAreNotFound) {
    EXPECT_THROW(registry.Stop(TimingKey::Save), engine::KeyNotFoundException);
    EXPECT_THROW(registry.Reset(TimingKey::Save), engine::KeyNotFoundException);
    EXPECT_THROW(registry.Sample(TimingKey::Save), engine::KeyNotFoundException);
    // Unlike Sample, this names no key; it covers the keys that exist, so with none it does
    // nothing and adds none.
    registry.SampleAll();
    EXPECT_TRUE(registry.get_Samples().empty());
}

TEST_F(TimingRegistryTest, ReportWritesOneLinePerKeyWithItsFirstSample) {
    registry.Start(TimingKey::Update);
    registry.Start(TimingKey::Frame);
    Wait(2.5);
    registry.SampleAll();
    Wait(1.0);
    registry.SampleAll();
    std::vector<std::string> lines;
    registry.Report([&lines](const std::string& line) { lines.push_back(line); });
    // Frame comes first although Update was started first, so the lines do not follow the order of
    // starting. The second samples, taken at 3.5 ms, are left out.
    EXPECT_EQ(lines, (std::vector<std::string>{"Frame: 2.5 ms", "Update: 2.5 ms"}));
}
