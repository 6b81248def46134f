#include "platform/DeviceProfile.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <ios>
#include <limits>
#include <map>
#include <set>
#include <typeinfo>

#include "engine/Application.h"
#include "engine/AssetFile.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Screen.h"
#include "engine/Social.h"
#include "engine/TypeRegistry.h"
#include "platform/DeviceServiceSettings.h"
#include "platform/Disk.h"
#include "platform/NotificationCenter.h"
#include "platform/TimeServerStandIn.h"

namespace platform {

namespace {

using engine::FormatException;
using nlohmann::json;

// Walks one section of the document: every read names "<section>.<field>" in its
// errors, and Finish warns about the fields nobody read.
class Section {
public:
    Section(const json& document, std::string path, const std::string& source)
        : node(document), path(std::move(path)), source(source) {
        if (!node.is_object()) Fail("must be an object");
    }

    [[nodiscard]] const json* Find(const std::string& key) {
        seen.insert(key);
        auto it = node.find(key);
        return it == node.end() ? nullptr : &*it;
    }

    void String(const std::string& key, std::string& target) {
        if (const json* value = Find(key)) {
            if (!value->is_string()) Fail(key, "must be a string");
            target = value->get<std::string>();
        }
    }

    void Bool(const std::string& key, bool& target) {
        if (const json* value = Find(key)) {
            if (!value->is_boolean()) Fail(key, "must be true or false");
            target = value->get<bool>();
        }
    }

    void Int(const std::string& key, int& target, int min) {
        if (const json* value = Find(key)) {
            if (!value->is_number_integer() || value->get<std::int64_t>() < min ||
                value->get<std::int64_t>() > std::numeric_limits<int>::max())
                Fail(key, "must be a whole number of at least " + std::to_string(min));
            target = static_cast<int>(value->get<std::int64_t>());
        }
    }

    void PositiveFloat(const std::string& key, float& target) {
        if (const json* value = Find(key)) {
            if (!value->is_number() || !(value->get<double>() > 0.0) || !std::isfinite(value->get<double>()))
                Fail(key, "must be a number above 0");
            target = static_cast<float>(value->get<double>());
        }
    }

    // An enumerator name of E (case is not significant); returns whether the field was present.
    template <class E>
    bool Enum(const std::string& key, E& target) {
        const json* value = Find(key);
        if (value == nullptr) return false;
        const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(E));
        if (info == nullptr) throw engine::InvalidOperationException("enumeration not registered for " + Name(key));
        std::int64_t number = 0;
        if (!value->is_string() || !info->TryParse(value->get_ref<const std::string&>(), number))
            Fail(key, "must name a member of " + info->get_FullName() + ", got " + value->dump());
        target = static_cast<E>(number);
        return true;
    }

    // A nested object, or nullptr when absent.
    [[nodiscard]] std::optional<Section> Child(const std::string& key) {
        const json* value = Find(key);
        if (value == nullptr) return std::nullopt;
        return Section(*value, Name(key), source);
    }

    void Finish() const {
        for (const auto& [key, value] : node.items())
            if (seen.count(key) == 0)
                engine::Debug::LogWarning("device profile '" + source + "': unknown field '" + Name(key) +
                                          "' is ignored");
    }

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw FormatException("device profile '" + source + "': " + Name(key) + " " + what);
    }

    [[nodiscard]] std::string Name(const std::string& key) const { return path.empty() ? key : path + "." + key; }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatException("device profile '" + source + "': " + (path.empty() ? "the document" : path) + " " +
                              what);
    }

    const json& node;
    std::string path;
    const std::string& source;
    std::set<std::string> seen;
};

// "iPhone OS " and a version of one to three numbers ("8.1", "7.1.2"), as the device reports it.
bool IsIosVersion(std::string_view text) {
    constexpr std::string_view prefix = "iPhone OS ";
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    int parts = 0;
    for (;;) {
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        if (digits == 0 || digits > 5 || ++parts > 3) return false;
        text.remove_prefix(digits);
        if (text.empty()) return true;
        if (text.front() != '.') return false;
        text.remove_prefix(1);
    }
}

DeviceProfile& CurrentProfile() {
    static DeviceProfile profile;
    return profile;
}

}  // namespace

DeviceProfile DeviceProfile::Load(const std::string& path) {
    std::string text;
    bool read = false;
    std::string reason;
    try {
        read = engine::AssetFile::TryReadAll(path, text);
    } catch (const std::ios_base::failure& error) {  // the read itself failed (an I/O error)
        reason = ": " + error.code().message();
    }
    if (!read) throw engine::IOException("cannot read device profile '" + path + "'" + reason);
    return Parse(text, path);
}

