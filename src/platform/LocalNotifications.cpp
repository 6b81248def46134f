/*
 * Keeps notifications and the badge number in one function-local state that the static methods
 * read or change in place. Schedule and Present draw ids from the same counter, while Receive
 * stores its notification as handed in. The list getters answer references to the live lists, so a
 * held one shows later changes.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

struct State {
    std::vector<LocalNotifications::Notification> scheduled;
    std::vector<LocalNotifications::Notification> presented;
    std::vector<LocalNotifications::Notification> received;
    int badge = 0;
    std::int64_t lastId = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

std::int64_t LocalNotifications::Schedule(Notification notification) {
    // Replaces an id the caller set. Counting before use makes the first id 1: Schedule, Present,
    // Schedule give 1, 2, 3.
    notification.id = ++Current().lastId;
    Current().scheduled.push_back(std::move(notification));
    return Current().lastId;
}

std::int64_t LocalNotifications::Present(Notification notification) {
    notification.id = ++Current().lastId;
    Current().presented.push_back(std::move(notification));
    return Current().lastId;
}

bool LocalNotifications::Cancel(std::int64_t id) {
    auto& scheduled = Current().scheduled;
    const auto found = std::find_if(scheduled.begin(), scheduled.end(), [id](const Notification& n) { return n.id == id; });
    // The search covers the scheduled list alone, so the id of a presented entry answers false.
    if (id == 0 || found == scheduled.end()) return false;
    scheduled.erase(found);
    return true;
}

void LocalNotifications::CancelAll() { Current().scheduled.clear(); }

const std::vector<LocalNotifications::Notification>& LocalNotifications::get_scheduled() { return Current().scheduled; }

const std::vector<LocalNotifications::Notification>& LocalNotifications::get_presented() { return Current().presented; }

void LocalNotifications::Receive(Notification notification) { Current().received.push_back(std::move(notification)); }

const std::vector<LocalNotifications::Notification>& LocalNotifications::get_received() { return Current().received; }

void LocalNotifications::ClearReceived() { Current().received.clear(); }

int LocalNotifications::get_badgeNumber() { return Current().badge; }

void LocalNotifications::set_badgeNumber(int number) { Current().badge = number; }

// The id counter restarts too, so ids given earlier can be given again.
void LocalNotifications::Reset() { Current() = State{}; }

}  // namespace platform
