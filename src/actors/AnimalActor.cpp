/*
 * Sets up and drives one actor. Awake gathers the engine components, ApplyDefinition looks up the
 * records by id and builds the state machine, trigger sphere and kind component from them, and
 * Start picks the first state and fills the health. Each frame Update runs the current state and
 * then eases the animator's turn and blend parameters towards targets held in motion, while
 * OnAnimatorMove turns the animation's root motion into agent velocity or direct movement. Events
 * pass the kind component's filter before they reach the state machine. Parts are held in
 * references that can be empty, since the definition's kind decides which of them exist.
 */
#include "actors/AnimalActor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "actors/ActorDebugVisual.h"
#include "actors/ActorEffectAttach.h"
#include "actors/ActorHitReceiver.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorRecords.h"
#include "actors/ActorState.h"
#include "actors/ActorStates.h"
#include "actors/AnimatorHashes.h"
#include "actors/CurveMover.h"
#include "actors/GroundProbe.h"
#include "actors/PhysicsBodyPart.h"
#include "actors/PopUpActor.h"
#include "actors/PropSpawner.h"
#include "actors/ShotContext.h"
#include "actors/ShotHitRecord.h"
#include "actors/TargetMarker.h"
#include "app/AppRoot.h"
#include "core/AngularMotion.h"
#include "core/AsciiCase.h"
#include "core/EngineUtils.h"
#include "core/MathUtil.h"
#include "core/TransformUtils.h"
#include "debug/DebugOptionBool.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshCollider.h"
#include "engine/NavMesh.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/PropPlacementDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/TSoundThemePlayer.h"
#include "screens/MissionHudController.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/ModelAttachment.h"
#include "weapons/ShotRaycaster.h"

