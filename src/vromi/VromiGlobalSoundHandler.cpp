#include "vromi/VromiGlobalSoundHandler.h"

#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiGlobalSoundHandler::registered = [] {
    engine::TypeRegistry::Register<VromiGlobalSoundHandler, engine::MonoBehaviour>("VromiGlobalSoundHandler");
    return true;
}();

void VromiGlobalSoundHandler::SetInstance(VromiGlobalSoundHandler* handler) {
    if (instance.get() == nullptr) instance = handler;
}

bool VromiGlobalSoundHandler::PlaySound(const std::string& eventName, engine::Object*) {
    return PlaySoundEvent(eventName).has_value();
}

std::any VromiGlobalSoundHandler::PlaySoundEvent(const std::string& eventName) {
    if (!themePlayer) throw engine::InvalidOperationException("The global sound handler has no sound theme player");
    return themePlayer(eventName);
}

}  // namespace game
