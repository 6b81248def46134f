/*
 * Holds what the run was launched with until the menu can take it, then acts on it once. Start
 * logs the launch, AfterFrame waits for a shown screen and permission to interrupt, and Finish
 * reports a request still waiting; `done` keeps the last two from acting twice.
 */
#include "main/LaunchRequest.h"

#include <utility>

#include "engine/NativeMessageQueue.h"
#include "main/EventLog.h"
#include "platform/CustomAppController.h"
#include "services/ContentPlacementManager.h"

namespace runner {

LaunchRequest::LaunchRequest(std::string url_, std::optional<std::int32_t> notificationId_)
    : url(std::move(url_)), notificationId(notificationId_) {}

std::string LaunchRequest::Source() const {
    return notificationId ? "remote notification " + std::to_string(*notificationId) : std::string("the launch");
}

void LaunchRequest::Start(EventLog& log) {
    if (notificationId) log.Add("launched from remote notification " + std::to_string(*notificationId));
    if (!url.empty()) log.Add("launched to open " + url);
    // With neither a URL nor a notification there is nothing to wait for, so AfterFrame and Finish
    // stay silent.
    done = url.empty() && !notificationId;
}

bool LaunchRequest::AfterFrame(EventLog& log) {
    if (done || log.get_ShownScreens().empty() || !game::ContentPlacementManager::IsMessageAllowedNow()) return false;
    done = true;
    if (url.empty()) {
        log.Add(Source() + " opened the menu; it carries no URL to open");
        return false;
    }
    log.Add(Source() + " opens " + url);
    (void)platform::CustomAppController::OpenURL(url.c_str());
    // Delivers the queued messages before returning true, so the caller checks the screens after
    // them.
    engine::NativeMessageQueue::Drain();
    return true;
}

void LaunchRequest::Finish(EventLog& log) {
    if (done) return;
    done = true;
    const std::string what = url.empty() ? " opened nothing" : " did not open " + url;
    log.Add(Source() + what + ": the run ended before the menu could be interrupted");
}

}  // namespace runner
