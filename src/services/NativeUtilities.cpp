#include "services/NativeUtilities.h"

#include <optional>

#include "engine/Application.h"
#include "engine/SystemLanguage.h"

namespace game {

namespace {

std::optional<std::string>& Cached() {
    static std::optional<std::string> code;
    return code;
}

const char* CodeOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Arabic: return "ar";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return "zh-Hans";
        case SystemLanguage::ChineseTraditional: return "zh-Hant";
        case SystemLanguage::Czech: return "cs";
        case SystemLanguage::Danish: return "da";
        case SystemLanguage::Dutch: return "nl";
        case SystemLanguage::Finnish: return "fi";
        case SystemLanguage::French: return "fr";
        case SystemLanguage::German: return "de";
        case SystemLanguage::Greek: return "el";
        case SystemLanguage::Hebrew: return "he";
        case SystemLanguage::Hungarian: return "hu";
        case SystemLanguage::Indonesian: return "id";
        case SystemLanguage::Italian: return "it";
        case SystemLanguage::Japanese: return "ja";
        case SystemLanguage::Korean: return "ko";
        case SystemLanguage::Norwegian: return "nb";
        case SystemLanguage::Polish: return "pl";
        case SystemLanguage::Portuguese: return "pt";
        case SystemLanguage::Romanian: return "ro";
        case SystemLanguage::Russian: return "ru";
        case SystemLanguage::Slovak: return "sk";
        case SystemLanguage::Spanish: return "es";
        case SystemLanguage::Swedish: return "sv";
        case SystemLanguage::Thai: return "th";
        case SystemLanguage::Turkish: return "tr";
        case SystemLanguage::Ukrainian: return "uk";
        case SystemLanguage::Vietnamese: return "vi";
        default: return "en";
    }
}

}  // namespace

const std::string& NativeUtilities::GetLanguageCode() {
    if (!Cached()) Cached() = CodeOf(engine::Application::get_systemLanguage());
    return *Cached();
}

void NativeUtilities::ResetCache() { Cached().reset(); }

}  // namespace game
