#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LoopbackNtpServer.h"
#include "engine/Time.h"
#include "services/DeviceInfo.h"
#include "services/SntpTimeSource.h"
#include "services/TrustedClock.h"
#include "storage/SecureStorage.h"

namespace {

using game::DateTime;
using game::TimeSpan;
using game::TrustedClock;

const DateTime kServerTime = DateTime::FromCivil(2026, 12, 19, 8, 0, 0, game::DateTimeKind::Utc);

// Answers a fixed time (MinValue for "no time") and counts the questions.
class FakeTimeSource : public game::ITrustedTimeSource {
public:
    explicit FakeTimeSource(DateTime answer_) : answer(answer_.get_Ticks()) {}
    DateTime GetTime() override {
        ++calls;
        return DateTime(answer.load(), game::DateTimeKind::Utc);
    }
    std::atomic<std::int64_t> answer;
    std::atomic<int> calls{0};
};

class TrustedClockTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        token = TrustedClock::add_Synchronized([this] { syncFrames.push_back(engine::Time::get_frameCount()); });
    }
    void TearDown() override {
        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock({}, {});
        EngineFixture::TearDown();
    }
    // Steps frames (letting the query thread run) until `done` holds; false after `frames`.
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void Advance(std::int64_t uptimeDeltaMs, std::int64_t wallDeltaMs) {
        uptimeMs += uptimeDeltaMs;
        wall = wall.Add(TimeSpan{wallDeltaMs * 10'000});
    }

    DateTime wall = DateTime::FromCivil(2020, 1, 1, 0, 0, 0, game::DateTimeKind::Utc);
    std::int64_t uptimeMs = 1'000'000;
    std::vector<int> syncFrames;
    int token = 0;
};

TEST_F(TrustedClockTest, NetworkQueryRunsOffTheMainThreadAndSetsTheTrustedTime) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    TrustedClock::Initialize(true, source);
    EXPECT_TRUE(TrustedClock::get_IsInitialized());
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    EXPECT_EQ(source->calls.load(), 1);
    EXPECT_EQ(syncFrames.size(), 1u);
    Advance(30'000, 30'000);
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(30));
    EXPECT_EQ(game::DeviceInfo::get_TrustedNow(), kServerTime.AddSeconds(30));
    EXPECT_TRUE(StepUntil([] { return !TrustedClock::get_IsQuerying(); }));
}

TEST_F(TrustedClockTest, DriftBeyondFiveSecondsDropsTheTimeAndAsksAgain) {
    const struct {
        const char* name;
        std::int64_t driftMs;
        bool kept;
    } cases[] = {
        {"in step", 0, true},
        {"5000 ms ahead", 5000, true},
        {"5000 ms behind", -5000, true},
        {"5001 ms ahead", 5001, false},
        {"5001 ms behind", -5001, false},
        {"clock moved 6 s forward", 6000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        auto source = std::make_shared<FakeTimeSource>(kServerTime);
        TrustedClock::Initialize(true, source);
        ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
        ASSERT_TRUE(StepUntil([] { return !TrustedClock::get_IsQuerying(); }));

        Advance(61'000, 61'000 + c.driftMs);
        const DateTime now = TrustedClock::get_UtcNow();
        if (c.kept) {
            // Re-based on the uptime: the drift of the device clock is not taken over.
            EXPECT_EQ(now, kServerTime.AddSeconds(61));
            EXPECT_EQ(TrustedClock::get_SyncedTime(), kServerTime.AddSeconds(61));
            Step(2);
            EXPECT_EQ(source->calls.load(), 1);
        } else {
            EXPECT_EQ(now, DateTime::MinValue());
            EXPECT_TRUE(StepUntil([&] { return source->calls.load() == 2; }));
        }
    }
}

TEST_F(TrustedClockTest, MovingTheDeviceClockBackLeavesTheTrustedTimeAlone) {
    TrustedClock::Initialize(true, std::make_shared<FakeTimeSource>(kServerTime));
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    Advance(20'000, -3'600'000);
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(20));
    // The next check sees the moved clock and asks the server again.
    Advance(41'000, 41'000);
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
}

TEST_F(TrustedClockTest, WithoutAutoSyncAFailedCheckStillAnswersThatOnce) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    TrustedClock::Initialize(true, false, source);
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
    Step(3);
    EXPECT_EQ(source->calls.load(), 0);  // no auto sync: nothing asks by itself
    TrustedClock::ReportNetworkTime(kServerTime);
    Advance(61'000, 70'000);
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(61));
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
    TrustedClock::set_AutoSync(true);
    EXPECT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    EXPECT_EQ(source->calls.load(), 1);
}

