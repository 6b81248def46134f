/*
 * Components that react to one configured action name. The base class compares the name and
 * decides whether the action counts as taken, while each subclass supplies the effect in OnAction:
 * a message to its own object, a sound, a stored value or further actions. The dispatcher reaches
 * them through HandleAction when they sit on the sender or one of its ancestors.
 */
#include "vromi/VromiActionListener.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSound.h"

namespace game {

const bool VromiActionListener::registered = [] {
    engine::TypeRegistry::Register<VromiActionListener, engine::MonoBehaviour>("VromiActionListener")
        .Field("action", &VromiActionListener::action)
        .Field("passThrough", &VromiActionListener::passThrough);
    return true;
}();

const bool VromiMethodListener::registered = [] {
    engine::TypeRegistry::Register<VromiMethodListener, VromiActionListener>("VromiMethodListener")
        .Field("methodName", &VromiMethodListener::methodName);
    return true;
}();

const bool VromiSoundListener::registered = [] {
    engine::TypeRegistry::Register<VromiSoundListener, VromiActionListener>("VromiSoundListener")
        .Field("soundName", &VromiSoundListener::soundName);
    return true;
}();

const bool VromiSetPersistentListener::registered = [] {
    engine::TypeRegistry::Register<VromiSetPersistentListener, VromiActionListener>("VromiSetPersistentListener")
        .Field("key", &VromiSetPersistentListener::key)
        .Field("value", &VromiSetPersistentListener::value);
    return true;
}();

const bool VromiSplitterListener::registered = [] {
    engine::TypeRegistry::Register<VromiSplitterListener, VromiActionListener>("VromiSplitterListener")
        .Field("actions", &VromiSplitterListener::actions);
    return true;
}();

bool VromiActionListener::HandleAction(const std::string& incoming, engine::GameObject* sender, const std::any& data) {
    if (incoming != action) return false;
    OnAction(sender, data);
    // With passThrough set the effect has already run, but the false result lets the dispatcher go
    // on to higher levels and the global handler.
    return !passThrough;
}

void VromiActionListener::SendMethodMessage(const engine::Component& component, const std::string& methodName,
                                            engine::GameObject* sender, const std::any& data) {
    // Sender and data travel as one VromiActionArgs inside the any, so a receiving method has to
    // unpack that type.
    component.SendMessage(methodName, std::any(VromiActionArgs{sender, data}));
}

void VromiMethodListener::OnAction(engine::GameObject* sender, const std::any& data) {
    SendMethodMessage(*this, methodName, sender, data);
}

void VromiSoundListener::OnAction(engine::GameObject*, const std::any&) {
    // The sound is given the listener's own object, not the sender.
    VromiSound::PlaySound(soundName, get_gameObject());
}

void VromiSetPersistentListener::OnAction(engine::GameObject*, const std::any&) {
    // Without a cache instance the value is dropped, though the action still counts as handled
    // unless passThrough is set.
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(key, VromiPersistentDataCache::Box(value));
}

void VromiSplitterListener::OnAction(engine::GameObject* sender, const std::any& data) {
    const std::vector<std::string> list = actions;  // a handler may edit the list
    // Each entry is a nested dispatch with the same sender and data, so the list must not name
    // this listener's own action, which would lead back here.
    for (const std::string& entry : list)
        if (!entry.empty()) (void)VromiActionDispatch::SendAction(entry, sender, data);
}

}  // namespace game
