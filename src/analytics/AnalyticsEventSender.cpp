/*
 * Sends game events to Kontagent and, for players in the sample, to a cloud sink. The typed
 * logging methods narrow down to Send, which turns parameter pairs into a map for KontagentBridge;
 * SendToCloud is a separate static entry that checks the enabling rules on each call. Start sets
 * up the sink before Kontagent and then raises Started. OnPause and OnResume raise it again after
 * a long enough break, but do nothing while the start is pending.
 */
#include "analytics/AnalyticsEventSender.h"

#include <chrono>

#include "analytics/AnalyticsBridge.h"
#include "analytics/GeolocationRequest.h"
#include "analytics/KontagentBridge.h"
#include "app/AppRoot.h"
#include "debug/GameSettings.h"
#include "debug/DebugOptionBool.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

// Holds the replacement clock; while it is empty, NowSeconds falls back to system time.
std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

// Seconds since the system clock's epoch, as a fraction. This is wall time, so it also moves on
// while the app is suspended, which OnResume relies on.
double NowSeconds() {
    if (Clock()) return Clock()();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// An empty entry counts as missing, so the fallback replaces both.
std::string ConfigText(const std::optional<std::string>& value, const std::string& fallback = {}) {
    return value && !value->empty() ? *value : fallback;
}

// True when the player's profile keeps them out of the cloud sample.
// The profile's debug option that puts the player in the cloud sample.
constexpr int kForceCloudOnOption = 6;

// Without an app root or a profile the player is not excluded; only a profile that fails its
// bucket test keeps them out.
bool IsPlayerExcluded() {
    if (!AppRoot::get_Exists()) return false;
    const AppRoot* root = AppRoot::get_Instance();
    const PlayerProfile* profile = root != nullptr ? root->get_Profile() : nullptr;
    return profile != nullptr && !profile->PassesBucketTest();
}

}  // namespace

AnalyticsEventSender::AnalyticsEventSender() = default;
AnalyticsEventSender::~AnalyticsEventSender() = default;

void AnalyticsEventSender::SetClock(std::function<double()> clock) { Clock() = std::move(clock); }

AnalyticsPair AnalyticsEventSender::MakeParam(std::string key, std::string value) {
    return {std::move(key), std::move(value)};
}

std::pair<std::string, AnalyticsValue> AnalyticsEventSender::MakeObjectParam(std::string key, AnalyticsValue value) {
    return {std::move(key), std::move(value)};
}

AnalyticsTextMap AnalyticsEventSender::ToDictionary(const Pairs& pairs) {
    AnalyticsTextMap map(pairs.size());
    for (const auto& [key, value] : pairs) map.Set(key, value);
    return map;
}

void AnalyticsEventSender::BuildObjectParams(const std::string& name, const ObjectPairs& pairs) {
    AnalyticsObjectMap map(pairs.size());
    for (const auto& [key, value] : pairs) map.Set(key, value);
    LogObjectEvent(name, map);
}

void AnalyticsEventSender::BuildObjectParams(const std::string& name) { LogObjectEvent(name, AnalyticsObjectMap()); }

void AnalyticsEventSender::BuildObjectParams(const std::string& name, const std::string& text,
                                             std::optional<std::int32_t> level, std::optional<std::int32_t> value) {
    LogObjectEvent(name, MakeObjectParams(text, level, value));
}

// Leaves out what was not given instead of storing a default. An empty text with level 0 and no
// value yields a map with the level alone: 0 is a given level, only nullopt is absent.
AnalyticsObjectMap AnalyticsEventSender::MakeObjectParams(const std::string& text, std::optional<std::int32_t> level,
                                                          std::optional<std::int32_t> value) {
    AnalyticsObjectMap map(3);
    if (!text.empty()) map.Set(kObjectTextKey, text);
    if (level) map.Set(kObjectLevelKey, *level);
    if (value) map.Set(kObjectValueKey, *value);
    return map;
}

void AnalyticsEventSender::LogObjectEvent(const std::string&, const AnalyticsObjectMap&) {}

