#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class AnimalActor;
class VromiButton;
class VromiMeter;
class VromiText;

// The player's health as a meter and a text, and for a while the last damage
// with the attacker's name.
class PlayerHealthPanel : public engine::MonoBehaviour {
public:
    // health, maximum health
    static constexpr const char* HealthTextFormat = "{0}/{1}";
    static constexpr float DamageShowSeconds = 2.5f;

    engine::Ref<VromiMeter> healthMeter;
    engine::Ref<VromiText> healthText;
    engine::Ref<VromiText> damageText;
    engine::Ref<VromiText> attackerText;
    float damageShowTime = 0.0f;

    void UpdateHealth(const std::string& attackerName, float health, float maxHealth, float damage);
    void Update() override;

private:
    static const bool registered;
};

// The overlay over the scope view; it exists only while the scope view is
// shown. It finds the actor under the crosshair.
class ScopeOverlayController : public MonoSingleton<ScopeOverlayController> {
public:
    engine::Ref<VromiText> rewardText;
    engine::Ref<engine::Component> rewardMark;
    engine::Ref<engine::GameObject> extraMark;

    void Start() override;
    void Update() override;
    void SetExtraMarkVisible(bool visible);
    // The live actor nearest to the line through the screen centre, within its
    // scaled body size of it; none behind the camera.
    [[nodiscard]] static AnimalActor* FindActorUnderCrosshair();
    [[nodiscard]] AnimalActor* get_LastActor() const;
    // The kill value of the actor under the crosshair, rewritten only when another (or none) is aimed at.
    void ShowAimedReward();

    // Slow motion while the aim controller holds ability 8: a request to the
    // time-scale controller (which keeps a pause), weapon animations at their
    // normal pace and every audio source but the tagged ones at the record's pitch.
    // The slow-motion record's steadiness factor also scales the rig's
    // steadiness, with or without the time effects.
    static void ApplySlowMotion(bool applyTimeEffects);
    // The rig's steadiness blended from its base (t = 0) to the current gun's
    // steadiness (t = 1), clamped to 0..1. Nothing without a rig or a gun.
    static void SetRigSteadiness(float t);
    // Sets the component's object active only when that changes it; nothing for null.
    static void SetActiveIfChanged(engine::Component* component, bool active);
    // The button's visual state is pressed (1), respectively disabled (3);
    // false for a missing button.
    [[nodiscard]] static bool IsButtonPressed(const VromiButton* button);
    [[nodiscard]] static bool IsButtonDisabled(const VromiButton* button);
    static constexpr std::int32_t SlowMotionKind = 8;
    static constexpr int SlowMotionPriority = 1;
    static constexpr const char* AudioTagKeepPitch = "KeepPitch";

private:
    static const bool registered;

    engine::Ref<engine::Object> lastActor;
    bool missingScopeLogged = false;
};

}  // namespace game
