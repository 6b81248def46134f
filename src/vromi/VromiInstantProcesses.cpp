#include "vromi/VromiInstantProcesses.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSound.h"

namespace game {

const bool VromiProcessClearPersistentData::registered = [] {
    engine::TypeRegistry::Register<VromiProcessClearPersistentData, VromiSinglePhaseProcess>(
        "VromiProcessClearPersistentData")
        .Field("keys", &VromiProcessClearPersistentData::keys);
    return true;
}();

const bool VromiProcessPlaySound::registered = [] {
    engine::TypeRegistry::Register<VromiProcessPlaySound, VromiSinglePhaseProcess>("VromiProcessPlaySound")
        .Field("soundName", &VromiProcessPlaySound::soundName);
    return true;
}();

const bool VromiProcessSendAction::registered = [] {
    engine::TypeRegistry::Register<VromiProcessSendAction, VromiSinglePhaseProcess>("VromiProcessSendAction")
        .Field("actions", &VromiProcessSendAction::actions);
    return true;
}();

const bool VromiProcessSetPersistentData::registered = [] {
    engine::TypeRegistry::Register<VromiProcessSetPersistentData, VromiSinglePhaseProcess>(
        "VromiProcessSetPersistentData")
        .Field("key", &VromiProcessSetPersistentData::key)
        .Field("value", &VromiProcessSetPersistentData::value);
    return true;
}();

const bool VromiProcessSetPersistentDataConditional::registered = [] {
    engine::TypeRegistry::Register<VromiProcessSetPersistentDataConditional, VromiSinglePhaseProcess>(
        "VromiProcessSetPersistentDataConditional")
        .Field("key", &VromiProcessSetPersistentDataConditional::key)
        .Field("value", &VromiProcessSetPersistentDataConditional::value);
    return true;
}();

bool VromiProcessClearPersistentData::Begin(int) {
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        for (const std::string& entry : std::vector<std::string>(keys)) cache->Remove(entry);
    return false;
}

bool VromiProcessPlaySound::Begin(int) {
    VromiSound::PlaySound(soundName, get_gameObject());
    return false;
}

bool VromiProcessSendAction::Begin(int) {
    for (const std::string& action : std::vector<std::string>(actions))
        (void)VromiActionDispatch::SendAction(action, get_gameObject(), {});
    return false;
}

bool VromiProcessSetPersistentData::Begin(int) {
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(key, VromiPersistentDataCache::Box(value));
    return false;
}

bool VromiProcessSetPersistentDataConditional::Begin(int) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    if (cache == nullptr) return false;
    const VromiPersistentDataCache::Value current = cache->GetValue(key);
    if (current == nullptr || !current->has_value()) cache->SetValue(key, VromiPersistentDataCache::Box(value));
    return false;
}

}  // namespace game
