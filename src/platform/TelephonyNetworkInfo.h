#pragma once

#include <optional>
#include <string>

namespace platform {

// The subscriber's cellular provider as the telephony framework reports it.
// The device profile's "telephony" section names it:
//   {"carrier": text}
// A device without a SIM, or a profile that names none, has no carrier.
class TelephonyNetworkInfo {
public:
    static constexpr const char* kSection = "telephony";

    // The carrier's name, or none.
    [[nodiscard]] static std::optional<std::string> get_CarrierName();

    TelephonyNetworkInfo() = delete;
};

}  // namespace platform
