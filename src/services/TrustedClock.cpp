/*
 * Keeps a UTC time that does not follow changes of the device clock: a sync point holds one
 * accepted time with the uptime and device clock read at that moment, and the current time is that
 * time plus the uptime elapsed since. A drift check compares both device clocks and drops the sync
 * point when they disagree. To get a new one, StartQueryIfNeeded sets a flag, Update starts
 * SyncRoutine, a worker thread leaves its answer in handOver, and CompleteQuery stores it.
 * syncLock guards the sync point and the hand-over; methods that hold it call others that take it
 * again, so it must be a recursive mutex.
 */
#include "services/TrustedClock.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sstream>
#include <utility>

#include "Libraries/VromSys.h"
#include "debug/GameSettings.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/DeviceProfile.h"
#include "services/SntpTimeSource.h"
#include "storage/SecureStorage.h"

namespace game {

namespace {

constexpr const char* kRecordElement = "TrustedClockCacheRecord";
constexpr const char* kSyncTimeElement = "SyncTime";
constexpr const char* kLocalTimeElement = "LocalTime";
constexpr const char* kUptimeElement = "UptimeMs";

// Relabels the ticks as UTC without converting them, so a local time passed in would keep its
// local reading.
DateTime AsUtc(const DateTime& date) { return DateTime(date.get_Ticks(), DateTimeKind::Utc); }

// The minimum value of any kind means "no time" (DateTime equality also compares kinds).
bool IsNone(const DateTime& date) { return date.get_Ticks() == 0; }

// A tick is 100 nanoseconds, so 1500 ms become 15000000 ticks.
TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan{ms * 10'000}; }

std::string JoinPath(const std::string& folder, const char* name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

// ---------------------------------------------------------------------------
// start-up

void TrustedClock::Initialize(bool network) {
    const std::string folder = SecureStorage::get_TempPath();
    // The paths must be set before the shared Initialize runs, because its LoadCache reads them.
    // The overload that takes only a source leaves them as they are; while they are empty, nothing
    // is loaded or saved.
    networkCachePath = JoinPath(folder, kNetworkCacheName);
    localCachePath = JoinPath(folder, kLocalCacheName);
    Initialize(network, true, MakeTimeSource());
}

std::shared_ptr<ITrustedTimeSource> TrustedClock::MakeTimeSource() {
    // A device profile may name the time server ("services": {"timeServer": {"host", "port"}}).
    const nlohmann::json& server = platform::DeviceProfile::Current().get_Section(kTimeServerSection);
    // Both entries must be present and well typed, or the default source is used. The upper limit
    // keeps the conversion to 16 bits from wrapping: 65659 would turn into port 123.
    const auto host = server.find("host");
    const auto port = server.find("port");
    if (host != server.end() && host->is_string() && port != server.end() && port->is_number_unsigned() &&
        port->get<std::uint64_t>() <= 65535)
        return std::make_shared<SntpTimeSource>(host->get<std::string>(), port->get<std::uint16_t>());
    return std::make_shared<SntpTimeSource>();
}

void TrustedClock::Initialize(bool network, std::shared_ptr<ITrustedTimeSource> source) {
    Initialize(network, true, std::move(source));
}

void TrustedClock::Initialize(bool network, bool automatic, std::shared_ptr<ITrustedTimeSource> source) {
    // A second call changes nothing until Shutdown has cleared the flag.
    if (initialized) return;
    useNetworkTime = network;
    autoSync = automatic;
    timeSource = std::move(source);
    {
        std::lock_guard lock(syncLock);
        syncTime = DateTime::MinValue();
    }
    retryCounter = SyncRetryCounter();
    // The cache comes first and a query is only the fallback: the drift check tests the loaded
    // sync point against the present clocks and may drop it, so syncTime is looked at again before
    // a query is requested.
    LoadCache();
    if (!IsNone(syncTime)) RunDriftCheck();
    if (IsNone(syncTime) && autoSync) StartQueryIfNeeded();
    initialized = true;
    // The component supplies Update and the coroutines, so a query requested above starts no
    // earlier than its first Update. The object has to outlive scene changes, or queries and
    // retries would stop.
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    component = object->AddComponent<TrustedClock>();
    engine::Object::DontDestroyOnLoad(object);
}

// ---------------------------------------------------------------------------
// time

// The query thread reads the device clocks too: each reading holds clockLock,
// so a clock is never replaced in the middle of a call.
DateTime TrustedClock::WallNow() {
    std::lock_guard lock(clockLock);
    return AsUtc(wallClock ? wallClock() : DateTime::get_UtcNow());
}

std::int64_t TrustedClock::GetUptimeMs() {
    std::lock_guard lock(clockLock);
    return uptimeClock ? uptimeClock() : VromSys_GetUptimeMs();
}

DateTime TrustedClock::get_UtcNow() {
    std::lock_guard lock(syncLock);
    if (IsNone(syncTime)) return DateTime::MinValue();
    try {
        // Elapsed uptime, not elapsed device clock: setting the clock moves nothing.
        const std::int64_t elapsedMs = GetUptimeMs() - uptimeAtSync;
        // With a sync at 12:00:00 and uptime 5000, a reading of 65000 gives 60000 ms elapsed and
        // the time 12:01:00.
        const DateTime now = AsUtc(syncTime.Add(FromMilliseconds(elapsedMs)));
        if (elapsedMs >= 0 && elapsedMs <= kCheckIntervalMs) return now;
        // Reached when the interval has passed or the uptime ran backwards. A passed check moves
        // the sync point forward, but now was computed from the old one and still holds.
        RunDriftCheck();
        if (!IsNone(syncTime)) return now;
        // Without auto sync this call still returns the time computed before the check; the next
        // call finds no sync point and returns the minimum.
        if (!autoSync) return now;
        StartQueryIfNeeded();
        return DateTime::MinValue();
    } catch (...) {
        syncTime = DateTime::MinValue();
        StartQueryIfNeeded();
        return DateTime::MinValue();
    }
}

DateTime TrustedClock::get_Now() {
    const DateTime utc = get_UtcNow();
    // The minimum is passed on unconverted, since a shift by the time zone would give it ticks and
    // IsNone would no longer recognise it.
    return IsNone(utc) ? DateTime::MinValue() : utc.ToLocalTime();
}

bool TrustedClock::get_IsSynchronized() {
    std::lock_guard lock(syncLock);
    return !IsNone(syncTime);
}

DateTime TrustedClock::get_SyncedTime() {
    std::lock_guard lock(syncLock);
    return syncTime;
}

DateTime TrustedClock::get_EarliestTime() {
    static const DateTime earliest = DateTime::FromCivil(2026, 12, 19, 0, 0, 0, DateTimeKind::Utc);
    return earliest;
}

// A time equal to the floor is accepted. The minimum value lies below it, so this test also
// rejects "no time".
bool TrustedClock::IsBelowFloor(const DateTime& date) { return date < get_EarliestTime(); }

std::string TrustedClock::get_SntpHost() {
    return GameSettings::GetNotFlag87() ? kFirstSntpHost : kSecondSntpHost;
}

std::string TrustedClock::DescribeState() {
    std::ostringstream text;
    text << "Trusted clock: ";
    if (!initialized && !get_IsSynchronized()) {
        text << "not started";
        return text.str();
    }
    text << (useNetworkTime ? "network time" : "device time") << (autoSync ? ", auto sync" : "");
    // This call can itself run a drift check and request a query, so queryPending is read after
    // it.
    const DateTime now = get_UtcNow();
    if (!IsNone(now))
        text << ", trusted now " << now.ToString();
    else
        text << ", no trusted time" << (queryPending ? " (query pending)" : "");
    return text.str();
}

// ---------------------------------------------------------------------------
// drift and sync point

void TrustedClock::RunDriftCheck() {
    std::lock_guard lock(syncLock);
    try {
        // If the device clock was set one hour ahead while 10 s of uptime passed, the elapsed
        // times are 3610000 and 10000 ms and the drift is 3600000 ms. The sign does not matter for
        // the limit.
        const TimeSpan localElapsed = WallNow() - localTimeAtSync;
        const std::int64_t uptimeElapsedMs = GetUptimeMs() - uptimeAtSync;
        const double driftMs = static_cast<double>(localElapsed.ticks) / 10'000.0 - static_cast<double>(uptimeElapsedMs);
        const auto drift = static_cast<std::int64_t>(driftMs);
        if (std::llabs(drift) > kDriftLimitMs) {
            syncTime = DateTime::MinValue();
            return;
        }
        // Moves the sync point to the present, so the next check measures only the drift from here
        // on. The elapsed uptime has to be added before RecordSyncPoint replaces the reading it
        // was measured from.
        syncTime = AsUtc(syncTime.Add(FromMilliseconds(uptimeElapsedMs)));
        RecordSyncPoint();
        SaveCache();
    } catch (...) {
        syncTime = DateTime::MinValue();
    }
}

// Pairs syncTime with the clocks as they are now, so callers must have set syncTime to the present
// moment under the same lock.
void TrustedClock::RecordSyncPoint() {
    std::lock_guard lock(syncLock);
    uptimeAtSync = GetUptimeMs();
    localTimeAtSync = WallNow();
}

// ---------------------------------------------------------------------------
// cache

const std::string& TrustedClock::CachePath() { return useNetworkTime ? networkCachePath : localCachePath; }

void TrustedClockCacheRecord::WriteXmlFields(pugi::xml_node& node) const {
    node.append_child(kSyncTimeElement).text().set(SyncTime.ToString().c_str());
    node.append_child(kLocalTimeElement).text().set(LocalTime.ToString().c_str());
    node.append_child(kUptimeElement).text().set(std::to_string(UptimeMs).c_str());
}

TrustedClockCacheRecord TrustedClockCacheRecord::ReadXmlFields(const pugi::xml_node& node) {
    const auto sync = DateTime::TryParse(node.child_value(kSyncTimeElement));
    const auto local = DateTime::TryParse(node.child_value(kLocalTimeElement));
    // pugixml returns an empty string for a missing element, so an absent uptime is caught by the
    // same test as an empty one.
    const std::string uptime = node.child_value(kUptimeElement);
    if (!sync || !local || uptime.empty()) throw engine::FormatException("incomplete trusted-clock record");
    std::size_t used = 0;
    std::int64_t uptimeMs = 0;
    try {
        uptimeMs = std::stoll(uptime, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be a number: "123abc" stops after 3 of 6 characters and is refused. A
    // failed conversion leaves used at 0, which cannot match because the text is not empty.
    if (used != uptime.size()) throw engine::FormatException("bad uptime in the trusted-clock record");
    return {AsUtc(*sync), AsUtc(*local), uptimeMs};
}

void TrustedClock::LoadCache() {
    const std::string& path = CachePath();
    std::lock_guard lock(syncLock);
    try {
        // The exceptions thrown here do not leave the method; each failure ends in the same state,
        // no sync point. The fields are assigned only after the last test, so a refused record
        // leaves no mixed values.
        if (path.empty()) throw std::runtime_error("no cache path");
        const std::optional<TrustedClockCacheRecord> record = SecureStorage::LoadXml<TrustedClockCacheRecord>(path);
        if (!record) throw std::runtime_error("not a trusted-clock record");
        if (IsBelowFloor(record->SyncTime)) throw std::runtime_error("trusted-clock record before the earliest time");
        syncTime = record->SyncTime;
        localTimeAtSync = record->LocalTime;
        uptimeAtSync = record->UptimeMs;
    } catch (...) {
        syncTime = DateTime::MinValue();
    }
}

void TrustedClock::SaveCache() {
    const std::string& path = CachePath();
    if (path.empty()) return;
    try {
        TrustedClockCacheRecord record;
        {
            // The record is copied as a whole under the lock, so its three values belong to one
            // sync point. This scope releases the lock before the slow write, though RunDriftCheck
            // still holds its own.
            std::lock_guard lock(syncLock);
            if (IsBelowFloor(syncTime)) return;
            record = {syncTime, localTimeAtSync, uptimeAtSync};
        }
        SecureStorage::SaveXml(path, path, record);
    } catch (...) {
        // A cache that cannot be written only costs a query at the next start.
    }
}

// ---------------------------------------------------------------------------
// control

void TrustedClock::set_AutoSync(bool value) {
    if (value == autoSync) return;
    autoSync = value;
    // Before Initialize only the flag is stored, and Initialize then sets it from its own
    // argument.
    if (value && initialized && !get_IsSynchronized()) {
        retryCounter.Reset();
        StartQueryIfNeeded();
    }
}

void TrustedClock::Invalidate() {
    {
        std::lock_guard lock(syncLock);
        syncTime = DateTime::MinValue();
    }
    // The retry delay starts over. If a query is already pending no second one is requested, and
    // its answer fills the gap.
    retryCounter.Reset();
    if (autoSync && initialized) StartQueryIfNeeded();
}

void TrustedClock::ReportNetworkTime(const DateTime& utc) {
    {
        // Time and clock readings change under one lock, so a reader cannot combine the new time
        // with the old uptime.
        std::lock_guard lock(syncLock);
        syncTime = AsUtc(utc);
        RecordSyncPoint();
    }
    queryPending = false;
    SaveCache();
}

int TrustedClock::add_Synchronized(SynchronizedHandler handler) {
    // Tokens are not reused, even after Shutdown, so an old token cannot remove a newer handler;
    // removing an unknown one does nothing.
    const int token = nextHandlerToken++;
    synchronizedHandlers.emplace_back(token, std::move(handler));
    return token;
}

void TrustedClock::remove_Synchronized(int token) {
    std::erase_if(synchronizedHandlers, [token](const auto& entry) { return entry.first == token; });
}

void TrustedClock::RaiseSynchronized() {
    // Because of the copy, a handler removed during the round is still called in that round.
    const auto handlers = synchronizedHandlers;  // a handler may unsubscribe
    for (const auto& [token, handler] : handlers)
        if (handler) handler();
}

// ---------------------------------------------------------------------------
// queries

void TrustedClock::StartQueryIfNeeded() {
    // queryPending stays set through failed attempts and their retries, so repeated calls do not
    // start parallel queries.
    if (get_IsSynchronized() || queryPending) return;
    queryPending = true;
    RequestQuery();
}

void TrustedClock::RequestQuery() {
    // A failed query arrives here from CompleteQuery while its routine is still marked as
    // querying, so it becomes a delayed retry; otherwise the next Update starts the query.
    if (querying)
        retryPending = true;
    else
        startRequested = true;
}

void TrustedClock::Update() {
    // Only the registered component drives the queries; another instance would start them twice.
    if (component.get() != this) return;
    if (startRequested) {
        startRequested = false;
        StartCoroutine(SyncRoutine());
        return;
    }
    // Tick is evaluated last, so the retry delay counts only while a retry waits and no query
    // runs.
    if (retryPending && !querying && retryCounter.Tick()) {
        retryPending = false;
        RequestQuery();
    }
}

engine::IEnumerator TrustedClock::SyncRoutine() {
    querying = true;
    // The routine and the worker share ownership of the source, so it stays alive when Shutdown
    // resets timeSource.
    std::shared_ptr<ITrustedTimeSource> source = timeSource;
    if (source && useNetworkTime) source->BeforeQuery();
    StartWorker([source] { return source ? source->GetTime() : DateTime::MinValue(); });
    for (;;) {
        bool running = false;
        TrustedClockQueryHandOver answer;
        {
            // Thread and answer are read under one lock to get a matching pair. Neither is present
            // when device time was completed inside StartWorker or Shutdown took the thread away;
            // the loop then ends.
            std::lock_guard lock(syncLock);
            running = queryThread.joinable();
            answer = handOver;
        }
        // Without threads the answer is already here, with no thread to wait for.
        if (!running && !answer.done) break;
        if (answer.done) {
            if (running) queryThread.join();
            {
                std::lock_guard lock(syncLock);
                // Cleared so that the answer is used only once.
                handOver = {};
            }
            CompleteQuery(answer.result, answer.uptimeMs, answer.wall, source ? source->DescribeFailure() : "");
            break;
        }
        co_yield engine::WaitForSeconds(1.0f);
    }
    querying = false;
}

void TrustedClock::StartWorker(std::function<DateTime()> query) {
    if (!useNetworkTime) {
        // One reading serves as both the answer and the device clock, so the sync point starts
        // with both at the same value. The floor test in CompleteQuery still applies.
        const DateTime now = WallNow();
        CompleteQuery(now, GetUptimeMs(), now);
        return;
    }
    if (!threading) {
        // The query blocks the calling thread; the routine takes its answer at once.
        RunQuery(query);
        return;
    }
    std::thread finished;
    {
        std::lock_guard lock(syncLock);
        // Assigning to a std::thread that is still joinable terminates the program, so the
        // previous one is moved out and joined first.
        finished = std::move(queryThread);
    }
    if (finished.joinable()) finished.join();  // outside the lock: its end takes the lock
    std::lock_guard lock(syncLock);
    handOver = {};
    // The new thread cannot write its answer until this lock is released, so the routine sees the
    // thread as joinable before any answer.
    queryThread = std::thread([query = std::move(query)] { RunQuery(query); });
}

void TrustedClock::RunQuery(const std::function<DateTime()>& query) {
    DateTime result = DateTime::MinValue();
    try {
        // An exception leaves the minimum value, which CompleteQuery treats as a failed query.
        result = query();
    } catch (...) {
    }
    // The answer holds for this moment, not for when the main thread looks.
    const DateTime wall = WallNow();
    const std::int64_t uptime = GetUptimeMs();
    std::lock_guard lock(syncLock);
    handOver = {true, result, uptime, wall};
}

void TrustedClock::CompleteQuery(const DateTime& result, std::int64_t uptimeMs, const DateTime& wall,
                                 const std::string& failure) {
    const bool answered = !IsNone(result) && !IsBelowFloor(result);
    if (answered) {
        {
            std::lock_guard lock(syncLock);
            syncTime = AsUtc(result);
            // Uses the readings taken with the answer: a time of 12:00:00 received at uptime 80000
            // and collected at 80900 makes the present 12:00:00.9.
            uptimeAtSync = uptimeMs;
            localTimeAtSync = AsUtc(wall);
        }
        queryPending = false;
        failureLogged = false;
        SaveCache();
    } else {
        LogFailure(result, failure);
    }
    // Handlers are called after a failed query too, so they must check get_IsSynchronized
    // themselves. The state is stored before they run.
    RaiseSynchronized();
    if (!answered) {
        if (autoSync)
            RequestQuery();
        else
            queryPending = false;
    }
}

void TrustedClock::LogFailure(const DateTime& result, const std::string& failure) {
    // One message per series of failures; the next success clears the flag.
    if (failureLogged) return;
    failureLogged = true;
    std::string cause = failure;
    // An answer that is present but came here was refused by the floor, and that reason replaces
    // the source's own text.
    if (!IsNone(result))
        cause = "the answer " + result.ToString() + " is earlier than " + get_EarliestTime().ToString();
    else if (cause.empty())
        cause = "no time was given";
    // Not a warning: a device without a network meets it every run.
    engine::Debug::Log("Trusted clock: " + cause + "; dated features wait for a trusted time" +
                       (autoSync ? " and the query is retried" : ""));
}

void TrustedClock::OnApplicationPause(bool paused) {
    if (paused || component.get() != this) return;
    retryCounter.Reset();
    // The device clock may have been set while the application was paused. The check can drop the
    // sync point, so the state is asked again on the next line.
    if (get_IsSynchronized()) RunDriftCheck();
    if (!get_IsSynchronized() && autoSync) StartQueryIfNeeded();
}

// ---------------------------------------------------------------------------
// device clocks and teardown

void TrustedClock::SetDeviceClock(WallClockSource wall, UptimeSource uptime) {
    // Both clocks are replaced under one lock, so no reading falls between the two changes. Empty
    // functions bring the system clocks back.
    std::lock_guard lock(clockLock);
    wallClock = std::move(wall);
    uptimeClock = std::move(uptime);
}

void TrustedClock::SetMonotonicSource(MonotonicSource source) {
    if (!source) {
        SetDeviceClock({}, {});
        return;
    }
    // The device clock is read only once here, and both clocks then advance with the source: after
    // 90 s a base of 12:00:00 gives 12:01:30 and the uptime has grown by 90000 ms, so no drift
    // appears between them.
    const DateTime wallBase = AsUtc(DateTime::get_UtcNow());
    const auto monotonicBase = source();
    auto uptime = [source] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(source().time_since_epoch()).count();
    };
    auto wall = [source, wallBase, monotonicBase] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(source() - monotonicBase);
        return wallBase.Add(FromMilliseconds(elapsed.count()));
    };
    SetDeviceClock(std::move(wall), std::move(uptime));
}

void TrustedClock::Shutdown() {
    std::thread running;
    TrustedClockQueryHandOver finished;
    {
        std::lock_guard lock(syncLock);
        // Taking the thread out under the lock leaves the routine nothing to join.
        running = std::move(queryThread);
        finished = handOver;
    }
    if (running.joinable()) {
        // A query still waiting is cut short and says nothing; one that ended
        // before the main thread took its answer failed (or answered) as itself.
        if (!finished.done && timeSource) timeSource->Cancel();
        // Joined outside the lock, since the worker needs syncLock to store its answer before it
        // can end.
        running.join();
        if (finished.done && (IsNone(finished.result) || IsBelowFloor(finished.result)))
            LogFailure(finished.result, timeSource ? timeSource->DescribeFailure() : "");
    }
    std::lock_guard lock(syncLock);
    if (engine::GameObject* object = component ? component->get_gameObject() : nullptr)
        engine::Object::DestroyImmediate(object);
    component = nullptr;
    useNetworkTime = false;
    autoSync = true;
    threading = true;
    // Allows Initialize to run again. Clocks set through SetDeviceClock stay in force.
    initialized = false;
    queryPending = false;
    querying = false;
    retryPending = false;
    startRequested = false;
    failureLogged = false;
    retryCounter = SyncRetryCounter();
    networkCachePath.clear();
    localCachePath.clear();
    timeSource.reset();
    syncTime = DateTime::MinValue();
    localTimeAtSync = DateTime::MinValue();
    uptimeAtSync = 0;
    // Cleared after the join, because a cancelled worker still writes its answer as it ends.
    handOver = {};
    synchronizedHandlers.clear();
}

}  // namespace game
