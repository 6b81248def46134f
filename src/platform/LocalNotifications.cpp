#include "platform/LocalNotifications.h"

#include <utility>

namespace platform {

namespace {

struct State {
    std::vector<LocalNotifications::Notification> scheduled;
    std::vector<LocalNotifications::Notification> presented;
    int badge = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void LocalNotifications::Schedule(Notification notification) { Current().scheduled.push_back(std::move(notification)); }

void LocalNotifications::Present(Notification notification) { Current().presented.push_back(std::move(notification)); }

void LocalNotifications::CancelAll() { Current().scheduled.clear(); }

const std::vector<LocalNotifications::Notification>& LocalNotifications::get_scheduled() { return Current().scheduled; }

const std::vector<LocalNotifications::Notification>& LocalNotifications::get_presented() { return Current().presented; }

int LocalNotifications::get_badgeNumber() { return Current().badge; }

void LocalNotifications::set_badgeNumber(int number) { Current().badge = number; }

void LocalNotifications::Reset() { Current() = State{}; }

}  // namespace platform
