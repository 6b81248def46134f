/*
 * Keeps open alerts, the indicator and the URLs in one process-wide State, which each method
 * reaches through Current(). The last alert in the list is the topmost one, and the getters for
 * lists return references into that State, so a later change shows through them.
 */
#include "platform/AlertCenter.h"

#include <utility>

#include "platform/SystemLog.h"

namespace platform {

namespace {

struct State {
    std::vector<AlertCenter::Alert> open;
    std::optional<AlertCenter::Point> indicator;
    std::vector<std::string> urls;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void AlertCenter::Show(Alert alert) {
    std::string line = "Alert: " + alert.title + " | " + alert.message;
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) line += " [" + std::to_string(i) + ": " + alert.buttons[i] + "]";
    SystemLog::Write(line);
    Current().open.push_back(std::move(alert));
}

bool AlertCenter::Press(int buttonIndex) {
    if (Current().open.empty()) return false;
    Alert alert = std::move(Current().open.back());
    // The alert leaves the list before its callback runs, so a callback that calls Show opens a
    // new alert instead of having it removed here.
    Current().open.pop_back();
    if (alert.onDismiss) alert.onDismiss(buttonIndex);
    return true;
}

const std::vector<AlertCenter::Alert>& AlertCenter::get_open() { return Current().open; }

void AlertCenter::ShowIndicator(Point at) {
    // While an indicator is up, a second call keeps the first point.
    if (!Current().indicator) Current().indicator = at;
}

void AlertCenter::HideIndicator() { Current().indicator.reset(); }

std::optional<AlertCenter::Point> AlertCenter::get_indicator() { return Current().indicator; }

void AlertCenter::OpenExternalUrl(const std::string& url) { Current().urls.push_back(url); }

const std::vector<std::string>& AlertCenter::get_openedUrls() { return Current().urls; }

void AlertCenter::Reset() { Current() = State{}; }

}  // namespace platform
