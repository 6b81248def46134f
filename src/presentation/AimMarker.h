#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace game {

class AnimalActor;

// The shape an aim marker tests the view ray against: a sphere of radius `size`
// around the zone (the flag marks the points-mode markers and changes nothing
// of the test). Registered as "HitZone", the type name the marker prefabs carry;
// not the zone codes of actors/HitZoneNames.h.
class HitZoneShape : public engine::MonoBehaviour {
public:
    [[nodiscard]] float get_Size() const { return size; }
    void set_Size(float value) { size = value; }
    [[nodiscard]] bool get_Flag() const { return flag; }
    void set_Flag(bool value) { flag = value; }
    // How many ray tests it answered (a test sees whether a pre-test spared it).
    [[nodiscard]] int get_TestCount() const { return testCount; }
    bool Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance);

private:
    static const bool registered;
    float size = 1.0f;
    bool flag = false;
    int testCount = 0;
};

// A marker over an actor: follows one of its children, scales to its size,
// shows its aimed look while the player's view ray hits its hit zone, keeps a
// short near-the-aim counter, and shows its mission-target part only on
// actors that count for the mission's goal.
// Content that places the marker prefab on an actor calls Attach; the actors
// themselves show their hints through their own ActorMarker and create none
// of these, so nothing in the game attaches one yet.
class AimMarker : public engine::MonoBehaviour {
public:
    static constexpr float kPreTestRadiusSquared = 1.5f;
    static constexpr float kAlphaStep = 0.035f;
    static constexpr int kPointsKind = 12;

    void Attach(AnimalActor* actor, const std::string& childName, float size);
    bool Raycast(const engine::Ray& ray, float maxDistance, engine::RaycastHit& hit);
    void SetAlpha(float alpha);
    // Shows or hides the marker; the target part shows only where Attach allowed it.
    void SetVisible(bool visible);
    void SetRootActive(bool active);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    [[nodiscard]] float get_AimDistance() const { return aimDistance; }
    void set_AimDistance(float value) { aimDistance = value; }
    [[nodiscard]] bool get_IsAimed() const { return isAimed; }
    void set_IsAimed(bool value) { isAimed = value; }
    [[nodiscard]] AnimalActor* get_Actor() const { return actor; }
    void set_Actor(AnimalActor* value) { actor = value; }
    [[nodiscard]] bool get_IsNearAim() const { return aimCounter > 0; }
    [[nodiscard]] int get_AimCounter() const { return aimCounter; }
    [[nodiscard]] bool get_TargetPartAllowed() const { return targetPartAllowed; }

    // prefab parts
    engine::Ref<engine::Transform> anchor;
    int kind = 0;
    engine::Ref<engine::GameObject> visualRoot;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> idleObjectA;
    engine::Ref<engine::GameObject> aimedObjectB;
    engine::Ref<engine::GameObject> aimedObjectC;
    engine::Ref<engine::GameObject> idleObjectD;
    engine::Ref<engine::Behaviour> targetPart;
    engine::Ref<HitZoneShape> hitZone;

private:
    static const bool registered;
    [[nodiscard]] float Radius() const;
    void ShowAimed(bool aimed);

    std::vector<engine::Ref<engine::Renderer>> tintedChildren;
    int aimCounter = 0;
    float aimDistance = 0.0f;
    bool isAimed = false;
    bool targetPartAllowed = false;
    AnimalActor* actor = nullptr;
};

}  // namespace game
