/*
 * Answers the killed and hit events of an actor and pairs actors with a partner. A kill leads to
 * the death state unless an explosive takes over; a hit leads to a reaction animation, a sound
 * and, for zone 1, an alarm to the others. FindFreeCompanion looks up an unpaired candidate by
 * objective slot, and PairWith places two actors together.
 */
#include <any>
#include <memory>

#include "actors/ActorHitRecord.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorSpawnInfo.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "engine/Animator.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"

namespace game {

namespace {

constexpr int kDeathSlot = 5;
constexpr int kZoneOneBoolSlot = 7;

// Dereferences its argument, so callers test for null first.
bool IsGone(const AnimalActor* actor) { return actor->get_IsDead() || actor->get_HasLeftScene(); }

}  // namespace

bool DefaultActorCompanion::HandleEvent(int eventId, const StateArgs& args) {
    AnimalActor* actor = GetComponent<AnimalActor>();
    if (actor == nullptr) return false;
    if (eventId == kKilledEvent) {
        actor->PlayCallSound();
        // An actor with an explosive does not enter the death state here, because
        // ExplosiveActor::Update sees the spent health and runs its own countdown. The event
        // counts as handled either way.
        if (actor->get_Explosive() == nullptr) actor->ChangeState(kDeathSlot, args);
        return true;
    }
    if (eventId != kHitEvent) return false;
    const ActorHitRecord* record = ActorHitRecord::FindIn(args);
    const AnimalDefinition* definition = actor->get_Definition();
    // Kind 3 is settled before the record is needed: it gets the sound but no reaction, flag or
    // alarm.
    if (definition != nullptr && definition->get_IsKind3()) {
        PlayHitSound();
        return false;
    }
    if (record == nullptr) return false;
    const int zone = record->info.killCode;
    if (zone == 1) {
        if (AnimatorParams* params = actor->get_AnimParams(); params != nullptr && actor->get_Animator() != nullptr)
            params->SetBool(ActorAnimHashes::Slots()[kZoneOneBoolSlot], true);
        actor->set_ZoneOneHit(true);
        // A further hit on an actor that is dead or has left the scene alarms nobody.
        if (!IsGone(actor))
            for (const auto& other : AnimalActor::get_Instances())
                if (other.get() != nullptr && other.get() != actor && !IsGone(other.get()))
                    other->SendEvent(kOtherAlarmedEvent, {std::any(actor)});
    }
    // The sideways offset of the hit in the actor's own space, positive on its right and negative
    // on its left. It stays 0 without zone hits or for a first hit of another kind.
    float side = 0.0f;
    if (!record->zoneHits.empty()) {
        const ShotHitRecord& first = record->zoneHits.front();
        if (first.get_IsKind0() || first.get_IsKind1())
            side = actor->get_transform()->InverseTransformPoint(first.get_Point()).x;
    }
    if (engine::Animator* animator = actor->get_Animator())
        animator->SetTrigger(ActorAnimHashes::GetHitReactionHash(zone, side));
    PlayHitSound();
    return false;
}

DefaultActorCompanion* DefaultActorCompanion::FindFreeCompanion(int slotIndex) {
    if (slotIndex < 0) return nullptr;
    for (const auto& entry : AnimalActor::get_Instances()) {
        const AnimalActor* actor = entry.get();
        if (actor == nullptr) continue;
        const ObjectiveSlot* slot = actor->get_ObjectiveSlot();
        if (slot == nullptr || slot->get_Index() != slotIndex) continue;
        if (actor->get_Definition() != nullptr && actor->get_Definition()->get_IsKind3()) continue;
        DefaultActorCompanion* companion = actor->get_KindComponent();
        // The first match in instance order wins, and an actor that already has a partner is
        // passed over, so the search goes on within the same slot.
        if (companion != nullptr && companion->get_Partner() == nullptr) return companion;
    }
    return nullptr;
}

void DefaultActorCompanion::PairWith(AnimalActor* actor, AnimalActor* partner) {
    if (actor == nullptr || partner == nullptr) return;
    DefaultActorCompanion* companion = actor->get_KindComponent();
    if (companion == nullptr) return;
    // The link is one-way: only the actor's companion records the partner, and the partner's own
    // companion is not touched.
    companion->set_Partner(partner);
    engine::Transform* own = actor->get_transform();
    const engine::Vector3 forward = own->get_forward();
    partner->WarpTo(true, own->get_position() + forward);
    // The partner faces the way the actor faces; the actor turns toward the partner.
    partner->get_transform()->set_rotation(engine::Quaternion::LookRotation(forward));
    // Measured after the warp, from where the partner really stands. Dropping the height keeps the
    // actor upright when the partner is higher or lower.
    engine::Vector3 toPartner = partner->get_transform()->get_position() - own->get_position();
    toPartner.y = 0.0f;
    own->set_rotation(engine::Quaternion::LookRotation(toPartner));
}

AnimalActor* DefaultActorCompanion::get_Partner() const { return dynamic_cast<AnimalActor*>(partner.get()); }

void DefaultActorCompanion::set_Partner(AnimalActor* value) { partner = value; }

}  // namespace game
