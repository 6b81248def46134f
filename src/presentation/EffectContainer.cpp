/*
 * Runs one effect from its set-up to its kill and tells its conductors at each step. Start or
 * SetTarget supplies the visual object, Begin places it and raises the first hooks, and from then
 * on play, stop and kill requests either act at once or set a waiting state that Update ends. The
 * waits share one state and one deadline, so at most one is pending at a time. Hiding moves the
 * target far away and stops its particles instead of deactivating it, so showing it has to place
 * it again.
 */
#include "presentation/EffectContainer.h"

#include "engine/Object.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/SceneObjectUtils.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

const bool EffectConductor::registered = [] {
    engine::TypeRegistry::Register<EffectConductor, engine::MonoBehaviour>("EffectConductor");
    return true;
}();

const bool EffectContainer::registered = [] {
    engine::TypeRegistry::Register<EffectContainer, engine::MonoBehaviour>("EffectContainer")
        .Field("placementValue", &EffectContainer::placementValue)
        .Field("targetPrefab", &EffectContainer::targetPrefab)
        .Field("targetObject", &EffectContainer::targetObject)
        .Field("placementMode", &EffectContainer::placementMode)
        .Field("startWhenReady", &EffectContainer::startWhenReady)
        .Field("destroyObjectOnKill", &EffectContainer::destroyObjectOnKill)
        .Field("stopDelay", &EffectContainer::stopDelay)
        .Field("startDelay", &EffectContainer::startDelay)
        .Field("killDelay", &EffectContainer::killDelay);
    return true;
}();

// conductor

void EffectConductor::OnEffectKill(bool silent) {
    (void)silent;
    container = nullptr;
}

EffectContainer* EffectConductor::FindContainer() {
    if (container.get() != nullptr) return container.get();
    EffectContainer* found = GetComponent<EffectContainer>();
    if (found == nullptr) return nullptr;
    container = found;
    // AddConductor does not look for duplicates, so the cached container above is what keeps a
    // conductor from being registered, and called, twice.
    found->AddConductor(this);
    return found;
}

// container: conductors

void EffectContainer::AddConductor(EffectConductor* conductor) { conductors.emplace_back(conductor); }

std::vector<EffectConductor*> EffectContainer::get_Conductors() const {
    std::vector<EffectConductor*> live;
    for (const auto& conductor : conductors)
        if (conductor.get() != nullptr) live.push_back(conductor.get());
    return live;
}

// Takes a hook without arguments. Conductors left in the copy still get the hook after an earlier
// one killed the effect; one added meanwhile waits for the next hook.
template <class Hook>
void EffectContainer::Raise(Hook hook) {
    // A hook may kill the effect, which empties the list: walk a copy.
    for (EffectConductor* conductor : get_Conductors()) (conductor->*hook)();
}

// container: target and owner

void EffectContainer::SetTarget(GameObject* object) {
    target = object;
    if (object != nullptr) targetCamera = SceneObjectUtils::FindCameraForLayer(object->get_layer());
    Begin();
}

void EffectContainer::SetOwner(GameObject* object) {
    owner = object;
    ownerCamera = nullptr;
}

engine::Camera* EffectContainer::GetOwnerCamera() {
    if (ownerCamera.get() == nullptr) ownerCamera = SceneObjectUtils::FindCameraForLayer(get_gameObject()->get_layer());
    return ownerCamera.get();
}

// container: life

void EffectContainer::Start() {
    owner = get_gameObject();
    GameObject* object = nullptr;
    // The prefab wins over the scene object. Either one becomes the target, which a kill destroys,
    // so a given scene object does not outlive the effect. With neither, the container waits for
    // SetTarget.
    if (targetPrefab.get() != nullptr)
        object = engine::Object::Instantiate(targetPrefab.get());
    else if (targetObject.get() != nullptr)
        object = targetObject.get();
    else
        return;
    SetTarget(object);
}

