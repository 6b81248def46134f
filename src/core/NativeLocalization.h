#pragma once

#include <optional>
#include <string>

namespace game {

// The application bundle's localized text for the device's language: the last
// fallback of the game's text lookup. Off the device every key comes back as it is.
class NativeLocalization {
public:
    // On the device: the native text of the key, or the key itself when that
    // text is missing or empty. Elsewhere: the key.
    [[nodiscard]] static std::string GetLocalizedString(const std::string& key);
    // The native entry point's answer as it comes (none for a null answer);
    // its buffer is released before returning.
    [[nodiscard]] static std::optional<std::string> NativeGetLocalizedString(const std::string& key);

    // The lookup keeps no state; an instance does nothing.
    NativeLocalization() = default;
};

}  // namespace game
