#pragma once

#include <string>

namespace game {

// The game's build-time configuration. Only the constant getters exist so far;
// the value table read from the content store comes with the storage subsystem.
class ConfigKeys {
public:
    // constants of the build
    // The application's fixed name: sent with log uploads, part of file stamps.
    [[nodiscard]] static const std::string& get_AppName();
    [[nodiscard]] static const std::string& get_AppVersion();
    // True in this build: production services, developer monitors off.
    [[nodiscard]] static constexpr bool get_BuildFlag() { return true; }

    ConfigKeys() = delete;
};

}  // namespace game
