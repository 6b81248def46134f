#pragma once

#include <optional>
#include <string>

#include "engine/SystemLanguage.h"

namespace platform {

// The application bundle's localized string tables: one folder per
// localization, <assets>/Bundle/<code>.lproj, holding <table>.json, a JSON
// object of key -> text. The preferred localization follows the application's
// system language; when the bundle has no folder for it, "en" stands in.
class MainBundle {
public:
    static constexpr const char* kDefaultTable = "Localizable";

    // The localization folder's code for a language ("en", "fr", "zh-Hans").
    [[nodiscard]] static std::string LocalizationCode(engine::SystemLanguage language);
    // The folder of a localization ("<assets>/Bundle/en.lproj"), or nothing when it does not exist.
    [[nodiscard]] static std::optional<std::string> PathForLocalization(const std::string& code);

    // The text of `key` in the table of the preferred localization; `value`
    // when the key is absent (or the key itself when `value` is empty, as the
    // platform answers).
    [[nodiscard]] static std::string LocalizedString(const std::string& key, const std::string& value,
                                                     const std::string& table = kDefaultTable);
    // The same lookup in the tables of one localization folder.
    [[nodiscard]] static std::string LocalizedStringIn(const std::string& folder, const std::string& key,
                                                       const std::string& value,
                                                       const std::string& table = kDefaultTable);

    // The path of <assets>/Bundle/<name>.<extension> (no dot for an empty
    // extension), or nothing when no such file exists.
    [[nodiscard]] static std::optional<std::string> PathForResource(const std::string& name,
                                                                    const std::string& extension);

    // The bundle's short version: the application's version text.
    [[nodiscard]] static std::string ShortVersionString();
    // The bundle's build number. The build settings carry none, so this
    // stand-in gives a fixed one.
    static constexpr const char* kBuildNumber = "1";
    [[nodiscard]] static std::string BundleVersion() { return kBuildNumber; }

    MainBundle() = delete;
};

}  // namespace platform
