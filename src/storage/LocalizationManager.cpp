#include "storage/LocalizationManager.h"

#include <cstdint>

#include "Libraries/VromSys.h"
#include "engine/Application.h"
#include "engine/RuntimePlatform.h"
#include "engine/SystemLanguage.h"
#include "storage/LanguageCodeTable.h"

namespace game {

namespace {

// The engine's language as the table's value: the Chinese variants it adds
// beyond the table are Chinese; anything past the table has no code.
int TableValueOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional)
        return static_cast<int>(SystemLanguage::Chinese);
    const int value = static_cast<int>(language);
    return value >= 0 && value < LanguageCodeTable::kNone ? value : LanguageCodeTable::kNone;
}

}  // namespace

std::string LocalizationManager::DetectLanguage() {
    if (engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer) {
        char buffer[32] = {};
        const std::int32_t length = VromSys_GetPreferredLanguage(static_cast<std::int32_t>(sizeof buffer), buffer);
        if (length >= 1 && static_cast<std::size_t>(length) < sizeof buffer)
            return std::string(buffer, static_cast<std::size_t>(length));
    }
    return LanguageCodeTable::ToCode(TableValueOf(engine::Application::get_systemLanguage()));
}

}  // namespace game
