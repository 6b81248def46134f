/*
 * Runs TrustedClock against device clocks that move only when a test says so, and against fake or
 * loopback time servers. A query normally runs on its own thread, and its answer takes effect only
 * when the main thread steps frames, so tests alternate between stepping and waiting for a
 * condition. The clock's state is static: the fixture shuts it down before and after each test,
 * and loops over cases do the same between cases. The remaining tests cover the choice of time
 * server, the class logger and the cache record on disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "common/ClosedUdpPort.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/LoopbackNtpServer.h"
#include "common/WaitUntil.h"
#include "core/LogManager.h"
#include "debug/GameSettingsData.h"
#include "engine/Time.h"
#include "platform/DeviceProfile.h"
#include "services/DeviceInfo.h"
#include "services/SntpTimeSource.h"
#include "services/TrustedClock.h"
#include "storage/SecureStorage.h"

namespace {

using game::DateTime;
using game::TimeSpan;
using game::TrustedClock;

// Later than the clock's earliest accepted time, or the answers would be refused, and years after
// the fixture's device time of 2020, so the two cannot be mistaken for each other.
const DateTime kServerTime = DateTime::FromCivil(2026, 12, 19, 8, 0, 0, game::DateTimeKind::Utc);

// Answers a fixed time (MinValue for "no time") and counts the questions;
// while `held` is set an answer waits.
class FakeTimeSource : public game::ITrustedTimeSource {
public:
    // The answer is kept as ticks in an atomic, so a test can change it while the query thread may
    // be reading it.
    explicit FakeTimeSource(DateTime answer_) : answer(answer_.get_Ticks()) {}
    DateTime GetTime() override {
        // Counted before the wait: a test that sees the count rise knows that the query is under
        // way, even while `held` keeps it from answering.
        ++calls;
        while (held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return DateTime(answer.load(), game::DateTimeKind::Utc);
    }
    std::atomic<std::int64_t> answer;
    std::atomic<int> calls{0};
    // The wait has no time limit, so a test that sets this must clear it again for GetTime to
    // return.
    std::atomic<bool> held{false};
};

// Gives every test its own wall clock and uptime, which stand still between calls of Advance. That
// is why trusted times can be compared exactly and not within a tolerance.
class TrustedClockTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The clock is static, so anything an earlier user left running is ended before this
        // fixture's clocks and handler go in.
        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return ReadWall(); }, [this] { return ReadUptime(); });
        // The event is raised when a query completes, also when it failed. The size of
        // `syncFrames` therefore counts completed queries, not successful ones, and the
        // differences between its entries are the retry gaps.
        token = TrustedClock::add_Synchronized([this] { syncFrames.push_back(engine::Time::get_frameCount()); });
    }
    void TearDown() override {
        TrustedClock::Shutdown();
        // The installed functions capture this fixture, so they have to be replaced before it is
        // destroyed. Shutdown comes first, so that no query is still using them.
        TrustedClock::SetDeviceClock({}, {});
        EngineFixture::TearDown();
    }
    // Steps frames (letting the query thread run) until `done` holds; false after `frames`.
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default 3000 frames sleep for at least 0.9 seconds in all, which gives the query thread
        // real time to run.
        for (int i = 0; i < frames && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // The device clocks of SetUp, counting the readings made off the main thread.
    DateTime ReadWall() {
        // The query thread reads both clocks when its answer arrives. Tests use these counts to
        // learn of that moment without stepping a frame.
        if (std::this_thread::get_id() != mainThread) ++offThreadWallReads;
        return wall;
    }
    std::int64_t ReadUptime() {
        if (std::this_thread::get_id() != mainThread) ++offThreadUptimeReads;
        return uptimeMs;
    }
    // Takes the two clocks apart, so a difference between the arguments is drift: Advance(61'000,
    // 66'000) puts the wall clock 5 seconds ahead. A millisecond is 10,000 ticks.
    void Advance(std::int64_t uptimeDeltaMs, std::int64_t wallDeltaMs) {
        uptimeMs += uptimeDeltaMs;
        wall = wall.Add(TimeSpan{wallDeltaMs * 10'000});
    }

    DateTime wall = DateTime::FromCivil(2020, 1, 1, 0, 0, 0, game::DateTimeKind::Utc);
    std::int64_t uptimeMs = 1'000'000;
    std::vector<int> syncFrames;
    int token = 0;
    // Set while the fixture is constructed, which GoogleTest does on the thread that runs the
    // test.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offThreadWallReads{0};
    std::atomic<int> offThreadUptimeReads{0};
};

TEST_F(TrustedClockTest, NetworkQueryRunsOffTheMainThreadAndSetsTheTrustedTime) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    TrustedClock::Initialize(true, source);
    EXPECT_TRUE(TrustedClock::get_IsInitialized());
    // No frame has been stepped yet, so even a query that has already answered cannot have set the
    // time.
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    EXPECT_EQ(source->calls.load(), 1);
    EXPECT_EQ(syncFrames.size(), 1u);
    Advance(30'000, 30'000);
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(30));
    EXPECT_EQ(game::DeviceInfo::get_TrustedNow(), kServerTime.AddSeconds(30));
    // The time can be set slightly before the query counts as finished, so this end is waited for
    // separately.
    EXPECT_TRUE(StepUntil([] { return !TrustedClock::get_IsQuerying(); }));
}

TEST_F(TrustedClockTest, TheSyncRoutineWaitsInGameTimeSoAPausedGameTakesTheAnswerWhenItResumes) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    // Set before Initialize, so the routine's very first wait already falls into the pause.
    engine::Time::set_timeScale(0.0f);
    TrustedClock::Initialize(true, source);
    EXPECT_FALSE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }, 6000))
        << "the routine's one-second waits do not pass while the game is paused";
    EXPECT_EQ(source->calls.load(), 1) << "the query itself has run";
    engine::Time::set_timeScale(1.0f);
    // The answer has been waiting since the pause, so a few frames of running game time are enough
    // to take it.
    EXPECT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }, 200));
}

TEST_F(TrustedClockTest, NowIsTheTrustedTimeInTheDevicesZoneAndNoneStaysNone) {
    const char* saved = std::getenv("TZ");
    // Copied into a string, because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::optional<std::string> savedTz = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    // POSIX gives offsets as hours west of UTC, hence the minus sign for a zone to the east.
    setenv("TZ", "UTC-3", 1);  // three hours east of UTC, no daylight saving
    tzset();
    TrustedClock::Initialize(true, std::make_shared<FakeTimeSource>(kServerTime));
    const DateTime before = TrustedClock::get_Now();
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    Advance(30'000, 30'000);
    const DateTime now = TrustedClock::get_Now();
    const DateTime utc = TrustedClock::get_UtcNow();
    if (savedTz) setenv("TZ", savedTz->c_str(), 1);
    else unsetenv("TZ");
    // The C library keeps the zone it has read; without this call the restored variable might not
    // take effect for later tests.
    tzset();

    // "No time" must not be shifted by the zone: moved three hours it would no longer equal
    // MinValue and would pass for a real time.
    EXPECT_EQ(before.get_Ticks(), 0);
    EXPECT_EQ(utc.get_Kind(), game::DateTimeKind::Utc);
    EXPECT_EQ(now.get_Kind(), game::DateTimeKind::Local);
    // 30 seconds of uptime plus 3 x 3600 of zone offset. Ticks are compared, as the two values
    // differ in kind.
    EXPECT_EQ(now.get_Ticks(), kServerTime.AddSeconds(30 + 3 * 3600).get_Ticks());
}

TEST(TrustedClockRetryCounter, WaitsTwentyTicksTwiceThenEverLonger) {
    game::SyncRetryCounter counter;
    std::vector<int> gaps;
    int since = 0;
    while (gaps.size() < 4) {
        // Counts the calls of Tick including the one that returns true, so a gap of 20 means 19
        // refusals and then a retry.
        ++since;
        if (counter.Tick()) {
            gaps.push_back(since);
            since = 0;
        }
    }
    EXPECT_EQ(gaps, (std::vector<int>{20, 20, 2520, 3353}));
    // Reset goes back to the start of the schedule: the next true comes on the 20th call, not
    // after a gap longer than 3353.
    counter.Reset();
    for (int i = 1; i < 20; ++i) EXPECT_FALSE(counter.Tick()) << i;
    EXPECT_TRUE(counter.Tick());
}

TEST_F(TrustedClockTest, WithThreadingOffTheQueryRunsOnTheCallingThreadAndTheRoutineEndsInItsFirstStep) {
    // Asked from the query itself: on which thread it runs.
    class ThreadProbe : public FakeTimeSource {
    public:
        using FakeTimeSource::FakeTimeSource;
        DateTime GetTime() override {
            // A plain field is enough, because with threading off the query writes it on the same
            // thread that reads it below.
            thread = std::this_thread::get_id();
            return FakeTimeSource::GetTime();
        }
        std::thread::id thread;
    };
    auto source = std::make_shared<ThreadProbe>(kServerTime);
    // Has to come before Initialize, which sets up the query.
    TrustedClock::set_Threading(false);
    TrustedClock::Initialize(true, source);
    Step();  // the component starts its routine
    EXPECT_EQ(source->calls.load(), 1);
    EXPECT_EQ(source->thread, mainThread);
    EXPECT_TRUE(TrustedClock::get_IsSynchronized());
    EXPECT_FALSE(TrustedClock::get_IsQuerying());
    EXPECT_EQ(syncFrames.size(), 1u);
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime);
    TrustedClock::Shutdown();
    // Shutdown turns threading back on, so the setting does not carry over to the next test.
    EXPECT_TRUE(TrustedClock::get_Threading());
}

TEST_F(TrustedClockTest, TheAnswerIsDatedFromItsArrivalNotFromWhenTheMainThreadTakesIt) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    source->held = true;
    TrustedClock::Initialize(true, source);
    // The query is now inside GetTime and blocked there, so the moment of its arrival is in the
    // test's hands.
    ASSERT_TRUE(StepUntil([&] { return source->calls.load() == 1; }));
    // The answer arrives between two frames; the main thread looks only later.
    source->held = false;
    // Waits for both clock readings without stepping a frame. A step here could let the main
    // thread take the answer before the clocks are moved.
    for (int i = 0; i < 2000 && (offThreadWallReads == 0 || offThreadUptimeReads == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(TrustedClock::get_IsSynchronized());
    Advance(700, 700);
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    // The 700 ms passed after the arrival and before the main thread looked. Dated from the moment
    // of taking, the answer would read as exactly kServerTime and lag by that time.
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(0.7));
}

// The query thread reads the device clock as its answer arrives; a clock
// replaced meanwhile (a test's or a device's) waits until that reading ends,
// so the old clock is never dropped in the middle of its call.
TEST_F(TrustedClockTest, ReplacingTheDeviceClockWaitsForTheQueryThreadsReadingToEnd) {
    std::atomic<bool> reading{false};
    std::atomic<bool> release{false};
    std::atomic<bool> readingEnded{false};
    TrustedClock::SetDeviceClock(
        [&] {
            if (std::this_thread::get_id() != mainThread) {
                reading = true;
                // The reading lasts until `release` is set. The bound of 2000 rounds keeps a
                // failure from hanging the test.
                for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                readingEnded = true;
            }
            return wall;
        },
        [this] { return ReadUptime(); });
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    TrustedClock::Initialize(true, source);
    ASSERT_TRUE(StepUntil([&] { return reading.load(); }));
    // Another thread has to give the release, since the main thread is meant to be blocked in
    // SetDeviceClock. The 50 ms let it get there first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    TrustedClock::SetDeviceClock([this] { return ReadWall(); }, [this] { return ReadUptime(); });
    // The flag is set at the end of the slow reading, so it shows that SetDeviceClock did not
    // return before that.
    EXPECT_TRUE(readingEnded.load()) << "the clock was replaced while the query thread was reading it";
    releaser.join();
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
}

TEST_F(TrustedClockTest, TimesBeforeTheBuildAreNeitherTakenNorCached) {
    // Device-time mode: the query answers the device clock at once.
    const std::string path = game::SecureStorage::get_TempPath() + "/" + TrustedClock::kLocalCacheName;
    const DateTime earliest = TrustedClock::get_EarliestTime();
    EXPECT_EQ(earliest.get_Year(), 2026);
    // One time far in the past and one a single second below the limit, so that the boundary
    // itself is tested.
    for (const DateTime early : {DateTime::FromCivil(1900, 1, 1, 0, 0, 0, game::DateTimeKind::Utc),
                                 earliest.AddSeconds(-1)}) {
        SCOPED_TRACE(early.ToString());
        TrustedClock::Shutdown();
        // A cache file left by an earlier run or case would make the later checks for its absence
        // meaningless.
        std::filesystem::remove(path);
        syncFrames.clear();
        token = TrustedClock::add_Synchronized([this] { syncFrames.push_back(engine::Time::get_frameCount()); });
        wall = early;
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        TrustedClock::Initialize(false);
        // Refused like a failed query: raised, retried 20 frames on, never taken.
        ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 2; }, 100));
        // The counter's 20 ticks and one frame more; the other retry gaps in these tests are one
        // above the counter's in the same way.
        EXPECT_EQ(syncFrames[1] - syncFrames[0], 21);
        EXPECT_FALSE(TrustedClock::get_IsSynchronized());
        EXPECT_FALSE(std::filesystem::exists(path));
        // Set by hand it holds, but is not cached either.
        TrustedClock::ReportNetworkTime(early);
        EXPECT_TRUE(TrustedClock::get_IsSynchronized());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(TrustedClockTest, ACachedTimeBeforeTheBuildIsNotBelieved) {
    // The cache an older build may have written, of a time the device clock agrees with.
    const std::string path = game::SecureStorage::get_TempPath() + "/" + TrustedClock::kLocalCacheName;
    // The record below agrees fully with the device clocks: same time, same uptime, no drift. Only
    // its being earlier than the limit can cause the refusal.
    wall = TrustedClock::get_EarliestTime().AddSeconds(-60);
    pugi::xml_document document;
    pugi::xml_node record = document.append_child("TrustedClockCacheRecord");
    record.append_child("SyncTime").text().set(wall.ToString().c_str());
    record.append_child("LocalTime").text().set(wall.ToString().c_str());
    record.append_child("UptimeMs").text().set(std::to_string(uptimeMs).c_str());
    // Written through SecureStorage, so that the file is not rejected as an edited one before its
    // time is looked at.
    game::SecureStorage::WriteXmlVerified(path, path, document);
    TrustedClock::Initialize(false);
    // No frame has been stepped, so only the cache could have set a time.
    EXPECT_FALSE(TrustedClock::get_IsSynchronized());
}

// The limit is inclusive and works in both directions: 5000 ms of drift keeps the time, 5001 ms
// drops it.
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

        // The 61 seconds make the drift check due; the test below shows that after 20 seconds it
        // is not yet made. In the case "5000 ms ahead" the wall clock moves by 66,000 ms.
        Advance(61'000, 61'000 + c.driftMs);
        // The check happens inside this read, so the result already reflects it without a frame
        // being stepped.
        const DateTime now = TrustedClock::get_UtcNow();
        if (c.kept) {
            // Re-based on the uptime: the drift of the device clock is not taken over.
            EXPECT_EQ(now, kServerTime.AddSeconds(61));
            // The sync point itself has moved forward from kServerTime, so the next check measures
            // drift from here and small drifts do not add up.
            EXPECT_EQ(TrustedClock::get_SyncedTime(), kServerTime.AddSeconds(61));
            // Frames in which a wrongly started second query would show in the count.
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
    // Between checks the time comes from the uptime alone, so a wall clock set back by an hour has
    // no effect.
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(20));
    // The next check sees the moved clock and asks the server again.
    Advance(41'000, 41'000);
    // Over both steps the uptime gained 61 seconds while the wall clock lost 3559, a drift of 3620
    // seconds.
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
}

TEST_F(TrustedClockTest, WithoutAutoSyncAFailedCheckStillAnswersThatOnce) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    // The second argument turns auto sync off.
    TrustedClock::Initialize(true, false, source);
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
    Step(3);
    EXPECT_EQ(source->calls.load(), 0);  // no auto sync: nothing asks by itself
    TrustedClock::ReportNetworkTime(kServerTime);
    // A drift of 9 seconds, well over the limit.
    Advance(61'000, 70'000);
    // The read that finds the drift still returns the time reckoned by uptime and drops it
    // afterwards; the next read has none. With auto sync on, the same read already returns
    // MinValue.
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(61));
    EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
    // Turning auto sync on while there is no time is enough to start a query.
    TrustedClock::set_AutoSync(true);
    EXPECT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    EXPECT_EQ(source->calls.load(), 1);
}

TEST_F(TrustedClockTest, FailedQueriesRetryOnTheWideningScheduleAndResumeResetsIt) {
    // Device-time mode completes at once with the device clock; a device clock
    // that reads no time makes every query fail.
    wall = DateTime::MinValue();
    TrustedClock::Initialize(false, std::make_shared<FakeTimeSource>(kServerTime));
    // Four failures take about 2564 frames (1 + 21 + 21 + 2521), so the limit has to be far above
    // the default.
    ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 4; }, 7000));
    std::vector<int> gaps;
    for (std::size_t i = 1; i < syncFrames.size(); ++i) gaps.push_back(syncFrames[i] - syncFrames[i - 1]);
    EXPECT_EQ(gaps, (std::vector<int>{21, 21, 2521}));

    const int before = syncFrames.back();
    GetEngine().SendApplicationPause(true);
    GetEngine().SendApplicationPause(false);
    ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 5; }, 100));
    // Without the reset the next gap in the schedule would be 3353 ticks; after a resume it is the
    // first one again.
    EXPECT_EQ(syncFrames.back() - before, 21);
}

TEST_F(TrustedClockTest, AChangedTimeServerLeavesAClockWithoutNetworkTimeToItsRetries) {
    // Three failures in: the next retry waits 2520 frames, and a changed switch 87 does not cut it short.
    wall = DateTime::MinValue();
    TrustedClock::Initialize(false, std::make_shared<FakeTimeSource>(kServerTime));
    ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 3; }, 200));
    ASSERT_FALSE(TrustedClock::get_IsSynchronized());
    game::GameSettingsData record;
    // Writes the opposite of the current value, so that the setting really changes whatever it was
    // before.
    record.ReadText(record.secondTimeServer ? "secondTimeServer=0" : "secondTimeServer=1");
    EXPECT_FALSE(StepUntil([this] { return syncFrames.size() == 4; }, 100)) << "no query before the retry is due";
    const int before = syncFrames.back();
    ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 4; }, 2600));
    // Measured from the third failure, across the change of the setting: the wait was neither cut
    // short nor started anew.
    EXPECT_EQ(syncFrames.back() - before, 2521);
}

TEST_F(TrustedClockTest, InvalidateDropsTheTimeAndQueriesAgain) {
    auto source = std::make_shared<FakeTimeSource>(kServerTime);
    TrustedClock::Initialize(true, source);
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    // Lets the first query end completely, so that Invalidate can start a second one.
    ASSERT_TRUE(StepUntil([] { return !TrustedClock::get_IsQuerying(); }));
    // A different answer, so that the final time can only come from the second query and not from
    // the dropped sync point.
    source->answer = kServerTime.AddSeconds(100).get_Ticks();
    TrustedClock::Invalidate();
    // Seen at once and through DeviceInfo, before any frame has run.
    EXPECT_FALSE(game::DeviceInfo::get_HasTrustedTime());
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    EXPECT_EQ(source->calls.load(), 2);
    EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(100));
}

// A stored sync point is believed only if its file is unaltered, the uptime has not gone backwards
// and both clocks have advanced alike. The second case drifts by 7 seconds; in the third the
// uptime falls from 1,000,000 to 100,000 ms.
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
        // Device-time mode gets its time without a server, and taking it writes the cache file
        // that the second start reads.
        TrustedClock::Initialize(false);
        ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
        const std::string path = game::SecureStorage::get_TempPath() + "/" + TrustedClock::kLocalCacheName;
        ASSERT_TRUE(std::filesystem::exists(path));

        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        if (c.tamper) {
            std::ofstream out(path, std::ios::app);
            // An XML comment leaves the stored values as they are, so the rejection comes from the
            // changed file and not from its content.
            out << "<!-- -->";
        }
        // Both clocks move while the trusted clock is shut down, as they would with the game
        // closed.
        Advance(c.uptimeDeltaMs, c.wallDeltaMs);
        TrustedClock::Initialize(false);
        // Checked before any frame, so a time can only come from the cache and not from the new
        // query.
        EXPECT_EQ(TrustedClock::get_IsSynchronized(), c.trustedAtStart);
        if (c.trustedAtStart) {
            EXPECT_EQ(TrustedClock::get_UtcNow(), kServerTime.AddSeconds(10));
        }
    }
}

TEST_F(TrustedClockTest, QueriesTheLoopbackServerAndIgnoresForgedReplies) {
    // NTP counts seconds from the start of 1900 in 32 bits, so the server is given kServerTime in
    // that form.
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
        {"rate-limit refusal", Mode::Kiss, false},
        {"unsynchronised server", Mode::Unsynchronised, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
        syncFrames.clear();
        token = TrustedClock::add_Synchronized([this] { syncFrames.push_back(engine::Time::get_frameCount()); });
        LoopbackNtpServer server(c.mode, ntpSeconds);
        auto source = std::make_shared<game::SntpTimeSource>("127.0.0.1", server.get_Port());
        // Short, because the silent case has to wait it out for each query; 6000 frames sleep for
        // at least 1.8 seconds, which leaves room.
        source->set_TimeoutMs(200);
        TrustedClock::Initialize(true, source);
        // Waits for a completed query, not for a set time, since most of the cases never set one.
        ASSERT_TRUE(StepUntil([this] { return !syncFrames.empty(); }, 6000));
        EXPECT_EQ(server.get_Requests(), 1);
        if (c.answered) {
            // Only the loopback delay (busy machines make it milliseconds) is added.
            EXPECT_NEAR(static_cast<double>((TrustedClock::get_UtcNow() - kServerTime).ticks), 0.0, 100 * 10'000.0);
            continue;
        }
        EXPECT_EQ(TrustedClock::get_UtcNow(), DateTime::MinValue());
        // A failed query is asked again on the retry schedule.
        ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 2; }, 6000));
        EXPECT_EQ(server.get_Requests(), 2);
        EXPECT_FALSE(TrustedClock::get_IsSynchronized());
    }
}

// The lines the clock logged about failed queries.
int ClockLines(const LogCapture& log) {
    int lines = 0;
    // Searching backwards from position 0 can match only at the very start, so messages that
    // merely mention the prefix are not counted.
    for (const engine::LogMessage& message : log.Messages())
        if (message.message.rfind("Trusted clock: ", 0) == 0) ++lines;
    return lines;
}

TEST_F(TrustedClockTest, AServerThatNeverAnswersHoldsUpNoShutdown) {
    LoopbackNtpServer server(LoopbackNtpServer::Mode::Silent, 0);
    auto source = std::make_shared<game::SntpTimeSource>("127.0.0.1", server.get_Port());
    // Much longer than the 2 seconds allowed below, so a Shutdown that waited for the time-out
    // would fail the test.
    source->set_TimeoutMs(5000);
    TrustedClock::Initialize(true, source);
    // The request has reached the server, so the query is now waiting for a reply that does not
    // come.
    ASSERT_TRUE(StepUntil([&] { return server.get_Requests() == 1; }));
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    TrustedClock::Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_FALSE(TrustedClock::get_IsQuerying());
    // Cut short, the query did not fail.
    EXPECT_EQ(ClockLines(log), 0) << log.Dump();
}

TEST_F(TrustedClockTest, AFailureTheRunEndsBeforeTakingIsLoggedAtShutdown) {
    auto source = std::make_shared<FakeTimeSource>(DateTime::MinValue());
    source->held = true;
    TrustedClock::Initialize(true, source);
    ASSERT_TRUE(StepUntil([&] { return source->calls.load() == 1; }));
    LogCapture log;
    source->held = false;
    // The answer is handed over right after the query thread reads the device clocks.
    ASSERT_TRUE(WaitUntil([this] { return offThreadUptimeReads > 0; }));
    // Covers the short stretch between the last clock reading and the handing over. No frame is
    // stepped, so the failure stays untaken until Shutdown.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ClockLines(log), 0) << log.Dump();
    TrustedClock::Shutdown();
    EXPECT_EQ(ClockLines(log), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Trusted clock")) << log.Dump();
}

TEST_F(TrustedClockTest, AFailingServerIsLoggedOnceUntilItAnswers) {
    // A closed port on the loopback is refused immediately, so the failures come without waiting
    // for a time-out.
    const std::uint16_t port = ClosedUdpPort();
    const std::string server = "127.0.0.1:" + std::to_string(port);
    LogCapture log;
    TrustedClock::Initialize(true, std::make_shared<game::SntpTimeSource>("127.0.0.1", port));
    // The first query and two retries fail, each at once.
    ASSERT_TRUE(StepUntil([this] { return syncFrames.size() == 3; }, 1000));
    // Three failures in a row but one line: only the first of a streak is logged, with the server
    // and the reason.
    EXPECT_EQ(ClockLines(log), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, server)) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "refused")) << log.Dump();

    // An answer ends the streak: the next failure is logged again.
    TrustedClock::Shutdown();
    // Cleared after Shutdown, so that nothing logged while closing counts for the second part.
    log.Clear();
    auto source = std::make_shared<FakeTimeSource>(DateTime::MinValue());
    TrustedClock::Initialize(true, source);
    ASSERT_TRUE(StepUntil([&] { return source->calls.load() == 2; }));
    source->answer = kServerTime.get_Ticks();
    ASSERT_TRUE(StepUntil([] { return TrustedClock::get_IsSynchronized(); }));
    ASSERT_TRUE(StepUntil([] { return !TrustedClock::get_IsQuerying(); }));
    EXPECT_EQ(ClockLines(log), 1) << log.Dump();
    source->answer = 0;
    TrustedClock::Invalidate();
    // A retry starts only after the previous result was taken, so by the fifth call a failure
    // since Invalidate has been handled and its line written.
    ASSERT_TRUE(StepUntil([&] { return source->calls.load() == 5; }));
    EXPECT_EQ(ClockLines(log), 2) << log.Dump();
}

}  // namespace

namespace {

// A section counts only as a whole: if the port is outside 16 bits or the host is not a string,
// both fall back to the defaults, and a valid host is not combined with a default port.
TEST(TrustedClockSource, TheDeviceProfileMayNameTheTimeServer) {
    const struct {
        const char* section;
        const char* host;
        std::uint16_t port;
    } cases[] = {
        {R"({"host": "127.0.0.1", "port": 4123})", "127.0.0.1", 4123},
        {R"({})", nullptr, 0},
        {R"({"host": "127.0.0.1", "port": 70000})", nullptr, 0},
        {R"({"host": "127.0.0.1", "port": -1})", nullptr, 0},
        {R"({"host": 7, "port": 4123})", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // The section is placed inside a complete profile, so each case goes through the same
        // parsing as a real one.
        platform::DeviceProfile::Parse(std::string(R"({"services": {"timeServer": )") + c.section + "}}", "clock")
            .ApplyToEngine();
        const auto source = std::dynamic_pointer_cast<game::SntpTimeSource>(game::TrustedClock::MakeTimeSource());
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->get_Host(), c.host != nullptr ? c.host : game::SntpTimeSource::GetDefaultHost());
        EXPECT_EQ(source->get_Port(), c.host != nullptr ? c.port : game::SntpTimeSource::GetDefaultPort());
    }
    // The profile applies to the whole process, so an empty one takes the place of the last case
    // for later tests.
    platform::DeviceProfile().ApplyToEngine();
}

}  // namespace

namespace {

TEST(TrustedClockLogger, ConstructionBindsTheClassLoggerToItsFixedName) {
    // Constructing the object is what binds the logger; the calls below go through the class and
    // not through this instance.
    const game::TrustedClockLog holder;
    const auto logger = game::TrustedClockLog::Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->get_Name(), game::TrustedClockLog::kLoggerName);
    // The same object and not just the same name, so settings made on the logger by name also
    // reach the clock's messages.
    EXPECT_EQ(logger, game::LogManager::GetLogger(game::TrustedClockLog::kLoggerName));
    game::LogManager::Shutdown();
}

class TrustedClockCacheRecordTest : public EngineFixture {};

TEST_F(TrustedClockCacheRecordTest, SavesThePlainFormAndLoadsItBackButNotAForeignRecord) {
    using game::SecureStorage;
    using game::TrustedClockCacheRecord;
    const std::string path = SecureStorage::get_TempPath() + "/record.xml";
    // Three different values, so that fields swapped in saving or loading would be noticed.
    const TrustedClockCacheRecord saved{kServerTime, kServerTime.AddSeconds(-3), 123456};
    SecureStorage::SaveXml(path, path, saved);

    pugi::xml_document document;
    // Read with pugixml directly, past SecureStorage, which shows that the file is plain XML. The
    // names and order of its elements are fixed by the check below.
    ASSERT_TRUE(document.load_file(path.c_str()));
    const pugi::xml_node root = document.document_element();
    EXPECT_STREQ(root.name(), "TrustedClockCacheRecord");
    std::vector<std::string> children;
    for (const pugi::xml_node child : root.children()) children.emplace_back(child.name());
    EXPECT_EQ(children, (std::vector<std::string>{"SyncTime", "LocalTime", "UptimeMs"}));

    const std::optional<TrustedClockCacheRecord> loaded = SecureStorage::LoadXml<TrustedClockCacheRecord>(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->SyncTime, saved.SyncTime);
    EXPECT_EQ(loaded->LocalTime, saved.LocalTime);
    EXPECT_EQ(loaded->UptimeMs, saved.UptimeMs);

    pugi::xml_document foreign;
    foreign.append_child("SomethingElse").append_child("SyncTime").text().set("x");
    SecureStorage::WriteXmlVerified(path, path, foreign);
    // The file was written properly, but its root is not the record's. Loading gives no value, not
    // a record filled with defaults.
    EXPECT_FALSE(SecureStorage::LoadXml<TrustedClockCacheRecord>(path).has_value());
}

}  // namespace
