#include "Libraries/VromSys.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/SystemInfo.h"
#include "platform/AlertCenter.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceLocale.h"
#include "platform/DeviceProfile.h"
#include "platform/Disk.h"
#include "platform/FileAttributes.h"
#include "platform/FrameProfiler.h"
#include "platform/HostClock.h"
#include "platform/LocalNotifications.h"
#include "platform/MainBundle.h"
#include "platform/ProcessControl.h"
#include "platform/ProcessMemory.h"
#include "platform/SystemLog.h"

namespace {

char* HeapCopy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

// The numeric parts of the first version found in an operating-system text
// ("iPhone OS 8.1" gives 8, 1).
std::vector<int> VersionOf(const std::string& text) {
    std::vector<int> parts;
    std::size_t i = text.find_first_of("0123456789");
    while (i != std::string::npos && i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
        parts.push_back(value);
        if (i < text.size() && text[i] == '.') ++i; else break;
    }
    return parts;
}

bool VersionAtLeast(const std::vector<int>& version, const std::vector<int>& minimum) {
    for (std::size_t i = 0; i < std::max(version.size(), minimum.size()); ++i) {
        const int have = i < version.size() ? version[i] : 0;
        const int need = i < minimum.size() ? minimum[i] : 0;
        if (have != need) return have > need;
    }
    return true;
}

platform::LocalNotifications::Notification MakeNotification(const char* body, const char* action, const char* sound) {
    platform::LocalNotifications::Notification notification;
    notification.body = Text(body);
    notification.action = Text(action);
    notification.sound = sound != nullptr ? sound : platform::LocalNotifications::kDefaultSound;
    notification.badgeNumber = 0;
    notification.userInfo = {{"someKey", "someValue"}};
    return notification;
}

// Points per pixel of the screen: 1 below retina density, then whole steps of 163 dpi.
float ContentScale() {
    const float dpi = platform::DeviceProfile::Current().get_dpi();
    return std::max(1.0f, std::round(dpi / 163.0f));
}

bool& MusicPlayerPaused() {
    static bool paused = false;
    return paused;
}

}  // namespace

extern "C" {

void VromSys_Log(const char* message) {
    platform::SystemLog::Write(message != nullptr ? message : "");
}

void VromSys_Abort() {
    platform::ProcessControl::Abort();
}

char* VromSys_GetLocalizedString(const char* key) {
    const std::string name = Text(key);
    const std::string text = platform::MainBundle::LocalizedString(name, "");
    if (!text.empty() && text != name) return HeapCopy(text);
    const std::optional<std::string> english = platform::MainBundle::PathForLocalization("en");
    if (!english) return nullptr;
    return HeapCopy(platform::MainBundle::LocalizedStringIn(*english, name, ""));
}

void VromSys_GetTimeZoneName(char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) return;
    const std::optional<std::string> name = platform::DeviceLocale::GetTimeZoneName();
    if (!name) return;
    const std::size_t length = std::min(name->size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, name->data(), length);
    buffer[length] = '\0';
}

char* VromSys_GetLanguageCode() {
    const std::string entry = platform::DeviceLocale::GetFirstPreferredLanguage();
    const std::string code = platform::DeviceLocale::LanguageCodeOf(entry);
    if (code == "zh") return HeapCopy(entry == "zh-Hans" ? "zh-Hans" : "zh-Hant");
    return HeapCopy(code);
}

int32_t VromSys_GetPreferredLanguage(int32_t size, char* buffer) {
    if (size < 0 || (size >= 1 && buffer == nullptr)) return -1;
    const std::string entry = platform::DeviceLocale::GetFirstPreferredLanguage();
    std::string code = platform::DeviceLocale::LanguageCodeOf(entry);
    if (code == "zh") code = entry;
    if (code.empty()) return -1;
    const auto length = static_cast<int32_t>(code.size());
    if (buffer == nullptr) return length + 1;
    if (length >= size) return -2;
    std::memcpy(buffer, code.c_str(), code.size() + 1);
    return length;
}

char* VromSys_GetCountryCode() {
    const std::optional<std::string> country = platform::DeviceLocale::GetCountryCode();
    return country ? HeapCopy(*country) : nullptr;
}

uint64_t VromSys_GetNanosecondsSinceLaunch() {
    return platform::CustomAppController::get_hasLaunched() ? platform::CustomAppController::GetNanoSecondsSinceLaunch() : 0;
}

int64_t VromSys_GetUptimeMs() {
    const platform::HostClock::TimeValue now = platform::HostClock::GetWallClock();
    const std::optional<platform::HostClock::TimeValue> boot = platform::HostClock::GetBootTime();
    if (!boot) return 0;
    return (now.seconds - boot->seconds) * 1000 + (now.microseconds - boot->microseconds) / 1000;
}

int32_t VromSys_GetBadgeNumber() { return platform::LocalNotifications::get_badgeNumber(); }

void VromSys_SetBadgeNumber(int32_t number) { platform::LocalNotifications::set_badgeNumber(number); }

void VromNotify_SetBadgeNumber(int32_t number) { platform::LocalNotifications::set_badgeNumber(number); }

