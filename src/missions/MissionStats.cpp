/*
 * Turns shot, aim and ability events into running mission counters. A shot's hits are first
 * gathered into one tally per actor, then added to one of two totals. The installed target test
 * decides both the first-shot label and which aim counter rises.
 */
#include "missions/MissionStats.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "actors/AnimalActor.h"
#include "gamedata/AnimalDefinition.h"

namespace game {

void MissionStats::ShotTally::Add(const ShotTally& other) {
    misses += other.misses;
    kind2Hits += other.kind2Hits;
    kills += other.kills;
    flaggedHits += other.flaggedHits;
}

std::string MissionStats::GetLabel(const AnimalActor& actor) const {
    // The target test outranks kind, so a kind 5 target is still labelled as a target.
    if (IsMissionTarget(actor)) return kTargetLabel;
    const AnimalDefinition* definition = actor.get_Definition();
    // A missing definition gives kind 0, which ends in the other-kind label.
    const std::int32_t kind = definition != nullptr ? definition->get_Kind() : 0;
    if (kind == 5) return kKind5Label;
    if (kind == 6) return kKind6Label;
    return kOtherKindLabel;
}

void MissionStats::RecordShot(std::span<const ShotHit> hits, std::int32_t weaponClass, bool firstFlag,
                              bool tallyFlag) {
    // Several hits on one actor in one shot count once per counter.
    std::vector<std::pair<const AnimalActor*, ShotTally>> perActor;
    perActor.reserve(3);
    for (const ShotHit& hit : hits) {
        const AnimalActor* actor = hit.actor.get();
        if (hit.damage <= 0.0f || actor == nullptr) continue;
        auto entry = std::find_if(perActor.begin(), perActor.end(), [&](const auto& e) { return e.first == actor; });
        // The entry is made before the dead check, so a shot striking only a dead actor adds an
        // empty tally, not a miss.
        if (entry == perActor.end()) {
            perActor.emplace_back(actor, ShotTally());
            entry = std::prev(perActor.end());
            if (firstShotLabel.empty()) firstShotLabel = GetLabel(*actor);
        }
        if (actor->get_IsDead()) continue;
        ShotTally& tally = entry->second;
        // Set, not incremented: two killing hits on one actor give 1, on two actors 2.
        if (hit.killed) tally.kills = 1;
        if (hit.flagged) tally.flaggedHits = 1;
        if (hit.hitKind == 2) tally.kind2Hits = 1;
    }
    ShotTally& chosen = tallyFlag ? tallyB : tallyA;
    if (perActor.empty()) {
        ++chosen.misses;
    } else {
        for (const auto& [actor, tally] : perActor) chosen.Add(tally);
    }
    if (!firstFlag) ++unflaggedShots;
    if (weaponClass == 2) ++class2Shots;
    if (weaponClass == 3) ++class3Shots;
    // Fixes the label even after a miss, so a later hit cannot replace it.
    if (firstShotLabel.empty()) firstShotLabel = kDefaultLabel;
}

void MissionStats::RecordAim(const AnimalActor* actor) {
    if (actor == nullptr) return;
    if (IsMissionTarget(*actor))
        ++targetAims;
    else
        ++nonTargetAims;
}

void MissionStats::RecordAbility(std::int32_t code) {
    switch (code) {
        case 64: ++ability64Uses; break;
        case 32: ++ability32Uses; break;
        case 16: ++ability16Uses; break;
        default: break;
    }
}

}  // namespace game
