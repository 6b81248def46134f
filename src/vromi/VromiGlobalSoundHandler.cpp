/*
 * Starts a named sound event through a custom route or the theme player kept by Awake. PlaySound
 * only reduces the result of PlaySoundEvent to yes or no, so both follow the same path.
 */
#include "vromi/VromiGlobalSoundHandler.h"

#include <memory>

#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"

namespace game {

const bool VromiGlobalSoundHandler::registered = [] {
    engine::TypeRegistry::Register<VromiGlobalSoundHandler, engine::MonoBehaviour>("VromiGlobalSoundHandler")
        .RequireComponent<TSoundThemePlayer>();
    return true;
}();

void VromiGlobalSoundHandler::SetInstance(VromiGlobalSoundHandler* handler) {
    if (instance.get() == nullptr) instance = handler;
}

void VromiGlobalSoundHandler::Awake() {
    SetInstance(this);
    themePlayer = GetComponent<TSoundThemePlayer>();
}

bool VromiGlobalSoundHandler::PlaySound(const std::string& eventName, engine::Object*) {
    return PlaySoundEvent(eventName).has_value();
}

std::any VromiGlobalSoundHandler::PlaySoundEvent(const std::string& eventName) {
    // Tested before the player, so a routed handler works without one and does not throw.
    if (route) return route(eventName);
    TSoundThemePlayer* player = themePlayer.get();
    if (player == nullptr)
        throw engine::InvalidOperationException("The global sound handler on '" + get_gameObject()->get_name() +
                                                "' has no sound theme player");
    std::shared_ptr<TSoundThemeEventClip> started = player->PlayEvent(eventName, player->Theme);
    // A null pointer must become an empty value: an any holding a null shared_ptr still has a
    // value, and PlaySound would return true.
    return started ? std::any(std::move(started)) : std::any();
}

}  // namespace game
