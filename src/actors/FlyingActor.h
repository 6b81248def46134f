#pragma once

#include <string>
#include <vector>

#include "actors/ActorKindComponent.h"
#include "core/MonoSingleton.h"
#include "core/Vector3Curve.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace engine {
class Animator;
}

namespace game {

class AnimalActor;

// Kind 4: the actor's event filter. Fliers leave the navigation mesh and fly
// with a FlightPathMover; at wake-up the model folder's prop, the two shown
// props and the drop prop are made. A hit fires the hit trigger, a kill moves
// the flier to its killed slot (11), and an alert starts its attack in turn.
class FlyingActor : public ActorKindComponent {
public:
    static constexpr const char* kAttachPointName = "PropPoint";
    static constexpr const char* kFolderPropName = "/FlierProp";
    static constexpr const char* kFallbackPropPath = "Actors/Flier/FlierProp";
    static constexpr const char* kPropAPath = "Actors/Flier/PropA";
    static constexpr const char* kDropPropPath = "Actors/Flier/DropProp";
    static constexpr const char* kPropBPath = "Actors/Flier/PropB";
    static constexpr const char* kHitTrigger = "Hit";
    // The aim ability that keeps the fliers calm; an alert whose shot value is
    // above 0 (an unheard shot) is swallowed as well.
    static constexpr int kCalmAbility = 64;

    void Awake() override;
    bool HandleEvent(int eventId, const StateArgs& args) override;
    // A kind-4 actor whose definition takes part in the group's attack order.
    [[nodiscard]] static bool IsGroupFlier(const AnimalActor* actor);
    // Flight stands still while the game is paused or a cinematic shot runs.
    [[nodiscard]] static bool IsFlightHeld();

    void ShowPropA();
    void HidePropA();
    void ShowPropB();
    // Leaves the drop prop at the flier's position, shown, and forgets it.
    void DropProp();
    void DestroyDropProp();
    // Tells the actor's prop spawner not to burst its props on start.
    void NotifyPropSpawner();

    [[nodiscard]] int get_OrderIndex() const { return orderIndex; }
    void set_OrderIndex(int value) { orderIndex = value; }
    // The flier just ahead in the attack order; none once that flier is destroyed.
    [[nodiscard]] FlyingActor* get_Link() const;
    void set_Link(FlyingActor* value) { link = value; }
    [[nodiscard]] AnimalActor* get_Actor() const;
    [[nodiscard]] engine::GameObject* get_PropA() const { return propA.get(); }
    [[nodiscard]] engine::GameObject* get_PropB() const { return propB.get(); }
    [[nodiscard]] engine::GameObject* get_DropPropObject() const { return dropProp.get(); }

    std::string attachPointName = kAttachPointName;
    std::string fallbackPropPath = kFallbackPropPath;
    std::string propAPath = kPropAPath;
    std::string dropPropPath = kDropPropPath;
    std::string propBPath = kPropBPath;

private:
    static const bool registered;

    engine::GameObject* PlaceProp(engine::GameObject* prefab) const;

    int orderIndex = 0;
    engine::Ref<engine::Transform> attachPoint;
    engine::Ref<engine::Object> actor;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> propA;
    engine::Ref<engine::GameObject> propB;
    engine::Ref<engine::GameObject> dropProp;
    engine::Ref<engine::Object> link;
};

// Flies its object along a closed curve through waypoints (mode 1) or toward a
// point (mode 2): it banks the animator toward the turn it wants and holds the
// height, while the animator's root motion carries the flier forward. The
// curve point runs ahead at up to 10 units per second and waits for a flier
// that falls behind.
class FlightPathMover : public engine::MonoBehaviour {
public:
    static constexpr const char* kBankParameter = "Bank";
    static constexpr const char* kFlyingParameter = "Flying";
    static constexpr float kCurveSpeed = 10.0f;
    static constexpr float kCurveWaitGap = 6.0f;
    static constexpr float kFullBankTurn = 70.0f;
    static constexpr float kBankRate = 7.0f;
    static constexpr float kSlowBankRate = 1.0f;
    static constexpr float kArrivalReach = 5.0f;
    static constexpr float kTerrainRayHeight = 500.0f;
    static constexpr float kTerrainLookAhead = 2.0f;
    static constexpr float kTerrainClearance = 1.0f;
    static constexpr float kHeightHoldTime = 1.0f;
    static constexpr int kTerrainMask = 1 << 20;

    void Awake() override;
    void Update() override;

    // Follows the waypoints as a loop (closed by the first again), from the
    // nearest one; a one-way flight destroys the object at the last waypoint.
    // With jitter each key is moved by up to that much sideways and 0.35 of it upward.
    void StartPath(const std::vector<engine::GameObject*>& points, bool destroyAtEnd, float jitter);
    void FlyTo(const engine::Vector3& point);
    void StartFlying() { SetFlying(true); }
    void StopFlying() { SetFlying(false); }
    // Moves along the curve by `delta`, wrapping at the path's length.
    void Advance(float delta);
    void PathStep();
    void SteerStep();

    [[nodiscard]] int get_Mode() const { return mode; }
    void set_Mode(int value) { mode = value; }
    [[nodiscard]] bool get_Flying() const { return flying; }
    void set_Flying(bool value) { flying = value; }
    [[nodiscard]] int get_Laps() const { return laps; }
    void set_Laps(int value) { laps = value; }
    [[nodiscard]] int get_Segment() const { return segment; }
    void set_Segment(int value) { segment = value; }
    [[nodiscard]] float get_PathDistance() const { return pathDistance; }
    void set_PathDistance(float value) { pathDistance = value; }
    [[nodiscard]] float get_PathLength() const { return pathLength; }
    [[nodiscard]] float get_Bank() const { return bank; }
    [[nodiscard]] const engine::Vector3& get_Target() const { return target; }
    [[nodiscard]] const Vector3Curve& get_Curve() const { return curve; }
    [[nodiscard]] const std::vector<float>& get_Distances() const { return distances; }
    [[nodiscard]] std::size_t get_WaypointCount() const { return waypoints.size(); }
    [[nodiscard]] bool get_DestroyAtEnd() const { return destroyAtEnd; }
    [[nodiscard]] bool get_AvoidTerrain() const { return avoidTerrain; }

    bool slowBanking = false;

private:
    static const bool registered;

    void SetFlying(bool on);
    void BuildCurve(float jitter);

    bool destroyAtEnd = false;
    bool avoidTerrain = false;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    std::vector<float> distances;
    float pathLength = 0.0f;
    Vector3Curve curve;
    bool hasCurve = false;
    engine::Vector3 target;
    float heldHeight = 0.0f;
    float heightHoldTimer = 0.0f;
    float pathDistance = 0.0f;
    float bank = 0.0f;
    int mode = 0;
    bool flying = false;
    int laps = 0;
    int segment = 0;
};

// Numbers the group fliers by their distance to the rig once an alert starts
// (0 the nearest); the numbering holds until reset.
class FlyingActorOrder : public MonoSingleton<FlyingActorOrder> {
public:
    void AssignOrder();
    void ResetOrder() { ordered = false; }
    [[nodiscard]] bool get_Ordered() const { return ordered; }
    // -1 when a is nearer to the rig than b, 1 when farther, 0 when as near.
    [[nodiscard]] static int CompareByPlayerDistance(const FlyingActor* a, const FlyingActor* b);

private:
    static const bool registered;
    bool ordered = false;
};

}  // namespace game
