/*
 * Builds JSON analytics records and hands them to the stream recorder, behind a C interface that
 * works on one process-wide instance. Event builders start from the shared common fields, and
 * LogEvent turns the result into text and puts it on the current stream. App notifications, the
 * cloud login, a repeating timer and the C functions are what trigger events. A session mark in
 * the user defaults outlives the process: it is set while a session runs and removed on
 * suspension, so finding it at login means the last session did not end normally.
 */
#include "Libraries/VromAnalytics.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include "Libraries/VromGeo.h"
#include "engine/SystemInfo.h"
#include "engine/iPhone.h"
#include "platform/MainBundle.h"
#include "platform/SystemLog.h"
#include "platform/TelephonyNetworkInfo.h"
#include "platform/UserDefaults.h"
#include "services/DeviceInfo.h"

namespace {

// Left alive at process exit: its observers and threads must not outlive the
// statics they use, which static destruction would not guarantee.
VromAnalytic* current = nullptr;
// These two keep the text alive behind the pointers given to C callers; a later call of the same
// getter overwrites it, so callers must copy what they want to keep.
std::string returnedUserId;
std::string returnedAdvertisingId;

// A clock set before 1970 gives 0, not a negative time.
std::int64_t NowSeconds() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return seconds.count() < 0 ? 0 : seconds.count();
}

std::string OsVersionText() {
    std::string os = engine::SystemInfo::get_operatingSystem();
    const std::string prefix = game::DeviceInfo::kOsPrefix;
    // Searching backwards from position 0 can match only at the very start, so a prefix found
    // later in the text is left alone.
    if (os.rfind(prefix, 0) == 0) os.erase(0, prefix.size());
    return os;
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

// A null text leaves the key out of the record, while an empty one is written as "".
void SetIfGiven(nlohmann::ordered_json& record, const char* key, const char* text) {
    if (text != nullptr) record[key] = text;
}

}  // namespace

VromAnalytic* VromAnalytic::get_Current() { return current; }

// The recorder is built last because its construction starts the login, and the login's feedback
// sends records made from the fields filled in here.
VromAnalytic::VromAnalytic(const VromAWSParameters& parameters, const std::string& gameName,
                           const std::string& environment, const char* userId) {
    std::weak_ptr<bool> token = alive;
    foregroundObserver = platform::NotificationCenter::AddObserver(platform::NotificationCenter::kWillEnterForeground,
                                                                   [this] { Resumed(); });
    backgroundObserver = platform::NotificationCenter::AddObserver(platform::NotificationCenter::kDidEnterBackground,
                                                                   [this] { Suspended(); });
    memoryObserver = platform::NotificationCenter::AddObserver(kMemoryWarning, [this] { MemoryWarningReceived(); });
    productsObserver = platform::InfoNotifications::AddObserver(
        kProductsNotification, [this](const nlohmann::json& info) { ProductsValidated(info); });
    geolocationObserver = platform::InfoNotifications::AddObserver(
        VromGeolocationService::kGotGeolocation, [this](const nlohmann::json& info) { GeolocationAcquired(info); });

    const std::string machine = engine::SystemInfo::get_deviceModel();
    systemInfo["os"] = OsVersionText();
    // An unknown model is sent as JSON null, so the key is present in either case; the carrier
    // below is treated the same way.
    systemInfo["d"] = machine.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(machine);
    systemInfo["m"] = engine::SystemInfo::get_deviceName();
    const std::optional<std::string> carrier = platform::TelephonyNetworkInfo::get_CarrierName();
    systemInfo["c"] = carrier ? nlohmann::ordered_json(*carrier) : nlohmann::ordered_json(nullptr);

    advertisingId = engine::iPhone::get_advertisingIdentifier();
    commonFields["kt_v"] = kRecordVersion;
    commonFields["v_maj"] = platform::MainBundle::ShortVersionString();
    commonFields["v_min"] = platform::MainBundle::BundleVersion();
    commonFields["game_name"] = gameName;
    commonFields["env"] = environment;
    commonFields["s"] = advertisingId;
    if (userId != nullptr) commonFields["uid"] = userId;

    aws = std::make_unique<VromAWSWrapper>(this, parameters);
}

// The observers and the timer call into this object through a plain pointer, so they go before
// anything they use. The delegate is cleared ahead of the recorder's destruction, so that the
// recorder cannot report a login to an object being torn down.
VromAnalytic::~VromAnalytic() {
    alive.reset();
    heartbeatTimer.reset();
    platform::NotificationCenter::RemoveObserver(foregroundObserver);
    platform::NotificationCenter::RemoveObserver(backgroundObserver);
    platform::NotificationCenter::RemoveObserver(memoryObserver);
    platform::InfoNotifications::RemoveObserver(productsObserver);
    platform::InfoNotifications::RemoveObserver(geolocationObserver);
    aws->ClearDelegate();
    aws.reset();
}