void AnalyticsEventSender::AddUserIdParam(AnalyticsTextMap& map) const { map.Set(kUserIdKey, KontagentBridge::GetUserId()); }

// Null pairs and empty pairs differ: null passes no map at all, while an empty list passes an
// empty map. The map is a local, so it lives only until the call returns.
void AnalyticsEventSender::Send(const std::string& name, const std::string& st1, const std::string& st2,
                                const std::string& st3, std::optional<std::int32_t> level,
                                std::optional<std::int32_t> value, const Pairs* pairs) {
    if (pairs == nullptr) {
        KontagentBridge::LogCustomEvent(name, st1, st2, st3, level, value, nullptr);
        return;
    }
    const AnalyticsTextMap map = ToDictionary(*pairs);
    KontagentBridge::LogCustomEvent(name, st1, st2, st3, level, value, &map);
}

void AnalyticsEventSender::LogCustomEvent(const std::string& name, const std::string& st1, const std::string& st2,
                                          const std::string& st3, std::int32_t level, std::int32_t value,
                                          const Pairs& pairs) {
    Send(name, st1, st2, st3, level, value, &pairs);
}

void AnalyticsEventSender::LogCustomEvent(const std::string& name, const std::string& st1, const std::string& st2,
                                          const std::string& st3, std::int32_t level, std::int32_t value) {
    Send(name, st1, st2, st3, level, value, nullptr);
}

void AnalyticsEventSender::LogSubtypedEvent(const std::string& name, const std::string& st1, const std::string& st2,
                                            std::int32_t level, std::int32_t value, const Pairs& pairs) {
    // The unused third subtype is passed as empty text, so the argument positions stay the same
    // for Send.
    Send(name, st1, st2, {}, level, value, &pairs);
}

void AnalyticsEventSender::LogSubtypedEvent(const std::string& name, const std::string& st1, const std::string& st2,
                                            std::int32_t level, std::int32_t value) {
    Send(name, st1, st2, {}, level, value, nullptr);
}

void AnalyticsEventSender::LogTypedEvent(const std::string& name, const std::string& st1, std::int32_t level,
                                         std::int32_t value, const Pairs& pairs) {
    Send(name, st1, {}, {}, level, value, &pairs);
}

void AnalyticsEventSender::LogTypedEvent(const std::string& name, const std::string& st1, std::int32_t level,
                                         std::int32_t value) {
    Send(name, st1, {}, {}, level, value, nullptr);
}

// The name doubles as the first subtype, and the level is passed as absent, not as 0.
void AnalyticsEventSender::LogValueEvent(const std::string& name, std::int32_t value, const Pairs& pairs) {
    Send(name, name, {}, {}, std::nullopt, value, &pairs);
}

void AnalyticsEventSender::LogSimpleEvent(const std::string& name, const Pairs& pairs) {
    Send(name, name, {}, {}, std::nullopt, std::nullopt, &pairs);
}

// Can be called repeatedly: Start clears the flag, so later calls do nothing unless it is set
// again.
void AnalyticsEventSender::StartIfPending() {
    if (pendingStart) Start();
}

void AnalyticsEventSender::Start() {
    SetUpCloudSink();
    KontagentBridge::Start(ConfigText(ConfigKeys::get_EventAnalyticsApiKey()));
    // Cleared before Started is raised, so a handler that calls StartIfPending does not start
    // everything a second time.
    pendingStart = false;
    if (Started) Started();
}