DeviceProfile DeviceProfile::Parse(std::string_view text, const std::string& source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // a syntax error or a number out of range
        throw FormatException("device profile '" + source + "' is not valid JSON: " + error.what());
    }

    DeviceProfile profile;
    profile.source = source;
    Section root(document, "", source);

    if (auto screen = root.Child("screen")) {
        screen->Int("width", profile.screenWidth, 1);
        screen->Int("height", profile.screenHeight, 1);
        screen->PositiveFloat("dpi", profile.dpi);
        screen->Enum("orientation", profile.orientation);
        screen->Finish();
    }

    bool generationGiven = false;
    if (auto device = root.Child("device")) {
        engine::SystemInfoSettings& info = profile.systemInfo;
        device->String("model", info.deviceModel);
        device->String("name", info.deviceName);
        device->String("uniqueIdentifier", info.deviceUniqueIdentifier);
        device->Enum("type", info.deviceType);
        generationGiven = device->Enum("generation", profile.iPhone.generation);
        device->Enum("platform", profile.platform);
        device->String("operatingSystem", info.operatingSystem);
        device->String("processorType", info.processorType);
        device->Int("processorCount", info.processorCount, 1);
        device->Int("memoryMB", info.systemMemorySize, 0);
        if (auto gpu = device->Child("gpu")) {
            gpu->String("name", info.graphicsDeviceName);
            gpu->String("vendor", info.graphicsDeviceVendor);
            gpu->Int("memoryMB", info.graphicsMemorySize, 0);
            gpu->Int("shaderLevel", info.graphicsShaderLevel, 0);
            gpu->Finish();
        }
        if (auto supports = device->Child("supports")) {
            supports->Bool("gyroscope", info.supportsGyroscope);
            supports->Bool("accelerometer", info.supportsAccelerometer);
            supports->Bool("vibration", info.supportsVibration);
            supports->Bool("locationService", info.supportsLocationService);
            supports->Bool("renderTextures", info.supportsRenderTextures);
            supports->Bool("imageEffects", info.supportsImageEffects);
            supports->Finish();
        }
        device->Finish();
    }
    // The plug-ins read the iOS version out of this text; one they cannot read is the reference device's.
    if (profile.platform == engine::RuntimePlatform::IPhonePlayer && !IsIosVersion(profile.systemInfo.operatingSystem)) {
        const std::string reference = engine::SystemInfoSettings().operatingSystem;
        engine::Debug::LogWarning("device profile '" + source + "': device.operatingSystem " +
                                  json(profile.systemInfo.operatingSystem).dump() +
                                  " is not an iOS version such as \"iPhone OS 8.1\"; " + json(reference).dump() +
                                  " is used instead");
        profile.systemInfo.operatingSystem = reference;
    }
    if (!generationGiven)
        profile.iPhone.generation = engine::iPhone::GenerationFromModel(profile.systemInfo.deviceModel);

    if (auto locale = root.Child("locale")) {
        locale->Enum("language", profile.language);
        locale->String("country", profile.country);
        locale->Finish();
    }

    if (auto disk = root.Child("disk")) {
        if (const json* free = disk->Find("free")) {
            if (free->is_string() && free->get_ref<const std::string&>() == "real")
                profile.freeDiskBytes.reset();
            else if (free->is_number_unsigned())
                profile.freeDiskBytes = free->get<std::uint64_t>();
            else if (free->is_number_integer() && free->get<std::int64_t>() >= 0)
                profile.freeDiskBytes = static_cast<std::uint64_t>(free->get<std::int64_t>());
            else
                disk->Fail("free", "must be \"real\" or a whole number of bytes, got " + free->dump());
        }
        disk->Finish();
    }

    if (auto network = root.Child("network")) {
        if (const json* value = network->Find("reachability")) {
            static const std::map<std::string, engine::NetworkReachability, std::less<>> names = {
                {"NotReachable", engine::NetworkReachability::NotReachable},
                {"ReachableViaWiFi", engine::NetworkReachability::ReachableViaLocalAreaNetwork},
                {"ReachableViaWWAN", engine::NetworkReachability::ReachableViaCarrierDataNetwork},
            };
            auto it = value->is_string() ? names.find(value->get_ref<const std::string&>()) : names.end();
            if (it == names.end())
                network->Fail(
                    "reachability",
                    "must be \"NotReachable\", \"ReachableViaWiFi\" or \"ReachableViaWWAN\", got " + value->dump());
            profile.reachability = it->second;
        }
        network->Finish();
    }

    if (auto identifiers = root.Child("identifiers")) {
        profile.namesVendorIdentifier = identifiers->Find("vendor") != nullptr;
        profile.namesAdvertisingIdentifier = identifiers->Find("advertising") != nullptr;
        identifiers->String("vendor", profile.iPhone.vendorIdentifier);
        identifiers->String("advertising", profile.iPhone.advertisingIdentifier);
        identifiers->Bool("trackingEnabled", profile.iPhone.advertisingTrackingEnabled);
        identifiers->Finish();
    }

    if (const json* services = root.Find("services")) {
        if (!services->is_object()) root.Fail("services", "must be an object");
        for (const auto& [name, section] : services->items())
            if (!section.is_object()) root.Fail("services." + name, "must be an object");
        profile.services = *services;
        DeviceServiceSettings::Check(profile.services, source);
    }

    root.Finish();
    return profile;
}

