/*
 * Holds one suspend and resume observer for the whole process and answers the identifier queries
 * behind a system version check. Each identifier query keeps its text in its own static string, so
 * asking for one identifier leaves the other's pointer valid.
 */
#include "Libraries/VromSystemEvents.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/iPhone.h"
#include "platform/SystemEvents.h"
#include "platform/SystemVersion.h"

namespace {

std::unique_ptr<platform::VromSystemEvents>& Observer() {
    static std::unique_ptr<platform::VromSystemEvents> observer;
    return observer;
}

// The advertising-identifier manager and the vendor identifier came with iOS 6.
bool HasIdentifiers() { return platform::SystemVersion::IsAtLeast({6}); }

std::string UpperCase(std::string text) {
    // toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

extern "C" {

void VromSys_SetSuspendResumeCallback(VromSuspendResumeCallback callback) {
    // The old observer is destroyed before the new one is built. The assignment alone would
    // construct the new one first, and both would exist for a moment.
    Observer().reset();
    Observer() = std::make_unique<platform::VromSystemEvents>(callback);
}

int32_t VromSys_IsAdTrackingEnabled() {
    if (!HasIdentifiers()) return -1;
    return engine::iPhone::get_advertisingTrackingEnabled() ? 1 : 0;
}

const char* VromSys_GetAdvertisingId() {
    if (!HasIdentifiers()) return nullptr;
    static std::string text;
    text = UpperCase(engine::iPhone::get_advertisingIdentifier());
    return text.c_str();
}

const char* VromSys_GetVendorId() {
    if (!HasIdentifiers()) return nullptr;
    static std::string text;
    text = UpperCase(engine::iPhone::get_vendorIdentifier());
    return text.c_str();
}
}