namespace game {

// The flag exists to give this lambda a static initialiser to run in, so registration needs no
// explicit call.
const bool AnimalActor::registered = [] {
    engine::TypeRegistry::Register<AnimalActor, engine::MonoBehaviour>("AnimalActor")
        .Field("excludeFromMission", &AnimalActor::excludeFromMission)
        .Method("OnAnimatorMove", &AnimalActor::OnAnimatorMove);
    // The animals' own attachments go on through the actors' attach step.
    ActorEffectAttach::Install();
    return true;
}();

namespace {

constexpr const char* kDebugGroup = "Actors";

// Moves value toward target by at most step.
float StepToward(float value, float target, float step) {
    // The min and max stop an overshoot: from 0.9 towards 1.0 with a step of 0.25 the result is
    // 1.0, not 1.15. Step must not be negative.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// The session's current mission, set up or not yet.
const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

}  // namespace

DebugOptionBool& AnimalActor::DebugFreeze() {
    // A function-local static is built on the first call and shared by later ones, as with the
    // options below. The callback stops the actors that exist at that moment; Update reads the
    // flag as well, which holds actors that spawn afterwards.
    static DebugOptionBool option(std::string(kDebugGroup) + "/Freeze actors", false,
                                  [](bool, DebugOptionBool&) { FreezeAll(); });
    return option;
}

DebugOptionBool& AnimalActor::DebugSurfaceTextures() {
    static DebugOptionBool option(std::string(kDebugGroup) + "/Surface textures", false,
                                  [](bool value, DebugOptionBool&) { SwapToSurfaceTextures(value); });
    return option;
}

DebugOptionBool& AnimalActor::DebugAllSpotted() {
    static DebugOptionBool option(std::string(kDebugGroup) + "/All spotted", false);
    return option;
}

DebugOptionBool& AnimalActor::DebugVisual() {
    // Start reads this once for each actor, so a change does not reach actors that have already
    // started.
    static DebugOptionBool option(std::string(kDebugGroup) + "/Visual debug", false);
    return option;
}

DebugOptionBool& AnimalActor::DebugOneShotKill() {
    static DebugOptionBool option(std::string(kDebugGroup) + "/One-shot kill", false);
    return option;
}

DebugOptionBool& AnimalActor::DebugAltDeathDecal() {
    static DebugOptionBool option(std::string(kDebugGroup) + "/Alternate death decal", true);
    return option;
}

// Defaulted here and not inline, because a unique_ptr member needs the complete type of what it
// deletes.
AnimalActor::~AnimalActor() = default;

// --- set-up ---

void AnimalActor::Awake() {
    Register();
    engine::GameObject* object = get_gameObject();
    // An object already on the kept layer stays there. CreateTriggerSphere applies the same rule
    // to the object that carries the sphere.
    if (object->get_layer() != kKeptLayer) object->set_layer(kActorLayer);
    spawnTime = engine::Time::get_time();
    animator = GetComponent<engine::Animator>();
    // The wrapper is made even when no animator was found, so a non-null animParams does not prove
    // there is an animator. ApplyDefinition tests the wrapped pointer for that reason.
    animParams = std::make_unique<AnimatorParams>(animator.get());
    groundCollider = GroundProbe::SampleGround(get_transform()->get_position(), kGroundProbeHeight).collider;
    const std::vector<engine::SkinnedMeshRenderer*> found = GetComponentsInChildren<engine::SkinnedMeshRenderer>();
    renderers.assign(found.begin(), found.end());
    // The object's name sorts the renderers. If several fall on the same side, the last one found
    // is kept.
    for (engine::SkinnedMeshRenderer* renderer : found) {
        if (ContainsIgnoringCase(renderer->get_gameObject()->get_name(), kAltRendererWord))
            altRenderer = renderer;
        else
            bodyRenderer = renderer;
    }
    // With only alternate renderers, one of them serves as the body too. The next line compares
    // the two references so that this shared renderer stays enabled.
    if (bodyRenderer.get() == nullptr) bodyRenderer = altRenderer.get();
    if (altRenderer.get() != nullptr && altRenderer.get() != bodyRenderer.get()) altRenderer->set_enabled(false);
    // A receiver that was set earlier is kept; otherwise the actor's own object is searched before
    // its children.
    if (hitReceiver.get() == nullptr) {
        ActorHitReceiver* receiver = GetComponent<ActorHitReceiver>();
        if (receiver == nullptr) receiver = GetComponentInChildren<ActorHitReceiver>();
        hitReceiver = receiver;
    }
    auto* player = GetComponent<TSoundThemePlayer>();
    if (player == nullptr) player = object->AddComponent<TSoundThemePlayer>();
    soundPlayer = player;
    // The handler captures this, so the token must be kept: OnDestroy uses it to remove the
    // handler before the actor is gone.
    soundPlayedToken = player->AddSoundPlayed(
        [this](TSoundThemePlayer& source, TSoundThemeEventClip& sound) { OnSoundPlayed(source, sound); });
    // UpdateTurning and UpdateBlends use motion without a null test, so it has to exist before the
    // first Update.
    motion = std::make_unique<MotionBlendState>(MotionTuning::Default());
}

void AnimalActor::ApplyDefinition(const std::string& definitionId) {
    // Set even if the lookup below finds nothing. Start then still fills the health, with 1 for an
    // actor that has no definition.
    definitionApplied = true;
    definition = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetAnimal(definitionId) : nullptr;
    const ObjectiveSlot* slot = get_ObjectiveSlot();
    const std::string behaviourId = slot != nullptr ? slot->behaviourId : std::string();
    behaviourRecord = ActorRecords::GetSpawnBehaviour(behaviourId);
    if (definition != nullptr && definition->get_IsKind7To10())
        healthRecord = ActorRecords::GetActorHealth(behaviourId);
    engine::GameObject* object = get_gameObject();
    if (definition != nullptr) {
        model = GameDatabase::get_Instance().GetAnimalModel(definition->get_ModelId());
        if (engine::GameObject* child = EngineUtils::FindChild(object, definition->get_AimChildName()))
            aimChild = child->get_transform();
        followChild = EngineUtils::FindChild(object, definition->get_FollowChildName());
        if (definition->get_IsKindBelow4()) {
            auto* part = object->AddComponent<PhysicsBodyPart>();
            physicsPart = part;
            // Two handles to one component: the reference tells whether it still exists, the plain
            // pointer spares a cast. get_PhysicsPart tests the first before it returns the second.
            physicsBodyPart = part;
            // Starts inactive because animation moves the actor at first. Once the part is active,
            // UpdateTurning, UpdateBlends and OnAnimatorMove all stand back.
            part->SetActive(false);
            // Kind 1 gets a body part but no agent, so code shared by these kinds must cope with
            // an empty agent.
            if (definition->get_Kind() != 1) {
                engine::NavMeshAgent* found = GetComponent<engine::NavMeshAgent>();
                if (found == nullptr) {
                    // The object is moved onto the navigation mesh before the agent is added,
                    // since an agent created off the mesh cannot path. If no mesh lies within the
                    // sample distance, the position stays as it is.
                    engine::NavMeshHit hit;
                    if (engine::NavMesh::SamplePosition(get_transform()->get_position(), hit,
                                                        kPlacementSampleDistance, engine::NavMesh::AllAreas))
                        get_transform()->set_position(hit.position);
                    found = object->AddComponent<engine::NavMeshAgent>();
                }
                agent = found;
                // The agent must not turn the actor by itself; UpdateTurning does that, with its
                // own acceleration and turn animation.
                found->set_angularSpeed(0.0f);
            }
        }
        isInvulnerable = definition->get_Invulnerable();
        level = definition->get_Level();
    }
    const engine::Animator* wrapped = animParams != nullptr ? animParams->get_Animator() : nullptr;
    const engine::RuntimeAnimatorController* controller =
        wrapped != nullptr ? wrapped->get_runtimeAnimatorController() : nullptr;
    animatorRecord = controller != nullptr ? ActorRecords::GetAnimatorTuning(controller->get_name()) : nullptr;
    SetUpStateMachine();
    // Must come before the trigger sphere, whose centre is computed from the scaledHeight set
    // here.
    UpdateScaledSize();
    triggerCollider = CreateTriggerSphere(object, model, 0.5f * scaledHeight);
    AddKindComponents();
}

void AnimalActor::UpdateScaledSize() {
    // Only the x scale is read, so the three axes are taken as equal. A model height of 2 at scale
    // 1.5 gives a scaledHeight of 3. bodySize stays unscaled, and get_ScaledBodySize applies the
    // scale when asked.
    uniformScale = get_transform()->get_localScale().x;
    if (model == nullptr) return;
    bodySize = model->get_Size();
    scaledHeight = model->get_Height() * uniformScale;
}

// Puts the sphere on the child the model names, where it keeps its default centre. With no model,
// no name or no such child, it goes on the object itself with its centre moved to centreY.
engine::SphereCollider* AnimalActor::CreateTriggerSphere(engine::GameObject* object,
                                                         const AnimalModelDefinition* model, float centreY) {
    engine::SphereCollider* sphere = nullptr;
    if (model != nullptr && !model->get_TriggerChildName().empty()) {
        if (engine::Transform* child = TransformUtils::FindDescendant(object->get_transform(),
                                                                      model->get_TriggerChildName()))
            sphere = child->get_gameObject()->AddComponent<engine::SphereCollider>();
    }
    if (sphere == nullptr) {
        sphere = object->AddComponent<engine::SphereCollider>();
        engine::Vector3 centre = sphere->get_center();
        centre.y = centreY;
        sphere->set_center(centre);
    }
    if (model != nullptr) sphere->set_radius(model->get_Size());
    engine::GameObject* owner = sphere->get_gameObject();
    if (owner->get_layer() != kKeptLayer) owner->set_layer(kActorLayer);
    sphere->set_isTrigger(true);
    return sphere;
}

void AnimalActor::AddKindComponents() {
    if (definition == nullptr) return;
    engine::GameObject* object = get_gameObject();
    // The filter holds the component by reference and tests it on each event. Once the component
    // is destroyed the filter returns false, so events go on to the state machine.
    const auto bind = [this](ActorKindComponent* component) {
        engine::Ref<engine::Object> held(component);
        eventFilter = [held](int eventId, const StateArgs& args) {
            auto* target = dynamic_cast<ActorKindComponent*>(held.get());
            return target != nullptr && target->HandleEvent(eventId, args);
        };
    };
    // A component that is bound sees events first. A second bind would replace the filter, so each
    // case binds one component.
    switch (definition->get_Kind()) {
        case 5:
        case 6: {
            auto* component = object->AddComponent<ExplosiveActor>();
            explosive = component;
            bind(component);
            return;
        }
        case 4:
            bind(object->AddComponent<FlyingActor>());
            return;
        case 7:
            bind(object->AddComponent<PopUpActor>());
            return;
        case 8:
            bind(object->AddComponent<SlidingPopUpActor>());
            return;
        case 9:
            bind(object->AddComponent<TargetThrower>());
            return;
        case 10:
            bind(object->AddComponent<ThrownTarget>());
            return;
        default: {
            auto* companion = object->AddComponent<DefaultActorCompanion>();
            kindComponent = companion;
            bind(companion);
            // A kind handled here can also explode if its definition names explosion settings. The
            // companion alone filters events; the explosive part is reached through get_Explosive.
            if (!definition->get_ExplosionSettingsId().empty()) explosive = object->AddComponent<ExplosiveActor>();
            return;
        }
    }
}

void AnimalActor::SetUpStateMachine() {
    // ApplyDefinition and Start both call this. The second call does nothing once a machine
    // exists, and without a definition none is made, which is why the rest of the class tests
    // stateMachine.
    if (definition == nullptr || stateMachine != nullptr) return;
    stateMachine = std::make_unique<StateMachine<AnimalActor>>(*this, ActorState::kSlotCount);
    // Slot 0 is filled for every kind, so ChooseInitialState can fall back on it.
    stateMachine->AddState<IdleState>(0);
    const bool special = ContainsIgnoringCase(definition->get_Id(), kSpecialDefaultWord);
    InstallKindStates(*stateMachine, definition->get_Kind(), special);
}

void AnimalActor::Start() {
    SetUpStateMachine();
    // The state is picked before the health is filled in below, so the choice cannot depend on
    // health.
    ChooseInitialState();
    if (definitionApplied) {
        // Kinds 7 to 10 take their health from their record, or 0 without one. Other kinds ask the
        // current mission, and without a mission or a definition the value is 1. If
        // ApplyDefinition was not called, health is left alone.
        if (definition != nullptr && definition->get_IsKind7To10())
            maxHealth = healthRecord != nullptr ? static_cast<float>(healthRecord->maxHealth) : 0.0f;
        else if (const MissionDefinition* mission = CurrentMission(); mission != nullptr && definition != nullptr)
            maxHealth = mission->GetTargetHealth(definition);
        else
            maxHealth = 1.0f;
        health = maxHealth;
    }
    if (behaviourRecord != nullptr) {
        if (animator.get() != nullptr) animator->set_speed(behaviourRecord->animatorSpeed);
        if (agent.get() != nullptr && model != nullptr) {
            agent->set_radius(model->get_AgentRadius());
            agent->set_height(model->get_Height());
        }
        if (!behaviourRecord->animatorBool.empty() && animator.get() != nullptr)
            animParams->SetBoolOn(engine::Animator::StringToHash(behaviourRecord->animatorBool));
    }
    if (!excludeFromMission) RefreshPropSpawner(false);
    // The argument includes colliders on inactive children, so parts that are switched on later
    // are already in the list.
    std::vector<engine::Collider*> found = GetComponentsInChildren<engine::Collider>(true);
    std::erase_if(found, [this](const engine::Collider* collider) { return IsCollectableCollider(collider); });
    // If the filter left nothing, the actor's own collider is used after all. hitColliders is
    // therefore empty only when the object has no collider itself.
    if (found.empty())
        if (engine::Collider* own = GetComponent<engine::Collider>()) found.push_back(own);
    hitColliders.assign(found.begin(), found.end());
    if (DebugVisual().get_BoolValue()) get_gameObject()->AddComponent<ActorDebugVisual>();
}

void AnimalActor::ChooseInitialState() {
    // An id of 0 or more means some code has already put the actor into a state before Start, and
    // that choice is kept.
    if (stateMachine == nullptr || stateMachine->get_CurrentStateId() >= 0 || definition == nullptr) return;
    const int kind = definition->get_Kind();
    if (kind == 6) {
        stateMachine->ChangeState(12);
    } else if (kind == 5) {
        const ExplosionSettings* settings = ExplosiveActor::GetSettings(definition->get_ExplosionSettingsId());
        // Missing settings count as not starting on a path, so the actor begins in state 12 like
        // kind 6.
        stateMachine->ChangeState(settings != nullptr && settings->startOnPath ? 1 : 12);
    } else if (kind == 4) {
        stateMachine->ChangeState(excludeFromMission ? 0 : 9);
    } else if (kind >= 0 && kind <= 3) {
        // Mode A is tested before mode B, and its state 7 is told through one bool whether the
        // record is also in mode B or C. With no record or neither mode, kind 3 starts in state 1
        // and kinds 0 to 2 in state 2.
        if (behaviourRecord != nullptr && behaviourRecord->IsModeA())
            stateMachine->ChangeState(7, {std::any(behaviourRecord->IsModeBOrC())});
        else if (behaviourRecord != nullptr && behaviourRecord->IsModeB())
            stateMachine->ChangeState(8);
        else
            stateMachine->ChangeState(kind == 3 ? 1 : 2);
    } else {
        // Kinds 7 to 10 end up here: they wait in the idle state while their own component handles
        // events.
        stateMachine->ChangeState(0);
    }
}

void AnimalActor::Freeze() {
    if (stateMachine == nullptr) return;
    // The state changes while the animator and agent still work, so the old state's Exit can still
    // use them, as AlertState does to clear its animator bool.
    stateMachine->ChangeState(1);
    ActivatePhysicsPart(false);
    if (animator.get() != nullptr) {
        animator->set_speed(0.0f);
        animator->set_enabled(false);
    }
    if (agent.get() != nullptr) agent->set_enabled(false);
}

void AnimalActor::FreezeAll() {
    // The loop walks a copy of the list, so an actor that joins or leaves during Freeze does not
    // upset it. Each reference is tested because its actor may be gone.
    const auto actors = get_Instances();
    for (const auto& actor : actors)
        if (actor.get() != nullptr) actor->Freeze();
}

void AnimalActor::ResetHealth() {
    // The current state is left alone, so a caller that revives an actor has to change state
    // itself. Clearing dead lets UpdateTurning work again.
    health = maxHealth;
    dead = false;
}

void AnimalActor::ActivatePhysicsPart(bool on) {
    if (PhysicsBodyPart* part = get_PhysicsPart()) part->SetActive(on);
}

void AnimalActor::OnDestroy() {
    Unregister();
    // Cleared before the parts below are released, so whatever the state does on leaving can still
    // reach them.
    if (stateMachine != nullptr) stateMachine->ClearState();
    // The rest runs with or without a state machine: an actor whose definition
    // was not found still has its marker, sound handler and view copies, which
    // would otherwise outlive it.
    ReleaseOverlay();
    if (TSoundThemePlayer* player = soundPlayer.get()) player->RemoveSoundPlayed(soundPlayedToken);
    soundPlayer = nullptr;
    if (viewProxy.get() != nullptr) {
        engine::Object::Destroy(viewProxy.get());
        viewProxy = nullptr;
    }
    if (shadowClone.get() != nullptr) {
        engine::Object::Destroy(shadowClone.get());
        shadowClone = nullptr;
    }
    if (const auto* attachment = GetComponent<ModelAttachment>(); attachment != nullptr && attachment->get_Model())
        engine::Object::Destroy(attachment->get_Model());
}

// --- states ---

const SpawnBehaviourDefinition& AnimalActor::get_BehaviourOrDefaults() const {
    // One shared default record that lives until the program ends, so the returned reference stays
    // valid for actors without a record of their own.
    static const SpawnBehaviourDefinition defaults;
    return behaviourRecord != nullptr ? *behaviourRecord : defaults;
}

void AnimalActor::ChangeState(int id, StateArgs args) {
    if (stateMachine != nullptr) stateMachine->ChangeState(id, std::move(args));
}

bool AnimalActor::HasState(int id) const { return stateMachine != nullptr && stateMachine->HasState(id); }

// A missing machine gives -1, the same answer as a machine with no current state, so callers need
// only test for 0 or more.
int AnimalActor::get_CurrentStateId() const { return stateMachine != nullptr ? stateMachine->get_CurrentStateId() : -1; }

ActorState* AnimalActor::get_CurrentState() const {
    if (stateMachine == nullptr) return nullptr;
    // Cast once for each state object the machine makes current.
    if (currentStateCast.first != stateMachine->get_SwitchStamp())
        currentStateCast = {stateMachine->get_SwitchStamp(), dynamic_cast<ActorState*>(stateMachine->get_CurrentState())};
    return currentStateCast.second;
}

bool AnimalActor::get_StateAllowsTurning() const {
    const ActorState* state = get_CurrentState();
    return state != nullptr && state->get_Turning();
}

// --- parts and tests ---

PhysicsBodyPart* AnimalActor::get_PhysicsPart() const { return physicsPart.get() != nullptr ? physicsBodyPart : nullptr; }

// The reference holds the engine's base type, so each call casts it. The result is null for actors
// without the part and after the part is destroyed.
ExplosiveActor* AnimalActor::get_Explosive() const { return dynamic_cast<ExplosiveActor*>(explosive.get()); }

DefaultActorCompanion* AnimalActor::get_KindComponent() const {
    return dynamic_cast<DefaultActorCompanion*>(kindComponent.get());
}

engine::GameObject* AnimalActor::get_AimChildObject() const {
    return aimChild.get() != nullptr ? aimChild->get_gameObject() : nullptr;
}

bool AnimalActor::get_IsKindTarget() const {
    // An actor without a definition counts as a target here and as not kind 4 below, yet
    // get_IsKindBelow3 and get_IsKind0WithExplosive answer false for it.
    if (definition == nullptr) return true;
    const int kind = definition->get_Kind();
    return kind != 3 && kind != 5 && kind != 6;
}

bool AnimalActor::get_IsNotKind4() const { return definition == nullptr || definition->get_Kind() != 4; }

bool AnimalActor::get_IsKindBelow3() const {
    return definition != nullptr && definition->get_Kind() >= 0 && definition->get_Kind() < 3;
}

bool AnimalActor::get_IsPhysicsActive() const {
    const PhysicsBodyPart* part = get_PhysicsPart();
    return part != nullptr && part->IsActive();
}

bool AnimalActor::get_IsKind0WithExplosive() const {
    return definition != nullptr && definition->get_Kind() == 0 && get_Explosive() != nullptr;
}

// The debug option changes the answer and not the field. While it is on, MarkSpotted takes the
// actor as already spotted and sends no HUD action.
bool AnimalActor::get_IsSpotted() const { return isSpotted || DebugAllSpotted().get_BoolValue(); }

// --- per frame ---

bool AnimalActor::AnimatorRuns() const { return animator.get() != nullptr && animator->get_isActiveAndEnabled(); }

void AnimalActor::Update() {
    // Comes before the freeze and time tests, so the marker is kept up even for a frozen actor or
    // while time stands still.
    UpdateMarker();
    if (DebugFreeze().get_BoolValue()) return;
    const float dt = engine::Time::get_deltaTime();
    // The velocity below divides by dt, which is 0 while game time is stopped.
    if (dt <= 0.0f) return;
    // The state runs first, so turn and blend targets it sets are used in the same frame.
    if (stateMachine != nullptr) stateMachine->Update();
    if (definition != nullptr && definition->get_Kind() >= 0 && definition->get_Kind() < 4 && AnimatorRuns()) {
        UpdateTurning();
        UpdateBlends();
    }
    const engine::Vector3 position = get_transform()->get_position();
    // A zero lastPosition means there is no history yet. Without this, an actor that starts at x =
    // 50 with a dt of 0.02 would show a speed of 2500 on its first frame.
    const engine::Vector3 previous = lastPosition == engine::Vector3::zero ? position : lastPosition;
    const engine::Vector3 frameVelocity = (position - previous) / dt;
    // Height is dropped, so slopes and falls do not count as speed.
    smoothedVelocity = MathUtil::Approach(smoothedVelocity, engine::Vector3(frameVelocity.x, 0.0f, frameVelocity.z),
                                          kVelocitySmoothingRate, dt);
    lastPosition = position;
    // A NavMeshAgent gives way to lower numbers, so faster actors steer around slower ones. A
    // speed of 3 gives priority 9, and one that stands still gets 0.
    if (agent.get() != nullptr) agent->set_avoidancePriority(static_cast<int>(smoothedVelocity.get_sqrMagnitude()));
    if (viewProxy.get() != nullptr)
        viewProxy->get_transform()->set_position(followChild.get() != nullptr
                                                     ? followChild->get_transform()->get_position()
                                                     : position);
    MoveShadowClone();
}

void AnimalActor::MoveShadowClone() {
    engine::GameObject* clone = shadowClone.get();
    if (clone == nullptr) return;
    const engine::GameObject* follow = followChild.get();
    clone->get_transform()->set_position(follow != nullptr ? follow->get_transform()->get_position()
                                                           : get_transform()->get_position());
}

bool AnimalActor::IsLocomoting() const {
    // While the walk state is only being entered, the actor counts as moving once the animation
    // itself goes faster than the entry speed. The animator is used untested here, so callers rely
    // on the AnimatorRuns check in Update.
    if (animParams->IsInState(ActorAnimHashes::Walk)) return true;
    if (!animParams->IsEnteringState(ActorAnimHashes::Walk)) return false;
    const float dt = engine::Time::get_deltaTime();
    return dt > 0.0f && animator->get_deltaPosition().get_magnitude() / dt > kLocomotionEntrySpeed;
}

void AnimalActor::UpdateTurning() {
    if (dead || get_IsPhysicsActive()) return;
    const float dt = engine::Time::get_deltaTime();
    const int turnHash = AnimatorHashes::Turn;
    // Eases the parameter towards the target left by the previous frame. With a turnBlendRate of 4
    // and a dt of 0.05 it moves 0.2 a frame, so going from 0 to 1 takes five frames.
    animParams->SetFloat(turnHash,
                         StepToward(animParams->GetFloat(turnHash), motion->turnTarget, motion->turnBlendRate * dt));
    // An actor without an agent has no path to turn along.
    if (agent.get() != nullptr && IsLocomoting() && get_StateAllowsTurning()) {
        const float desiredYaw = MathUtil::YawDegrees(agent->get_desiredVelocity());
        const engine::Vector3 euler = get_transform()->get_eulerAngles();
        engine::Vector3 turned = euler;
        float remaining = 0.0f;
        bool accelerated = false;
        AngularMotion::Approach(motion->turnSpeed, turned.y, remaining, accelerated, motion->turnAcceleration,
                                desiredYaw, motion->maxTurnSpeed, dt);
        // The turn animation plays only while the turn gathers speed, with the sign of the
        // remaining angle choosing the side. After that the target is 0, so the pose can
        // straighten before the turn ends.
        motion->turnTarget = accelerated ? (remaining > 0.0f ? 1.0f : -1.0f) : 0.0f;
        if (turned != euler) get_transform()->set_eulerAngles(turned);
        return;
    }
    // Clearing the speed makes the next turn start from rest. The animator parameter is not reset
    // here; it eases back to 0 over the following frames.
    motion->turnSpeed = 0.0f;
    motion->turnTarget = 0.0f;
}

void AnimalActor::UpdateBlends() {
    if (get_IsPhysicsActive()) return;
    const float step = motion->blendRate * engine::Time::get_deltaTime();
    const int speedHash = AnimatorHashes::Speed;
    const float speedTarget = std::clamp(motion->speedTarget, 0.0f, 1.0f);
    float speed = animParams->GetFloat(speedHash);
    // Speed may rise only once the walk state is playing, so the blend does not run ahead of a
    // start animation. It may fall in any state, and an equal value stays on the target.
    if (speed < speedTarget) {
        if (animParams->IsInState(ActorAnimHashes::Walk)) speed = std::min(speed + step, speedTarget);
    } else {
        speed = std::max(speed - step, speedTarget);
    }
    animParams->SetFloat(speedHash, speed);
    const int gaitHash = ActorAnimHashes::Trot;
    // Unlike speed, the gait moves both ways whatever state is playing.
    animParams->SetFloat(gaitHash, StepToward(animParams->GetFloat(gaitHash),
                                              std::clamp(motion->gaitTarget, 0.0f, 1.0f), step));
}

void AnimalActor::OnAnimatorMove() {
    // An active physics part moves the body itself, and root motion on top would fight it.
    if (animator.get() == nullptr || get_IsPhysicsActive()) return;
    if (definition != nullptr && definition->get_Kind() < 4 && rootMotionOverride.get() != nullptr) return;
    const float dt = engine::Time::get_deltaTime();
    engine::NavMeshAgent* navAgent = agent.get();
    if (navAgent != nullptr && navAgent->get_hasPath()) {
        // The animation's step divided by the time gives its velocity; a dt of 0 gives zero and
        // avoids the division.
        const engine::Vector3 v = dt != 0.0f ? animator->get_deltaPosition() / dt : engine::Vector3::zero;
        const bool moving = v != engine::Vector3::zero;
        // While the animation stands still the agent may not write the position, or it would slide
        // the actor along its path.
        navAgent->set_updatePosition(moving);
        navAgent->set_updateRotation(false);
        const ActorState* state = get_CurrentState();
        // Path-following states take the direction from the agent and only the speed from the
        // animation: root motion of (2, 0, 0) on a path along z becomes (0, 0, 2) before scaling.
        // Other states keep the animation's own direction.
        if (state != nullptr && state->get_PathFollow())
            navAgent->set_velocity(navAgent->get_desiredVelocity().get_normalized() * v.get_magnitude() *
                                   rootMotionPositionScale);
        else
            navAgent->set_velocity(v * rootMotionPositionScale);
        // This leaves the whole method, so an actor with a path that is not moving gets no root
        // rotation either.
        if (!moving) return;
    } else {
        const engine::Vector3 d = animator->get_deltaPosition() * rootMotionPositionScale;
        if (d != engine::Vector3::zero) {
            // The transform is moved directly below, and an agent still allowed to write it would
            // pull the actor back to its own position.
            if (navAgent != nullptr) {
                navAgent->set_updatePosition(false);
                navAgent->set_updateRotation(false);
            }
            get_transform()->set_position(get_transform()->get_position() + d);
        }
    }
    engine::Quaternion q = animator->get_deltaRotation();
    // The dot product is the cosine of half the angle, so turns smaller than about 0.16 degrees
    // are skipped as no rotation.
    if (engine::Quaternion::Dot(q, engine::Quaternion::identity) <= 0.999999f) {
        // Euler angles read back as 0 to 360, so a turn of -10 degrees shows as 350. Wrapping it
        // before scaling by 0.5 gives -5 and not 175.
        if (rootMotionRotationScale != 1.0f)
            q = engine::Quaternion::Euler(MathUtil::WrapEuler(q.get_eulerAngles()) * rootMotionRotationScale);
        // Multiplying on the right applies the turn in the actor's own frame.
        get_transform()->set_rotation(get_transform()->get_rotation() * q);
    }
}

// --- locomotion ---

engine::Vector3 AnimalActor::get_Position() const { return get_transform()->get_position(); }

void AnimalActor::WarpTo(bool sample, engine::Vector3 point) {
    engine::NavMeshAgent* navAgent = agent.get();
    // If no mesh point is near enough, the point is used as given.
    if (sample && navAgent != nullptr) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(point, hit, kWarpSampleDistance, engine::NavMesh::AllAreas))
            point = hit.position;
    }
    // An enabled agent keeps its own position and would undo a plain write to the transform, so it
    // has to be warped. A disabled one is passed over.
    if (navAgent != nullptr && navAgent->get_enabled())
        navAgent->Warp(point);
    else
        get_transform()->set_position(point);
}

