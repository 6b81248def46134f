#include "engine/iPhone.h"

#include <charconv>
#include <mutex>

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

std::mutex settingsMutex;
iPhoneSettings settings;

const std::vector<std::pair<std::string, iPhoneGeneration>>& Names() {
    using G = iPhoneGeneration;
    static const std::vector<std::pair<std::string, iPhoneGeneration>> names = {
        {"Unknown", G::Unknown},
        {"iPhone", G::iPhone},
        {"iPhone3G", G::iPhone3G},
        {"iPhone3GS", G::iPhone3GS},
        {"iPodTouch1Gen", G::iPodTouch1Gen},
        {"iPodTouch2Gen", G::iPodTouch2Gen},
        {"iPodTouch3Gen", G::iPodTouch3Gen},
        {"iPad1Gen", G::iPad1Gen},
        {"iPhone4", G::iPhone4},
        {"iPodTouch4Gen", G::iPodTouch4Gen},
        {"iPad2Gen", G::iPad2Gen},
        {"iPhone4S", G::iPhone4S},
        {"iPad3Gen", G::iPad3Gen},
        {"iPhone5", G::iPhone5},
        {"iPodTouch5Gen", G::iPodTouch5Gen},
        {"iPadMini1Gen", G::iPadMini1Gen},
        {"iPad4Gen", G::iPad4Gen},
        {"iPhone5C", G::iPhone5C},
        {"iPhone5S", G::iPhone5S},
        {"iPadAir1", G::iPadAir1},
        {"iPadMini2Gen", G::iPadMini2Gen},
        {"iPhone6", G::iPhone6},
        {"iPhone6Plus", G::iPhone6Plus},
        {"iPadMini3Gen", G::iPadMini3Gen},
        {"iPadAir2", G::iPadAir2},
        {"iPhoneUnknown", G::iPhoneUnknown},
        {"iPadUnknown", G::iPadUnknown},
        {"iPodTouchUnknown", G::iPodTouchUnknown},
    };
    return names;
}

const bool registered = [] {
    TypeRegistry::RegisterEnum<iPhoneGeneration>("engine.iPhoneGeneration", Names());
    return true;
}();

// "<family><major>,<minor>" with both numbers present; false otherwise.
bool SplitModel(std::string_view model, std::string_view family, int& major, int& minor) {
    if (model.substr(0, family.size()) != family) return false;
    const char* begin = model.data() + family.size();
    const char* end = model.data() + model.size();
    auto [afterMajor, majorError] = std::from_chars(begin, end, major);
    if (majorError != std::errc() || afterMajor == end || *afterMajor != ',') return false;
    auto [afterMinor, minorError] = std::from_chars(afterMajor + 1, end, minor);
    return minorError == std::errc() && afterMinor == end;
}

iPhoneGeneration PhoneGeneration(int major, int minor) {
    using G = iPhoneGeneration;
    switch (major) {
        case 1:
            return minor == 1 ? G::iPhone : minor == 2 ? G::iPhone3G : G::iPhoneUnknown;
        case 2:
            return minor == 1 ? G::iPhone3GS : G::iPhoneUnknown;
        case 3:
            return G::iPhone4;
        case 4:
            return G::iPhone4S;
        case 5:
            return minor < 3 ? G::iPhone5 : G::iPhone5C;
        case 6:
            return G::iPhone5S;
        case 7:
            return minor == 2 ? G::iPhone6 : minor == 1 ? G::iPhone6Plus : G::iPhoneUnknown;
        default:
            return G::iPhoneUnknown;
    }
}

iPhoneGeneration PadGeneration(int major, int minor) {
    using G = iPhoneGeneration;
    switch (major) {
        case 1:
            return minor == 1 ? G::iPad1Gen : G::iPadUnknown;
        case 2:
            return minor < 5 ? G::iPad2Gen : G::iPadMini1Gen;
        case 3:
            return minor < 4 ? G::iPad3Gen : G::iPad4Gen;
        case 4:
            return minor < 4 ? G::iPadAir1 : minor < 7 ? G::iPadMini2Gen : G::iPadMini3Gen;
        case 5:
            return minor >= 3 ? G::iPadAir2 : G::iPadUnknown;
        default:
            return G::iPadUnknown;
    }
}

iPhoneGeneration PodGeneration(int major, int minor) {
    using G = iPhoneGeneration;
    if (minor == 1) {
        switch (major) {
            case 1:
                return G::iPodTouch1Gen;
            case 2:
                return G::iPodTouch2Gen;
            case 3:
                return G::iPodTouch3Gen;
            case 4:
                return G::iPodTouch4Gen;
            default:
                break;
        }
    }
    return major == 5 ? G::iPodTouch5Gen : G::iPodTouchUnknown;
}

}  // namespace

void iPhone::Configure(const iPhoneSettings& value) {
    std::lock_guard lock(settingsMutex);
    settings = value;
}

void iPhone::Reset() {
    Configure(iPhoneSettings{});
}

iPhoneGeneration iPhone::get_generation() {
    std::lock_guard lock(settingsMutex);
    return settings.generation;
}

std::string iPhone::get_vendorIdentifier() {
    std::lock_guard lock(settingsMutex);
    return settings.vendorIdentifier;
}

std::string iPhone::get_advertisingIdentifier() {
    std::lock_guard lock(settingsMutex);
    return settings.advertisingIdentifier;
}

bool iPhone::get_advertisingTrackingEnabled() {
    std::lock_guard lock(settingsMutex);
    return settings.advertisingTrackingEnabled;
}

std::string_view iPhone::GenerationName(iPhoneGeneration generation) {
    for (const auto& [name, value] : Names())
        if (value == generation) return name;
    return "Unknown";
}

iPhoneGeneration iPhone::GenerationFromModel(std::string_view model) {
    int major = 0;
    int minor = 0;
    if (SplitModel(model, "iPhone", major, minor)) return PhoneGeneration(major, minor);
    if (SplitModel(model, "iPad", major, minor)) return PadGeneration(major, minor);
    if (SplitModel(model, "iPod", major, minor)) return PodGeneration(major, minor);
    if (model.starts_with("iPhone")) return iPhoneGeneration::iPhoneUnknown;
    if (model.starts_with("iPad")) return iPhoneGeneration::iPadUnknown;
    if (model.starts_with("iPod")) return iPhoneGeneration::iPodTouchUnknown;
    return iPhoneGeneration::Unknown;
}

}  // namespace engine
