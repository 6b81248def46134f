#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include <pugixml.hpp>

#include "core/LoggedObject.h"
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "services/ITrustedTimeSource.h"
#include "storage/DateTime.h"
#include "storage/SyncPacer.h"

namespace game {

// The frame back-off between failed time queries (20, 20, 2520, 3353, ...
// frames): the retry counter of the clock, which the storage layer knows as
// its sync pacer.
using SyncRetryCounter = SyncPacer;

// The trusted clock's own logger, under a fixed name; the clock writes nothing
// to it (its query failures go to the engine log).
class TrustedClockLog : public LoggedObject<TrustedClockLog> {
public:
    static constexpr const char* kLoggerName = "Services.TrustedClock";

    TrustedClockLog() { InitLogger(kLoggerName); }
};

// The trusted clock's cache file: the sync point.
struct TrustedClockCacheRecord {
    static constexpr const char* kXmlName = "TrustedClockCacheRecord";

    DateTime SyncTime{};
    DateTime LocalTime{};
    std::int64_t UptimeMs = 0;

    void WriteXmlFields(pugi::xml_node& node) const;
    // engine::FormatException for a field that is missing or does not read.
    [[nodiscard]] static TrustedClockCacheRecord ReadXmlFields(const pugi::xml_node& node);
};

// What the query thread hands to the main thread: the answer and the device
// clocks read the moment it came.
struct TrustedClockQueryHandOver {
    bool done = false;
    DateTime result{};
    std::int64_t uptimeMs = 0;
    DateTime wall{};
};

// The current date and time as a time server told it, advanced by the device
// uptime since (which the player cannot change), so moving the device clock
// moves nothing. Every 60 s of uptime and on each resume the elapsed device
// clock is compared with the elapsed uptime; a drift of more than 5 s drops
// the trusted time and starts a new query. The sync point is cached in the
// temporary-cache folder (digest-checked), so a restarted game has trusted
// time at once.
//
// Static service; one component on a persistent object runs the frame update,
// the query coroutine and the resume check. Queries run on one query thread at
// a time; it hands its answer over (under the sync lock) with the device
// clocks read as it arrived, and the main thread applies it when the
// coroutine next polls, once a second, dated from that arrival.
//
// An answer earlier than get_EarliestTime (no real clock reads earlier than
// this build) counts as no answer: it is neither taken nor cached, and the
// query is retried as any failed one. The first failed query after the start
// or after an answer is logged (as information) with its cause; the retries
// that fail after it are not.
class TrustedClock : public engine::MonoBehaviour {
public:
    // The two time servers; GameSettings chooses between them.
    static constexpr const char* kFirstSntpHost = "time.apple.com";
    static constexpr const char* kSecondSntpHost = "pool.ntp.org";
    static constexpr const char* kObjectName = "TrustedClock";
    static constexpr const char* kNetworkCacheName = "TrustedClockNetwork.xml";
    static constexpr const char* kLocalCacheName = "TrustedClockLocal.xml";
    static constexpr std::int64_t kDriftLimitMs = 5000;
    static constexpr std::int64_t kCheckIntervalMs = 60000;

    // start-up: the game calls the first form with true (network time through
    // SNTP, cache in the temporary-cache folder); the others take a source and
    // keep no cache. A second call does nothing.
    static void Initialize(bool useNetworkTime);
    // The device profile's time server, else the default hosts on the NTP port.
    [[nodiscard]] static std::shared_ptr<ITrustedTimeSource> MakeTimeSource();
    static constexpr const char* kTimeServerSection = "timeServer";
    static void Initialize(bool useNetworkTime, std::shared_ptr<ITrustedTimeSource> source);
    static void Initialize(bool useNetworkTime, bool autoSync, std::shared_ptr<ITrustedTimeSource> source);
    [[nodiscard]] static bool get_IsInitialized() { return initialized; }

    // time
    // The trusted UTC time, or DateTime::MinValue() when there is none. May run
    // the drift check (once per 60 s of uptime since the sync point).
    [[nodiscard]] static DateTime get_UtcNow();
    // get_UtcNow in the device's time zone (local kind); MinValue unconverted.
    // Dated features compare UTC dates and read get_UtcNow.
    [[nodiscard]] static DateTime get_Now();
    // The earliest time a query or the cache may give: the build's date.
    [[nodiscard]] static DateTime get_EarliestTime();
    // A trusted time is held (without running the drift check).
    [[nodiscard]] static bool get_IsSynchronized();
    [[nodiscard]] static DateTime get_SyncedTime();
    // The first host while GameSettings::GetNotFlag87 is true, else the second.
    [[nodiscard]] static std::string get_SntpHost();
    // Milliseconds since the device booted (VromSys_GetUptimeMs unless a test
    // installed a device clock).
    [[nodiscard]] static std::int64_t GetUptimeMs();
    // One line for the runner's start-up report.
    [[nodiscard]] static std::string DescribeState();

