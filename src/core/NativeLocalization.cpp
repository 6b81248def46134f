/*
 * Asks the iOS side for a text and falls back to the key, so callers get a string even when no
 * translation exists.
 */
#include "core/NativeLocalization.h"

#include <cstdlib>

#include "Libraries/VromSys.h"
#include "engine/Application.h"
#include "engine/RuntimePlatform.h"

namespace game {

std::string NativeLocalization::GetLocalizedString(const std::string& key) {
    if (engine::Application::get_platform() != engine::RuntimePlatform::IPhonePlayer) return key;
    std::optional<std::string> text = NativeGetLocalizedString(key);
    return text && !text->empty() ? std::move(*text) : key;
}

std::optional<std::string> NativeLocalization::NativeGetLocalizedString(const std::string& key) {
    char* native = VromSys_GetLocalizedString(key.c_str());
    if (native == nullptr) return std::nullopt;
    std::string text(native);
    // The text was copied above; the native buffer belongs to this function and is freed once.
    std::free(native);
    return text;
}

}  // namespace game
