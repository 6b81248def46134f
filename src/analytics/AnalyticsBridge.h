#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsSinkBase.h"

namespace game {

// The cloud sink over the native cloud analytics plug-in: starts it, turns
// each parameter map into the plug-in's flat arrays (null values dropped,
// numbers as numbers, everything else as its text) and hands on monetisation
// events, the user id, the heartbeat and shutdown. The plug-in's one ready
// signal runs the pending ready callback once.
class AnalyticsBridge : public AnalyticsSinkBase {
public:
    using ReadyCallback = std::function<void()>;

    AnalyticsBridge(int regionType, const std::string& accountId, const std::string& identityPoolId,
                    const std::string& unauthRoleArn, const std::string& authRoleArn, const std::string& streamName,
                    const std::string& gameName, const std::string& environment, bool logging,
                    const NullableText& userId, ReadyCallback readyCallback);

    void Shutdown();
    using AnalyticsSinkBase::LogCustomEvent;
    void LogCustomEvent(const NullableText& name, const NullableText& st1, const NullableText& st2,
                        const NullableText& st3, std::int32_t level, std::int32_t value,
                        const AnalyticsObjectMap* parameters) override;
    [[nodiscard]] NullableText GetIdentityId() override;
    [[nodiscard]] NullableText GetAdvertisingId() override;
    void set_UserId(const NullableText& value) override;
    void StartHeartbeat(std::int32_t seconds) override;
    void LogMonetisationEvent(std::int32_t value) override;

    // The native ready callback (main thread).
    static void OnNativeReady();

private:
    std::vector<std::string> textKeys;
    std::vector<std::string> textValues;
    std::vector<std::string> numberKeys;
    std::vector<double> numberValues;
};

}  // namespace game