engine::Vector3 AnimalActor::MoveTo(engine::Vector3 point) {
    engine::NavMeshAgent* navAgent = agent.get();
    // The zero vector here means no agent, which looks the same as a destination at the origin.
    // Otherwise the result is the point sent to the agent, moved onto the mesh where one is near.
    if (navAgent == nullptr) return engine::Vector3::zero;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(point, hit, kMoveSampleDistance, engine::NavMesh::AllAreas))
        point = hit.position;
    navAgent->SetDestination(point);
    return point;
}

void AnimalActor::StartTurnTo(float x, float y, float z, float duration) {
    // Two routines would both write the rotation, so the earlier turn is stopped where it is. The
    // new one starts from that rotation.
    if (turnRoutineRunning) StopCoroutine(turnRoutine);
    // Set before the start because the routine's first step can run inside StartCoroutine. With a
    // duration of 0 it finishes there and clears the flag, and setting it afterwards would leave
    // it on.
    turnRoutineRunning = true;
    turnRoutine = StartCoroutine(TurnToRoutine(engine::Vector3(x, y, z), duration));
}

engine::IEnumerator AnimalActor::TurnToRoutine(engine::Vector3 direction, float duration) {
    while (isPaused) co_yield nullptr;
    float elapsed = 0.0f;
    // Read after the wait for a pause to end, so the turn begins from the rotation the actor has
    // by then.
    const engine::Quaternion start = get_transform()->get_rotation();
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction);
    while (true) {
        // Tested before the division, so a duration of 0 goes straight to the target. With
        // duration 0.1 and a dt of 0.04 the blend is 0, 0.4 and 0.8, then the exact target is set.
        if (elapsed >= duration) {
            get_transform()->set_rotation(target);
            turnRoutineRunning = false;
            co_return;
        }
        // A pause in the middle of a turn stops its clock too, so the turn goes on from the same
        // angle.
        if (!isPaused) {
            get_transform()->set_rotation(engine::Quaternion::Slerp(start, target, elapsed / duration));
            elapsed += engine::Time::get_deltaTime();
        }
        co_yield nullptr;
    }
}

