#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsParams.h"
#include "core/Singleton.h"

namespace game {

class IAnalyticsSink;

// The one funnel of analytics events: each event goes to the Kontagent
// bridge, which hands it back to SendToCloud for the cloud sink when cloud
// analytics is on for this player. Also starts both services and keeps
// track of application pauses. Main thread.
class AnalyticsEventSender {
public:
    using Pairs = std::vector<AnalyticsPair>;
    using ObjectPairs = std::vector<std::pair<std::string, AnalyticsValue>>;

    // configuration entries of the cloud account (never logged)
    static constexpr const char* kAccountIdEntry = "CloudAnalytics.AccountId";
    static constexpr const char* kIdentityPoolEntry = "CloudAnalytics.IdentityPool";
    static constexpr const char* kRoleEntry = "CloudAnalytics.Role";
    // Used while the configuration names no stream.
    static constexpr const char* kDefaultStreamName = "marksman-events";
    static constexpr const char* kEnvironmentRelease = "production";
    static constexpr const char* kEnvironmentDevelopment = "development";
    static constexpr const char* kUserIdKey = "kt_user_id";
    // keys of the object-valued form with a text and two integers
    static constexpr const char* kObjectTextKey = "st1";
    static constexpr const char* kObjectLevelKey = "level";
    static constexpr const char* kObjectValueKey = "value";
    static constexpr int kResumeThresholdSeconds = 10;
    static constexpr float kMinimumOsMajor = 6.0f;

    AnalyticsEventSender();
    ~AnalyticsEventSender();

    // events (the forms without pairs send no parameter map)
    void LogCustomEvent(const std::string& name, const std::string& st1, const std::string& st2,
                        const std::string& st3, std::int32_t level, std::int32_t value, const Pairs& pairs);
    void LogCustomEvent(const std::string& name, const std::string& st1, const std::string& st2,
                        const std::string& st3, std::int32_t level, std::int32_t value);
    void LogSubtypedEvent(const std::string& name, const std::string& st1, const std::string& st2,
                          std::int32_t level, std::int32_t value, const Pairs& pairs);
    void LogSubtypedEvent(const std::string& name, const std::string& st1, const std::string& st2,
                          std::int32_t level, std::int32_t value);
    void LogTypedEvent(const std::string& name, const std::string& st1, std::int32_t level, std::int32_t value,
                       const Pairs& pairs);
    void LogTypedEvent(const std::string& name, const std::string& st1, std::int32_t level, std::int32_t value);
    void LogValueEvent(const std::string& name, std::int32_t value, const Pairs& pairs);
    void LogSimpleEvent(const std::string& name, const Pairs& pairs);

    // parameters
    [[nodiscard]] static AnalyticsPair MakeParam(std::string key, std::string value);
    [[nodiscard]] static std::pair<std::string, AnalyticsValue> MakeObjectParam(std::string key, AnalyticsValue value);
    // In pair order; a key given twice keeps its last value.
    [[nodiscard]] static AnalyticsTextMap ToDictionary(const Pairs& pairs);
    // Object-valued events reach no sink.
    void BuildObjectParams(const std::string& name, const ObjectPairs& pairs);
    void BuildObjectParams(const std::string& name);
    void BuildObjectParams(const std::string& name, const std::string& text, std::optional<std::int32_t> level,
                           std::optional<std::int32_t> value);
    // The text (unless empty) and each integer given, under their fixed keys.
    [[nodiscard]] static AnalyticsObjectMap MakeObjectParams(const std::string& text,
                                                             std::optional<std::int32_t> level,
                                                             std::optional<std::int32_t> value);
    void LogObjectEvent(const std::string& name, const AnalyticsObjectMap& parameters);
    void AddUserIdParam(AnalyticsTextMap& map) const;

    // control
    void StartIfPending();
    void Start();
    void OnPause();
    void OnResume();
    void MarkStopped() { pendingStart = true; }
    [[nodiscard]] bool get_PendingStart() const { return pendingStart; }

    // cloud
    [[nodiscard]] bool IsCloudAnalyticsEnabled() const;
    [[nodiscard]] IAnalyticsSink* get_CloudSink() const { return cloudSink.get(); }
    static void SendToCloud(const std::optional<std::string>& name, const std::optional<std::string>& st1,
                            const std::optional<std::string>& st2, const std::optional<std::string>& st3,
                            std::optional<std::int32_t> level, std::optional<std::int32_t> value,
                            const AnalyticsTextMap* map);
    void SetUpCloudSink();
    // One lookup of the configured service, none when no service is configured.
    // The request is not kept: its reply reaches the cloud records through the
    // plug-in's notification, and its game-side outcome is dropped.
    void StartGeolocationLookup();

    // Raised at the end of Start and by a resume after a long pause.
    std::function<void()> Started;

    // seams: seconds of local time (the wall clock when none)
    static void SetClock(std::function<double()> clock);

private:
    void Send(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
              std::optional<std::int32_t> level, std::optional<std::int32_t> value, const Pairs* pairs);

    std::unique_ptr<IAnalyticsSink> cloudSink;
    bool pendingStart = true;
    std::optional<double> pausedAt;
};

}  // namespace game
