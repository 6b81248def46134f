#pragma once

#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace game {

class EffectContainer;

// The life of an effect.
namespace EffectState {
inline constexpr int Stopped = 0;
inline constexpr int Playing = 1;
inline constexpr int Dead = 2;
inline constexpr int WaitingToStart = 3;
inline constexpr int WaitingToStop = 4;
inline constexpr int WaitingToDie = 5;
}  // namespace EffectState

// The base of the components that drive an effect container from events. A
// conductor sits on the container's object and registers itself with it
// (FindContainer). The container raises the hooks at these steps of its life:
//   A  the effect starts playing (it is shown);
//   B  the effect is set up (its target placed, before it plays or stops);
//   C  the effect stops (it is hidden);
//   D  a kill is accepted (at once or after the kill delay).
// OnScreenPosition and OnEffectKill come from the container's own calls;
// after the kill the conductor list is emptied, so no hook follows it.
class EffectConductor : public engine::MonoBehaviour {
public:
    // hooks (no-ops here)
    virtual void OnEffectHookA() {}
    virtual void OnEffectHookB() {}
    virtual void OnEffectHookC() {}
    virtual void OnScreenPosition(float x, float y) {
        (void)x;
        (void)y;
    }
    // `silent`: the effect goes without its follow-ups (no chained effect, no stop sound).
    virtual void OnEffectKill(bool silent);
    virtual void OnEffectHookD() {}
    // The second call of a kill, after every conductor had OnEffectKill.
    virtual void OnEffectEnded() {}

    // The container of this object, found and registered with on first use;
    // null when the object has none.
    EffectContainer* FindContainer();
    [[nodiscard]] EffectContainer* get_Container() const { return container.get(); }

protected:
    engine::Ref<EffectContainer> container;

private:
    static const bool registered;
};

// Owns an effect's visual object (its target): shows and hides it, places it
// on the container's object or at a screen point, counts the start, stop and
// kill delays down and tells its conductors about its life. A kill ends it for
// good: the target is destroyed with the container component (and its object,
// when asked). Play, stop and kill requests while dying are ignored.
class EffectContainer : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Container";
    // Where a hidden target waits, out of sight.
    static constexpr float kParkedCoordinate = -99999.0f;

    // conductors
    void AddConductor(EffectConductor* conductor);
    [[nodiscard]] std::vector<EffectConductor*> get_Conductors() const;

    // target and owner
    [[nodiscard]] engine::GameObject* get_Target() const { return target.get(); }
    // Takes the object as the target (with the camera that draws its layer) and begins.
    void SetTarget(engine::GameObject* object);
    void SetOwner(engine::GameObject* object);
    [[nodiscard]] engine::GameObject* get_Owner() const { return owner.get(); }
    // The camera that draws the container's layer, found on first use.
    [[nodiscard]] engine::Camera* GetOwnerCamera();
    [[nodiscard]] engine::Camera* get_TargetCamera() const { return targetCamera.get(); }

    // life
    void Play();
    void PlayDelayed(float delay);
    void PlayNow();
    void Stop();
    void StopDelayed(float delay);
    void StopNow();
    void Kill();
    void KillDelayed(float delay);
    void KillNow(bool silent);
    [[nodiscard]] bool IsDying() const;
    [[nodiscard]] int get_State() const { return state; }
    [[nodiscard]] float get_Deadline() const { return deadline; }

    // placement
    void SetPosition(float x, float y, float z);
    // Tells every conductor the screen position; before the container has set
    // its target up, the position is kept and told once it has.
    void SetScreenPosition(float x, float y);
    // The target goes to the screen point, on the plane of the target camera (no camera: nothing).
    void MoveToScreenPoint(float x, float y);
    void MoveToScreenPoint(float x, float y, float scale);
    void SetScale(float scale);
    // Where the target camera shows the target; zero without a target or camera.
    [[nodiscard]] engine::Vector2 GetScreenPosition() const;
    void SetDestroyObjectOnKill(bool value) { destroyObjectOnKill = value; }
    [[nodiscard]] bool get_FollowsOwner() const { return followsOwner; }

    // settings
    void set_TargetPrefab(engine::GameObject* value) { targetPrefab = value; }
    void set_TargetObject(engine::GameObject* value) { targetObject = value; }
    void set_PlacementMode(int value) { placementMode = value; }
    void set_StartWhenReady(bool value) { startWhenReady = value; }
    // True once the container has set its target up (its start).
    [[nodiscard]] bool get_HasBegun() const { return begun; }
    void set_StartDelay(float value) { startDelay = value; }
    void set_StopDelay(float value) { stopDelay = value; }
    void set_KillDelay(float value) { killDelay = value; }
    [[nodiscard]] float get_StartDelay() const { return startDelay; }
    [[nodiscard]] float get_StopDelay() const { return stopDelay; }
    [[nodiscard]] float get_KillDelay() const { return killDelay; }

    // messages
    void Start() override;
    void Update() override;

private:
    static const bool registered;

    void Begin();
    void SetActive(bool on);
    void PlaceTarget();
    template <class Hook>
    void Raise(Hook hook);

    float placementValue = 1.0f;
    engine::Ref<engine::GameObject> targetPrefab;
    engine::Ref<engine::GameObject> targetObject;
    int placementMode = 0;
    bool startWhenReady = false;
    engine::Ref<engine::GameObject> target;
    bool followsOwner = false;
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::GameObject> owner;
    engine::Ref<engine::Camera> ownerCamera;
    bool destroyObjectOnKill = false;
    std::vector<engine::Ref<EffectConductor>> conductors;
    int state = EffectState::Stopped;
    float stopDelay = 0.0f;
    float startDelay = 0.0f;
    float killDelay = 0.0f;
    float deadline = 0.0f;
    bool begun = false;
    std::optional<engine::Vector2> pendingScreenPosition;
};

}  // namespace game
