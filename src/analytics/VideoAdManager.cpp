/*
 * Connects the ad client's callbacks to this provider's own events and answers availability by
 * asking the client about the default zone. The configured flag, description and default zone are
 * static, so the managers share them: the constructor sets them once, and showing and querying
 * read the zone from there. Play callbacks arrive only between Activate and Deactivate, while the
 * reward connection is made in the constructor and untouched by both.
 */
#include "analytics/VideoAdManager.h"

#include "Libraries/AdColonyEvents.h"
#include "Libraries/AdColonyUnity.h"

namespace game {

VideoAdManager::VideoAdManager(const std::string& appVersion, const std::string& appId, const std::string& zoneId,
                               std::optional<std::string> customId,
                               std::optional<std::vector<std::string>> extraZoneIds) {
    // A manager made later stops here, so its own zone id goes unused: it plays and queries the
    // zone already stored, and it gets no reward connection.
    if (configured) return;
    if (customId) AdColonyUnity_SetCustomId(customId->c_str());
    std::vector<std::string> zones = extraZoneIds.value_or(std::vector<std::string>{});
    // With extras a, b and zone c the client receives a, b, c; without extras it receives c alone.
    zones.push_back(zoneId);
    defaultZoneId = zoneId;
    // These pointers borrow the text held in zones, so zones must stay unchanged until the
    // configure call returns.
    std::vector<const char*> ids;
    for (const std::string& zone : zones) ids.push_back(zone.c_str());
    AdColonyUnity_Configure(appVersion.c_str(), appId.c_str(), ids.data(), static_cast<std::int32_t>(ids.size()));
    AdColonyEvents::Install();
    resultConnection = AdColonyEvents::V4VCResult().Connect(
        [this](bool success, const std::string& currencyName, std::int32_t amount) {
            OnAdColonyV4VCResult(success, currencyName, amount);
        });
    description = kDescriptionVersion + appVersion + kDescriptionApp + appId + kDescriptionZone + zoneId +
                  (customId ? kDescriptionCustomId + *customId : std::string());
    // Set last: if a step above throws, the next manager tries to configure again.
    configured = true;
}

void VideoAdManager::ResetConfigured() {
    configured = false;
    description.clear();
    defaultZoneId.clear();
}

void VideoAdManager::Activate() {
    AdColonyEvents::Install();
    startedConnection = AdColonyEvents::VideoStarted().Connect([this] { OnAdColonyVideoStarted(); });
    finishedConnection = AdColonyEvents::VideoFinished().Connect([this](bool played) { OnAdColonyVideoFinished(played); });
}

void VideoAdManager::Deactivate() {
    startedConnection.Disconnect();
    finishedConnection.Disconnect();
}

void VideoAdManager::Show() {
    if (AdColonyUnity_IsV4VCAvailable(defaultZoneId.c_str()) == 0) return;
    (void)AdColonyUnity_ShowV4VC(0, defaultZoneId.c_str());
}

bool VideoAdManager::IsAvailable() {
    // A ready video with reward 0 counts as unavailable here, although Show tests only the video.
    return AdColonyUnity_IsV4VCAvailable(defaultZoneId.c_str()) != 0 && GetRewardAmount() != 0;
}

std::int32_t VideoAdManager::GetRewardAmount() { return AdColonyUnity_GetV4VCAmount(defaultZoneId.c_str()); }

void VideoAdManager::OnAdColonyVideoStarted() { videoStarted.Invoke(); }

void VideoAdManager::OnAdColonyVideoFinished(bool) { videoFinished.Invoke(); }

void VideoAdManager::OnAdColonyV4VCResult(bool success, const std::string&, std::int32_t amount) {
    // An unsuccessful result raises nothing, and the currency name is not passed on.
    if (success) reward.Invoke(amount);
}

}  // namespace game
