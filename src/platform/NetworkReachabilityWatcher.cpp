/*
 * Turns network flags into a status code and hands it to a single callback. A start queues a first
 * reading and observes the centre's network change, which queues further ones; each reading that
 * yields flags ends in Report, which stores the status and calls out. One non-recursive lock
 * guards the shared watcher, so a method calls another locking method only without holding it.
 */
#include "platform/NetworkReachabilityWatcher.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/NativeMessageQueue.h"
#include "platform/HostReachability.h"
#include "platform/NotificationCenter.h"

namespace platform {

namespace {

struct Watcher {
    std::int32_t status = VromNetworkingReachability::kNotDetermined;
    // Kept through stopWatching, so a later start reports to the same function.
    VromNetworkingReachability::Callback callback = nullptr;
    bool watching = false;
    // Tells a reading still queued which watcher it was taken for.
    std::uint64_t generation = 0;
    // The platform's change reports, heard from the start on.
    NotificationCenter::ObserverId changeObserver = 0;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<Watcher>& Shared() {
    static std::unique_ptr<Watcher> watcher;
    return watcher;
}

// Counts from 1, which leaves 0 free to mean whichever watcher watches. The count survives Reset,
// so a new watcher never matches a reading queued for an old one.
std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// Classifies and reports; the callback runs outside the lock.
void Report(std::uint32_t flags, std::uint64_t generation) {
    VromNetworkingReachability::Callback callback = nullptr;
    std::int32_t status = 0;
    {
        std::lock_guard guard(Lock());
        Watcher* watcher = Shared().get();
        if (watcher == nullptr || !watcher->watching) return;
        // Tested when the reading runs, not when it was queued: after a stop and a new start, a
        // reading for generation 1 is dropped by the watch of generation 2.
        if (generation != 0 && generation != watcher->generation) return;
        status = VromNetworkingReachability::StatusForFlags(flags);
        watcher->status = status;
        callback = watcher->callback;
    }
    // The callback may call GetStatus or SetCallback, which take the lock again. It is called even
    // when the status is the same as before.
    if (callback != nullptr) callback(status);
}

std::optional<std::uint32_t> CurrentFlags() { return VromWReachability::ForInternetConnection().ReadFlags(); }

// Reports the current flags to the watcher of `generation` (0: whichever watches).
void ReadAndReport(std::uint64_t generation) {
    // When no flags can be read, the earlier status stays and nothing is reported.
    if (const std::optional<std::uint32_t> flags = CurrentFlags()) Report(*flags, generation);
}

// Reads the flags on the main thread, at the next drain of the engine's queue.
void QueueReading(std::uint64_t generation) {
    engine::NativeMessageQueue::PostCallback([generation] { ReadAndReport(generation); });
}

}  // namespace

std::int32_t VromNetworkingReachability::StatusForFlags(std::uint32_t flags) {
    using namespace ReachabilityFlags;
    // Reachable alone gives 3, Reachable with IsWWAN gives 2, and Reachable with
    // ConnectionRequired gives 1 whatever IsWWAN says.
    if ((flags & (Reachable | ConnectionRequired)) == Reachable)
        return (flags & IsWWAN) != 0 ? kReachableViaWWAN : kReachableViaWiFi;
    return kNotReachable;
}

void VromNetworkingReachability::reachabilityForEmptyAddress() {
    std::lock_guard guard(Lock());
    if (!Shared()) Shared() = std::make_unique<Watcher>();
}

bool VromNetworkingReachability::startWatching() {
    std::uint64_t started = 0;
    {
        std::lock_guard guard(Lock());
        Watcher* watcher = Shared().get();
        if (watcher == nullptr) return false;
        // A second start must not register a second observer, whose id would replace the first.
        if (watcher->watching) return true;
        watcher->watching = true;
        watcher->generation = NextGeneration();
        started = watcher->generation;
        // The first reading reaches the main thread through the engine's queue;
        // asking before it arrives gives 0.
        QueueReading(started);
    }
    // Outside the lock: the centre calls its observers under none of ours.
    const NotificationCenter::ObserverId observer =
        NotificationCenter::AddObserver(NotificationCenter::kNetworkChanged, [started] { QueueReading(started); });
    // A stop, or a stop and a new start, may have come while the lock was free. The observer's id
    // then has no place in the watcher and no later stop would find it, so it is removed here.
    bool kept = false;
    {
        std::lock_guard guard(Lock());
        Watcher* watcher = Shared().get();
        if (watcher != nullptr && watcher->watching && watcher->generation == started) {
            watcher->changeObserver = observer;
            kept = true;
        }
    }
    if (!kept) NotificationCenter::RemoveObserver(observer);
    return true;
}

void VromNetworkingReachability::stopWatching() {
    NotificationCenter::ObserverId observer = 0;
    {
        std::lock_guard guard(Lock());
        Watcher* watcher = Shared().get();
        if (watcher == nullptr) return;
        watcher->watching = false;
        watcher->status = kNotDetermined;
        // Taken out under the lock, so of two stops at once only one gets the id.
        observer = watcher->changeObserver;
        watcher->changeObserver = 0;
    }
    if (observer != 0) NotificationCenter::RemoveObserver(observer);
}

void VromNetworkingReachability::SetCallback(Callback callback) {
    bool created = false;
    {
        std::lock_guard guard(Lock());
        created = !Shared();
    }
    if (created) {
        reachabilityForEmptyAddress();
        (void)startWatching();
    }
    // startWatching has only queued the first reading, so a callback set before the queue drains
    // still hears it.
    std::lock_guard guard(Lock());
    if (Shared()) Shared()->callback = callback;
}

void VromNetworkingReachability::Load() {
    if (!get_exists()) SetCallback(nullptr);
}

std::int32_t VromNetworkingReachability::GetStatus() {
    std::lock_guard guard(Lock());
    const std::unique_ptr<Watcher>& watcher = Shared();
    return watcher ? watcher->status : kNotDetermined;
}

bool VromNetworkingReachability::get_exists() {
    std::lock_guard guard(Lock());
    return Shared() != nullptr;
}

void VromNetworkingReachability::FlagsChanged(std::uint32_t flags) { Report(flags, 0); }

void VromNetworkingReachability::Refresh() { ReadAndReport(0); }

void VromNetworkingReachability::Reset() {
    // Must come first: the observer's id is lost with the watcher, and stopWatching takes the lock
    // itself.
    stopWatching();
    std::lock_guard guard(Lock());
    Shared().reset();
}

}  // namespace platform
