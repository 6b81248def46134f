#pragma once

#include <string>
#include <string_view>

namespace platform {

class DeviceProfile;

// The vendor and advertising identifiers of one installation. A device makes
// them once and answers the same ones on every launch; here they are kept in
// the data folder (kFileName), made on first use as random UUID strings.
class DeviceIdentifiers {
public:
    static constexpr const char* kFileName = "DeviceIdentifiers.json";

    struct Values {
        std::string vendor;
        std::string advertising;
    };

    // The installation's identifiers in the data folder; missing or unreadable
    // ones (logged) are made anew and the file is written again.
    [[nodiscard]] static Values LoadOrCreate(const std::string& dataFolder);
    // Gives the engine the installation's identifier for each one the profile
    // does not name (a named one always wins).
    static void ApplyInstallation(const DeviceProfile& profile, const std::string& dataFolder);

    // A random (version 4) UUID: 36 characters, upper-case hexadecimal in
    // groups of 8, 4, 4, 4 and 12 joined by hyphens.
    [[nodiscard]] static std::string NewUuid();
    [[nodiscard]] static bool IsUuid(std::string_view text);

    DeviceIdentifiers() = delete;
};

}  // namespace platform
