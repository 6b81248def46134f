/*
 * Links one key of the cache to a local list of listeners. The cache announces changes of all keys
 * through one event; OnCacheChanged filters them by key and Raise passes the value on. The
 * subscription with the cache and the listener list are separate, so listeners hear cache changes
 * only while the ref is subscribed.
 */
#include "vromi/VromiPersistentDataRef.h"

#include "engine/TypeRegistry.h"

namespace game {

namespace {

// A ref held by a component is its key: {"key": "Tutorial.Step"}.
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::Register<VromiPersistentDataRef>("VromiPersistentDataRef")
        .Field("key", &VromiPersistentDataRef::key);
    return true;
}();

}  // namespace

VromiPersistentDataRef& VromiPersistentDataRef::operator=(const VromiPersistentDataRef& other) {
    if (this != &other) {
        // Must come before the key changes: Unsubscribe returns early on an empty key, so taking
        // over an empty key first would leave the old subscription in place.
        Unsubscribe();
        key = other.key;
    }
    return *this;
}

MulticastEvent<const VromiPersistentDataRef::Value&>::HandlerId VromiPersistentDataRef::AddListener(
    ValueChangedHandler handler) {
    return listeners.Add(std::move(handler));
}

bool VromiPersistentDataRef::RemoveListener(MulticastEvent<const Value&>::HandlerId id) {
    return listeners.Remove(id);
}

void VromiPersistentDataRef::EnsureSubscribed() {
    if (key.empty() || subscribed) return;
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    if (cache == nullptr) return;
    // The handler captures `this`, so the subscription must end before the ref does.
    subscription =
        cache->AddChanged([this](const VromiPersistentDataCache::PersistentData& data) { OnCacheChanged(data); });
    subscribed = true;
}

void VromiPersistentDataRef::Unsubscribe() {
    if (key.empty() || !subscribed) return;
    // With the cache already gone only the local state is reset.
    if (VromiPersistentDataCache::get_Exists())
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
            (void)cache->RemoveChanged(subscription);
    subscription = 0;
    subscribed = false;
}

void VromiPersistentDataRef::Listen(ValueChangedHandler handler) {
    EnsureSubscribed();
    // On a repeated call the new handler is discarded and the first one stays, but the
    // subscription above is still retried, which helps if no cache existed earlier.
    if (ownListener == 0) ownListener = listeners.Add(std::move(handler));
}

void VromiPersistentDataRef::StopListening() {
    Unsubscribe();
    if (ownListener != 0) (void)listeners.Remove(ownListener);
    ownListener = 0;
}

VromiPersistentDataRef::Value VromiPersistentDataRef::GetValue() const {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    return cache != nullptr ? cache->GetValue(key) : nullptr;
}

void VromiPersistentDataRef::SetValue(Value value) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    if (cache == nullptr) return;
    // The cache notifies inside its SetValue, so this flag mutes the ref's own handler for that
    // time, including for writes other listeners make meanwhile.
    setting = true;
    try {
        cache->SetValue(key, std::move(value));
    } catch (...) {
        // Without this reset a throwing listener would leave the ref deaf to later changes.
        setting = false;
        throw;
    }
    setting = false;
}

void VromiPersistentDataRef::Raise(const Value& value) {
    if (listeners.HasSubscribers()) listeners.Invoke(value);
}

void VromiPersistentDataRef::OnCacheChanged(const VromiPersistentDataCache::PersistentData& data) {
    if (setting) return;
    if (data.key == key) Raise(data.value);
}

}  // namespace game
