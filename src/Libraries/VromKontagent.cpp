#include "Libraries/VromKontagent.h"

#include <chrono>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/SystemInfo.h"
#include "engine/iPhone.h"
#include "platform/DeviceProfile.h"
#include "platform/KontagentClient.h"
#include "platform/MainBundle.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "services/DeviceInfo.h"

namespace {

constexpr const char* kMemoryWarning = "UIApplicationDidReceiveMemoryWarningNotification";

struct NativeState {
    std::string apiKey;
    std::string userId;
    std::string version;
    std::string osVersion;
    std::string deviceVersion;
    bool testMode = false;
    std::int32_t sessionStart = 0;
    std::int64_t memoryWarnings = 0;
    bool started = false;
    std::vector<platform::NotificationCenter::ObserverId> observers;
};

NativeState& State() {
    static NativeState state;
    return state;
}

std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

std::int64_t NowSeconds() {
    if (Clock()) return Clock()();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

std::int64_t ReadInteger(const std::string& key) { return platform::UserDefaults::Standard().IntegerForKey(key); }

void WriteInteger(const std::string& key, std::int64_t value) {
    auto& defaults = platform::UserDefaults::Standard();
    defaults.SetInteger(value, key);
    defaults.Synchronize();
}

void SendAppEvent(const char* name, const char* st2, const char* valueText, const char* data = nullptr) {
    VromKontagent_LogCustomEvent(name, "APP", st2, nullptr, nullptr, valueText, data);
}

void WriteCrashFlag(bool set) {
    const NativeState& state = State();
    const std::int64_t value = !set ? 0 : (state.memoryWarnings > 0 ? state.memoryWarnings : -1);
    WriteInteger(VromKontagentNative::kCrashFlagKey, value);
}

void StartSession(bool first) {
    NativeState& state = State();
    state.sessionStart = static_cast<std::int32_t>(NowSeconds());
    platform::KontagentClient::StartSession(state.apiKey, state.userId, state.testMode, true);
    if (state.testMode) platform::KontagentClient::EnableDebug();
    if (first) {
        platform::KontagentClient::SendDeviceInformation({{"v_maj", state.version}, {"m", "apple"}});
        const std::int64_t count = ReadInteger(VromKontagentNative::kLaunchCountKey) + 1;
        const std::string countText = std::to_string(count);
        SendAppEvent("APP_START", "APP_START", countText.c_str());
        WriteInteger(VromKontagentNative::kLaunchCountKey, count);
    }
    std::string data = "{}";
    data = VromKontagentNative::AppendMember(data, "idfa", engine::iPhone::get_advertisingIdentifier());
    data = VromKontagentNative::AppendMember(data, "idfv", engine::iPhone::get_vendorIdentifier());
    data = VromKontagentNative::AppendMember(
        data, "language", platform::MainBundle::LocalizationCode(platform::DeviceProfile::Current().get_language()));
    data = VromKontagentNative::AppendMember(data, "country", platform::DeviceProfile::Current().get_country());
    SendAppEvent("SESSION_START", "SESSION_START", nullptr, data.c_str());

    const std::int64_t flag = ReadInteger(VromKontagentNative::kCrashFlagKey);
    if (flag < 0) {
        SendAppEvent("crashflag", "APP_CRASH", nullptr);
    } else if (flag > 0) {
        const std::string warnings = std::to_string(flag);
        SendAppEvent("crashflag_memory_warnings", "APP_CRASH", warnings.c_str());
    }
    // The count runs for the whole process: a session begun after warnings of an
    // earlier one carries them in its flag.
    WriteCrashFlag(true);
}

void StopSession() {
    const NativeState& state = State();
    const std::int32_t length = static_cast<std::int32_t>(static_cast<std::int32_t>(NowSeconds()) - state.sessionStart);
    const std::string lengthText = std::to_string(length);
    SendAppEvent("SESSION_STOP", "SESSION_STOP", lengthText.c_str());
    platform::KontagentClient::StopSession();
    WriteCrashFlag(false);
}

void ReceiveMemoryWarning() {
    ++State().memoryWarnings;
    WriteCrashFlag(ReadInteger(VromKontagentNative::kCrashFlagKey) != 0);
}

}  // namespace

namespace VromKontagentNative {

std::string AppendMember(std::string json, const std::string& key, const std::string& value) {
    if (json.size() < 2) return json;
    if (json.size() >= 3) json.insert(json.size() - 1, ",");
    json.insert(json.size() - 1, nlohmann::json(key).dump() + ":" + nlohmann::json(value).dump());
    return json;
}

std::string SenderIdFor(const std::string& vendorIdentifier) {
    unsigned char bytes[16] = {};
    int count = 0;
    int high = -1;
    for (const char c : vendorIdentifier) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || count >= 16) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes[count++] = static_cast<unsigned char>(high * 16 + digit);
            high = -1;
        }
    }
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    for (int i = 7; i >= 0; --i) {
        first = (first << 8) | bytes[i];
        second = (second << 8) | bytes[8 + i];
    }
    return std::to_string(first ^ second);
}

