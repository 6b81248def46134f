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

class TSoundThemePlayer;

// Plays the UI's sound events. The first handler to wake serves until it is
// destroyed. Events go to the sound-theme player on the handler's own object,
// looked up as the handler wakes, with that player's theme; adding the handler
// to an object without a player adds one first.
class VromiGlobalSoundHandler : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi Sound/Global Sound Handler";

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
    // The started sound instance (a std::shared_ptr<TSoundThemeEventClip>), or an empty value.
    std::any PlaySoundEvent(const std::string& eventName);

    // The theme player found on the handler's object as it woke, or null.
    [[nodiscard]] TSoundThemePlayer* get_ThemePlayer() const { return themePlayer.get(); }
    // Routes the events to `player` in place of the theme player (tools and
    // tests that listen to the UI's sounds); an empty one routes them back.
    void set_ThemePlayer(ThemePlayer player) { route = std::move(player); }

    // messages
    // Registers this handler when none serves, then keeps its object's theme player.
    void Awake() override;

private:
    static const bool registered;
    static inline engine::Ref<VromiGlobalSoundHandler> instance;

    engine::Ref<TSoundThemePlayer> themePlayer;
    ThemePlayer route;
};

}  // namespace game
