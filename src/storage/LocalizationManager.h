#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FormatArg.h"

namespace game {

class ILanguageListener;
class Localizer;
class WeakListenerList;

// The localisation layer's process-wide language and default localizer.
// Changing the language tells the localizers first, then the other listeners
// (scene texts). Listeners are held weakly. Main thread only.
class LocalizationManager {
public:
    // The code of the device's first preferred language: its language code
    // ("fr"), or the whole identifier for Chinese ("zh-Hant", "zh-HK"). When the
    // native query finds none, the code of the engine's system language (its
    // Chinese variants read as Chinese); empty for a language without a code.
    [[nodiscard]] static std::string DetectLanguage();

    // The current code; the device's language from the first use on.
    [[nodiscard]] static const std::string& get_Language();
    static void set_Language(const std::string& code);
    // Made on first use over the configuration's text sources, in the current language.
    [[nodiscard]] static const std::shared_ptr<Localizer>& get_Default();
    static void set_Default(std::shared_ptr<Localizer> localizer);
    static void Register(const std::shared_ptr<ILanguageListener>& listener);
    static void Unregister(const ILanguageListener* listener);
    [[nodiscard]] static std::string Translate(const std::string& key);
    [[nodiscard]] static std::string Translate(const std::string& context, const std::string& key);
    // The translation as a composite format ("{0}") with the arguments.
    [[nodiscard]] static std::string TranslateFormat(const std::string& key, const std::vector<FormatArg>& arguments);
    [[nodiscard]] static std::string TranslateFormat(const std::string& context, const std::string& key,
                                                     const std::vector<FormatArg>& arguments);
    // Forgets the language, the default localizer, the listeners and the
    // localisation settings.
    static void Reset();

    LocalizationManager() = delete;

private:
    static void Initialize();
};

}  // namespace game
