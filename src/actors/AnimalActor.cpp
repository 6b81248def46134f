#include "actors/AnimalActor.h"

#include <algorithm>

#include "actors/ActorHitReceiver.h"
#include "actors/ShotContext.h"
#include "actors/ShotHitRecord.h"
#include "weapons/ShotRaycaster.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"

namespace game {

const bool AnimalActor::registered = [] {
    engine::TypeRegistry::Register<AnimalActor, engine::MonoBehaviour>("AnimalActor");
    return true;
}();

bool AnimalActor::get_IsDefinitionKind3() const { return definition != nullptr && definition->get_IsKind3(); }

void AnimalActor::MarkSpotted(bool byReveal) {
    if (definition != nullptr && !definition->get_CanBeSpotted()) return;
    if (byReveal)
        revealed = true;
    else
        spotted = true;
}

float AnimalActor::get_ScaledBodySize() const {
    const engine::Vector3 scale = get_transform()->get_lossyScale();
    return bodySize * std::max({scale.x, scale.y, scale.z});
}

ActorHitReceiver* AnimalActor::get_HitReceiver() const { return dynamic_cast<ActorHitReceiver*>(hitReceiver.get()); }

void AnimalActor::set_HitReceiver(ActorHitReceiver* value) { hitReceiver = value; }

bool AnimalActor::ProcessRayHit(Weapon::ShotTarget&, const engine::Vector3&, const engine::Vector3&) { return false; }

void AnimalActor::ProcessHitResult(Weapon::ShotTarget&) {}

void AnimalActor::EvaluateRayHit(const Weapon::ShotTarget& result, const WeaponDefinition*, ShotContext& context,
                                 float damage) {
    float registered = damage;
    for (const ShotContextEntry& entry : context.get_Entries())
        if (entry.actor.get() == this) registered += entry.damage;
    const bool kills = !dead && registered >= health;
    std::vector<engine::Vector3> points;
    for (const ShotHitRecord& record : result.hitRecords) points.push_back(record.get_Point());
    context.get_Entries().push_back({this, damage, kills, std::move(points)});
    if (kills && context.get_KillCameraEntry() < 0) {
        context.set_KillCameraEntry(static_cast<int>(context.get_Entries().size()) - 1);
        context.set_KillCameraFlag(true);
    }
}

void AnimalActor::EvaluateShot(ShotContext& context) {
    auto& entries = context.get_Entries();
    ShotContextEntry* first = nullptr;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->actor.get() != this) {
            ++it;
            continue;
        }
        if (first == nullptr) {
            first = &*it;
            ++it;
            continue;
        }
        first->damage += it->damage;
        first->kills = first->kills || it->kills;
        const auto index = static_cast<int>(it - entries.begin());
        if (context.get_KillCameraEntry() == index) context.set_KillCameraEntry(static_cast<int>(first - entries.data()));
        else if (context.get_KillCameraEntry() > index) context.set_KillCameraEntry(context.get_KillCameraEntry() - 1);
        const auto firstIndex = first - entries.data();
        it = entries.erase(it);
        first = entries.data() + firstIndex;
    }
}

void AnimalActor::TakeHit(const ShotContextEntry& entry) {
    if (dead) return;
    ++hitsTaken;
    health -= entry.damage;
    if (health <= 0.0f) {
        health = 0.0f;
        dead = true;
    }
}

void AnimalActor::SendEvent(int eventId, const StateArgs& args) {
    lastEventId = eventId;
    lastEventArgs = args;
}

void AnimalActor::SetAllTriggerSpheresEnabled(bool on) {
    for (const auto& actor : get_Instances()) {
        if (actor.get() == nullptr || actor->dead) continue;
        for (const auto& collider : actor->hitColliders)
            if (collider.get() != nullptr) collider->set_enabled(on);
    }
}

}  // namespace game