    // control
    [[nodiscard]] static bool get_AutoSync() { return autoSync; }
    static void set_AutoSync(bool value);
    // Drops the trusted time; with auto sync an initialized clock asks again.
    static void Invalidate();
    // Takes `utc` as the trusted time now: a new sync point (the host's own
    // setting, taken as given; it is cached only from get_EarliestTime on).
    static void ReportNetworkTime(const DateTime& utc);
    // Invalidate under its older name.
    static void ResetSync() { Invalidate(); }

    // events: raised on the main thread after every query, answered or not
    using SynchronizedHandler = std::function<void()>;
    static int add_Synchronized(SynchronizedHandler handler);
    static void remove_Synchronized(int token);

    // query steps (the component's coroutine and its worker)
    engine::IEnumerator SyncRoutine();
    // In network mode runs `query` on the query thread (with threading off, at
    // once on the calling thread), else takes the device clock's UTC time here.
    static void StartWorker(std::function<DateTime()> query);
    // Whether a network query gets a thread of its own (on at start).
    [[nodiscard]] static bool get_Threading() { return threading; }
    static void set_Threading(bool value) { threading = value; }
    [[nodiscard]] static bool get_IsQuerying() { return querying; }
    [[nodiscard]] static const SyncRetryCounter& get_RetryCounter() { return retryCounter; }

    // engine messages
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // device clocks: the wall clock (UTC) and the uptime in milliseconds. Tests
    // install their own; empty functions restore the device's.
    using WallClockSource = std::function<DateTime()>;
    using UptimeSource = std::function<std::int64_t()>;
    static void SetDeviceClock(WallClockSource wall, UptimeSource uptime);
    // A device whose uptime is `source` and whose wall clock keeps step with it
    // (never moved by the player). An empty function restores the device's.
    using MonotonicSource = std::function<std::chrono::steady_clock::time_point()>;
    static void SetMonotonicSource(MonotonicSource source);

    // Cancels a running query (a server that does not answer holds nobody up),
    // waits for its thread and returns every static to its initial value
    // (process teardown and tests); the clocks stay installed.
    static void Shutdown();

private:
    [[nodiscard]] static DateTime WallNow();
    static void StartQueryIfNeeded();
    // Runs `query` on the calling thread and hands its answer to the sync routine.
    static void RunQuery(const std::function<DateTime()>& query);
    static void RequestQuery();
    static void CompleteQuery(const DateTime& result, std::int64_t uptimeMs, const DateTime& wall,
                              const std::string& failure = {});
    [[nodiscard]] static bool IsBelowFloor(const DateTime& date);
    // The warning of a failed query, once until the next answer.
    static void LogFailure(const DateTime& result, const std::string& failure);
    static void RunDriftCheck();
    static void RecordSyncPoint();
    static void LoadCache();
    static void SaveCache();
    [[nodiscard]] static const std::string& CachePath();
    static void RaiseSynchronized();

    static inline engine::Ref<TrustedClock> component;
    static inline bool useNetworkTime = false;
    static inline bool threading = true;
    static inline bool autoSync = true;
    static inline bool initialized = false;
    static inline bool queryPending = false;
    static inline bool querying = false;
    static inline bool retryPending = false;
    static inline bool startRequested = false;
    static inline bool failureLogged = false;
    static inline SyncRetryCounter retryCounter;
    static inline std::string networkCachePath;
    static inline std::string localCachePath;
    static inline std::shared_ptr<ITrustedTimeSource> timeSource;

    // Sync point and the query thread's hand-over, under syncLock.
    static inline std::recursive_mutex syncLock;
    static inline DateTime syncTime{};
    static inline DateTime localTimeAtSync{};
    static inline std::int64_t uptimeAtSync = 0;
    static inline std::thread queryThread;
    static inline TrustedClockQueryHandOver handOver;

    static inline std::vector<std::pair<int, SynchronizedHandler>> synchronizedHandlers;
    static inline int nextHandlerToken = 1;
    // The device clocks (none: the system's), under clockLock.
    static inline std::mutex clockLock;
    static inline WallClockSource wallClock;
    static inline UptimeSource uptimeClock;
};

}  // namespace game
