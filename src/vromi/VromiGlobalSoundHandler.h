#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace game {

// Plays the UI's sound events. The first handler to wake serves until it is
// destroyed. Events go to the sound-theme player of the handler's object, which
// the audio layer hands in with set_ThemePlayer.
class VromiGlobalSoundHandler : public engine::MonoBehaviour {
public:
    // Starts the event; the sound instance it started, or an empty value.
    using ThemePlayer = std::function<std::any(const std::string& eventName)>;

    // the instance: null while none woke, or the serving one is destroyed
    [[nodiscard]] static VromiGlobalSoundHandler* get_Instance() { return instance.get(); }
    // Takes `handler` only when no live instance is registered.
    static void SetInstance(VromiGlobalSoundHandler* handler);

    // playing
    // True when a sound instance was started. The source is not used here.
    // InvalidOperationException when the object has no theme player.
    virtual bool PlaySound(const std::string& eventName, engine::Object* source);
    // The started sound instance, or an empty value.
    std::any PlaySoundEvent(const std::string& eventName);

    void set_ThemePlayer(ThemePlayer player) { themePlayer = std::move(player); }

    // messages
    void Awake() override { SetInstance(this); }

private:
    static const bool registered;
    static inline engine::Ref<VromiGlobalSoundHandler> instance;

    ThemePlayer themePlayer;
};

}  // namespace game