void AnimalActor::Pause(float speed) {
    isPaused = true;
    // Without a definition only the routines hold; the animator keeps its speed.
    if (definition == nullptr) return;
    // Kind 5 is slowed through its curve mover, if it has one, and its animator speed is left as
    // it is.
    if (definition->get_Kind() == 5) {
        if (auto* mover = get_gameObject()->GetComponent<CurveMover>()) mover->ScaleSpeed(speed);
        return;
    }
    if (animator.get() != nullptr) {
        // Kept for Resume, because the behaviour record may have set a speed other than 1.
        savedAnimatorSpeed = animator->get_speed();
        animator->set_speed(speed);
    }
}

void AnimalActor::Resume() {
    // Without a pause there is no saved speed to put back, and writing the old value would change
    // a running animator.
    if (!isPaused) return;
    isPaused = false;
    if (definition == nullptr) return;
    if (definition->get_Kind() == 5) {
        if (auto* mover = get_gameObject()->GetComponent<CurveMover>()) mover->ResetSpeed();
        return;
    }
    if (animator.get() != nullptr) animator->set_speed(savedAnimatorSpeed);
}

bool AnimalActor::CanSee(const AnimalActor& actor, const engine::Component& target) {
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const float nearDistance = settings != nullptr ? settings->get_SightNearDistance() : GlobalSettings::kSightNear;
    const float farDistance = settings != nullptr ? settings->get_SightFarDistance() : GlobalSettings::kSightFar;
    const float halfAngle = settings != nullptr ? settings->get_SightHalfAngle() : GlobalSettings::kSightHalfAngle;
    // The distance includes height, since y is cleared only afterwards for the angle test. A
    // target straight above can be too far but is not ruled out earlier by its height.
    engine::Vector3 offset = target.get_transform()->get_position() - actor.get_transform()->get_position();
    const float distance = offset.get_magnitude();
    // Close targets are noticed in any direction, even behind the actor. At farDistance or beyond
    // nothing is seen.
    if (distance < nearDistance) return true;
    if (distance >= farDistance) return false;
    offset.y = 0.0f;
    const engine::Vector3 direction = offset.get_normalized();
    // Compares cosines to avoid an inverse cosine: a half angle of 60 degrees gives 0.5, and a
    // larger dot product lies inside the cone. Obstacles between the two are not considered.
    return engine::Vector3::Dot(actor.get_transform()->get_forward(), direction) >
           std::cos(halfAngle * 3.14159265358979f / 180.0f);
}

