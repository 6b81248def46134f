/*
 * Simulates an ad service: the device profile decides the outcome of each request, and the
 * completion arrives later through the engine's message queue, not inside the call. Requests,
 * shows and the first application open are also written to one shared call log.
 */
#include "platform/InterstitialAdClient.h"

#include <nlohmann/json.hpp>

#include "engine/NativeMessageQueue.h"
#include "engine/PlayerPrefs.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

// The profile's answer for a unit: "fill", "fail" or "never"; "fail" when unnamed.
std::string Outcome(const std::string& adUnitId) {
    const nlohmann::json& section = DeviceProfile::Current().get_Section(InterstitialAdClient::kProfileSection);
    const auto units = section.find("units");
    if (units == section.end() || !units->is_object()) return "fail";
    const auto found = units->find(adUnitId);
    if (found == units->end() || !found->is_string()) return "fail";
    const std::string outcome = found->get<std::string>();
    // Any other text counts as "fail", so callers need to tell only three outcomes apart.
    return outcome == "fill" || outcome == "never" ? outcome : "fail";
}

}  // namespace

void InterstitialAd::Show(std::function<void()> onDismissed) {
    InterstitialAdClient::get_calls().push_back("Show " + adUnitId);
    // Queued, so the callback does not run before Show returns.
    if (onDismissed) engine::NativeMessageQueue::PostCallback(std::move(onDismissed));
}

InterstitialAdClient::InterstitialAdClient(std::string appId_) : appId(std::move(appId_)) {
    // The stored key lets just the first client record the open; later ones return here.
    if (engine::PlayerPrefs::GetInt(kOpenReportedKey, 0) != 0) return;
    get_calls().push_back("ReportApplicationOpen " + appId);
    engine::PlayerPrefs::SetInt(kOpenReportedKey, 1);
}

std::shared_ptr<InterstitialRequest> InterstitialAdClient::RequestInterstitial(const std::string& adUnitId,
                                                                               const std::string& keywords,
                                                                               Completion completion) {
    get_calls().push_back("Request " + adUnitId + (keywords.empty() ? "" : " " + keywords));
    auto request = std::make_shared<InterstitialRequest>(adUnitId);
    const std::string outcome = Outcome(adUnitId);
    // The request is returned unfinished, and its completion is never queued.
    if (outcome == "never") return request;
    const bool fill = outcome == "fill";
    // The callback shares ownership of the request, so it stays alive even if the caller drops it.
    // The outcome was settled above, so a later profile change does not affect it.
    engine::NativeMessageQueue::PostCallback([request, fill, completion = std::move(completion)] {
        if (request->finished) return;
        // Set before the completion runs, which therefore sees a finished request; on "fail" its
        // result is left unset.
        request->finished = true;
        if (fill) request->result = std::make_shared<InterstitialAd>(request->adUnitId);
        if (completion) completion(request);
    });
    return request;
}

std::vector<std::string>& InterstitialAdClient::get_calls() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace platform
