/*
 * Keeps one process-wide state: the current language, the default localizer and two lists of
 * weakly held listeners. The language is detected lazily, and the default localizer is built on
 * first request from the configured text sources. A language change stores the code and then
 * notifies both lists, while translations go through the default localizer.
 */
#include "storage/LocalizationManager.h"

#include <cstdint>
#include <typeinfo>

#include "Libraries/VromSys.h"
#include "engine/Application.h"
#include "engine/SystemLanguage.h"
#include "core/CompositeFormat.h"
#include "storage/LanguageCodeTable.h"
#include "storage/LocalizationSettings.h"
#include "storage/Localizer.h"

namespace game {

namespace {

// There are two lists because of the notification order: a listener in the second list may re-read
// its text through a localizer, which must have switched language by then.
struct ManagerState {
    bool initialized = false;
    std::string language;
    std::shared_ptr<Localizer> localizer;
    WeakListenerList localizers;
    WeakListenerList others;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

// The engine's language as the table's value: the Chinese variants it adds
// beyond the table are Chinese; anything past the table has no code.
int TableValueOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    // By their numbers 40 and 41 the variants would fail the range check below and end up without
    // a code; mapped to Chinese they give "zh".
    if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional)
        return static_cast<int>(SystemLanguage::Chinese);
    const int value = static_cast<int>(language);
    return value >= 0 && value < LanguageCodeTable::kNone ? value : LanguageCodeTable::kNone;
}

}  // namespace

std::string LocalizationManager::DetectLanguage() {
    char buffer[32] = {};
    const std::int32_t length = VromSys_GetPreferredLanguage(static_cast<std::int32_t>(sizeof buffer), buffer);
    // Only lengths 1 to 31 are accepted, so the string cannot read past the 32-byte buffer. Zero,
    // a negative result or a longer length falls back to the engine's language.
    if (length >= 1 && static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(length));
    return LanguageCodeTable::ToCode(TableValueOf(engine::Application::get_systemLanguage()));
}

void LocalizationManager::Initialize() {
    ManagerState& state = State();
    if (state.initialized) return;
    // Detection runs at most once per state: if it yields an empty code, later calls do not try
    // again.
    state.initialized = true;
    if (state.language.empty()) state.language = DetectLanguage();
}

const std::string& LocalizationManager::get_Language() {
    Initialize();
    return State().language;
}

void LocalizationManager::set_Language(const std::string& code) {
    ManagerState& state = State();
    // Stored before Initialize, so that a non-empty code set before the first use is kept and the
    // device is not queried.
    state.language = code;
    Initialize();
    state.localizers.Notify(code);
    state.others.Notify(code);
}

const std::shared_ptr<Localizer>& LocalizationManager::get_Default() {
    ManagerState& state = State();
    if (!state.localizer) {
        Initialize();
        // The localizer gets its language before it is registered, and is stored last: if a source
        // cannot be created, the exception leaves no default behind and the next call starts over.
        // The stored pointer also keeps the localizer alive, as the listener list does not.
        auto localizer = std::make_shared<Localizer>(
            LocalizationSettings::CreateComposite(LocalizationSettings::get_Instance().sources));
        (void)localizer->SetLanguage(state.language);
        Register(localizer);
        state.localizer = std::move(localizer);
    }
    return state.localizer;
}

// Setting null makes the next get_Default build a new localizer.
void LocalizationManager::set_Default(std::shared_ptr<Localizer> localizer) { State().localizer = std::move(localizer); }

void LocalizationManager::Register(const std::shared_ptr<ILanguageListener>& listener) {
    if (listener == nullptr) return;
    Initialize();
    ManagerState& state = State();
    // Exactly localizers go first; anything else (a derived class too) after them.
    if (const auto& kind = *listener; typeid(kind) == typeid(Localizer))
        state.localizers.Add(listener);
    else
        state.others.Add(listener);
}

void LocalizationManager::Unregister(const ILanguageListener* listener) {
    if (listener == nullptr) return;
    ManagerState& state = State();
    // Must be the same test as in Register, or the removal would search the wrong list. It reads
    // the listener's dynamic type, so the listener must still be alive here.
    if (const auto& kind = *listener; typeid(kind) == typeid(Localizer))
        state.localizers.Remove(listener);
    else
        state.others.Remove(listener);
}

std::string LocalizationManager::Translate(const std::string& key) { return get_Default()->GetText(key); }

std::string LocalizationManager::Translate(const std::string& context, const std::string& key) {
    return get_Default()->GetText(&context, key);
}

std::string LocalizationManager::TranslateFormat(const std::string& key, const std::vector<FormatArg>& arguments) {
    return CompositeFormat::Format(Translate(key), arguments);
}

std::string LocalizationManager::TranslateFormat(const std::string& context, const std::string& key,
                                                 const std::vector<FormatArg>& arguments) {
    return CompositeFormat::Format(Translate(context, key), arguments);
}

void LocalizationManager::Reset() {
    // This also clears the initialized flag, so the next use detects the device's language again.
    State() = ManagerState{};
    LocalizationSettings::ResetInstance();
}

}  // namespace game
