#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runner {

class EventLog;

// What the run was launched to do: open a URL (--open-url), and the remote
// notification it was launched from (--notification-id). The launch comes
// long before the game can act on it, and the game drops an opened URL while
// nothing may interrupt it; so the URL is kept here and opened, as the
// native side opens one, the first time the menu shows a screen and may be
// interrupted. The event log shows the launch, and then what it opened, or at
// the run's end that it opened nothing.
class LaunchRequest {
public:
    LaunchRequest(std::string url, std::optional<std::int32_t> notificationId);

    // The launch's lines; called once the event log exists.
    void Start(EventLog& log);
    // Called between frames, after the native messages have been delivered:
    // opens the kept URL once the menu shows a screen and may be interrupted.
    // True when it opened one (which may have changed the screens).
    bool AfterFrame(EventLog& log);
    // Called as the run ends: says what was never opened.
    void Finish(EventLog& log);

private:
    [[nodiscard]] std::string Source() const;

    std::string url;
    std::optional<std::int32_t> notificationId;
    bool done = false;
};

}  // namespace runner
