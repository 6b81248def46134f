#include "vromi/VromiPersistentDataCache.h"

#include <sstream>

#include "engine/TypeRegistry.h"
#include "vromi/VromiPersistentDataLog.h"

namespace game {

namespace {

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

}  // namespace

const bool VromiPersistentDataCache::registered = [] {
    engine::TypeRegistry::Register<VromiPersistentDataCache, engine::MonoBehaviour>("VromiPersistentDataCache");
    return true;
}();

std::string VromiPersistentDataCache::PersistentData::ToString() const {
    if (value == nullptr || !value->has_value()) return key + " = null";
    if (const auto* text = std::any_cast<std::string>(value.get())) return key + " = \"" + *text + "\"";
    return key + " = [" + ValueText(*value) + "]";
}

VromiPersistentDataCache::PersistentData* VromiPersistentDataCache::Find(const std::string& key) const {
    for (const auto& entry : entries)
        if (entry->key == key) return entry.get();
    return nullptr;
}

VromiPersistentDataCache::Value VromiPersistentDataCache::GetValue(const std::string& key) const {
    if (key.empty()) return nullptr;
    const PersistentData* entry = Find(key);
    return entry != nullptr ? entry->value : nullptr;
}

void VromiPersistentDataCache::SetValue(const std::string& key, Value value) {
    std::shared_ptr<PersistentData> entry;
    for (const auto& candidate : entries)
        if (candidate->key == key) {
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
    if (entry != nullptr && entry->value == value) return;
    SetValue(key, value);
}

void VromiPersistentDataCache::CopyValue(const std::string& targetKey, const std::string& sourceKey) {
    SetValue(targetKey, GetValue(sourceKey));
}

void VromiPersistentDataCache::Remove(const std::string& key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->key == key) {
            const std::shared_ptr<PersistentData> removed = *it;
            entries.erase(it);
            VromiPersistentDataLog::LogRemoved(*removed);
            return;
        }
    }
}

VromiPersistentDataCache::PersistentData& VromiPersistentDataCache::AddEntry(const std::string& key) {
    entries.push_back(std::make_shared<PersistentData>(key, nullptr));
    return *entries.back();
}

void VromiPersistentDataCache::NotifyChanged(const PersistentData& data) {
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
