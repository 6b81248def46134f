/*
 * Keeps the entries in a vector in insertion order and finds them by linear search, so the first
 * entry with a key is the one that counts. A write stores the value, reports it to the log and
 * then calls the listeners, in that order; a removal reaches the log only. Entries are held by
 * shared pointer, so one that is being notified can outlive its removal. An entry also converts to
 * and from a scene data text, which is a different form from that of ToString.
 */
#include "vromi/VromiPersistentDataCache.h"

#include <array>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiMessageArgument.h"
#include "vromi/VromiPersistentDataLog.h"

namespace game {

namespace {

// The casts match the exact stored type without converting, so their order does not matter. Any
// type not tried here, such as an unsigned int, prints its type name, whose spelling depends on
// the compiler.
std::string ValueText(const std::any& value) {
    std::ostringstream text;
    if (const auto* v = std::any_cast<int>(&value))
        text << *v;
    else if (const auto* v = std::any_cast<float>(&value))
        text << *v;
    else if (const auto* v = std::any_cast<double>(&value))
        text << *v;
    else if (const auto* v = std::any_cast<bool>(&value))
        text << (*v ? "True" : "False");
    else if (const auto* v = std::any_cast<long long>(&value))
        text << *v;
    else
        text << value.type().name();
    return text.str();
}

// The kinds of value a saved entry can hold, by the name its text gives them.
constexpr std::array<std::pair<std::string_view, VromiMessageArgumentKind>, 8> kSavedKinds{{
    {"Bool", VromiMessageArgumentKind::Bool},
    {"Int", VromiMessageArgumentKind::Int},
    {"Float", VromiMessageArgumentKind::Float},
    {"String", VromiMessageArgumentKind::String},
    {"Vector2", VromiMessageArgumentKind::Vector2},
    {"Vector3", VromiMessageArgumentKind::Vector3},
    {"Quaternion", VromiMessageArgumentKind::Quaternion},
    {"Color", VromiMessageArgumentKind::Color},
}};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// "key = null" or "key = Kind:text", the text being the message argument's own
// form of the value ("score = Int:3", "title = String:Ready", "tint = Color:RGBA(1, 0, 0, 1)").
// A value of another type (an engine object) has no saved form and reads back as null.
std::string EntryToText(const VromiPersistentDataCache::PersistentData& entry) {
    VromiMessageArgument argument;
    if (entry.value != nullptr) argument.SetValue(*entry.value);
    // A kind missing from the table falls through to the null form below.
    for (const auto& [name, kind] : kSavedKinds)
        if (argument.kind == kind) return entry.key + " = " + std::string(name) + ":" + argument.text;
    return entry.key + " = null";
}

bool EntryFromText(std::string_view text, VromiPersistentDataCache::PersistentData& entry) {
    // The first '=' splits the line, so the value may contain more of them but the key may not.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = Trim(text.substr(0, equals));
    const std::string_view value = Trim(text.substr(equals + 1));
    // Only the bare word means no value. The string "null" is saved as "String:null" and so stays
    // a string.
    if (value == "null") {
        entry = VromiPersistentDataCache::PersistentData(std::string(key), nullptr);
        return true;
    }
    // The first colon ends the kind: "title = String:a:b" gives the kind String and the text
    // "a:b".
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view kindName = value.substr(0, colon);
    for (const auto& [name, kind] : kSavedKinds) {
        if (name != kindName) continue;
        VromiMessageArgument argument;
        argument.kind = kind;
        argument.text = std::string(value.substr(colon + 1));
        // The text is parsed before `entry` is assigned, so a failed parse leaves the caller's
        // entry as it was.
        try {
            entry = VromiPersistentDataCache::PersistentData(std::string(key),
                                                             std::make_shared<const std::any>(argument.GetValue()));
        } catch (const engine::SystemException&) {  // not a number of the kind, or out of its range
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace

const bool VromiPersistentDataCache::registered = [] {
    engine::TypeRegistry::Register<VromiPersistentDataCache, engine::MonoBehaviour>("VromiPersistentDataCache");
    // Components list key and value pairs in scene data as the entry's text.
    engine::TypeRegistry::RegisterTextConverter<PersistentData>(EntryToText, EntryFromText);
    return true;
}();

// A display form: a string "Ready" gives `title = "Ready"` and an int 3 gives `score = [3]`. It
// names no kind, so EntryFromText cannot read it back.
std::string VromiPersistentDataCache::PersistentData::ToString() const {
    if (value == nullptr || !value->has_value()) return key + " = null";
    if (const auto* text = std::any_cast<std::string>(value.get())) return key + " = \"" + *text + "\"";
    return key + " = [" + ValueText(*value) + "]";
}

// The pointer is borrowed from the cache and holds only while the entry stays in it.
VromiPersistentDataCache::PersistentData* VromiPersistentDataCache::Find(const std::string& key) const {
    for (const auto& entry : entries)
        if (entry->key == key) return entry.get();
    return nullptr;
}

VromiPersistentDataCache::Value VromiPersistentDataCache::GetValue(const std::string& key) const {
    if (key.empty()) return nullptr;
    const PersistentData* entry = Find(key);
    // The caller gets a share of the box, so the value stays readable after the entry is
    // overwritten or removed.
    return entry != nullptr ? entry->value : nullptr;
}

void VromiPersistentDataCache::SetValue(const std::string& key, Value value) {
    std::shared_ptr<PersistentData> entry;
    for (const auto& candidate : entries)
        if (candidate->key == key) {
            // The shared pointer is taken here instead of the raw one from Find, because the
            // notification below needs ownership.
            entry = candidate;
            break;
        }
    if (entry != nullptr) {
        entry->value = std::move(value);
        VromiPersistentDataLog::LogChanged(*entry);
    } else {
        AddEntry(key);
        entry = entries.back();
        entry->value = std::move(value);
        VromiPersistentDataLog::LogAdded(*entry);
    }
    // `entry` keeps the entry alive should a listener remove it.
    NotifyChanged(*entry);
}

void VromiPersistentDataCache::SetValueIfChanged(const std::string& key, const Value& value) {
    const PersistentData* entry = Find(key);
    // Compares boxes, not contents: with Box(3) stored, another Box(3) is written and notified. A
    // missing key is written even for a null value, which adds an entry.
    if (entry != nullptr && entry->value == value) return;
    SetValue(key, value);
}

void VromiPersistentDataCache::CopyValue(const std::string& targetKey, const std::string& sourceKey) {
    // Both keys end up sharing one box. A source without a value overwrites the target with null.
    SetValue(targetKey, GetValue(sourceKey));
}

void VromiPersistentDataCache::Remove(const std::string& key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->key == key) {
            // Holds the entry past the erase so that the log can still read it. The erase
            // invalidates the iterator, hence the return straight after.
            const std::shared_ptr<PersistentData> removed = *it;
            entries.erase(it);
            VromiPersistentDataLog::LogRemoved(*removed);
            return;
        }
    }
}

VromiPersistentDataCache::PersistentData& VromiPersistentDataCache::AddEntry(const std::string& key) {
    // Does not look for an existing entry: a second one with the same key would stay hidden behind
    // the first in Find.
    entries.push_back(std::make_shared<PersistentData>(key, nullptr));
    return *entries.back();
}

void VromiPersistentDataCache::NotifyChanged(const PersistentData& data) {
    // Listeners get a reference to the entry, not a snapshot: if one of them writes the same key,
    // those called after it read the newer value.
    if (changed.HasSubscribers()) changed.Invoke(data);
}

MulticastEvent<const VromiPersistentDataCache::PersistentData&>::HandlerId VromiPersistentDataCache::AddChanged(
    DataChangedHandler handler) {
    return changed.Add(std::move(handler));
}

bool VromiPersistentDataCache::RemoveChanged(MulticastEvent<const PersistentData&>::HandlerId id) {
    return changed.Remove(id);
}

}  // namespace game
