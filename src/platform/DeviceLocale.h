#pragma once

#include <optional>
#include <string>

namespace platform {

// The user's locale settings: the preferred languages (the first entry, in the
// "<language>[-<script or region>]" form), the region and the time zone.
class DeviceLocale {
public:
    // The first preferred language: the override when one is set; otherwise the
    // device profile's language with its country ("en-US", "fr-FR"), the Chinese
    // variants as their script form ("zh-Hans", "zh-Hant").
    [[nodiscard]] static std::string GetFirstPreferredLanguage();
    // An empty value follows the device profile again.
    static void SetPreferredLanguageOverride(std::optional<std::string> entry);
    // The language code of an entry: the text before the first '-' or '_'.
    [[nodiscard]] static std::string LanguageCodeOf(const std::string& entry);

    // The device profile's country; nothing when it has none.
    [[nodiscard]] static std::optional<std::string> GetCountryCode();

    // The local time zone's name ("Europe/Paris"): $TZ when it names a zone,
    // else the zone that /etc/localtime links to, else /etc/timezone; nothing
    // when none of them gives one.
    [[nodiscard]] static std::optional<std::string> GetTimeZoneName();

    DeviceLocale() = delete;
};

}  // namespace platform
