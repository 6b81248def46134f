#pragma once

#include <string>
#include <string_view>

#include "engine/iPhoneGeneration.h"

namespace engine {

// The iOS device's identity. The defaults are the reference device's (an iPhone 6).
struct iPhoneSettings {
    iPhoneGeneration generation = iPhoneGeneration::iPhone6;
    std::string vendorIdentifier = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";
    std::string advertisingIdentifier = "8C1D5E4A-2B7F-4C9E-A613-5D0F2E8B7A94";
    bool advertisingTrackingEnabled = true;
};

// The engine's iOS device class: generation and identifiers, set from the device profile.
class iPhone {
public:
    // set-up
    static void Configure(const iPhoneSettings& settings);
    static void Reset();  // the reference device

    // queries
    [[nodiscard]] static iPhoneGeneration get_generation();
    [[nodiscard]] static std::string get_vendorIdentifier();
    [[nodiscard]] static std::string get_advertisingIdentifier();
    [[nodiscard]] static bool get_advertisingTrackingEnabled();

    // The generation's enumerator name ("iPadMini1Gen"); "Unknown" for a value
    // that has none.
    [[nodiscard]] static std::string_view GenerationName(iPhoneGeneration generation);
    // The generation the engine derives from a hardware model string ("iPhone7,2"
    // is iPhone6); models it does not list are iPhoneUnknown, iPadUnknown or
    // iPodTouchUnknown by prefix, anything else Unknown.
    [[nodiscard]] static iPhoneGeneration GenerationFromModel(std::string_view model);
};

}  // namespace engine
