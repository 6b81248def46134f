#include "platform/DeviceIdentifiers.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/iPhone.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

constexpr std::array<std::size_t, 4> kHyphens = {8, 13, 18, 23};
constexpr std::size_t kUuidLength = 36;

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The stored identifier under `key`, or empty when it is missing or not a UUID.
std::string StoredUuid(const nlohmann::json& document, const char* key) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_string()) return {};
    std::string text = found->get<std::string>();
    return DeviceIdentifiers::IsUuid(text) ? text : std::string();
}

}  // namespace

std::string DeviceIdentifiers::NewUuid() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string text;
    text.reserve(kUuidLength);
    for (std::size_t i = 0; i < kUuidLength; ++i) {
        if (i == kHyphens[0] || i == kHyphens[1] || i == kHyphens[2] || i == kHyphens[3]) {
            text += '-';
            continue;
        }
        int value = nibble(device);
        if (i == 14) value = 4;                     // version 4: random
        if (i == 19) value = 8 | (value & 3);       // the variant of RFC 4122
        text += kDigits[value];
    }
    return text;
}

bool DeviceIdentifiers::IsUuid(std::string_view text) {
    if (text.size() != kUuidLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == kHyphens[0] || i == kHyphens[1] || i == kHyphens[2] || i == kHyphens[3];
        if (hyphen ? text[i] != '-' : !IsUpperHex(text[i])) return false;
    }
    return true;
}

DeviceIdentifiers::Values DeviceIdentifiers::LoadOrCreate(const std::string& dataFolder) {
    const std::string path = (std::filesystem::path(dataFolder) / kFileName).string();
    Values values;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        try {
            const nlohmann::json document = nlohmann::json::parse(engine::AtomicFile::ReadAll(path));
            if (document.is_object()) {
                values.vendor = StoredUuid(document, "vendor");
                values.advertising = StoredUuid(document, "advertising");
            }
        } catch (const std::exception&) {
        }
        if (values.vendor.empty() || values.advertising.empty())
            engine::Debug::LogWarning("Device identifiers: " + path + " is unreadable; new identifiers are made");
    }
    if (!values.vendor.empty() && !values.advertising.empty()) return values;
    if (values.vendor.empty()) values.vendor = NewUuid();
    if (values.advertising.empty()) values.advertising = NewUuid();
    const nlohmann::json document = {{"vendor", values.vendor}, {"advertising", values.advertising}};
    if (const std::string failure = engine::AtomicFile::TryWrite(path, document.dump(2) + "\n"); !failure.empty())
        engine::Debug::LogError("Device identifiers: " + failure);
    return values;
}

void DeviceIdentifiers::ApplyInstallation(const DeviceProfile& profile, const std::string& dataFolder) {
    if (profile.get_namesVendorIdentifier() && profile.get_namesAdvertisingIdentifier()) return;
    const Values installation = LoadOrCreate(dataFolder);
    engine::iPhoneSettings settings = profile.get_iPhone();
    if (!profile.get_namesVendorIdentifier()) settings.vendorIdentifier = installation.vendor;
    if (!profile.get_namesAdvertisingIdentifier()) settings.advertisingIdentifier = installation.advertising;
    engine::iPhone::Configure(settings);
}

}  // namespace platform
