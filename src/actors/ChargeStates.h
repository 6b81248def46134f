#pragma once

#include <memory>

#include "actors/ActorState.h"
#include "core/FloatBlend.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// The pieces of a charge's strike on the player: the attack camera's animated
// object (its first child carries the camera) and the overlay shown with it.
class AttackSequence : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> cameraAnimationPrefab;
    engine::Ref<engine::GameObject> overlayPrefab;

private:
    static const bool registered;
};

// Slot 3 of kind 1: the actor turns to the rig and winds up (alarm flags, the
// warning effect once its wind-up animation plays), then charges (slot 6)
// after its behaviour's wind-up time. An actor without a behaviour record has
// no charge: it holds still in the slot.
class AttackWindUpState : public ActorState {
public:
    static constexpr const char* kMountName = "EffectMount";
    static constexpr const char* kWindUpEffectPath = "Effects/ChargeWarning";
    static constexpr const char* kAttackEffectPath = "Effects/ChargeAttack";

    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void Exit(int nextStateId) override;
    // A clone of the prefab at the root's mount child; null without either.
    static engine::GameObject* AttachEffectAt(engine::Transform* root, const char* prefabPath);

    [[nodiscard]] float get_Timer() const { return timer; }
    [[nodiscard]] engine::GameObject* get_Effect() const { return effect.get(); }
    [[nodiscard]] bool get_Holding() const { return holding; }

private:
    bool holding = false;
    float timer = 0.0f;
    engine::Ref<engine::GameObject> effect;
};

// Slot 6 of kind 1: the charge. It waits for its start delay and for no other
// charge to run, then for the player's aim; draws the view (and a variable
// scope's zoom) to the actor, opens the scope and gives the player the
// behaviour's reaction time. An actor still charging then strikes: weapons
// away, overlay hidden, the mission failed with reason 3 after the attack camera.
class AttackState : public ActorState {
public:
    static constexpr const char* kSequencePath = "Missions/AttackSequence";
    static constexpr float kStrikeDelay = 0.1f;
    static constexpr float kCameraLead = 0.6f;
    static constexpr int kFailureReason = 3;
    // The phase that turns the player's view to the actor, that of the reaction window
    // (the scope is open on the actor, the strike counts down) and that of the strike.
    static constexpr int kFocusPhase = 2;
    static constexpr int kReactionPhase = 4;
    static constexpr int kStrikePhase = 5;

    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void Exit(int nextStateId) override;

    [[nodiscard]] bool get_IsEngaged() const { return phase > 0; }
    [[nodiscard]] int get_Phase() const { return phase; }
    [[nodiscard]] float get_Timer() const { return timer; }
    [[nodiscard]] engine::Transform* get_CameraAnchor() const { return cameraAnchor.get(); }
    [[nodiscard]] AttackSequence* get_Sequence() const { return sequence.get(); }
    [[nodiscard]] static int get_ActiveAttackers() { return activeAttackers; }
    static void ResetActiveAttackers() { activeAttackers = 0; }

private:
    void StartAttack();
    void UpdateWaitForAim();
    void BeginFocus();
    void UpdateFocus();
    void BeginWaitForScope();
    void UpdateWaitForScope();
    void Strike();
    void BeginAttackCamera();
    void UpdateAttackCamera();

    static inline int activeAttackers = 0;

    float timer = 0.0f;
    int phase = 0;
    engine::Ref<engine::GameObject> effect;
    std::unique_ptr<FloatBlend> focusBlend;
    engine::Ref<AttackSequence> sequence;
    engine::Ref<engine::Transform> cameraAnchor;
    engine::Ref<engine::GameObject> overlay;
    bool countedInSession = false;
};

}  // namespace game
