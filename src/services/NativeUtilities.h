#pragma once

#include <string>

namespace game {

// Device utilities of the native side, as far as the game reads them here.
class NativeUtilities {
public:
    // The device's language code ("en", "fr", the Chinese variants script-
    // qualified as "zh-Hans" and "zh-Hant"), from the device's language; "en"
    // when it has no code. Computed once and cached.
    [[nodiscard]] static const std::string& GetLanguageCode();
    // Forgets the cached code (a restart, for tests).
    static void ResetCache();

    NativeUtilities() = delete;
};

}  // namespace game