void EffectContainer::Begin() {
    begun = true;
    // Playing is set before anything has played because StopNow returns early on Stopped, the
    // initial state; otherwise an effect that does not start by itself would not be hidden and
    // hook C would not be raised.
    state = EffectState::Playing;
    PlaceTarget();
    Raise(&EffectConductor::OnEffectHookB);
    if (!startWhenReady)
        StopNow();
    else
        Raise(&EffectConductor::OnEffectHookA);
    if (pendingScreenPosition && !IsDying()) {
        const engine::Vector2 position = *pendingScreenPosition;
        pendingScreenPosition.reset();
        SetScreenPosition(position.x, position.y);
    }
}

void EffectContainer::Play() { PlayDelayed(startDelay); }

void EffectContainer::PlayDelayed(float delay) {
    if (IsDying()) return;
    if (delay == 0.0f) {
        PlayNow();
        return;
    }
    // A second delayed start does not push the deadline back: asked at time 10 with delay 2 it
    // waits for 12, and a request at 11 changes nothing. From WaitingToStop the start takes over
    // the deadline, which cancels the stop.
    if (state == EffectState::Playing || state == EffectState::WaitingToStart) return;
    deadline = engine::Time::get_time() + delay;
    state = EffectState::WaitingToStart;
}

void EffectContainer::PlayNow() {
    if (IsDying() || state == EffectState::Playing) return;
    SetActive(true);
    state = EffectState::Playing;
    Raise(&EffectConductor::OnEffectHookA);
}

void EffectContainer::Stop() { StopDelayed(stopDelay); }

void EffectContainer::StopDelayed(float delay) {
    if (IsDying()) return;
    if (delay == 0.0f) {
        StopNow();
        return;
    }
    if (state == EffectState::Stopped || state == EffectState::WaitingToStop) return;
    deadline = engine::Time::get_time() + delay;
    state = EffectState::WaitingToStop;
}

void EffectContainer::StopNow() {
    if (state == EffectState::Stopped) return;
    if (target.get() != nullptr) SetActive(false);
    state = EffectState::Stopped;
    Raise(&EffectConductor::OnEffectHookC);
}

void EffectContainer::Kill() { KillDelayed(killDelay); }

void EffectContainer::KillDelayed(float delay) {
    if (IsDying()) return;
    // Hook D runs while the old state still holds. A conductor may end the effect from it with
    // KillNow, but KillDelayed there would raise hook D again.
    Raise(&EffectConductor::OnEffectHookD);
    if (IsDying()) return;  // a conductor killed it from the hook
    if (delay == 0.0f) {
        KillNow(false);
        return;
    }
    deadline = engine::Time::get_time() + delay;
    state = EffectState::WaitingToDie;
}

void EffectContainer::KillNow(bool silent) {
    if (state == EffectState::Dead) return;
    const std::vector<EffectConductor*> told = get_Conductors();
    // With the list empty, the StopNow below hides the target without hook C reaching anyone. The
    // two loops let every conductor in the copy finish OnEffectKill before the first
    // OnEffectEnded.
    conductors.clear();
    for (EffectConductor* conductor : told) conductor->OnEffectKill(silent);
    for (EffectConductor* conductor : told) conductor->OnEffectEnded();
    StopNow();
    if (target.get() != nullptr) engine::Object::Destroy(target.get());
    if (destroyObjectOnKill) engine::Object::Destroy(get_gameObject());
    engine::Object::Destroy(this);
    target = nullptr;
    // Dead has to come last, as StopNow leaves the state at Stopped. Members are still written
    // after Destroy(this), which relies on Destroy not freeing the component at once.
    state = EffectState::Dead;
}

bool EffectContainer::IsDying() const { return state == EffectState::Dead || state == EffectState::WaitingToDie; }

