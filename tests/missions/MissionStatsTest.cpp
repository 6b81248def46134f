/*
 * Feeds shots, aims, abilities and actions into a statistics object and checks its public counters
 * and first-shot label. The object decides what is a mission target through a callback, which the
 * fixture answers from its own list of targets. Shots go to one of two tallies, and the label is
 * set by the first shot alone, so each test starts with fresh statistics.
 */
#include "missions/MissionStats.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/KindActors.h"

#include "actors/AnimalActor.h"
#include "actors/ActorHitRecord.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "gamedata/AnimalDefinition.h"

namespace {

using game::AnimalActor;
using game::MissionStats;
using ShotHit = game::MissionStats::ShotHit;

class MissionStatsTest : public EngineFixture {
protected:
    AnimalActor* MakeActor(std::int32_t kind, bool target = false) {
        AnimalActor* actor = kindActors.Make(kind);
        if (target) targets.push_back(actor);
        return actor;
    }
    // Kills through the actor's own hit handling, with a record that already states the outcome,
    // so no damage is worked out here.
    static void Kill(AnimalActor* actor) {
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        record->healthAfter = 0.0f;
        record->killed = true;
        actor->TakeHit(record);
    }
    MissionStats MakeStats() {
        // The callback captures the fixture and searches the list at each call, so actors marked
        // as targets after the statistics were made still count. The fixture has to outlive the
        // statistics.
        return MissionStats([this](const AnimalActor& actor) {
            return std::find(targets.begin(), targets.end(), &actor) != targets.end();
        });
    }

