/*
 * Answers the ad calls by logging each one in calls and then looking the zone up in the profile's
 * JSON, with no copy kept between calls. Configure has to come first: until then the queries give
 * false or 0 and the show calls refuse. A show that goes ahead hands its callbacks to the Post
 * methods, which pack the function pointer and its arguments into a closure for the queue.
 */
#include "platform/VideoAdClient.h"

#include <nlohmann/json.hpp>

#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

// The profile's entry for a zone, or an empty object.
nlohmann::json Zone(const std::string& zone) {
    const nlohmann::json& section = DeviceProfile::Current().get_Section(VideoAdClient::kProfileSection);
    const auto zonesEntry = section.find("zones");
    // find on a JSON value that is not an object gives end(), so a missing or mistyped section
    // also ends in the empty object, and the readers below need no null check.
    if (zonesEntry == section.end() || !zonesEntry->is_object()) return nlohmann::json::object();
    const auto found = zonesEntry->find(zone);
    return found != zonesEntry->end() && found->is_object() ? *found : nlohmann::json::object();
}

// Just a JSON true counts; 1 or "true" reads as false.
bool Flag(const nlohmann::json& zone, const char* name) {
    const auto found = zone.find(name);
    return found != zone.end() && found->is_boolean() && found->get<bool>();
}

std::string Text(const nlohmann::json& zone, const char* name, const char* fallback) {
    const auto found = zone.find(name);
    return found != zone.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Whole numbers only: 5 gives 5, while 5.0 is a floating value in JSON and gives 0.
int32_t Amount(const nlohmann::json& zone) {
    const auto found = zone.find("amount");
    return found != zone.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
}

}  // namespace

VideoAdClient& VideoAdClient::get_Instance() {
    static VideoAdClient client;
    return client;
}

void VideoAdClient::Configure(const std::string& appVersion, const std::string& appId,
                              const std::vector<std::string>& zones_) {
    std::string list;
    // The comma goes in once the list has text, so zones a and b are logged as [a,b].
    for (const std::string& zone : zones_) list += (list.empty() ? "" : ",") + zone;
    calls.push_back("Configure " + appVersion + " " + appId + " [" + list + "]");
    zones = zones_;
    configured = true;
}

void VideoAdClient::SetCustomId(const std::string& id) {
    calls.push_back("SetCustomId " + id);
}

void VideoAdClient::SetCallbacks(StartedCallback started_, FinishedCallback finished_, RewardCallback reward_) {
    started = started_;
    finished = finished_;
    reward = reward_;
}

bool VideoAdClient::IsVideoAvailable(const std::string& zone) {
    calls.push_back("IsVideoAvailable " + zone);
    return configured && Flag(Zone(zone), "video");
}

bool VideoAdClient::IsRewardedAvailable(const std::string& zone) {
    calls.push_back("IsV4VCAvailable " + zone);
    return configured && Flag(Zone(zone), "rewarded");
}

int32_t VideoAdClient::GetRewardAmount(const std::string& zone) {
    calls.push_back("GetV4VCAmount " + zone);
    return configured ? Amount(Zone(zone)) : 0;
}

bool VideoAdClient::ShowVideo(const std::string& zone) {
    // Logged before the check, so refused shows appear in calls as well.
    calls.push_back("ShowVideo " + zone);
    if (!configured || !Flag(Zone(zone), "video")) return false;
    PostStarted();
    PostFinished(true);
    return true;
}

bool VideoAdClient::ShowRewarded(const std::string& zone, bool popups) {
    calls.push_back("ShowV4VC " + zone + (popups ? " popups" : ""));
    const nlohmann::json entry = Zone(zone);
    if (!configured || !Flag(entry, "rewarded")) return false;
    PostStarted();
    const std::string result = Text(entry, "result", "success");
    // Any result other than "success" and "none" is reported as a failure, still with its name and
    // amount.
    if (result != "none") PostReward(result == "success", Text(entry, "rewardName", ""), Amount(entry));
    PostFinished(true);
    return true;
}

void VideoAdClient::PostStarted() const {
    if (StartedCallback callback = started) engine::NativeMessageQueue::PostCallback([callback] { callback(); });
}

void VideoAdClient::PostFinished(bool shown) const {
    if (FinishedCallback callback = finished)
        engine::NativeMessageQueue::PostCallback([callback, shown] { callback(shown ? 1 : 0); });
}

// The closure owns a copy of the name, and the pointer handed to the callback is valid just while
// that callback runs.
void VideoAdClient::PostReward(bool success, const std::string& name, int32_t amount) const {
    if (RewardCallback callback = reward)
        engine::NativeMessageQueue::PostCallback(
            [callback, success, name, amount] { callback(success ? 1 : 0, name.c_str(), amount); });
}

// Closures already queued hold their own function pointers, so they still run after this.
void VideoAdClient::Reset() {
    configured = false;
    zones.clear();
    calls.clear();
    started = nullptr;
    finished = nullptr;
    reward = nullptr;
}

}  // namespace platform
