/*
 * Displays a download's progress and works out when it has stalled. ConnectionWatch::SetProgress
 * passes each report to the view and notes the time when the value changes; CheckStalled runs
 * every frame and measures the time since then.
 */
#include "screens/menus/DownloadProgressView.h"

#include <cmath>
#include <limits>

#include "core/ResourceUtils.h"
#include "engine/Application.h"
#include "engine/NetworkReachability.h"
#include "engine/TypeRegistry.h"
#include "store/UiHelpers.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace game {

const bool DownloadProgressView::registered = [] {
    engine::TypeRegistry::Register<DownloadProgressView, engine::MonoBehaviour>("DownloadProgressView")
        .Field("root", &DownloadProgressView::root)
        .Field("meter", &DownloadProgressView::meter)
        .Field("sizeText", &DownloadProgressView::sizeText);
    return true;
}();

const bool ConnectionWatch::registered = [] {
    engine::TypeRegistry::Register<ConnectionWatch, engine::MonoBehaviour>("ConnectionWatch")
        .Field("stalledMark", &ConnectionWatch::stalledMark)
        .Field("progressView", &ConnectionWatch::progressView)
        .Field("lastProgress", &ConnectionWatch::lastProgress);
    return true;
}();

void DownloadProgressView::SetProgress(std::int64_t totalBytes, float progress, float secondsRemaining) {
    // Both ends are inside the range, so a finished download at 1 still shows a full meter. The -1
    // that Reset sends ends up here and hides the view.
    if (progress < 0.0f || progress > 1.0f) {
        ResourceUtils::SetActiveSafe(root.get(), false);
        return;
    }
    ResourceUtils::SetActiveSafe(root.get(), true);
    if (VromiMeter* bar = meter.get()) bar->set_Value(progress);
    if (VromiText* text = sizeText.get()) {
        // With a total of 0 bytes there is no size to write, so the text is hidden while the meter
        // stays.
        const bool shown = totalBytes >= 1;
        ResourceUtils::SetActiveSafe(text->get_gameObject(), shown);
        if (shown) text->set_Text(UiHelpers::FormatDownloadProgress(totalBytes, progress, secondsRemaining));
    }
}

void ConnectionWatch::SetProgress(std::int64_t totalBytes, float progress, float extra) {
    if (DownloadProgressView* view = progressView.get()) view->SetProgress(totalBytes, progress, extra);
    // The threshold is the smallest normal positive float, so in practice any change counts.
    // Reporting 0.4 twice leaves lastChange at the first report, and the stall clock runs on.
    if (std::fabs(progress - lastProgress) > std::numeric_limits<float>::min()) {
        lastChange = DateTime::get_UtcNow();
        lastProgress = progress;
    }
}

bool ConnectionWatch::IsInternetReachable() {
    return engine::Application::get_internetReachability() != engine::NetworkReachability::NotReachable;
}

void ConnectionWatch::CheckStalled() {
    bool stalled = false;
    // Being offline counts as stalled at once. Online, a download stuck at 0.4 is not stalled at
    // exactly 15 seconds but is just after. Values of 1 or below 0 skip the test.
    if (lastProgress >= 0.0f && lastProgress < 1.0f)
        stalled = !IsInternetReachable() || (DateTime::get_UtcNow() - lastChange).get_TotalSeconds() > kStallSeconds;
    // Set on every check, not just on a change, so the mark goes away by itself when progress or
    // the connection returns.
    ResourceUtils::SetActiveSafe(stalledMark.get(), stalled);
}

}  // namespace game