void AnalyticsEventSender::SetUpCloudSink() {
    const float osMajor = DeviceInfo::GetOsMajorVersion();
    const GameSettings* settings = GameSettings::get_Instance();
    // Any one of these rules the sink out: no settings, the flag set, or an OS major version below
    // the minimum. An earlier sink is dropped too, so a repeated start does not leave an old one
    // in use.
    if (settings == nullptr || settings->get_Flag96() || osMajor < kMinimumOsMajor) {
        cloudSink.reset();
        return;
    }
    // One configured role fills both the unauthenticated and the authenticated role argument of
    // the bridge.
    const std::string role = ConfigText(ConfigKeys::GetValue(kRoleEntry));
    // Only the stream name and the game name have fallbacks, the latter being the app name; other
    // missing entries are passed as empty text. The ready callback reaches the sender through the
    // singleton and does not capture this object, and the geolocation lookup waits for that
    // signal.
    cloudSink = std::make_unique<AnalyticsBridge>(
        1, ConfigText(ConfigKeys::GetValue(kAccountIdEntry)), ConfigText(ConfigKeys::GetValue(kIdentityPoolEntry)),
        role, role, ConfigText(ConfigKeys::get_CloudAnalyticsFieldA(), kDefaultStreamName),
        ConfigText(ConfigKeys::get_CloudAnalyticsFieldB(), ConfigKeys::get_AppName()),
        ConfigKeys::get_BuildFlag() ? kEnvironmentRelease : kEnvironmentDevelopment, false, std::string(),
        [] { Singleton<AnalyticsEventSender>::get_Instance().StartGeolocationLookup(); });
}

void AnalyticsEventSender::StartGeolocationLookup() {
    const std::string url = ConfigText(ConfigKeys::get_GeolocationRequestValue());
    // Without a configured address there is no lookup.
    if (url.empty()) return;
    GeolocationRequest request(url);
    request.Start();
}

// Evaluated afresh on each call, so changes to the settings, the profile or the debug option take
// effect at the next event. The sink is checked first: the force-on option can override the flag
// or the bucket test, but it cannot stand in for a sink that was never built.
bool AnalyticsEventSender::IsCloudAnalyticsEnabled() const {
    const GameSettings* settings = GameSettings::get_Instance();
    if (settings == nullptr || cloudSink == nullptr) return false;
    if (!settings->get_Flag96() && !IsPlayerExcluded()) return true;
    // The profile's force-on option overrides the settings' switch as well.
    const auto* forcedOn = dynamic_cast<const DebugOptionBool*>(PlayerProfile::GetDebugOption(kForceCloudOnOption));
    // The cast gives null for an absent option or one of another type, and both count as not
    // forced.
    return forcedOn != nullptr && forcedOn->get_BoolValue();
}

// Does nothing unless the cloud is enabled, which also guarantees that cloudSink is not null
// below.
void AnalyticsEventSender::SendToCloud(const std::optional<std::string>& name, const std::optional<std::string>& st1,
                                       const std::optional<std::string>& st2, const std::optional<std::string>& st3,
                                       std::optional<std::int32_t> level, std::optional<std::int32_t> value,
                                       const AnalyticsTextMap* map) {
    const AnalyticsEventSender& sender = Singleton<AnalyticsEventSender>::get_Instance();
    if (!sender.IsCloudAnalyticsEnabled()) return;
    AnalyticsObjectMap objects(map != nullptr ? map->size() : 0);
    if (map != nullptr)
        for (const auto& [key, text] : *map) objects.Set(key, text);
    // The sink takes plain integers, so an absent level or value arrives as 0 and cannot be told
    // from a real 0. A null map arrives as an empty one.
    sender.cloudSink->LogCustomEvent(name, st1, st2, st3, level.value_or(0), value.value_or(0), &objects);
}

void AnalyticsEventSender::OnPause() {
    // A pause before the start leaves no time behind, so the first resume after starting does not
    // raise Started on its account.
    if (!pendingStart) pausedAt = NowSeconds();
}

void AnalyticsEventSender::OnResume() {
    if (pendingStart) return;
    // The threshold itself counts as long enough. Only Started is raised; the sinks are not set up
    // again. If the wall clock was set back during the pause, the difference is too small or
    // negative and nothing is raised.
    if (pausedAt && NowSeconds() - *pausedAt >= kResumeThresholdSeconds && Started) Started();
    // Forgets the pause whether or not it was long enough, so a second resume without a new pause
    // does nothing.
    pausedAt.reset();
}

}  // namespace game
