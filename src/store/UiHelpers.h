#pragma once

#include <string>

namespace game {

// Text helpers of the store and game screens.
class UiHelpers {
public:
    // The localised text of a text key. Until a text locale is installed the key
    // itself is the text, as for any key the locale lacks.
    [[nodiscard]] static std::string Localize(const std::string& key);
};

}  // namespace game