int32_t VromNotify_ScheduleLocal(int32_t delaySeconds, const char* body, const char* action, const char* sound) {
    platform::LocalNotifications::Notification notification = MakeNotification(body, action, sound);
    notification.fireDate = platform::HostClock::GetWallClock().seconds + delaySeconds;
    notification.timeZone = platform::DeviceLocale::GetTimeZoneName().value_or("UTC");
    platform::LocalNotifications::Schedule(std::move(notification));
    return 1;
}

int32_t VromNotify_PresentLocalNow(const char* body, const char* action, const char* sound) {
    platform::LocalNotifications::Present(MakeNotification(body, action, sound));
    return 1;
}

int32_t VromNotify_CancelAllLocal() {
    platform::LocalNotifications::CancelAll();
    return 1;
}

int32_t VromPush_IsLaunchNotification(int32_t messageId) {
    const std::optional<std::int64_t> stored = platform::CustomAppController::GetLaunchOrResumeMessageId();
    return stored && *stored == messageId ? 1 : 0;
}

uint64_t VromSys_GetFreeSpaceAtPath(const char* path) {
    struct statvfs info{};
    if (statvfs(Text(path).c_str(), &info) != 0) return 0;
    if (const auto fixed = platform::Disk::GetFixedFreeBytes()) return *fixed;
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

uint64_t VromSys_GetFreeDiskSpace() {
    const std::string documents = engine::Application::get_persistentDataPath();
    struct statvfs info{};
    if (statvfs(documents.c_str(), &info) != 0) {
        const int code = errno;
        platform::SystemLog::Write("Error Obtaining System Memory Info: Domain = NSPOSIXErrorDomain, Code = " +
                                   std::to_string(code));
        return 0;
    }
    if (const auto fixed = platform::Disk::GetFixedFreeBytes()) return *fixed;
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

void VromSys_ExcludeFromBackup(const char* fileUrl) {
    if (!VersionAtLeast(VersionOf(engine::SystemInfo::get_operatingSystem()), {5, 0, 1})) return;
    platform::FileAttributes::SetExcludedFromBackup(platform::FileAttributes::PathFromFileUrl(Text(fileUrl)));
}

uint64_t VromSys_GetResidentMemory() { return platform::ProcessMemory::GetResidentBytes(); }

void VromSys_SetMemoryWarningHandler(const char* objectName, const char* methodName) {
    platform::CustomAppController::SetMemoryWarningHandler(Text(objectName), Text(methodName));
}

void VromUI_ShowPopUpAlert(const char* title, const char* message, const char* cancelTitle, int32_t count,
                           const char* const* buttonTitles, VromAlertCallback callback) {
    platform::AlertCenter::Alert alert;
    alert.title = Text(title);
    alert.message = Text(message);
    if (cancelTitle != nullptr) {
        alert.buttons.emplace_back(cancelTitle);
        alert.hasCancel = true;
    }
    for (int32_t i = 0; i < count && buttonTitles != nullptr; ++i) alert.buttons.push_back(Text(buttonTitles[i]));
    alert.onDismiss = [callback](int index) {
        if (callback != nullptr) callback(index);
    };
    platform::AlertCenter::Show(std::move(alert));
}

void VromUI_ShowRateMeAlert(const char* title, const char* message, const char* rateTitle, const char* cancelTitle,
                            const char* laterTitle, const char* rateUrl, VromAlertCallback callback) {
    platform::AlertCenter::Alert alert;
    alert.title = Text(title);
    alert.message = Text(message);
    alert.buttons = {Text(cancelTitle), Text(rateTitle), Text(laterTitle)};
    alert.hasCancel = true;
    alert.onDismiss = [callback, url = Text(rateUrl)](int index) {
        if (index == 0) return;
        if (index == 1) platform::AlertCenter::OpenExternalUrl(url);
        if (callback != nullptr) callback(index);
    };
    platform::AlertCenter::Show(std::move(alert));
}

void VromUI_ShowActivityIndicator(float x, float y) {
    const float scale = ContentScale();
    platform::AlertCenter::ShowIndicator({x / scale, y / scale});
}

void VromUI_HideActivityIndicator() { platform::AlertCenter::HideIndicator(); }

int32_t VromAudio_IsOtherAudioPlaying() {
    const nlohmann::json& audio = platform::DeviceProfile::Current().get_Section("audio");
    const auto playing = audio.find("otherAudioPlaying");
    return playing != audio.end() && playing->is_boolean() && playing->get<bool>() ? 1 : 0;
}

void VromAudio_PauseMusicPlayer(int32_t pause) { MusicPlayerPaused() = pause != 0; }

float VromAudio_GetOutputVolume() {
    const nlohmann::json& audio = platform::DeviceProfile::Current().get_Section("audio");
    const auto volume = audio.find("outputVolume");
    if (volume == audio.end() || !volume->is_number()) return 1.0f;
    return std::clamp(volume->get<float>(), 0.0f, 1.0f);
}

void VromProfiler_Enable() {
    platform::FrameProfiler::Enable();
    std::puts("Profiler enabled");
}

void VromProfiler_Disable() {
    platform::FrameProfiler::Disable();
    std::puts("Profiler disabled");
}

uint32_t VromProfiler_GetCounterA() { return platform::FrameProfiler::get_CounterA(); }

uint32_t VromProfiler_GetCounterB() { return platform::FrameProfiler::get_CounterB(); }
}
