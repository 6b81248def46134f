#pragma once

#include <optional>
#include <string>

#include "content/ContentStringTables.h"
#include "engine/Application.h"
#include "platform/DeviceLocale.h"
#include "platform/DeviceProfile.h"
#include "services/NativeUtilities.h"
#include "services/TextLocale.h"

// Puts the game on a device of the given platform, language (the profile's
// enumerator name) and country for the scope's life, with the locale caches
// forgotten on entry and exit; the reference device comes back afterwards.
class DeviceLocaleScope {
public:
    DeviceLocaleScope(const std::string& platform, const std::string& language, const std::string& country,
                      std::optional<std::string> preferredLanguage = std::nullopt) {
        platform::DeviceProfile::Parse(R"({"device": {"platform": ")" + platform + R"("}, "locale": {"language": ")" +
                                           language + R"(", "country": ")" + country + R"("}})",
                                       "locale test")
            .ApplyToEngine();
        platform::DeviceLocale::SetPreferredLanguageOverride(std::move(preferredLanguage));
        Forget();
    }
    ~DeviceLocaleScope() {
        platform::DeviceLocale::SetPreferredLanguageOverride(std::nullopt);
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        Forget();
    }
    DeviceLocaleScope(const DeviceLocaleScope&) = delete;
    DeviceLocaleScope& operator=(const DeviceLocaleScope&) = delete;

private:
    static void Forget() {
        game::NativeUtilities::ResetCache();
        game::TextLocale::ResetCulture();
        game::TextLocale::ClearCache();
        game::ContentStringTables::Reset();
    }
};
