#pragma once

#include <memory>
#include <string>

#include "core/MonoSingleton.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class GameEventListener;
class MissionProgress;
class RangedWeapon;

// Lives for the whole run and follows the game events: at a mission's end it
// switches the music, queues the win or lose sound and hands the outcome to
// the application root; while the scope of a weapon with a running, non-empty
// meter is up, the view effect is on.
class MissionEventResponder : public MonoSingleton<MissionEventResponder> {
public:
    static constexpr const char* MissionWinSound = "MissionWin";
    static constexpr const char* MissionLoseSound = "MissionLose";
    static constexpr const char* ShowKind12MissionEnd = "ShowCountedMissionEnd";
    static constexpr float EndSoundTimeout = 0.25f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnTextEvent(const std::string& message);
    void OnMissionEnded(const std::string& missionId, MissionProgress* progress);
    void OnScopeToggled(RangedWeapon* weapon, bool on);
    void EnableViewEffect();
    void DisableViewEffect();
    [[nodiscard]] bool get_EffectOn() const { return effectOn; }

    // for wiring from scene objects; each sends without data
    // From the current screen: the current state of the root's screens
    // machine; with a null sender when there is none.
    static void SendActionFromScreen(const std::string& action);
    static void SendActionFromComponent(const std::string& action, engine::Component* component);
    static void SendActionFrom(const std::string& action, engine::GameObject* sender);

private:
    static const bool registered;
    std::shared_ptr<GameEventListener> listener;
    bool effectOn = false;
};

}  // namespace game