// Works on a copy of the common fields, so nothing added here leaks into later events. Optional
// arguments that are not given leave their keys out; a level or value of 0 counts as given and is
// written.
nlohmann::ordered_json VromAnalytic::CustomEvent(const char* name, const char* st1, const char* st2, const char* st3,
                                                 std::optional<std::int64_t> level, std::optional<std::int64_t> value,
                                                 const nlohmann::ordered_json* userData) const {
    nlohmann::ordered_json record = commonFields;
    record["event_type"] = "evt";
    record["ts"] = NowSeconds();
    if (level) record["l"] = *level;
    if (value) record["v"] = *value;
    SetIfGiven(record, "n", name);
    SetIfGiven(record, "st1", st1);
    SetIfGiven(record, "st2", st2);
    SetIfGiven(record, "st3", st3);
    if (userData != nullptr) record["json_data"] = *userData;
    return record;
}

// The device fields come first because ordered_json keeps insertion order. The common fields are
// then laid over them and win if a key appears in both.
nlohmann::ordered_json VromAnalytic::InfoEvent() const {
    nlohmann::ordered_json record = systemInfo;
    for (const auto& [key, value] : commonFields.items()) record[key] = value;
    record["event_type"] = "cpu";
    record["ts"] = NowSeconds();
    record["client_ip"] = ClientAddress();
    record["json_data"] = {{"idfa", advertisingId}, {"idfv", engine::iPhone::get_vendorIdentifier()}};
    return record;
}

nlohmann::ordered_json VromAnalytic::TypedEvent(const char* type) const {
    nlohmann::ordered_json record = commonFields;
    record["event_type"] = type;
    record["ts"] = NowSeconds();
    record["client_ip"] = ClientAddress();
    return record;
}

void VromAnalytic::LogEvent(const nlohmann::ordered_json& record) {
    if (!record.is_object()) {
        platform::SystemLog::Write("[VA] Event is skipped due to inability to convert it to JSON");
        return;
    }
    std::string bytes;
    try {
        // dump throws when a string is not valid UTF-8, which can happen with text passed in by C
        // callers. Such a record is logged and dropped, not allowed to throw through the C
        // interface.
        bytes = record.dump();
    } catch (const nlohmann::json::exception& error) {
        platform::SystemLog::Write(std::string("[VA] Event is skipped due to error when creating JSON data: ") +
                                   error.what());
        return;
    }
    aws->PutRecord(bytes, defaultStreamName);
}

// The key's presence marks a running session and its value carries the number of memory warnings
// so far. It is synchronised at once, since the process may be ended without notice.
void VromAnalytic::StampSessionActive() {
    auto& defaults = platform::UserDefaults::Standard();
    defaults.SetInteger(memoryWarnings, kSessionActiveKey);
    defaults.Synchronize();
}

// Runs on each return to the foreground and once from the login. opt_out is the inverse of the
// tracking setting: tracking enabled gives "0".
void VromAnalytic::Resumed() {
    const nlohmann::ordered_json data = {{"idfa", advertisingId},
                                         {"idfv", engine::iPhone::get_vendorIdentifier()},
                                         {"opt_out", engine::iPhone::get_advertisingTrackingEnabled() ? "0" : "1"}};
    LogEvent(CustomEvent(nullptr, "APP", "SESSION_START", nullptr, 0, 0, &data));
    StampSessionActive();
}

void VromAnalytic::Suspended() {
    LogEvent(CustomEvent(nullptr, "APP", "SESSION_STOP", nullptr, 0, 0, nullptr));
    auto& defaults = platform::UserDefaults::Standard();
    // Without the mark, a process that ends while suspended is not reported as a crash at the next
    // login.
    defaults.RemoveObjectForKey(kSessionActiveKey);
    defaults.Synchronize();
}

void VromAnalytic::MemoryWarningReceived() {
    // Marks the process even in the background: a process the system ends
    // after memory warnings is reported as a crash at the next login.
    ++memoryWarnings;
    StampSessionActive();
}