void AnimalActor::Flee(AnimalActor& actor, const engine::Component* source, std::any extra) {
    const engine::Vector3 from = source != nullptr ? source->get_transform()->get_position() : engine::Vector3::zero;
    // The flee state receives the source's position first and the extra value second. Without a
    // source the position is the zero vector.
    actor.ChangeState(4, {std::any(from), std::move(extra)});
}

bool AnimalActor::get_IsDefinitionKind3() const { return definition != nullptr && definition->get_IsKind3(); }

void AnimalActor::MarkSpotted(bool byAim) {
    if (definition != nullptr && !definition->get_CanBeSpotted()) return;
    if (spottingSuppressed) return;
    // Only the first spotting sets the flags and tells the HUD, so spottedByAim records how the
    // actor was first noticed.
    if (!get_IsSpotted()) {
        isSpotted = true;
        spottedByAim = byAim;
        if (MissionHudController::get_Exists())
            if (MissionHudController* hud = MissionHudController::get_Instance())
                (void)VromiActionDispatch::SendAction(kSpottedAction, hud->get_gameObject(), {});
    }
    // Outside the test above, so aiming at an actor that is already spotted still shows its
    // attachment.
    if (byAim) ShowAttachedIfTarget();
}

// Uses the scale at the time of the call, while uniformScale and scaledHeight hold what
// UpdateScaledSize last read.
float AnimalActor::get_ScaledBodySize() const { return bodySize * get_transform()->get_localScale().x; }

