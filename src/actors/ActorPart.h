#pragma once

#include <string>

#include "actors/HitZoneNames.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace game {

// A part of an actor's body, on the object of one of its colliders, with the
// fixed hit zone its hits count in.
class ActorPart : public engine::MonoBehaviour {
public:
    [[nodiscard]] HitZone get_Zone() const { return zone; }
    void set_Zone(HitZone value) { zone = value; }
    // The collectable items the part still holds.
    [[nodiscard]] int get_Count() const { return count; }
    void set_Count(int value) { count = value; }
    [[nodiscard]] bool get_HasCount() const { return count > 0; }
    // A ray passing farther than this (squared) from the collider's position misses.
    static constexpr float kReachSquared = 1.5f;
    // The ray against the part's own collider; false without one or when the ray
    // passes too far from it.
    bool Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance) const;

    // The highlight and fade the actor sets while the rig's highlight flag is on.
    [[nodiscard]] bool get_Highlighted() const { return highlighted; }
    void SetHighlighted(bool on) { highlighted = on; }
    [[nodiscard]] float get_Fade() const { return fade; }
    void SetFade(float alpha) { fade = alpha; }

private:
    static const bool registered;
    HitZone zone = HitZone::Body;
    int count = 0;
    bool highlighted = false;
    float fade = 1.0f;
};

}  // namespace game