std::string DeviceProfile::DefaultPath(const std::string& assetsFolder) {
    return (std::filesystem::path(assetsFolder) / "Devices" / "default.json").string();
}

void DeviceProfile::ApplyToEngine() const {
    const bool networkChanged = CurrentProfile().reachability != reachability;
    engine::Screen::Configure(screenWidth, screenHeight, dpi);
    engine::Screen::set_orientation(orientation);
    engine::SystemInfo::Configure(systemInfo);
    engine::iPhone::Configure(iPhone);
    engine::Application::set_platform(platform);
    engine::Application::set_internetReachability(reachability);
    engine::Application::set_systemLanguage(language);
    Disk::SetFixedFreeBytes(freeDiskBytes);
    ConfigureGameCentre(get_Section(kGameCentreSection));
    if (&CurrentProfile() != this) CurrentProfile() = *this;
    StartTimeServer(CurrentProfile().services, source);
    if (networkChanged) NotificationCenter::Post(NotificationCenter::kNetworkChanged);
}

void DeviceProfile::ConfigureGameCentre(const nlohmann::json& section) {
    if (!section.is_object() || section.empty()) return;
    engine::Social::Reset();
    const auto flag = [&](const char* key, bool fallback) {
        const auto found = section.find(key);
        return found != section.end() && found->is_boolean() ? found->get<bool>() : fallback;
    };
    engine::Social::SetLocalUser(flag("localUser", true));
    if (engine::LocalUser* user = engine::Social::get_localUser()) user->acceptsSignIn = flag("signsIn", true);
    const auto result = section.find("reportResult");
    engine::Social::set_reportsSucceed(result == section.end() || !result->is_string() ||
                                       result->get<std::string>() != "failure");
    const auto achievements = section.find("achievements");
    if (achievements == section.end() || !achievements->is_object()) return;
    for (const auto& [id, percent] : achievements->items()) {
        if (percent.is_number())
            engine::Social::SetAcceptedPercent(id, percent.get<double>());
        else
            engine::Debug::LogWarning("Device profile: the game centre achievement '" + id +
                                      "' needs a percentage; it is left out.");
    }
}

void DeviceProfile::StartTimeServer(nlohmann::json& services, const std::string& source) {
    const auto section = services.find(kTimeServerSection);
    const auto standIn = section != services.end() && section->is_object() ? section->find(kStandInKey) : json::iterator{};
    if (section == services.end() || !section->is_object() || standIn == section->end()) {
        TimeServerStandIn::Stop();
        return;
    }
    const std::optional<std::uint64_t> seconds =
        standIn->is_string() ? TimeServerStandIn::ParseUtc(standIn->get<std::string>()) : std::nullopt;
    std::optional<std::uint16_t> port;
    if (seconds) port = TimeServerStandIn::Start(*seconds);
    else TimeServerStandIn::Stop();
    if (!seconds)
        engine::Debug::LogWarning(source + ": services.timeServer.standIn " + standIn->dump() +
                                  " is not a UTC time such as \"2030-04-03T12:00:00Z\"; no stand-in answers");
    else if (!port)
        engine::Debug::LogWarning(source + ": services.timeServer.standIn: no loopback port could be had; no stand-in answers");
    if (!port) return;
    (*section)["host"] = TimeServerStandIn::get_Host();
    (*section)["port"] = *port;
}

const DeviceProfile& DeviceProfile::Current() {
    return CurrentProfile();
}

const nlohmann::json& DeviceProfile::get_Section(const std::string& name) const {
    static const json empty = json::object();
    auto it = services.find(name);
    return it == services.end() ? empty : *it;
}

}  // namespace platform