ActorHitReceiver* AnimalActor::get_HitReceiver() const { return dynamic_cast<ActorHitReceiver*>(hitReceiver.get()); }

void AnimalActor::set_HitReceiver(ActorHitReceiver* value) { hitReceiver = value; }

bool AnimalActor::ProcessRayHit(Weapon::ShotTarget& target, engine::Vector3& origin, engine::Vector3& direction) {
    PropSpawner* spawner = get_PropSpawner();
    // False means the shot was not taken by a spawner. Origin and direction go on as changeable
    // references, so the spawner can alter them for the caller.
    return spawner != nullptr && spawner->ProcessRayHit(target, origin, direction);
}

void AnimalActor::ProcessHitResult(Weapon::ShotTarget& target) {
    if (PropSpawner* spawner = get_PropSpawner()) spawner->ProcessHitResult(target);
}

PropSpawner* AnimalActor::get_PropSpawner() const { return dynamic_cast<PropSpawner*>(propSpawner.get()); }

void AnimalActor::set_PropSpawner(PropSpawner* value) { propSpawner = value; }

void AnimalActor::RefreshPropSpawner(bool force) {
    if (definition == nullptr || definition->get_PropSpawnerId().empty() || !GameDatabase::get_Exists()) return;
    PropSpawnSettings* settings = nullptr;
    // A record that fails to load is logged and leaves settings null, so the actor goes on without
    // this update and Start is not cut short.
    try {
        settings = GameDatabase::get_Instance().GetPenProp(definition->get_PropSpawnerId());
    } catch (const std::exception& error) {
        engine::Debug::LogError("The prop spawn settings of " + get_gameObject()->get_name() + " did not load: " +
                                error.what());
    }
    if (settings == nullptr) return;
    PropSpawner* spawner = get_PropSpawner();
    if (spawner == nullptr) {
        spawner = PropSpawner::Create(this, settings);
    } else if (spawner->get_Settings() == nullptr) {
        // PropSpawnerAdd can create a spawner without settings; it gets them here and keeps the
        // items it already holds a place for.
        spawner->Init(this, settings);
    }
    // Force starts spawning even when the settings do not ask for it; Start passes false and so
    // leaves the choice to them.
    spawner->set_Spawning(settings->get_AutoStart() || force);
}