TEST_F(TrustedClockTest, FailedQueriesRetryOnTheWideningScheduleAndResumeResetsIt) {
    // Device-time mode completes at once with the device clock; a device clock
    // that reads no time makes every query fail.
    wall = DateTime::MinValue();
    TrustedClock::Initialize(false, std::make_shared<FakeTimeSource>(kServerTime));
    ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 4; }, 7000));
    std::vector<int> gaps;
    for (std::size_t i = 1; i < syncFrames.size(); ++i) gaps.push_back(syncFrames[i] - syncFrames[i - 1]);
    EXPECT_EQ(gaps, (std::vector<int>{21, 21, 2521}));

    const int before = syncFrames.back();
    GetEngine().SendApplicationPause(true);
    GetEngine().SendApplicationPause(false);
    ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 5; }, 100));
    EXPECT_EQ(syncFrames.back() - before, 21);
}

TEST_F(TrustedClockTest, InvalidateDropsTheTimeAndQueriesAgain) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    TrustedClock::Initialize(true, source);
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    ASSERT_TRUE(StepUntil([] { return !TrustedClock::get_IsQuerying(); }));
    source->answer = kServerTime.AddSeconds(100).get_Ticks();
    TrustedClock::Invalidate();
    EXPECT_FALSE(game::DeviceInfo::get_HasTrustedTime());
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    EXPECT_EQ(source->calls.load(), 2);
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(100));
}

TEST_F(TrustedClockTest, CachedSyncPointGivesTrustedTimeAtStartUnlessRejected) {
    const struct {
        const char* name;
        std::int64_t uptimeDeltaMs;
        std::int64_t wallDeltaMs;
        bool tamper;
        bool trustedAtStart;
    } cases[] = {
        {"game restarted", 10'000, 10'000, false, true},
        {"clock changed while closed", 10'000, 17'000, false, false},
        {"device rebooted", -900'000, 10'000, false, false},
        {"cache edited", 10'000, 10'000, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrustedClock::Shutdown();
        wall = kServerTime;
        uptimeMs = 1'000'000;
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        TrustedClock::Initialize(false);
        ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
        const std::string path = game::SecureStorage::get_TempPath() + "/" + TrustedClock::kLocalCacheName;
        ASSERT_TRUE(std::filesystem::exists(path));

        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        if (c.tamper) {
            std::ofstream out(path, std::ios::app);
            out << "<!-- -->";
        }
        Advance(c.uptimeDeltaMs, c.wallDeltaMs);
        TrustedClock::Initialize(false);
        EXPECT_EQ(TrustedClock::get_IsSynchronized(), c.trustedAtStart);
        if (c.trustedAtStart) {
            EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(10));
        }
    }
}

TEST_F(TrustedClockTest, QueriesTheLoopbackServerAndIgnoresForgedReplies) {
    const std::uint32_t ntpSeconds =
        static_cast<std::uint32_t>((kServerTime - DateTime::FromCivil(1900, 1, 1, 0, 0, 0)).ticks / DateTime::kTicksPerSecond);
    using Mode = LoopbackNtpServer::Mode;
    const struct {
        const char* name;
        Mode mode;
        bool answered;
    } cases[] = {
        {"good reply", Mode::Good, true},
        {"wrong sender", Mode::OtherSender, false},
        {"wrong originate", Mode::WrongOriginate, false},
        {"time-out", Mode::Silent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        syncFrames.clear();
        token = TrustedClock::add_Synchronized([this] { syncFrames.push_back(engine::Time::get_frameCount()); });
        LoopbackNtpServer server(c.mode, ntpSeconds);
        auto source = std::make_shared<game::SntpTimeSource>("127.0.0.1", server.get_Port());
        source->set_TimeoutMs(200);
        TrustedClock::Initialize(true, source);
        ASSERT_TRUE(StepUntil([this] { return !syncFrames.empty(); }, 6000));
        EXPECT_EQ(server.get_Requests(), 1);
        EXPECT_EQ(TrustedClock::get_UtcNow(), c.answered ? kServerTime : DateTime::MinValue());
    }
}

}  // namespace
