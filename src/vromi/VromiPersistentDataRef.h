#pragma once

#include <string>

#include "core/MulticastEvent.h"
#include "vromi/VromiPersistentDataCache.h"

namespace game {

// A component's handle on one key of the persistent data cache. Its listeners
// hear every change of that key made through the cache or through other refs,
// but not the changes made through this ref's own SetValue. A copy takes the key
// only (no listeners, not subscribed). Unsubscribes when destroyed.
class VromiPersistentDataRef {
public:
    using Value = VromiPersistentDataCache::Value;
    using ValueChangedHandler = MulticastEvent<const Value&>::Handler;

    std::string key;

    // construction
    VromiPersistentDataRef() = default;
    explicit VromiPersistentDataRef(std::string key_) : key(std::move(key_)) {}
    VromiPersistentDataRef(const VromiPersistentDataRef& other) : key(other.key) {}
    VromiPersistentDataRef& operator=(const VromiPersistentDataRef& other);
    ~VromiPersistentDataRef() { Unsubscribe(); }

    // listeners (not deduplicated: a handler added twice runs twice); the id removes it
    MulticastEvent<const Value&>::HandlerId AddListener(ValueChangedHandler handler);
    bool RemoveListener(MulticastEvent<const Value&>::HandlerId id);

    // subscription with the cache; nothing for the empty key or without a cache
    void EnsureSubscribed();
    void Unsubscribe();

    // One owner's listening: EnsureSubscribed and the handler, unless a handler
    // added by Listen still listens (a component enabled again adds no second
    // one); StopListening unsubscribes and removes that handler.
    void Listen(ValueChangedHandler handler);
    void StopListening();
    [[nodiscard]] bool get_Subscribed() const { return subscribed; }

    // values (null or nothing without a cache)
    [[nodiscard]] Value GetValue() const;
    void SetValue(Value value);
    // Calls the listeners with the value.
    void Raise(const Value& value);

private:
    void OnCacheChanged(const VromiPersistentDataCache::PersistentData& data);

    MulticastEvent<const Value&> listeners;
    MulticastEvent<const VromiPersistentDataCache::PersistentData&>::HandlerId subscription = 0;
    MulticastEvent<const Value&>::HandlerId ownListener = 0;
    bool subscribed = false;
    bool setting = false;
};

// A float read from the persistent data cache, with a default.
class VromiPersistentFloat {
public:
    std::string key;
    float defaultValue = 0.0f;

    // The default for an empty key or no value; InvalidCastException for a non-float value.
    [[nodiscard]] float get_Value() const { return VromiPersistentValue<float>::GetValue(key, defaultValue); }
};

}  // namespace game
