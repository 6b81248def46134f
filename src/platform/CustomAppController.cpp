/*
 * Keeps the application's launch and suspension state and passes system events on to the engine's
 * message queue and the notification center. Most methods read or change one shared State. Process
 * signals take a longer path: the handler only raises a counter, and PollSignals later turns the
 * counts into the same calls that the system would make. InstallSignalHandlers must therefore run
 * first, and PollSignals regularly after it.
 */
#include "platform/CustomAppController.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <utility>

#include "engine/AppControllerClass.h"
#include "engine/NativeMessageQueue.h"
#include "platform/BackgroundDownloads.h"
#include "platform/HostClock.h"
#include "platform/NotificationCenter.h"

namespace platform {

namespace {

// A default-constructed State means "not launched, not suspended", which is what Reset assigns.
// The optionals tell a value that was never set from one that is zero or empty.
struct State {
    std::optional<std::uint64_t> launchTicks;
    std::optional<std::int64_t> messageId;
    std::optional<std::pair<std::string, std::string>> memoryHandler;
    bool suspended = false;
};

State& Current() {
    static State state;
    return state;
}

// Kept apart from State because a signal handler changes them. They are counters, not flags, so
// several signals noted between two polls are each acted on.
std::atomic<int> pendingMemoryWarnings{0};
std::atomic<int> pendingSuspendToggles{0};

// May interrupt the program at any point, even inside an allocation, so it does nothing beyond an
// atomic increment. Relaxed order is enough because no other data is published with the count.
void OnSignal(int signal) {
    if (signal == SIGUSR1) pendingMemoryWarnings.fetch_add(1, std::memory_order_relaxed);
    if (signal == SIGUSR2) pendingSuspendToggles.fetch_add(1, std::memory_order_relaxed);
}

void TakeMessageId(const nlohmann::json& payload) {
    if (!payload.is_object()) return;
    const auto entry = payload.find(CustomAppController::kMessageIdKey);
    if (entry == payload.end() || !entry->is_number()) return;
    // A number written with a fraction is cut toward zero, so 42.0 and 42.9 both give 42.
    Current().messageId = entry->is_number_float() ? static_cast<std::int64_t>(entry->get<double>())
                                                   : entry->get<std::int64_t>();
}

// The class-load hook: names this class as the application delegate before
// the process entry creates one.
const bool namedAsDelegate = [] {
    engine::AppControllerClass::set_Name(CustomAppController::kClassName);
    return true;
}();

}  // namespace

void CustomAppController::DidFinishLaunching(const LaunchOptions& options) {
    // Taken before the notification and URL are handled, so the elapsed time includes that work. A
    // second call would restart the measurement.
    Current().launchTicks = HostClock::GetTicks();
    if (options.remoteNotification) TakeMessageId(*options.remoteNotification);
    if (options.url) OpenURL(options.url->c_str());
}

void CustomAppController::DidReceiveRemoteNotification(const nlohmann::json* payload, ApplicationState state) {
    if (payload != nullptr && state == ApplicationState::Inactive) TakeMessageId(*payload);
}

std::optional<std::int64_t> CustomAppController::GetLaunchOrResumeMessageId() { return Current().messageId; }

std::uint64_t CustomAppController::GetNanoSecondsSinceLaunch() {
    const HostClock::Timebase timebase = HostClock::GetTimebase();
    if (!Current().launchTicks || timebase.denominator == 0) return 0;
    const std::uint64_t elapsed = HostClock::GetTicks() - *Current().launchTicks;
    // Multiplying before dividing keeps the fraction: 3000 ticks at 125/3 give 125000 ns, whereas
    // dividing first would use 41 and give 123000.
    return elapsed * timebase.numerator / timebase.denominator;
}

bool CustomAppController::get_hasLaunched() { return Current().launchTicks.has_value(); }

bool CustomAppController::OpenURL(const char* url) {
    if (url != nullptr) engine::NativeMessageQueue::Post(kUrlObject, kUrlMethod, url);
    return true;
}

void CustomAppController::SetMemoryWarningHandler(const std::string& objectName, const std::string& methodName) {
    Current().memoryHandler.emplace(objectName, methodName);
}

// Without a registered handler only the notification goes out.
void CustomAppController::DidReceiveMemoryWarning() {
    if (const auto& handler = Current().memoryHandler)
        engine::NativeMessageQueue::Post(handler->first, handler->second, "");
    NotificationCenter::Post("UIApplicationDidReceiveMemoryWarningNotification");
}

void CustomAppController::WillResignActive() {
    // Makes repeated calls harmless: one suspension queues one pause message.
    if (Current().suspended) return;
    Current().suspended = true;
    engine::NativeMessageQueue::PostApplicationPause(true);
    NotificationCenter::Post(NotificationCenter::kDidEnterBackground);
}

// Does nothing unless WillResignActive came first. The order is the reverse of suspending: there
// the pause is queued before the notification, here the notification precedes the resume message.
void CustomAppController::DidBecomeActive() {
    if (!Current().suspended) return;
    Current().suspended = false;
    NotificationCenter::Post(NotificationCenter::kWillEnterForeground);
    engine::NativeMessageQueue::PostApplicationPause(false);
}

bool CustomAppController::get_isSuspended() { return Current().suspended; }

void CustomAppController::InstallSignalHandlers() {
    std::signal(SIGUSR1, OnSignal);
    std::signal(SIGUSR2, OnSignal);
}

bool CustomAppController::PollSignals() {
    // Reads and zeroes in one atomic step, so a signal that arrives during the work below is kept
    // for the next poll.
    const int warnings = pendingMemoryWarnings.exchange(0);
    for (int n = warnings; n > 0; --n) DidReceiveMemoryWarning();
    const int toggles = pendingSuspendToggles.exchange(0);
    // Toggles are replayed one by one, not reduced to odd or even: two of them while active
    // suspend and then resume, with both pause messages queued. Memory warnings go first, whatever
    // order the signals came in.
    for (int n = toggles; n > 0; --n) {
        if (Current().suspended)
            DidBecomeActive();
        else
            WillResignActive();
    }
    return warnings > 0 || toggles > 0;
}

// Drops signals noted but not yet polled as well; installed signal handlers and the delegate class
// name stay.
void CustomAppController::Reset() {
    Current() = State{};
    pendingMemoryWarnings = 0;
    pendingSuspendToggles = 0;
}

void CustomAppController::HandleEventsForBackgroundURLSession(const std::string& identifier,
                                                     std::function<void()> completionHandler) {
    BackgroundDownloads::HandleEventsForBackgroundURLSession(identifier, std::move(completionHandler));
}

}  // namespace platform
