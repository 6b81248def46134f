#pragma once

#include <string>

namespace game {

// The registry of video-ad providers; for now the custom user id that the
// game's providers are initialised with, which the video-ad client is handed.
class VideoAdProviders {
public:
    [[nodiscard]] static const std::string& get_CustomId() { return customId; }
    static void set_CustomId(std::string value) { customId = std::move(value); }

private:
    static inline std::string customId;
};

}  // namespace game
