/*
 * Looks up the "carrier" text in the device profile's telephony section on each call, and a
 * missing section, missing key or non-text value yields no name.
 */
#include "platform/TelephonyNetworkInfo.h"

#include "platform/DeviceProfile.h"

namespace platform {

std::optional<std::string> TelephonyNetworkInfo::get_CarrierName() {
    const nlohmann::json& section = DeviceProfile::Current().get_Section(kSection);
    if (!section.is_object()) return std::nullopt;
    const auto carrier = section.find("carrier");
    if (carrier == section.end() || !carrier->is_string()) return std::nullopt;
    return carrier->get<std::string>();
}

}  // namespace platform