    KindActors kindActors;
    std::vector<const AnimalActor*> targets;
};

TEST_F(MissionStatsTest, AShotThatHitsNothingIsOneMissOfTheChosenTallyAndSetsTheDefaultLabel) {
    MissionStats stats = MakeStats();
    // The flags false, true put this shot in tallyB; the shots with true, false in the tests below
    // land in tallyA.
    stats.RecordShot({}, 2, false, true);
    EXPECT_EQ(stats.tallyB.misses, 1);
    EXPECT_EQ(stats.tallyA.misses, 0);
    EXPECT_EQ(stats.tallyB.kills + stats.tallyB.kind2Hits + stats.tallyB.flaggedHits, 0);
    EXPECT_EQ(stats.firstShotLabel, MissionStats::kDefaultLabel);
    EXPECT_EQ(stats.unflaggedShots, 1);
    EXPECT_EQ(stats.class2Shots, 1);
    EXPECT_EQ(stats.class3Shots, 0);

    // A later hit on a target leaves the first label alone.
    AnimalActor* target = MakeActor(0, true);
    const ShotHit hit{target, 10.0f, 0, false, false};
    stats.RecordShot({&hit, 1}, 3, true, false);
    EXPECT_EQ(stats.firstShotLabel, MissionStats::kDefaultLabel);
    EXPECT_EQ(stats.unflaggedShots, 1);
    EXPECT_EQ(stats.class3Shots, 1);
}

TEST_F(MissionStatsTest, AHitWithoutDamageIsAMiss) {
    MissionStats stats = MakeStats();
    // Everything but the damage would make this a scoring hit on a target; zero damage alone turns
    // it into a miss with the default label.
    const ShotHit hit{MakeActor(0, true), 0.0f, 2, true, true};
    stats.RecordShot({&hit, 1}, 1, true, false);
    EXPECT_EQ(stats.tallyA.misses, 1);
    EXPECT_EQ(stats.tallyA.kills, 0);
    EXPECT_EQ(stats.firstShotLabel, MissionStats::kDefaultLabel);
}

TEST_F(MissionStatsTest, EachActorCountsOncePerCounterInAShot) {
    MissionStats stats = MakeStats();
    AnimalActor* deer = MakeActor(0, true);
    AnimalActor* boar = MakeActor(5);
    // The deer is hit twice with value 2 and the boar once, so kind2Hits is 2, not 3. One of the
    // deer's flags is set in both hits, the other in the second only, and each still adds just 1.
    const std::vector<ShotHit> hits = {{deer, 20.0f, 2, false, true},
                                       {deer, 30.0f, 2, true, true},
                                       {boar, 5.0f, 2, false, false}};
    stats.RecordShot(hits, 1, true, false);
    EXPECT_EQ(stats.tallyA.kills, 1);
    EXPECT_EQ(stats.tallyA.kind2Hits, 2);
    EXPECT_EQ(stats.tallyA.flaggedHits, 1);
    EXPECT_EQ(stats.tallyA.misses, 0);
    EXPECT_EQ(stats.firstShotLabel, MissionStats::kTargetLabel);
}

TEST_F(MissionStatsTest, ADeadActorSetsTheLabelButAddsNoCounters) {
    MissionStats stats = MakeStats();
    AnimalActor* crate = MakeActor(6);
    Kill(crate);
    // The crate was dead before the shot, so the hit scores nothing, yet it is no miss either.
    const ShotHit hit{crate, 5.0f, 2, true, true};
    stats.RecordShot({&hit, 1}, 1, true, false);
    EXPECT_EQ(stats.firstShotLabel, MissionStats::kKind6Label);
    EXPECT_EQ(stats.tallyA.misses + stats.tallyA.kills + stats.tallyA.kind2Hits + stats.tallyA.flaggedHits, 0);
}

TEST_F(MissionStatsTest, LabelsFollowTheTargetTestThenTheKind) {
    const MissionStats stats = MakeStats();
    // The target test wins over the kind: the same kind 5 gets its own label only when the actor
    // is not a target.
    EXPECT_EQ(stats.GetLabel(*MakeActor(5, true)), MissionStats::kTargetLabel);
    EXPECT_EQ(stats.GetLabel(*MakeActor(5)), MissionStats::kKind5Label);
    EXPECT_EQ(stats.GetLabel(*MakeActor(6)), MissionStats::kKind6Label);
    EXPECT_EQ(stats.GetLabel(*MakeActor(1)), MissionStats::kOtherKindLabel);
    // Without a target test nothing is a mission target.
    const MissionStats detached;
    AnimalActor* actor = MakeActor(0, true);
    EXPECT_FALSE(detached.IsMissionTarget(*actor));
}

TEST_F(MissionStatsTest, AimsAbilitiesAndActionsAreCounted) {
    MissionStats stats = MakeStats();
    // An aim at nothing is left out of both counters: four calls give 1 + 2.
    stats.RecordAim(nullptr);
    stats.RecordAim(MakeActor(0, true));
    stats.RecordAim(MakeActor(0));
    stats.RecordAim(MakeActor(0));
    EXPECT_EQ(stats.targetAims, 1);
    EXPECT_EQ(stats.nonTargetAims, 2);

    // Codes are matched as whole values, not as bit masks: 48 is 16 + 32 but raises neither
    // counter, and 0 counts nowhere.
    for (std::int32_t code : {16, 32, 64, 64, 48, 0}) stats.RecordAbility(code);
    EXPECT_EQ(stats.ability16Uses, 1);
    EXPECT_EQ(stats.ability32Uses, 1);
    EXPECT_EQ(stats.ability64Uses, 2);
    stats.RecordAimAction();
    stats.RecordWeaponStateAction();
    stats.RecordWeaponStateAction();
    EXPECT_EQ(stats.aimActions, 1);
    EXPECT_EQ(stats.weaponStateActions, 2);
}

TEST(MissionStatsTally, AddSumsCounterByCounter) {
    // The braces fill misses, kind2Hits, kills and flaggedHits in that order. Distinct digits per
    // field expose a mix-up: 2 + 20 must give 22 in kind2Hits.
    MissionStats::ShotTally a{1, 2, 3, 4};
    a.Add({10, 20, 30, 40});
    EXPECT_EQ(a.misses, 11);
    EXPECT_EQ(a.kind2Hits, 22);
    EXPECT_EQ(a.kills, 33);
    EXPECT_EQ(a.flaggedHits, 44);
}

}  // namespace