// Reports the store's country once per instance. Replies without products are ignored and the
// watch goes on; the first one with products ends it, even if it names no country and "cc" is sent
// empty.
void VromAnalytic::ProductsValidated(const nlohmann::json& userInfo) {
    if (!observingProducts) return;
    const auto products = userInfo.find("ResponseProducts");
    if (products == userInfo.end() || !products->is_array() || products->empty()) return;
    const nlohmann::json& first = (*products)[0];
    std::string country;
    if (first.is_object() && first.contains("priceLocale") && first["priceLocale"].is_object()) {
        const nlohmann::json& locale = first["priceLocale"];
        if (locale.contains("countryCode") && locale["countryCode"].is_string())
            country = locale["countryCode"].get<std::string>();
    }
    nlohmann::ordered_json record = TypedEvent("geo");
    record["st1"] = "STORE_LOOKUP";
    record["json_data"] = {{"cc", country}};
    LogEvent(record);
    aws->SubmitRecords();
    observingProducts = false;
    platform::InfoNotifications::RemoveObserver(productsObserver);
    productsObserver = 0;
}

// Sends the geolocation reply as the record's json_data. Unlike the product lookup this stays
// subscribed, so each valid reply produces a record.
void VromAnalytic::GeolocationAcquired(const nlohmann::json& userInfo) {
    const auto reply = userInfo.find("ServiceReply");
    if (reply == userInfo.end() || !reply->is_string()) return;
    // The false turns parse exceptions off: bad JSON comes back as a discarded value, which the
    // next check catches along with replies that are not objects.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(reply->get<std::string>(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        platform::SystemLog::Write("[VA] cannot process reply returned by geolocation service");
        return;
    }
    // The request and response times travel beside the reply in the notification, so they are
    // merged into the reply object and replace keys of the same name.
    if (userInfo.contains("req_ts")) parsed["req_ts"] = userInfo["req_ts"];
    if (userInfo.contains("resp_ts")) parsed["resp_ts"] = userInfo["resp_ts"];
    nlohmann::ordered_json record = TypedEvent("geo");
    record["st1"] = "IP_LOOKUP";
    record["json_data"] = std::move(parsed);
    LogEvent(record);
    aws->SubmitRecords();
}

// Sends the opening records in a fixed order: the install event, only if the defaults hold no
// install mark, then the app start, the device information, a crash report if one is due, and the
// session start. The ready callback comes last, when these are already queued.
void VromAnalytic::CognitoLoggedIn() {
    auto& defaults = platform::UserDefaults::Standard();
    if (!defaults.HasKey(kAppInstalledKey)) {
        defaults.SetInteger(1, kAppInstalledKey);
        defaults.Synchronize();
        LogEvent(TypedEvent("apa"));
    }
    LogEvent(CustomEvent(nullptr, "APP", "APP_START", nullptr, 0, 0, nullptr));
    aws->SubmitRecords();
    LogEvent(InfoEvent());
    // Must come before Resumed, which sets the same key for the new session and would make every
    // start look like a crash. If the last process stored 2 after two memory warnings and then
    // ended, mem_warnings is 2 here.
    if (defaults.HasKey(kSessionActiveKey)) {
        const nlohmann::ordered_json data = {{"mem_warnings", defaults.IntegerForKey(kSessionActiveKey)}};
        LogEvent(CustomEvent(nullptr, "APP", "APP_CRASH", nullptr, 0, 0, &data));
    }
    Resumed();
    StartHeartbeat(kLoginHeartbeatSeconds);
    if (loggedInCallback != nullptr) loggedInCallback();
}

void VromAnalytic::TimerFired() { LogEvent(TypedEvent("pgr")); }

// Affects only records built from now on; null removes the id from them.
void VromAnalytic::SetUserId(const char* userId) {
    if (userId != nullptr)
        commonFields["uid"] = userId;
    else
        commonFields.erase("uid");
}

// The old timer is dropped first, so only one heartbeat runs at a time. The login calls this as
// well and thereby replaces an interval chosen before it. The token keeps a late tick from
// reaching a destroyed object.
void VromAnalytic::StartHeartbeat(double seconds) {
    heartbeatTimer.reset();
    std::weak_ptr<bool> token = alive;
    heartbeatTimer = std::make_unique<platform::RepeatingTimer>(seconds, [this, token] {
        if (!token.expired()) TimerFired();
    });
}

std::string VromAnalytic::ClientAddress() {
    std::map<std::string, std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
            // getifaddrs may list an interface with a null address, so this is tested before the
            // family is read.
            if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0) continue;
            const int family = entry->ifa_addr->sa_family;
            if (family != AF_INET && family != AF_INET6) continue;
            char text[INET6_ADDRSTRLEN] = {};
            const void* address =
                family == AF_INET ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr)
                                  : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr);
            if (inet_ntop(family, address, text, sizeof text) == nullptr) continue;
            addresses[std::string(entry->ifa_name) + (family == AF_INET ? "/ipv4" : "/ipv6")] = text;
        }
        freeifaddrs(list);
    }
    // The interface counts before the family: with only IPv6 on en0 and IPv4 on pdp_ip0, the en0
    // address is returned.
    for (const char* key : {"en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4", "pdp_ip0/ipv6"}) {
        const auto found = addresses.find(key);
        if (found != addresses.end()) return found->second;
    }
    return "0.0.0.0";
}

