#include "platform/DeviceLocale.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/SystemLanguage.h"
#include "platform/DeviceProfile.h"
#include "platform/MainBundle.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> entry;
    return entry;
}

}  // namespace

std::string DeviceLocale::GetFirstPreferredLanguage() {
    if (Override()) return *Override();
    const DeviceProfile& profile = DeviceProfile::Current();
    const std::string code = MainBundle::LocalizationCode(profile.get_language());
    if (code.find('-') != std::string::npos || profile.get_country().empty()) return code;
    return code + "-" + profile.get_country();
}

void DeviceLocale::SetPreferredLanguageOverride(std::optional<std::string> entry) { Override() = std::move(entry); }

std::string DeviceLocale::LanguageCodeOf(const std::string& entry) {
    return entry.substr(0, entry.find_first_of("-_"));
}

std::optional<std::string> DeviceLocale::GetCountryCode() {
    const std::string& country = DeviceProfile::Current().get_country();
    if (country.empty()) return std::nullopt;
    return country;
}

std::optional<std::string> DeviceLocale::GetTimeZoneName() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string name = tz[0] == ':' ? tz + 1 : tz;
        if (!name.empty() && name.find('/') != std::string::npos && name[0] != '/') return name;
        if (name == "UTC" || name == "GMT") return name;
    }
    std::error_code error;
    const fs::path target = fs::read_symlink("/etc/localtime", error);
    if (!error) {
        const std::string text = target.string();
        const auto marker = text.find("zoneinfo/");
        if (marker != std::string::npos) return text.substr(marker + 9);
    }
    std::ifstream file("/etc/timezone");
    std::string name;
    if (std::getline(file, name) && !name.empty()) return name;
    return std::nullopt;
}

}  // namespace platform
