/*
 * Turns game events into mission-end and scope-view effects. Start registers one listener whose
 * callbacks lead to OnTextEvent, OnMissionEnded and OnScopeToggled, and OnDestroy takes it off
 * again. The scope and text callbacks share effectOn, which keeps the view effect from being
 * switched on or cleared twice. The mission-end path needs an application root; without one it
 * stops after removing the scene prop. The static senders stand apart from this state and narrow a
 * screen or component down to the game object that is passed on as the sender.
 */
#include "screens/MissionEventResponder.h"

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "core/WeaponMeter.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSceneProp.h"
#include "missions/MissionSession.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/ViewEffectsManager.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateBase.h"
#include "vromi/VromiStateMachineBase.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponScope.h"

namespace game {

const bool MissionEventResponder::registered = [] {
    engine::TypeRegistry::Register<MissionEventResponder, engine::MonoBehaviour>("MissionEventResponder");
    return true;
}();

namespace {

// False without a session or a current definition, so such a mission end takes the uncounted path.
bool IsCountedMission(const MissionSession* session) {
    const MissionDefinition* definition = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    return definition != nullptr && definition->get_IsCountedMode();
}

void QueueSound(AppRoot* root, const char* eventId) {
    if (SoundEventQueue* queue = root->GetHelperComponent())
        queue->Enqueue(eventId, false, std::string(), MissionEventResponder::EndSoundTimeout);
}

}  // namespace

void MissionEventResponder::Awake() {
    MonoSingleton::Awake();
    engine::Object::DontDestroyOnLoad(get_gameObject());
}

void MissionEventResponder::Start() {
    listener = std::make_shared<GameEventListener>();
    // The callbacks capture this, so the listener must be unregistered before the object goes;
    // OnDestroy does that first.
    listener->namedEvent = [this](const std::string& name) { OnTextEvent(name); };
    listener->missionEnded = [this](const std::string& id, MissionProgress* progress) { OnMissionEnded(id, progress); };
    listener->scopeOverlayToggled = [this](RangedWeapon* weapon, bool on) { OnScopeToggled(weapon, on); };
    (void)EventScheduler::Register(listener);
}

void MissionEventResponder::OnDestroy() {
    if (listener) (void)EventScheduler::Unregister(listener);
    listener.reset();
    MonoSingleton::OnDestroy();
}

void MissionEventResponder::OnTextEvent(const std::string& message) {
    // The empty-meter event clears the effect while the scope is still up, and resetting effectOn
    // lets a later toggle switch it on again.
    if (message.empty() || message != WeaponMeter::EmptyEvent || !effectOn) return;
    effectOn = false;
    if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance()) effects->ClearEffect(true);
}

void MissionEventResponder::OnScopeToggled(RangedWeapon* weapon, bool on) {
    const WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    const WeaponMeter* meter = scope != nullptr ? scope->get_Meter() : nullptr;
    // A weapon without a scope or meter leaves the effect as it is, in either direction.
    if (meter == nullptr) return;
    if (!on || !meter->get_Active() || meter->get_IsEmpty())
        DisableViewEffect();
    else
        EnableViewEffect();
}

void MissionEventResponder::EnableViewEffect() {
    if (effectOn) return;
    effectOn = true;
    if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance()) effects->EnableThermal(true);
}

void MissionEventResponder::DisableViewEffect() {
    if (!effectOn) return;
    effectOn = false;
    if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance()) effects->ClearEffect(true);
}

void MissionEventResponder::OnMissionEnded(const std::string&, MissionProgress* progress) {
    // The mission's scene prop goes with the mission, as the session's tear-down also does.
    if (MissionSceneProp* prop = MissionSceneProp::get_Instance()) engine::Object::Destroy(prop->get_gameObject());
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    if (root == nullptr) return;
    if (MusicManager* music = MusicManager::get_Instance()) music->StopChannel(0);
    // One session pointer serves the whole method, but the counted test is made again after
    // CompleteMission or EndMission, so it goes by the definition the session holds at that point.
    const MissionSession* session = root->get_MissionSession();
    const bool counted = IsCountedMission(session);
    root->PlayResultMusic(counted);
    // Missing progress counts as a loss: it falls through to EndMission.
    if (progress != nullptr && progress->success) {
        root->CompleteMission();
        if (!IsCountedMission(session)) QueueSound(root, MissionWinSound);
        return;
    }
    root->EndMission();
    // A counted mission sends its own end action and returns, so neither the lose sound nor the
    // failure view follows.
    if (IsCountedMission(session)) {
        (void)VromiActionDispatch::SendAction(ShowKind12MissionEnd, nullptr, {});
        return;
    }
    QueueSound(root, MissionLoseSound);
    root->ShowFailureView();
}

void MissionEventResponder::SendActionFromScreen(const std::string& action) {
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const VromiStateMachineBase* screens = root != nullptr ? root->screenStates.get() : nullptr;
    VromiStateBase* screen = screens != nullptr ? screens->get_CurrentState() : nullptr;
    // A missing root, screens machine or current state all end as a null component here, and the
    // action is still sent, with a null sender.
    SendActionFromComponent(action, screen);
}

void MissionEventResponder::SendActionFromComponent(const std::string& action, engine::Component* component) {
    SendActionFrom(action, component != nullptr ? component->get_gameObject() : nullptr);
}

void MissionEventResponder::SendActionFrom(const std::string& action, engine::GameObject* sender) {
    (void)VromiActionDispatch::SendAction(action, sender, {});
}

}  // namespace game