extern "C" {

// Only the first call creates the instance; while it exists, later calls ignore the account, game
// and user arguments and change just the stream name and the ready callback. Null texts become
// empty, except userId, where null means no id.
void VromAnalytics_Init(int32_t regionType, const char* accountId, const char* identityPoolId,
                        const char* unauthRoleArn, const char* authRoleArn, bool logging, const char* streamName,
                        const char* gameName, const char* environment, const char* userId,
                        VromAnalyticsReadyCallback readyCallback) {
    if (!current) {
        VromAWSParameters parameters;
        parameters.regionType = regionType;
        parameters.accountId = Text(accountId);
        parameters.identityPoolId = Text(identityPoolId);
        parameters.unauthRoleArn = Text(unauthRoleArn);
        parameters.authRoleArn = Text(authRoleArn);
        parameters.logging = logging;
        current = new VromAnalytic(parameters, Text(gameName), Text(environment), userId);
        // Records handed over before the process ends are saved and submitted
        // before it does: a process that ends gets no later submission.
        static const bool flushAtExit = std::atexit([] {
            // Registered once per process through the static, even if shutdown and init are
            // repeated. After a shutdown there is nothing to do, as the recorder's destructor has
            // already finished its chain.
            if (current == nullptr) return;
            current->get_Aws().SubmitRecords();
            current->get_Aws().WaitIdle();
        }) == 0;
        (void)flushAtExit;
    }
    current->set_StreamName(Text(streamName));
    current->set_LoggedInCallback(readyCallback);
}

// May block while the recorder finishes its queued work. Clearing the pointer turns the other
// calls into no-ops and lets a later init start afresh.
void VromAnalytics_Shutdown() {
    delete current;
    current = nullptr;
}

void VromAnalytics_LogMonetisationEvent(int32_t value) {
    if (!current) return;
    nlohmann::ordered_json record = current->TypedEvent("mtu");
    record["v"] = value;
    current->LogEvent(record);
    // Purchases are submitted right away, without waiting for the put interval; the record was
    // queued first, so this submission runs after its save.
    current->get_Aws().SubmitRecords();
}

// With both counts 0 the record has no json_data; a non-zero count with null arrays gives an empty
// object. Null keys are skipped and null text values become "". Numbers are written after texts,
// so a number replaces a text under the same key.
void VromAnalytics_LogCustomEvent(const char* name, const char* st1, const char* st2, const char* st3, int32_t level,
                                  int32_t value, const char* const* textKeys, const char* const* textValues,
                                  int32_t textCount, const char* const* numberKeys, const double* numberValues,
                                  int32_t numberCount) {
    if (!current) return;
    std::optional<nlohmann::ordered_json> data;
    if (textCount != 0 || numberCount != 0) {
        data = nlohmann::ordered_json::object();
        if (textKeys != nullptr && textValues != nullptr && textCount > 0)
            for (int32_t i = 0; i < textCount; ++i)
                if (textKeys[i] != nullptr) (*data)[textKeys[i]] = Text(textValues[i]);
        if (numberKeys != nullptr && numberValues != nullptr && numberCount > 0)
            for (int32_t i = 0; i < numberCount; ++i)
                if (numberKeys[i] != nullptr) (*data)[numberKeys[i]] = numberValues[i];
    }
    current->LogEvent(current->CustomEvent(name, st1, st2, st3, level, value, data ? &*data : nullptr));
}

// Returns null without an instance or while no identity is known.
const char* VromAnalytics_GetUserId() {
    if (!current) return nullptr;
    const auto id = current->get_Aws().get_UserId();
    if (!id) return nullptr;
    returnedUserId = *id;
    return returnedUserId.c_str();
}

const char* VromAnalytics_GetAdvertisingId() {
    if (!current) return nullptr;
    returnedAdvertisingId = current->get_AdvertisingId();
    return returnedAdvertisingId.c_str();
}

void VromAnalytics_SetUserId(const char* userId) {
    if (current) current->SetUserId(userId);
}

void VromAnalytics_StartHeartbeat(int32_t seconds) {
    if (current) current->StartHeartbeat(seconds);
}
}
