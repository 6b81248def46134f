#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"
#include "core/PersistentMonoSingleton.h"

namespace game {

// The process-wide key/value store of UI state, kept on a persistent object
// (never written to storage). A value is a shared, immutable box: the cache
// compares values by identity (SetValueIfChanged), so a freshly boxed equal value
// counts as a change. Listeners of Changed hear every SetValue, in registration
// order, with the entry that was written. Main thread only; listeners may write
// to the cache (nested notifications) and may unsubscribe while they run.
class VromiPersistentDataCache : public PersistentMonoSingleton<VromiPersistentDataCache> {
public:
    static constexpr const char* kMenuPath = "Vromi Data/Persistent Data Cache";
    // A boxed value; null stands for no value.
    using Value = std::shared_ptr<const std::any>;

    // One key and its value.
    class PersistentData {
    public:
        PersistentData() = default;
        PersistentData(std::string key_, Value value_) : key(std::move(key_)), value(std::move(value_)) {}
        std::string key;
        Value value;
        // "key = null", "key = \"text\"" for strings, "key = [value]" otherwise.
        [[nodiscard]] std::string ToString() const;
    };
    using DataChangedHandler = MulticastEvent<const PersistentData&>::Handler;

    // Boxes a value (each call makes a new box).
    template <class T>
    [[nodiscard]] static Value Box(T value) {
        return std::make_shared<const std::any>(std::move(value));
    }

    // lookup
    // The first entry with exactly this key, or null.
    [[nodiscard]] PersistentData* Find(const std::string& key) const;
    // Null for the empty key; otherwise the entry's value, or null without an entry.
    [[nodiscard]] Value GetValue(const std::string& key) const;
    [[nodiscard]] const std::vector<std::shared_ptr<PersistentData>>& get_Entries() const { return entries; }

    // writing
    // Stores the value (a new entry goes to the end), then notifies every listener,
    // also when the value is the very box stored before.
    void SetValue(const std::string& key, Value value);
    // Nothing when the entry already holds this very box; otherwise SetValue.
    void SetValueIfChanged(const std::string& key, const Value& value);
    // SetValue(targetKey, GetValue(sourceKey)).
    void CopyValue(const std::string& targetKey, const std::string& sourceKey);
    // Drops the entry, without notifying listeners. A missing key does nothing.
    void Remove(const std::string& key);
    // A new entry with a null value at the end (no notification).
    PersistentData& AddEntry(const std::string& key);
    void NotifyChanged(const PersistentData& data);

    // listeners; the id removes the handler again
    MulticastEvent<const PersistentData&>::HandlerId AddChanged(DataChangedHandler handler);
    bool RemoveChanged(MulticastEvent<const PersistentData&>::HandlerId id);
    [[nodiscard]] int get_ListenerCount() const { return changed.Count(); }

private:
    static const bool registered;

    std::vector<std::shared_ptr<PersistentData>> entries;
    MulticastEvent<const PersistentData&> changed;
};

// Reads a cached value as T: the default for the empty key or no value;
// InvalidCastException for a value of another type. With no cache (quitting or
// not playing) the default too.
template <class T>
class VromiPersistentValue {
public:
    [[nodiscard]] static T GetValue(const std::string& key, T defaultValue);
};

template <class T>
T VromiPersistentValue<T>::GetValue(const std::string& key, T defaultValue) {
    if (key.empty()) return defaultValue;
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    if (cache == nullptr) return defaultValue;
    const VromiPersistentDataCache::Value value = cache->GetValue(key);
    if (value == nullptr || !value->has_value()) return defaultValue;
    if (const T* typed = std::any_cast<T>(value.get())) return *typed;
    throw engine::InvalidCastException("The value under '" + key + "' is not of the requested type");
}

}  // namespace game