void EffectContainer::Update() {
    const float now = engine::Time::get_time();
    switch (state) {
    case EffectState::Playing:
        // Only a playing effect follows; one waiting to stop or die is no longer moved along.
        if (followsOwner) PlaceTarget();
        break;
    case EffectState::WaitingToStart:
        if (now > deadline) {
            SetActive(true);
            state = EffectState::Playing;
            Raise(&EffectConductor::OnEffectHookA);
        }
        break;
    case EffectState::WaitingToStop:
        if (now > deadline) StopNow();
        break;
    case EffectState::WaitingToDie:
        if (now > deadline) KillNow(false);
        break;
    default:
        break;
    }
}

void EffectContainer::SetActive(bool on) {
    GameObject* object = target.get();
    if (object == nullptr) return;
    for (auto* system : object->GetComponentsInChildren<engine::ParticleSystem>(true)) system->set_enableEmission(on);
    for (auto* emitter : object->GetComponentsInChildren<engine::ParticleEmitter>(true)) emitter->set_emit(on);
    // PlaceTarget moves the target only in placement mode 1; in other modes a parked target stays
    // parked until SetPosition moves it.
    if (on)
        PlaceTarget();
    else
        object->get_transform()->set_position(Vector3(kParkedCoordinate, kParkedCoordinate, kParkedCoordinate));
}

// container: placement

void EffectContainer::PlaceTarget() {
    followsOwner = true;
    GameObject* object = target.get();
    if (placementMode != 1 || object == nullptr) return;
    const Vector3 position = get_transform()->get_position();
    // On one layer the world position can be copied. Across layers the target goes where its own
    // camera shows the same screen point: seen at (320, 240) with placementValue 1, it is put at
    // (320, 240) and depth 1 of the target camera.
    if (get_gameObject()->get_layer() == object->get_layer()) {
        object->get_transform()->set_position(position);
        return;
    }
    engine::Camera* from = GetOwnerCamera();
    engine::Camera* to = targetCamera.get();
    if (from == nullptr || to == nullptr) return;
    // The screen point keeps only x and y; placementValue is the depth in front of the target camera.
    const Vector3 screen = from->WorldToScreenPoint(position);
    object->get_transform()->set_position(to->ScreenToWorldPoint(Vector3(screen.x, screen.y, placementValue)));
}

void EffectContainer::SetPosition(float x, float y, float z) {
    if (GameObject* object = target.get()) object->get_transform()->set_position(Vector3(x, y, z));
    // Stops Update from moving the target back to the container's object, until PlaceTarget runs
    // again, for example when the effect is next shown.
    followsOwner = false;
}

void EffectContainer::SetScreenPosition(float x, float y) {
    if (!begun) {
        // Keeps just the latest position; Begin delivers it after its hooks unless the effect is
        // dying by then.
        pendingScreenPosition = engine::Vector2(x, y);
        return;
    }
    for (EffectConductor* conductor : get_Conductors()) conductor->OnScreenPosition(x, y);
}

void EffectContainer::MoveToScreenPoint(float x, float y) {
    engine::Camera* camera = targetCamera.get();
    if (camera == nullptr) return;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(x, y, 0.0f));
    SetPosition(world.x, world.y, world.z);
}

void EffectContainer::MoveToScreenPoint(float x, float y, float scale) {
    // Checked here as well, so that without a camera the scale stays unchanged too.
    if (targetCamera.get() == nullptr) return;
    MoveToScreenPoint(x, y);
    SetScale(scale);
}

void EffectContainer::SetScale(float scale) {
    if (GameObject* object = target.get()) object->get_transform()->set_localScale(Vector3(scale, scale, scale));
}

engine::Vector2 EffectContainer::GetScreenPosition() const {
    GameObject* object = target.get();
    engine::Camera* camera = targetCamera.get();
    if (object == nullptr || camera == nullptr) return engine::Vector2(0.0f, 0.0f);
    const Vector3 screen = camera->WorldToScreenPoint(object->get_transform()->get_position());
    return engine::Vector2(screen.x, screen.y);
}

}  // namespace game
