#include "services/DeviceInfo.h"

#include <sstream>

#include "analytics/AnalyticsEventSender.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "services/TrustedClock.h"

namespace game {

bool DeviceInfo::IsDevicePlatform() {
    return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer;
}

std::string DeviceInfo::get_UniqueIdentifier() { return engine::SystemInfo::get_deviceUniqueIdentifier(); }

float DeviceInfo::GetOsMajorVersion() {
    std::string rest = engine::SystemInfo::get_operatingSystem();
    const std::string prefix = kOsPrefix;
    for (std::size_t at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix)) rest.erase(at, prefix.size());
    // The whole leading number: "10.3" is 10, not 1.
    float major = 0.0f;
    for (std::size_t i = 0; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i < 6; ++i)
        major = major * 10.0f + static_cast<float>(rest[i] - '0');
    return major;
}

float DeviceInfo::get_ScaledScreenWidth() {
    return static_cast<float>(engine::Screen::get_width()) / static_cast<float>(engine::Screen::get_height()) *
           kReferenceHeight;
}

DateTime DeviceInfo::get_TrustedNow() { return TrustedClock::get_UtcNow(); }

bool DeviceInfo::get_HasTrustedTime() { return TrustedClock::get_UtcNow().get_Ticks() != 0; }

TimeSpan DeviceInfo::TimeUntil(const DateTime& target) {
    const DateTime trusted = get_TrustedNow();
    const DateTime now = trusted.get_Ticks() != 0 ? trusted : DateTime::get_UtcNow();
    const TimeSpan span = target - now;
    return span.ticks < 0 ? TimeSpan{} : span;
}

DebugOptionBool& DeviceInfo::get_DebugOption() {
    static DebugOptionBool option(
        kDebugOptionName, false,
        [](bool value, DebugOptionBool&) {
            if (value) engine::Debug::Log(DescribeState());
        },
        false, {}, std::nullopt, engine::Color::cyan);
    return option;
}

void DeviceInfo::Awake() {
    PersistentMonoSingleton::Awake();
    (void)get_DebugOption();
}

void DeviceInfo::Start() { Singleton<AnalyticsEventSender>::get_Instance().StartIfPending(); }

void DeviceInfo::OnApplicationPause(bool paused) {
    AnalyticsEventSender& sender = Singleton<AnalyticsEventSender>::get_Instance();
    if (paused)
        sender.OnPause();
    else if (IsDevicePlatform())
        sender.OnResume();
}

void DeviceInfo::OnApplicationQuit() {
    PersistentMonoSingleton::OnApplicationQuit();
    Singleton<AnalyticsEventSender>::get_Instance().MarkStopped();
}

std::string DeviceInfo::DescribeState() {
    std::ostringstream text;
    text << "Device: " << engine::SystemInfo::get_deviceModel() << ", OS major " << GetOsMajorVersion()
         << ", scaled width " << get_ScaledScreenWidth() << "; " << TrustedClock::DescribeState();
    return text.str();
}

}  // namespace game
