/*
 * Keeps one process-wide record of the registration and of the notifications delivered, which all
 * the functions here share. Registering reads the device profile and leaves either an error or a
 * token parsed from hex text. The getters for the token, the error and the received list return
 * references into that record, so a later Register, Unregister, ClearReceived or Reset changes
 * what a caller still holds.
 */
#include "platform/RemoteNotifications.h"

#include <utility>

#include "engine/Debug.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

struct State {
    std::int32_t enabled = 0;
    std::optional<std::vector<std::uint8_t>> token;
    std::optional<std::string> error;
    std::vector<RemoteNotifications::Notification> received;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& Current() {
    static State state;
    return state;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make one byte, the high one first: "1fA0" gives 1 * 16 + 15 = 31 and 10 * 16 + 0 =
// 160. An odd length or a single bad digit rejects the whole text, not just that byte.
std::optional<std::vector<std::uint8_t>> ParseHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

}  // namespace

void RemoteNotifications::Register(std::int32_t types) {
    State& state = Current();
    // Set before the profile is read, so the kinds count as enabled even when the registration
    // ends in an error.
    state.enabled = types & (kBadge | kSound | kAlert);
    const nlohmann::json& section = DeviceProfile::Current().get_Section(kProfileSection);
    if (const auto error = section.find("registrationError"); error != section.end() && error->is_string()) {
        state.error = error->get<std::string>();
        state.token.reset();
        return;
    }
    state.error.reset();
    if (const auto token = section.find("deviceToken"); token != section.end() && token->is_string()) {
        state.token = ParseHex(token->get<std::string>());
        if (!state.token)
            engine::Debug::LogWarning("Device profile '" + DeviceProfile::Current().get_source() +
                                      "': remoteNotifications.deviceToken is not hexadecimal bytes; no token is given.");
    }
}

// The last registration error and the received notifications are kept.
void RemoteNotifications::Unregister() {
    Current().enabled = 0;
    Current().token.reset();
}

std::int32_t RemoteNotifications::get_enabledTypes() { return Current().enabled; }

const std::optional<std::vector<std::uint8_t>>& RemoteNotifications::get_deviceToken() { return Current().token; }

const std::optional<std::string>& RemoteNotifications::get_registrationError() { return Current().error; }

void RemoteNotifications::Receive(Notification notification) { Current().received.push_back(std::move(notification)); }

const std::vector<RemoteNotifications::Notification>& RemoteNotifications::get_received() { return Current().received; }

void RemoteNotifications::ClearReceived() { Current().received.clear(); }

void RemoteNotifications::Reset() { Current() = State{}; }

}  // namespace platform
