#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/NetworkReachability.h"
#include "engine/RuntimePlatform.h"
#include "engine/ScreenOrientation.h"
#include "engine/SystemInfo.h"
#include "engine/SystemLanguage.h"
#include "engine/iPhone.h"

namespace platform {

// The device the game believes it runs on, read from a JSON file:
//   {"screen": {"width", "height", "dpi", "orientation"},
//    "device": {"model", "name", "uniqueIdentifier", "type", "generation", "platform",
//               "operatingSystem", "processorType", "processorCount", "memoryMB",
//               "gpu": {"name", "vendor", "memoryMB", "shaderLevel"},
//               "supports": {"gyroscope", "accelerometer", "vibration", "locationService",
//                            "renderTextures", "imageEffects"}},
//    "locale": {"language", "country"},
//    "disk": {"free": "real" | bytes},
//    "network": {"reachability": "NotReachable" | "ReachableViaWiFi" | "ReachableViaWWAN"},
//    "identifiers": {"vendor", "advertising", "trackingEnabled"},
//    "services": {"<name>": {...}, ...}}
// Every field is optional and defaults to the reference device, an iPhone 6
// (750 x 1334 at 326 dpi held in landscape, iOS 8.1, English/US, Wi-Fi, real free
// disk). Enumerations are given by enumerator name; a missing generation follows
// the model string. Screen width and height are the panel's; the orientation
// decides which one runs across. The services are kept as JSON for the
// stand-ins that read them, checked against what they read
// (DeviceServiceSettings). Unknown fields are logged as warnings and ignored.
// On the iPhone platform an operating system that does not read as an iOS
// version ("iPhone OS 8.1") is logged as a warning and the reference device's
// is used.
class DeviceProfile {
public:
    // loading
    // An unreadable file throws IOException; malformed JSON, a value of the wrong
    // type or range outside "services", a section of "services" that is not an
    // object, or an unknown enumerator throws FormatException naming the file
    // and the field.
    [[nodiscard]] static DeviceProfile Load(const std::string& path);
    [[nodiscard]] static DeviceProfile Parse(std::string_view text, const std::string& source);
    // <assets>/Devices/default.json
    [[nodiscard]] static std::string DefaultPath(const std::string& assetsFolder);

    // applying
    // Configures Screen, SystemInfo, iPhone, the application's platform,
    // reachability and language, and the fixed free disk space; the profile
    // becomes Current(). A network setting other than the current one is a
    // change of network: NotificationCenter::kNetworkChanged is posted.
    void ApplyToEngine() const;
    // "services": {"gameCentre": {"localUser": true, "signsIn": true, "reportResult": "success",
    //   "achievements": {"<id>": <accepted percent>}}}: the platform's achievement
    // stand-in; without the section the game has no local user.
    static constexpr const char* kGameCentreSection = "gameCentre";
    static void ConfigureGameCentre(const nlohmann::json& section);
    // "services": {"timeServer": {"standIn": "2030-04-03T12:00:00Z", "host", "port"}}: the
    // process's TimeServerStandIn starts at that UTC time and the section's host and port
    // become its address; a stand-in that cannot start (a time of another form, no loopback
    // port) is logged as a warning naming `source`, and the host and port named apply. A
    // section without a stand-in stops a running one.
    static constexpr const char* kTimeServerSection = "timeServer";
    static constexpr const char* kStandInKey = "standIn";
    static void StartTimeServer(nlohmann::json& services, const std::string& source);
    // The profile applied last; the reference device before any.
    [[nodiscard]] static const DeviceProfile& Current();

    // screen
    [[nodiscard]] int get_screenWidth() const { return screenWidth; }
    [[nodiscard]] int get_screenHeight() const { return screenHeight; }
    [[nodiscard]] float get_dpi() const { return dpi; }

    // device
    [[nodiscard]] const engine::SystemInfoSettings& get_systemInfo() const { return systemInfo; }
    [[nodiscard]] const engine::iPhoneSettings& get_iPhone() const { return iPhone; }
    // Whether the file names the identifier; one it does not name is the
    // installation's own (DeviceIdentifiers), the reference device's until then.
    [[nodiscard]] bool get_namesVendorIdentifier() const { return namesVendorIdentifier; }
    [[nodiscard]] bool get_namesAdvertisingIdentifier() const { return namesAdvertisingIdentifier; }

    // locale
    [[nodiscard]] engine::SystemLanguage get_language() const { return language; }
    [[nodiscard]] const std::string& get_country() const { return country; }

    // disk and network
    // Empty: the real free space.
    [[nodiscard]] const std::optional<std::uint64_t>& get_freeDiskBytes() const { return freeDiskBytes; }
    [[nodiscard]] engine::NetworkReachability get_reachability() const { return reachability; }

    // services
    // The named object under "services", or an empty object.
    [[nodiscard]] const nlohmann::json& get_Section(const std::string& name) const;

    // Where the profile came from ("<default>" for the built-in one).
    [[nodiscard]] const std::string& get_source() const { return source; }

private:
    std::string source = "<default>";
    int screenWidth = 750;
    int screenHeight = 1334;
    float dpi = 326.0f;
    engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;
    engine::SystemInfoSettings systemInfo;
    engine::iPhoneSettings iPhone;
    bool namesVendorIdentifier = false;
    bool namesAdvertisingIdentifier = false;
    engine::RuntimePlatform platform = engine::RuntimePlatform::IPhonePlayer;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::string country = "US";
    std::optional<std::uint64_t> freeDiskBytes;
    engine::NetworkReachability reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    nlohmann::json services = nlohmann::json::object();
};

}  // namespace platform
