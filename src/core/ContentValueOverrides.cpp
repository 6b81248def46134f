/*
 * Looks up tuning records by id, lays run-time overrides over them and parses their texts into
 * numbers and flags. Lookups go through GetRecord, which matches the id against RecordIds, loads
 * the record and copies any override onto it. SetOverride stores the new texts before it tells the
 * listeners, so a handler that reads the value already gets them. The override map is keyed by
 * lower-case id, so code that touches it must go through ToLowerAscii.
 */
#include "core/ContentValueOverrides.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/ContentStore.h"
#include "core/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// std::from_chars takes a minus but no plus, so one leading plus is dropped: "+5" becomes "5". A
// lone "+" and "+-5" keep theirs and so fail to parse.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

// The initialiser runs for its side effect, entering the class in the type registry; the bool only
// gives it something to initialise.
const bool ContentValueOverrides::registered = [] {
    engine::TypeRegistry::Register<ContentValueOverrides, engine::MonoBehaviour>("ContentValueOverrides");
    return true;
}();

void ContentValueOverrides::Awake() {
    PersistentMonoSingleton<ContentValueOverrides>::Awake();
    overrides.clear();
    listeners.clear();
    // The random draws share the engine's generator, seeded once per run by
    // the runner, so that two runs with one seed stay alike.
    engine::Object::DontDestroyOnLoad(get_gameObject());
}

// --- records ------------------------------------------------------------------

std::vector<std::string> ContentValueOverrides::RecordIds() const {
    const ContentStore* store = ContentStore::get_Instance();
    if (store == nullptr) return {};
    const int typeIndex = ContentStore::GetTypeIndex<ContentValueRecord>();
    if (typeIndex < 0) return ContentStore::GetNames(&engine::TypeRegistry::Get<ContentValueRecord>(), kTable, false);
    try {
        return store->GetTypedFolder(store->GetFolderIndex(typeIndex, kTable)).names;
    } catch (const engine::KeyNotFoundException&) {
        return {};
    }
}

std::shared_ptr<ContentValueRecord> ContentValueOverrides::GetRecord(const std::string& id) {
    if (ContentStore::get_Instance() == nullptr || id.empty()) return nullptr;
    std::shared_ptr<ContentValueRecord> stored;
    std::string storedId;
    for (const std::string& name : RecordIds()) {
        // The name as the table spells it is what gets loaded, and the first match ends the search
        // even when its load fails.
        if (!EqualsIgnoringCase(name, id)) continue;
        storedId = name;
        try {
            stored = ContentStore::LoadRecord<ContentValueRecord>(kTable, name);
        } catch (const engine::KeyNotFoundException&) {
            stored = nullptr;
        }
        break;
    }
    if (stored == nullptr) return nullptr;
    if (stored->get_name().empty()) stored->set_name(storedId);
    // The override is written onto the stored record itself.
    if (const auto found = overrides.find(ToLowerAscii(id)); found != overrides.end()) {
        // Kind stays as stored while all three texts change: an override of "5", "" and "" on a
        // Range record leaves no second text, so reading the range fails.
        stored->First = found->second.First;
        stored->Second = found->second.Second;
        stored->Third = found->second.Third;
    }
    return stored;
}

std::optional<ContentValueOverride> ContentValueOverrides::GetEffective(const std::string& id) {
    const std::shared_ptr<ContentValueRecord> record = GetRecord(id);
    if (record == nullptr) return std::nullopt;
    return ContentValueOverride{record->First, record->Second, record->Third};
}

void ContentValueOverrides::SetOverride(const std::string& id, const std::string& first, const std::string& second,
                                        const std::string& third) {
    // Keeps overrides from gathering under ids without a record. The texts are not checked here,
    // and they reach the record only at the next GetRecord.
    if (GetRecord(id) == nullptr) return;
    const std::string key = ToLowerAscii(id);
    overrides[key] = ContentValueOverride{first, second, third};
    Notify(key);
}

std::string ContentValueOverrides::FindId(const std::string& prefix) const {
    const std::string lowerPrefix = ToLowerAscii(prefix);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; an empty prefix gives the first record.
    for (const std::string& name : RecordIds())
        if (ToLowerAscii(name).rfind(lowerPrefix, 0) == 0) return name;
    return {};
}

std::string ContentValueOverrides::ListIds() const {
    std::string list;
    for (const std::string& name : RecordIds()) list += name + kIdSeparator;
    return list;
}

// --- listeners ----------------------------------------------------------------

void ContentValueOverrides::AddListener(engine::GameObject* listener) {
    if (listener == nullptr) return;
    if (std::any_of(listeners.begin(), listeners.end(), [&](const auto& held) { return held.get() == listener; }))
        return;
    listeners.emplace_back(listener);
}

void ContentValueOverrides::RemoveListener(engine::GameObject* listener) {
    const auto found =
        std::find_if(listeners.begin(), listeners.end(), [&](const auto& held) { return held.get() == listener; });
    if (found != listeners.end()) listeners.erase(found);
}

void ContentValueOverrides::Notify(const std::string& key) {
    // A listener may remove itself (or another) while told.
    const std::vector<engine::Ref<engine::GameObject>> told = listeners;
    // A listener removed during the round is still in the copy and gets this message; one added
    // waits for the next change.
    for (const auto& listener : told)
        if (engine::GameObject* object = listener.get())
            object->SendMessage(kChangedMessage, key, engine::SendMessageOptions::DontRequireReceiver);
}

// --- texts --------------------------------------------------------------------

bool ContentValueOverrides::ParseInt(const std::string& text, std::int32_t& value) {
    const std::string_view number = WithoutPlus(Trimmed(text));
    std::int32_t read = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), read);
    // The whole text must be used: "12" reads, while "12a", "3.7" and a number beyond 32 bits are
    // refused. Reading into a local leaves value untouched on refusal.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) return false;
    value = read;
    return true;
}

bool ContentValueOverrides::ParseFloat(const std::string& text, float& value) {
    const std::string_view number = WithoutPlus(Trimmed(text));
    float read = 0.0f;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), read, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which isfinite turns away; "1e3" is fine and reads
    // as 1000.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

// Letter case and surrounding blanks do not matter, so " TRUE " reads as true, but "1" is refused.
bool ContentValueOverrides::ParseBool(const std::string& text, bool& value) {
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoringCase(word, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(word, "false")) {
        value = false;
        return true;
    }
    return false;
}

// Takes the whole record so that the log shows the texts as they were read, overrides included.
void ContentValueOverrides::WarnUnreadable(const ContentValueRecord& record, const char* type) {
    engine::Debug::LogWarning("Tuning value '" + record.get_name() + "' has texts (\"" + record.First + "\", \"" +
                              record.Second + "\", \"" + record.Third + "\") that do not read as its " + type +
                              "; the default is used");
}

}  // namespace game
