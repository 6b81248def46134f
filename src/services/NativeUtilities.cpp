/*
 * Sends system requests to the native iPhone libraries or to a fallback, with IsOnDevice tested
 * before each native call. Language code, language name and country are worked out on first
 * request and kept in one static cache, which also holds the callback of the open pop-up. Strings
 * allocated by the native side pass through TakeNative, which copies and frees them. The pop-up's
 * answer returns through OnPopUpAlertClosed, which takes the callback out of the cache and runs
 * it.
 */
#include "services/NativeUtilities.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "Libraries/VromNet.h"
#include "Libraries/VromSys.h"
#include "engine/Application.h"
#include "engine/RuntimePlatform.h"
#include "engine/SystemLanguage.h"
#include "engine/Time.h"
#include "platform/DeviceLocale.h"
#include "platform/Disk.h"
#include "services/EnumUtils.h"

namespace game {

namespace {

// An empty optional means "not computed yet", which is different from an empty string: a country
// the native side cannot name is cached as "" and not asked for again.
struct Caches {
    std::optional<std::string> languageCode;
    std::optional<std::string> languageName;
    std::optional<std::string> countryCode;
    std::function<void(int)> pendingPopUp;
};

// A function-local static is built on the first call, so the cache is ready even for code that
// runs during static initialisation.
Caches& Cached() {
    static Caches caches;
    return caches;
}

// A heap copy from the native side as a game string, released at once.
std::optional<std::string> TakeNative(char* text) {
    // The native text is released with std::free, so it must come from malloc or a relative. The
    // unique_ptr frees it even if building the string throws, and it does not call the deleter for
    // a null pointer.
    const std::unique_ptr<char, void (*)(void*)> owned(text, std::free);
    if (!owned) return std::nullopt;
    return std::string(owned.get());
}

const char* CodeOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    // Unspecified Chinese counts as Simplified. English has no case of its own and shares the
    // default with every language not listed.
    switch (language) {
        case SystemLanguage::Arabic: return "ar";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return "zh-Hans";
        case SystemLanguage::ChineseTraditional: return "zh-Hant";
        case SystemLanguage::Czech: return "cs";
        case SystemLanguage::Danish: return "da";
        case SystemLanguage::Dutch: return "nl";
        case SystemLanguage::Finnish: return "fi";
        case SystemLanguage::French: return "fr";
        case SystemLanguage::German: return "de";
        case SystemLanguage::Greek: return "el";
        case SystemLanguage::Hebrew: return "he";
        case SystemLanguage::Hungarian: return "hu";
        case SystemLanguage::Indonesian: return "id";
        case SystemLanguage::Italian: return "it";
        case SystemLanguage::Japanese: return "ja";
        case SystemLanguage::Korean: return "ko";
        case SystemLanguage::Norwegian: return "nb";
        case SystemLanguage::Polish: return "pl";
        case SystemLanguage::Portuguese: return "pt";
        case SystemLanguage::Romanian: return "ro";
        case SystemLanguage::Russian: return "ru";
        case SystemLanguage::Slovak: return "sk";
        case SystemLanguage::Spanish: return "es";
        case SystemLanguage::Swedish: return "sv";
        case SystemLanguage::Thai: return "th";
        case SystemLanguage::Turkish: return "tr";
        case SystemLanguage::Ukrainian: return "uk";
        case SystemLanguage::Vietnamese: return "vi";
        default: return "en";
    }
}

// The way back from code to language, but not a mirror of CodeOf: it knows fewer languages, so
// "sv" is produced there and not found here. Keys match exactly, which is why "zh-TW" has its own
// entry beside "zh-Hant".
const std::map<std::string, engine::SystemLanguage>& LanguageTable() {
    using engine::SystemLanguage;
    static const std::map<std::string, SystemLanguage> table = {
        {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
        {"fr", SystemLanguage::French},   {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"th", SystemLanguage::Thai},     {"en", SystemLanguage::English},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-TW", SystemLanguage::ChineseTraditional},
    };
    return table;
}

// Keeps "absent" and "empty" apart for the native side: no value becomes a null pointer, an empty
// string stays "". The pointer borrows from the argument and is valid only while that string lives
// unchanged.
const char* Text(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

const std::string& NativeUtilities::GetLanguageCode() {
    if (!Cached().languageCode) {
        // On the device the native preferred-language code; elsewhere, or when the
        // native side has none, the code of the engine's system language.
        std::optional<std::string> code;
        if (IsOnDevice()) code = TakeNative(VromSys_GetLanguageCode());
        Cached().languageCode =
            code && !code->empty() ? std::move(*code) : std::string(CodeOf(engine::Application::get_systemLanguage()));
    }
    // The reference points into the cache, and ResetCache ends its life; a caller that keeps the
    // code across a reset must hold a copy.
    return *Cached().languageCode;
}

// The pending pop-up callback is left alone, so an alert that is open during a reset can still
// report its close.
void NativeUtilities::ResetCache() {
    Cached().languageCode.reset();
    Cached().languageName.reset();
    Cached().countryCode.reset();
}

bool NativeUtilities::IsOnDevice() {
    return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer;
}

int NativeUtilities::ScheduleLocalNotification(int delaySeconds, const std::string& body, const std::string& action,
                                               const std::optional<std::string>& sound) {
    if (!IsOnDevice()) return 1;
    return VromNotify_ScheduleLocal(delaySeconds, body.c_str(), action.c_str(), Text(sound));
}

int NativeUtilities::CancelAllLocalNotifications() {
    return IsOnDevice() ? VromNotify_CancelAllLocal() : 1;
}

int NativeUtilities::PresentLocalNotificationNow(const std::string& body, const std::string& action,
                                                 const std::optional<std::string>& sound) {
    if (!IsOnDevice()) return 1;
    return VromNotify_PresentLocalNow(body.c_str(), action.c_str(), Text(sound));
}

void NativeUtilities::SetBadgeNumber(int number) {
    if (IsOnDevice()) VromNotify_SetBadgeNumber(number);
}

bool NativeUtilities::IsLaunchNotification(int messageId) {
    return IsOnDevice() && VromPush_IsLaunchNotification(messageId) != 0;
}

std::uint64_t NativeUtilities::GetFreeSpaceAtPath(const std::string& path) {
    // The fallback is the largest 32-bit unsigned value, so off the device a check for less than 4
    // GiB finds room.
    return IsOnDevice() ? VromSys_GetFreeSpaceAtPath(path.c_str()) : 4294967295ULL;
}

std::uint64_t NativeUtilities::GetFreeDiskSpace() {
    // Whole megabytes only: 209715199 bytes, one short of 200 MB, give 199.
    if (IsOnDevice()) return VromSys_GetFreeDiskSpace() / 1048576ULL;
    // Off the device the data folder's disk answers (or the profile's fixed figure): a fixed 0
    // would stop a start-up that checks the free space on every machine but the phone.
    return platform::Disk::GetFreeBytes(engine::Application::get_persistentDataPath()) / 1048576ULL;
}

void NativeUtilities::ExcludeFromBackup(const std::string& fileUrl) {
    if (IsOnDevice()) VromSys_ExcludeFromBackup(fileUrl.c_str());
}

std::uint64_t NativeUtilities::GetResidentMemory() {
    return IsOnDevice() ? VromSys_GetResidentMemory() : 0;
}

float NativeUtilities::GetResidentMemoryMB() {
    if (!IsOnDevice()) return 0.0f;
    const float megabytes = static_cast<float>(GetResidentMemory()) * (1.0f / 1048576.0f);
    // Scaling by 100, dropping the fraction and scaling back truncates: 150.678 becomes 15067,
    // then 150.67. The figure therefore does not overstate the size by rounding up.
    return static_cast<float>(static_cast<std::int64_t>(megabytes * 100.0f)) / 100.0f;
}

void NativeUtilities::SetMemoryWarningHandler(const std::string& objectName, const std::string& methodName) {
    // Both pointers are guaranteed only for the duration of this call, since the caller may have
    // passed temporary strings.
    if (IsOnDevice()) VromSys_SetMemoryWarningHandler(objectName.c_str(), methodName.c_str());
}

void NativeUtilities::StartReachabilityHandler(const std::string& host, const std::string& objectName,
                                               const std::string& methodName) {
    if (IsOnDevice()) VromNet_StartReachabilityHandler(host.c_str(), objectName.c_str(), methodName.c_str());
}

TimeSpan NativeUtilities::GetTimeSinceLaunch() {
    if (!IsOnDevice()) return TimeSpan::FromSeconds(static_cast<double>(engine::Time::get_realtimeSinceStartup()));
    // A tick is 100 nanoseconds, so 1500000000 ns become 15000000 ticks, or 1.5 seconds. Any
    // remainder below one tick is dropped.
    return {static_cast<std::int64_t>(VromSys_GetNanosecondsSinceLaunch() / 100)};
}

void NativeUtilities::ShowPopUpAlert(const std::string& title, const std::string& message,
                                     const std::optional<std::string>& cancelTitle,
                                     const std::vector<std::string>* buttonTitles, std::function<void(int)> onClosed) {
    if (!IsOnDevice()) {
        // The callback runs before this method returns, so callers must have their state ready
        // before they ask for the alert.
        if (onClosed) onClosed(0);
        return;
    }
    // Stored before the alert opens, so it is in place however soon the close arrives. There is
    // one slot, so the rule is one open alert at a time.
    Cached().pendingPopUp = std::move(onClosed);
    std::vector<const char*> titles;
    // The pointers borrow from the caller's strings, which outlive this call. A null list and an
    // empty one both give a count of 0.
    if (buttonTitles != nullptr)
        for (const std::string& button : *buttonTitles) titles.push_back(button.c_str());
    // The native side takes a plain function pointer, so the lambda cannot capture onClosed; it
    // goes through the static close handler, which finds the callback in the cache.
    VromUI_ShowPopUpAlert(title.c_str(), message.c_str(), Text(cancelTitle), static_cast<std::int32_t>(titles.size()),
                          titles.data(), [](std::int32_t index) { OnPopUpAlertClosed(index); });
}

void NativeUtilities::ShowRateMeAlert(const std::string& title, const std::string& message,
                                      const std::string& rateTitle, const std::string& cancelTitle,
                                      const std::string& laterTitle, const std::string& rateUrl,
                                      void (*callback)(std::int32_t)) {
    if (!IsOnDevice()) return;
    // This callback is already a plain function pointer and goes to the native side as it is,
    // without using the pending pop-up slot.
    VromUI_ShowRateMeAlert(title.c_str(), message.c_str(), rateTitle.c_str(), cancelTitle.c_str(), laterTitle.c_str(),
                           rateUrl.c_str(), callback);
}

void NativeUtilities::ShowActivityIndicator(float x, float y) {
    if (IsOnDevice()) VromUI_ShowActivityIndicator(x, y);
}

void NativeUtilities::HideActivityIndicator() {
    if (IsOnDevice()) VromUI_HideActivityIndicator();
}

bool NativeUtilities::IsOtherAudioPlaying() { return IsOnDevice() && VromAudio_IsOtherAudioPlaying() != 0; }

void NativeUtilities::PauseMusicPlayer(bool pause) {
    if (IsOnDevice()) VromAudio_PauseMusicPlayer(pause ? 1 : 0);
}

float NativeUtilities::GetOutputVolume() { return IsOnDevice() ? VromAudio_GetOutputVolume() : 1.0f; }

void NativeUtilities::OnPopUpAlertClosed(int buttonIndex) {
    // The slot is emptied before the callback runs, so the callback may itself open another pop-up
    // without its new entry being wiped afterwards.
    std::function<void(int)> callback = std::move(Cached().pendingPopUp);
    // A moved-from std::function has an unspecified state; only this assignment makes it surely
    // empty, so that a repeated close finds nothing to call.
    Cached().pendingPopUp = nullptr;
    if (callback) callback(buttonIndex);
}

std::string NativeUtilities::LanguageNameFromCode(const char* code) {
    // English is the answer for a null code and for one the table does not know. "zh-TW" gives the
    // name of ChineseTraditional.
    engine::SystemLanguage language = engine::SystemLanguage::English;
    if (code != nullptr) {
        const auto found = LanguageTable().find(code);
        if (found != LanguageTable().end()) language = found->second;
    }
    return EnumUtils::ToString(language);
}

const std::string& NativeUtilities::GetLanguageName() {
    if (!Cached().languageName) {
        // Reads the native code directly, not through GetLanguageCode, so a missing code gives
        // English here and not the engine's system language.
        if (IsOnDevice()) {
            const std::optional<std::string> code = TakeNative(VromSys_GetLanguageCode());
            Cached().languageName = LanguageNameFromCode(code ? code->c_str() : nullptr);
        } else {
            // Names the engine's language without the table, so languages the table lacks keep
            // their own name here.
            Cached().languageName = EnumUtils::ToString(engine::Application::get_systemLanguage());
        }
    }
    return *Cached().languageName;
}

const std::string& NativeUtilities::GetCountryCode() {
    if (!Cached().countryCode) {
        if (IsOnDevice()) {
            // With no native country the result is an empty string, whereas the branches below
            // fall back to "US"; callers must be ready for both.
            Cached().countryCode = TakeNative(VromSys_GetCountryCode()).value_or("");
        } else if (engine::Application::get_isEditor()) {
            Cached().countryCode = "US";
        } else {
            Cached().countryCode = platform::DeviceLocale::GetCountryCode().value_or("US");
        }
    }
    return *Cached().countryCode;
}

}  // namespace game
