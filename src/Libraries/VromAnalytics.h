#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Libraries/VromAWSWrapper.h"
#include "platform/InfoNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/RepeatingTimer.h"

// The cloud analytics plug-in's flat entry points (main thread). Texts are
// NUL-terminated UTF-8; null means "not given". The texts returned by the
// two getters stay owned here until the next call of the same getter.

extern "C" {

typedef void (*VromAnalyticsReadyCallback)();

// Creates the record builder and its stream recorder when none exists; in
// every case then takes the stream name and the ready callback.
void VromAnalytics_Init(int32_t regionType, const char* accountId, const char* identityPoolId,
                        const char* unauthRoleArn, const char* authRoleArn, bool logging, const char* streamName,
                        const char* gameName, const char* environment, const char* userId,
                        VromAnalyticsReadyCallback readyCallback);
void VromAnalytics_Shutdown();
void VromAnalytics_LogMonetisationEvent(int32_t value);
void VromAnalytics_LogCustomEvent(const char* name, const char* st1, const char* st2, const char* st3, int32_t level,
                                  int32_t value, const char* const* textKeys, const char* const* textValues,
                                  int32_t textCount, const char* const* numberKeys, const double* numberValues,
                                  int32_t numberCount);
const char* VromAnalytics_GetUserId();
const char* VromAnalytics_GetAdvertisingId();
void VromAnalytics_SetUserId(const char* userId);
void VromAnalytics_StartHeartbeat(int32_t seconds);
}

// The cloud analytics record builder and session tracker: turns events,
// lifecycle changes, memory warnings, the first store products response and
// geolocation replies into JSON records for the stream recorder.
//
// The store bridge's products notification carries
// {"ResponseProducts": [{"priceLocale": {"countryCode": "US"}}, ...]}.
class VromAnalytic : public VromAWSFeedback {
public:
    static constexpr const char* kRecordVersion = "1.1.2";
    static constexpr const char* kAppInstalledKey = "APP_INSTALLED";
    static constexpr const char* kSessionActiveKey = "SessionIsActive";
    static constexpr const char* kProductsNotification = "VromGotResponseForProductsRequest";
    static constexpr const char* kMemoryWarning = "UIApplicationDidReceiveMemoryWarningNotification";
    static constexpr double kLoginHeartbeatSeconds = 30.0;

    VromAnalytic(const VromAWSParameters& parameters, const std::string& gameName, const std::string& environment,
                 const char* userId);
    ~VromAnalytic() override;

    // The live instance, or null.
    [[nodiscard]] static VromAnalytic* get_Current();

    // record makers
    [[nodiscard]] nlohmann::ordered_json CustomEvent(const char* name, const char* st1, const char* st2,
                                                     const char* st3, std::optional<std::int64_t> level,
                                                     std::optional<std::int64_t> value,
                                                     const nlohmann::ordered_json* userData) const;
    [[nodiscard]] nlohmann::ordered_json InfoEvent() const;
    [[nodiscard]] nlohmann::ordered_json TypedEvent(const char* type) const;
    void LogEvent(const nlohmann::ordered_json& record);

    // notification handlers
    void Suspended();
    void Resumed();
    void MemoryWarningReceived();
    void ProductsValidated(const nlohmann::json& userInfo);
    void GeolocationAcquired(const nlohmann::json& userInfo);
    void CognitoLoggedIn() override;
    void TimerFired();

    // state
    void set_StreamName(std::string name) { defaultStreamName = std::move(name); }
    void set_LoggedInCallback(VromAnalyticsReadyCallback callback) { loggedInCallback = callback; }
    void SetUserId(const char* userId);
    void StartHeartbeat(double seconds);
    [[nodiscard]] VromAWSWrapper& get_Aws() { return *aws; }
    [[nodiscard]] const nlohmann::ordered_json& get_CommonFields() const { return commonFields; }
    [[nodiscard]] const std::string& get_AdvertisingId() const { return advertisingId; }

    // The first of en0/ipv4, en0/ipv6, pdp_ip0/ipv4, pdp_ip0/ipv6; "0.0.0.0" when none.
    [[nodiscard]] static std::string ClientAddress();

private:
    void StampSessionActive();

    nlohmann::ordered_json systemInfo;
    nlohmann::ordered_json commonFields;
    std::string defaultStreamName;
    std::string advertisingId;
    VromAnalyticsReadyCallback loggedInCallback = nullptr;
    std::int64_t memoryWarnings = 0;
    bool observingProducts = true;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    platform::NotificationCenter::ObserverId foregroundObserver = 0;
    platform::NotificationCenter::ObserverId backgroundObserver = 0;
    platform::NotificationCenter::ObserverId memoryObserver = 0;
    platform::InfoNotifications::ObserverId productsObserver = 0;
    platform::InfoNotifications::ObserverId geolocationObserver = 0;
    std::unique_ptr<platform::RepeatingTimer> heartbeatTimer;
    std::unique_ptr<VromAWSWrapper> aws;
};
