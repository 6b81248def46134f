/*
 * Configures the AdColony client once per process and links it to the instance that did so.
 * Requests go from a feature kind through GetZone to the client; callbacks come back through the
 * shared relay into static handlers, which reach the instance through live. A rewarded video also
 * leaves its zone in pendingZone, which decides whether a later result counts.
 */
#include "core/VideoAdZones.h"

#include <vector>

#include "Libraries/AdColonyEvents.h"
#include "Libraries/AdColonyUnity.h"
#include "engine/Debug.h"
#include "analytics/VideoAdProviders.h"
#include "storage/ConfigKeys.h"

namespace game {

VideoAdZones::VideoAdZones(const std::string& appVersion, const std::string& appId, Zones zones_) {
    // Returning here leaves zones empty and live untouched, so the first instance keeps receiving
    // the callbacks.
    if (configured) return;
    const std::string customId = VideoAdProviders::get_CustomId();
    if (!customId.empty()) AdColonyUnity_SetCustomId(customId.c_str());
    zones = std::move(zones_);

    std::vector<std::string> list;
    for (const auto& [kind, zone] : zones) list.push_back(zone);
    // Added even when the configuration has no value, as an empty string, so the client gets one
    // entry more than there are zones.
    list.push_back(ConfigKeys::get_FeatureListTail().value_or(""));
    // These pointers borrow from the strings in list, so they are taken only once list is
    // complete; a later push_back could move the strings and leave them dangling.
    std::vector<const char*> ids;
    for (const std::string& zone : list) ids.push_back(zone.c_str());
    AdColonyUnity_Configure(appVersion.c_str(), appId.c_str(), ids.data(), static_cast<int32_t>(ids.size()));

    live = this;
    AdColonyEvents::Install();
    started = AdColonyEvents::VideoStarted().Connect([] { OnStarted(); });
    finished = AdColonyEvents::VideoFinished().Connect([](bool shown) { OnFinished(shown ? 1 : 0); });
    result = AdColonyEvents::V4VCResult().Connect([](bool success, const std::string& name, std::int32_t amount) {
        OnReward(success ? 1 : 0, name.c_str(), amount);
    });
    configured = true;
}

VideoAdZones::~VideoAdZones() {
    // An instance that configured nothing must not detach the one that did.
    if (live != this) return;
    live = nullptr;
}

void VideoAdZones::ResetConfigured() { configured = false; }

std::optional<std::string> VideoAdZones::GetZone(std::int32_t kind) const {
    const std::string* zone = zones.Find(kind);
    // An empty zone id counts as no zone, so callers never pass one to the client.
    if (zone == nullptr || zone->empty()) return std::nullopt;
    return *zone;
}

bool VideoAdZones::IsReady(std::int32_t kind) const {
    const std::optional<std::string> zone = GetZone(kind);
    if (!zone) return false;
    if (kind == PlainVideoKind) return AdColonyUnity_IsVideoAvailable(zone->c_str()) != 0;
    return AdColonyUnity_IsV4VCAvailable(zone->c_str()) != 0 && GetRewardAmount(kind) != 0;
}

std::int32_t VideoAdZones::GetRewardAmount(std::int32_t kind) const {
    const std::optional<std::string> zone = GetZone(kind);
    return zone ? AdColonyUnity_GetV4VCAmount(zone->c_str()) : 0;
}

void VideoAdZones::ShowVideo(std::int32_t kind) {
    if (const std::optional<std::string> zone = GetZone(kind)) (void)AdColonyUnity_ShowVideo(zone->c_str());
}

void VideoAdZones::ShowRewardedVideo(std::int32_t kind) {
    const std::optional<std::string> zone = GetZone(kind);
    if (!zone || AdColonyUnity_IsV4VCAvailable(zone->c_str()) == 0) return;
    // Set before the call so that a result arriving during it already finds its zone; a return of
    // 0 clears it again.
    pendingZone = zone;
    if (AdColonyUnity_ShowV4VC(0, zone->c_str()) == 0) pendingZone.reset();
}

void VideoAdZones::OnStarted() {
    if (live != nullptr && live->VideoStarted.HasSubscribers()) live->VideoStarted.Invoke();
}

void VideoAdZones::OnFinished(std::int32_t shown) {
    (void)shown;
    if (live != nullptr && live->VideoFinished.HasSubscribers()) live->VideoFinished.Invoke();
}

void VideoAdZones::OnReward(std::int32_t success, const char* name, std::int32_t amount) {
    VideoAdZones* self = live;
    if (self == nullptr) return;
    // Constructing a string from a null pointer is undefined, so a null name becomes an empty one.
    const std::string reward = name != nullptr ? name : "";
    if (!self->pendingZone) {
        engine::Debug::LogWarning("Video ads: a reward result ('" + reward + "') came with no rewarded video playing; nothing is granted.");
        return;
    }
    if (success == 0) {
        // A failed result still ends the wait, so a later stray success grants nothing.
        self->pendingZone.reset();
        return;
    }
    if (self->RewardGranted.HasSubscribers()) self->RewardGranted.Invoke(reward, amount);
    self->pendingZone.reset();
}

}  // namespace game