void AnimalActor::PropSpawnerAdd(PropMarker* item) {
    PropSpawner* spawner = get_PropSpawner();
    if (spawner == nullptr) {
        spawner = PropSpawner::Create(this, nullptr);
    }
    spawner->AddItem(item);
}

void AnimalActor::PropSpawnerRemove(PropMarker* item) {
    if (PropSpawner* spawner = get_PropSpawner()) spawner->RemoveItem(item);
}

void AnimalActor::SendEvent(int eventId, const StateArgs& args) {
    // The event is recorded before the filter runs, so the last event is up to date even when the
    // kind component consumes it.
    lastEventId = eventId;
    lastEventArgs = args;
    // True from the filter means consumed, and the current state then does not hear of the event.
    if (eventFilter && eventFilter(eventId, args)) return;
    if (stateMachine != nullptr) stateMachine->SendEvent(eventId, args);
}

std::vector<TargetMarker*> AnimalActor::GetTargetMarkers() const {
    return get_gameObject()->GetComponentsInChildren<TargetMarker>();
}

void AnimalActor::SetAllTriggerSpheresEnabled(bool on) {
    for (const auto& actor : get_Instances()) {
        // Actors moved by physics keep their trigger sphere as it is, whichever way the others are
        // switched.
        if (actor.get() == nullptr || actor->get_IsPhysicsActive()) continue;
        if (actor->triggerCollider.get() != nullptr) actor->triggerCollider->set_enabled(on);
    }
}

}  // namespace game
