/*
 * Forwards a named sound event with its source to the global handler and drops the handler's
 * result.
 */
#include "vromi/VromiSound.h"

#include "vromi/VromiGlobalSoundHandler.h"

namespace game {

void VromiSound::PlaySound(const std::string& eventName, engine::Object* source) {
    if (eventName.empty()) return;
    if (VromiGlobalSoundHandler* handler = VromiGlobalSoundHandler::get_Instance())
        (void)handler->PlaySound(eventName, source);
}

}  // namespace game
