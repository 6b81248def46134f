#pragma once

#include <string>

namespace game {

// The localisation layer's process-wide language, as far as the device's
// language goes.
class LocalizationManager {
public:
    // The code of the device's first preferred language: its language code
    // ("fr"), or the whole identifier for Chinese ("zh-Hant", "zh-HK"). Off the
    // device, or when the native query fails, the code of the engine's system
    // language (its Chinese variants read as Chinese); empty for a language
    // without a code.
    [[nodiscard]] static std::string DetectLanguage();

    LocalizationManager() = delete;
};

}  // namespace game