void SetClock(std::function<std::int64_t()> clock) { Clock() = std::move(clock); }

void ResetProcess() {
    NativeState& state = State();
    for (const auto id : state.observers) platform::NotificationCenter::RemoveObserver(id);
    state = NativeState{};
}

}  // namespace VromKontagentNative

extern "C" {

void VromKontagent_Start(const char* apiKey, bool testMode, const char* appVersion) {
    NativeState& state = State();
    if (state.started) return;
    state.testMode = testMode;
    state.apiKey = Text(apiKey);
    state.userId = VromKontagentNative::SenderIdFor(engine::iPhone::get_vendorIdentifier());
    state.version = Text(appVersion);
    std::string os = engine::SystemInfo::get_operatingSystem();
    const std::string prefix = game::DeviceInfo::kOsPrefix;
    if (os.rfind(prefix, 0) == 0) os.erase(0, prefix.size());
    state.osVersion = "ios_" + os;
    state.deviceVersion = engine::SystemInfo::get_deviceModel();
    for (char& c : state.deviceVersion)
        if (c == ',') c = '.';
    StartSession(true);
    state.started = true;
    state.observers.push_back(platform::NotificationCenter::AddObserver(
        platform::NotificationCenter::kDidEnterBackground, [] { StopSession(); }));
    state.observers.push_back(platform::NotificationCenter::AddObserver(
        platform::NotificationCenter::kWillEnterForeground, [] { StartSession(false); }));
    state.observers.push_back(platform::NotificationCenter::AddObserver(kMemoryWarning, [] { ReceiveMemoryWarning(); }));
}

void VromKontagent_LogCustomEvent(const char* name, const char* st1, const char* st2, const char* st3,
                                  const char* levelText, const char* valueText, const char* jsonData) {
    const NativeState& state = State();
    platform::KontagentClient::ParamMap params;
    const std::pair<const char*, const char*> optional[] = {
        {"st1", st1}, {"st2", st2}, {"st3", st3}, {"l", levelText}, {"v", valueText}};
    for (const auto& [key, text] : optional)
        if (text != nullptr && text[0] != '\0') params.emplace_back(key, text);
    std::string data = jsonData != nullptr && jsonData[0] != '\0' ? jsonData : "{}";
    data = VromKontagentNative::AppendMember(data, "ver", state.version);
    data = VromKontagentNative::AppendMember(data, "os_version", state.osVersion);
    data = VromKontagentNative::AppendMember(data, "device_version", state.deviceVersion);
    params.emplace_back("data", data);
    platform::KontagentClient::CustomEvent(Text(name), params);
}

void VromKontagent_TrackRevenue(int32_t amount) { platform::KontagentClient::RevenueTracking(amount, {}); }

const char* VromKontagent_GetUserId() { return State().userId.c_str(); }

void VromKontagent_Log(const char* text) { platform::SystemLog::Write(text != nullptr ? text : ""); }
}
