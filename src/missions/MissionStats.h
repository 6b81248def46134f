#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace game {

class AnimalActor;
class StoreItemDefinition;

// What the player does during one mission: shots and what they hit, aims at
// targets and non-targets, ability and weapon actions, the first kind of thing
// shot at and the store items collected. One per mission set-up.
class MissionStats {
public:
    // Labels of what the first shot of a mission was fired at.
    static constexpr const char* kTargetLabel = "target";
    static constexpr const char* kKind5Label = "vehicle";
    static constexpr const char* kKind6Label = "object";
    static constexpr const char* kOtherKindLabel = "animal";
    static constexpr const char* kDefaultLabel = "nothing";

    // Per-shot counters, added tally by tally.
    struct ShotTally {
        std::int32_t misses = 0;
        std::int32_t kind2Hits = 0;
        std::int32_t kills = 0;
        std::int32_t flaggedHits = 0;

        void Add(const ShotTally& other);
    };

    // One hit record of a shot as the shot routine reports it.
    struct ShotHit {
        engine::Ref<AnimalActor> actor;
        float damage = 0.0f;
        std::int32_t hitKind = 0;
        bool killed = false;
        bool flagged = false;
    };

    // Whether an actor counts as a target of the running mission; the mission
    // session installs it. Without one no actor is a mission target.
    using TargetTest = std::function<bool(const AnimalActor&)>;

    MissionStats() = default;
    explicit MissionStats(TargetTest targetTest) : targetTest(std::move(targetTest)) {}

    // Once per shot, with the shot's hits.
    void RecordShot(std::span<const ShotHit> hits, std::int32_t weaponClass, bool firstFlag, bool tallyFlag);
    // When the aimed actor changes; nothing for null.
    void RecordAim(const AnimalActor* actor);
    // Ability codes 16, 32 and 64 are counted; others are not.
    void RecordAbility(std::int32_t code);
    void RecordAimAction() { ++aimActions; }
    void RecordWeaponStateAction() { ++weaponStateActions; }

    // The label of an actor for the first-shot record.
    [[nodiscard]] std::string GetLabel(const AnimalActor& actor) const;
    [[nodiscard]] bool IsMissionTarget(const AnimalActor& actor) const { return targetTest && targetTest(actor); }

    ShotTally tallyA;
    ShotTally tallyB;
    std::vector<StoreItemDefinition*> collectedItems;
    std::int32_t unflaggedShots = 0;
    std::int32_t class3Shots = 0;
    std::int32_t class2Shots = 0;
    std::int32_t nonTargetAims = 0;
    std::int32_t targetAims = 0;
    // Empty until the first shot.
    std::string firstShotLabel;
    std::int32_t ability16Uses = 0;
    std::int32_t ability64Uses = 0;
    std::int32_t ability32Uses = 0;
    std::int32_t aimActions = 0;
    std::int32_t weaponStateActions = 0;
    bool continued = false;

private:
    TargetTest targetTest;
};

}  // namespace game
