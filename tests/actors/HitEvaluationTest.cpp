/*
 * Checks how a shot is judged before it takes effect. EvaluateRayHit adds a record with the zone
 * and damage of one ray to the ShotContext, and EvaluateShot then goes through the records of one
 * actor and predicts health, kills, score and mission completion. The order matters, because a
 * record says nothing about a kill until the second call. Several rays or actors can share one
 * context, which is how split kills and kills of several targets are counted. The second fixture
 * calls PredictHit directly to test loot from actor parts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorPart.h"
#include "actors/ActorRecords.h"
#include "actors/ShotContext.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/ViewEffectsManager.h"
#include "missions/TargetActivationDirector.h"
#include "weapons/ShotRaycaster.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using game::ActorHitRecord;
using game::AnimalActor;
using game::ShotContext;

// The actor database with missions on k0 (each a kill type and a required
// count), a running session with its progress, and zone records: Gut 0.5,
// Head 1.5, Jaw 2, Leg and Body 1, Neck 4 folding into Head.
class HitEvaluationTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        // The mission resource must be written before the database is reloaded, and the mission
        // can start only after that, since StartMission looks for the id "any". The zone records
        // are added last, on top of the reloaded data.
        WriteActorIndex(*assets, {"Missions"});
        assets->WriteResource("GameData/Missions",
                              DataAssetDocument("MissionDefinition",
                                                {{{"id", "any"}, {"killType", "100"}, {"targetId", "k0"}, {"targetCount", "5"}},
                                                 {{"id", "gut"}, {"killType", "1"}, {"targetId", "k0"}, {"targetCount", "5"}},
                                                 {{"id", "final"}, {"killType", "100"}, {"targetId", "k0"}, {"targetCount", "1"}}}));
        ReloadDatabase();
        const RunningMission running = StartMission("any");
        scheduler = running.scheduler;
        session = running.session;
        game::ActorRecords::AddZoneRecord({0, 1.0f, 0.0f, false, false});
        game::ActorRecords::AddZoneRecord({1, 0.5f, 0.0f, false, false});
        // The second number scales damage and the third is the share of the kill score that the
        // zone adds; the head is the one zone here with such a share.
        game::ActorRecords::AddZoneRecord({2, 1.5f, 0.25f, false, true});
        game::ActorRecords::AddZoneRecord({3, 2.0f, 0.0f, false, false});
        game::ActorRecords::AddZoneRecord({4, 1.0f, 0.0f, false, false});
        game::ActorRecords::AddZoneRecord({5, 4.0f, 0.0f, true, false});
        listener = std::make_shared<game::GameEventListener>();
        // Keeps plain pointers to records owned by a ShotContext, so they may be compared only
        // while that context is alive.
        listener->shotHitRecorded = [this](ActorHitRecord* hit) { finalKills.push_back(hit); };
        scheduler->AddListener(listener);
    }

    // Switches the mission that decides which zones and counts matter, without starting a new
    // session; the id must be one of those written in SetUp.
    void SetMission(const std::string& id) { session->set_CurrentMissionId(id); }

    // A ray hit crossing the zones in order.
    static game::Weapon::ShotTarget Ray(const std::vector<std::string>& zones, bool fixedDamage = false) {
        game::Weapon::ShotTarget ray;
        ray.hit = true;
        ray.fixedDamage = fixedDamage;
        // The order of the names is the order of the zones along the ray, which settles ties
        // between equal damage.
        for (const std::string& zone : zones) ray.hitRecords.push_back(game::ShotHitRecord::FromRayHit({}, zone));
        return ray;
    }

    // A built actor of the definition with the health.
    AnimalActor* Target(const std::string& id, float health) {
        AnimalActor* actor = Build(id);
        actor->set_Health(health);
        return actor;
    }

    game::EventScheduler* scheduler = nullptr;
    game::MissionSession* session = nullptr;
    std::shared_ptr<game::GameEventListener> listener;
    std::vector<ActorHitRecord*> finalKills;
};

TEST_F(HitEvaluationTest, ZoneChoiceTable) {
    struct Case {
        const char* name;
        const char* mission;
        const char* animal;
        std::vector<std::string> zones;
        bool fixedDamage;
        bool fixedZone;  // on the first zone hit
        int code;        // -1: no record
        float damage;
    };
    // The base damage is 20, so Gut gives 10, Head 30 and an unfolded Neck 80. In the first case
    // the mission accepts zone 1, so code 1 stays while the maximum still rises to 30 at the head.
    // Without an accepted zone the code moves to 2 along with the damage.
    const Case cases[] = {
        // A zone the mission accepts wins; the damage is still the running maximum.
        {"accepted first", "gut", "k0", {"Gut", "Head"}, false, false, 1, 30.0f},
        {"most damaging before any accepted", "any", "k0", {"Gut", "Head"}, false, false, 2, 30.0f},
        {"a later weaker zone", "any", "k0", {"Head", "Gut"}, false, false, 2, 30.0f},
        {"equal damage keeps the earlier zone", "any", "k0", {"Leg", "Body"}, false, false, 4, 20.0f},
        // Unscaled damage: zone 2 wins on equal damage, before or after.
        {"fixed damage, head later", "any", "k0", {"Body", "Head"}, true, false, 2, 20.0f},
        {"fixed damage, head first", "any", "k0", {"Head", "Body"}, true, false, 2, 20.0f},
        {"a sub-zone folds into its parent", "any", "k0", {"Neck"}, false, false, 2, 30.0f},
        {"a fixed zone does not fold", "any", "k0", {"Neck"}, false, true, 5, 80.0f},
        {"no zone ends the list", "any", "k0", {"Gut", "None", "Head"}, false, false, 1, 10.0f},
        {"no zone first: no record", "any", "k0", {"None", "Head"}, false, false, -1, 0.0f},
        {"an unknown name is no zone", "any", "k0", {"Tailbone"}, false, false, -1, 0.0f},
        {"the whole-body record's number", "any", "k0", {"0"}, false, false, 0, 20.0f},
        {"range targets take at most 1", "any", "k7", {"Head"}, false, false, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMission(c.mission);
        AnimalActor* actor = Target(c.animal, 100.0f);
        game::Weapon::ShotTarget ray = Ray(c.zones, c.fixedDamage);
        // Marks the first zone as fixed, which keeps Neck at code 5 and 20 * 4 = 80 instead of
        // folding it into Head with 20 * 1.5 = 30.
        ray.hitRecords.front().set_FixedZone(c.fixedZone);
        ShotContext shot;
        actor->EvaluateRayHit(ray, nullptr, shot, 20.0f);
        // When the first name is no zone, nothing is added to the shot at all, rather than a
        // record with an empty zone.
        if (c.code < 0) {
            EXPECT_TRUE(shot.hits.empty());
            continue;
        }
        ASSERT_EQ(shot.hits.size(), 1u);
        const ActorHitRecord& record = *shot.hits.front();
        EXPECT_EQ(record.actor, actor);
        EXPECT_EQ(record.info.killCode, c.code);
        EXPECT_FLOAT_EQ(record.info.damage, c.damage);
        // The record lists the ray's zones in full, even those behind the one that ended the
        // choice: three for Gut, None, Head.
        EXPECT_EQ(record.zoneHits.size(), c.zones.size());
        EXPECT_FALSE(record.killed);  // nothing is predicted before EvaluateShot
    }
}

TEST_F(HitEvaluationTest, InTheThermalViewSubZonesKeepTheirCodeAndAKillGetsTheViewProxy) {
    auto* effects = GameObject::Create("ViewEffects")->AddComponent<game::ViewEffectsManager>();
    effects->proxyPrefab = GameObject::Create("Proxy");
    struct Case {
        bool thermal;
        int code;
        float damage;
    };
    // The plain case runs first because the thermal view, once enabled, stays on for the rest of
    // the test. Neck folds into Head in the first case (20 * 1.5 = 30) and keeps its own code in
    // the second (20 * 4 = 80).
    for (const Case c : {Case{false, 2, 30.0f}, Case{true, 5, 80.0f}}) {
        SCOPED_TRACE(c.thermal ? "thermal" : "no view effect");
        if (c.thermal) effects->EnableThermal(false);
        AnimalActor* actor = Target("k0", 10.0f);
        Target("k0", 10.0f);  // a live target left: the shot completes nothing
        ShotContext shot;
        actor->EvaluateRayHit(Ray({"Neck"}), nullptr, shot, 20.0f);
        ASSERT_EQ(shot.hits.size(), 1u);
        EXPECT_EQ(shot.hits[0]->info.effectView, c.thermal);
        EXPECT_EQ(shot.hits[0]->info.killCode, c.code);
        EXPECT_FLOAT_EQ(shot.hits[0]->info.damage, c.damage);
        // No proxy yet: the hit alone does not create one, the predicted kill in EvaluateShot
        // does, with or without the thermal view.
        EXPECT_EQ(actor->get_ViewProxy(), nullptr);
        AnimalActor::EvaluateShot(*actor, shot);
        EXPECT_TRUE(shot.hits[0]->killed);
        EXPECT_NE(actor->get_ViewProxy(), nullptr) << "a predicted kill gets the proxy";
    }
}

TEST_F(HitEvaluationTest, ARangeTargetsHitScoresTheDirectorsStreakPointsOfItsZone) {
    assets->WriteResource("GameData/GlobalSettings",
                          DataAssetDocument("GlobalSettings", {{{"streakBasePoints", "10"},
                                                                {"streakExtraPoints", "5"},
                                                                {"streakStepPoints", "2"}}}));
    // The new settings are read only on a reload, so the points below depend on this call.
    ReloadDatabase();
    struct Case {
        const char* name;
        const char* animal;
        const char* zone;
        bool director;
        bool dead;
        int points;
    };
    // With the streak at 0 the step points add nothing: a body hit scores the base 10 and a head
    // hit 10 + 5 = 15.
    const Case cases[] = {
        {"a body hit", "k7", "Body", true, false, 10},
        {"a head hit scores the extra points", "k8", "Head", true, false, 15},
        {"without the director", "k7", "Head", false, false, 0},
        {"a dead target", "k7", "Head", true, true, 0},
        {"not a range target", "k0", "Head", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* directorObject = nullptr;
        if (c.director) directorObject = GameObject::Create("Director");
        if (directorObject != nullptr) directorObject->AddComponent<game::TargetActivationDirector>()->set_Streak(0);
        AnimalActor* actor = Target(c.animal, 10.0f);
        // A dead target still gets its record, as the size check below shows; it merely scores no
        // points.
        actor->set_IsDead(c.dead);
        ShotContext shot;
        actor->EvaluateRayHit(Ray({c.zone}), nullptr, shot, 0.5f);
        ASSERT_EQ(shot.hits.size(), 1u);
        EXPECT_EQ(shot.hits[0]->streakPoints, c.points);
        // Removed at once, so the case without a director really runs without one.
        if (directorObject != nullptr) engine::Object::DestroyImmediate(directorObject);
    }
}

TEST_F(HitEvaluationTest, AKillSplitAcrossPelletsFallsToTheSecondRecordWhichScores) {
    AnimalActor* actor = Target("k0", 50.0f);
    actor->get_Definition()->set_KillScore(10);
    Target("k0", 50.0f);  // another live target: the shot does not complete the mission
    ShotContext shot;
    // Each call appends one record to the same shot, as the pellets of one blast would.
    for (int pellet = 0; pellet < 3; ++pellet) actor->EvaluateRayHit(Ray({"Body"}), nullptr, shot, 30.0f);
    AnimalActor::EvaluateShot(*actor, shot);
    ASSERT_EQ(shot.hits.size(), 3u);
    const ActorHitRecord& first = *shot.hits[0];
    const ActorHitRecord& second = *shot.hits[1];
    const ActorHitRecord& third = *shot.hits[2];
    EXPECT_FALSE(first.killed);
    // The health is carried from record to record: 50 - 30 = 20 after the first, and the second
    // can deal only the 20 that are left of its 30.
    EXPECT_FLOAT_EQ(first.healthAfter, 20.0f);
    EXPECT_FLOAT_EQ(first.damageDealt, 30.0f);
    EXPECT_TRUE(second.killed);
    EXPECT_FLOAT_EQ(second.healthAfter, 0.0f);
    EXPECT_FLOAT_EQ(second.damageDealt, 20.0f);
    EXPECT_EQ(second.info.score, 10u);
    // Predicted dead: no more damage, no second kill.
    EXPECT_FALSE(third.killed);
    EXPECT_FLOAT_EQ(third.damageDealt, 0.0f);
    // The shot points to the record that killed, not to the last one that hit.
    EXPECT_EQ(shot.lastKillingHit.get(), &second);
    EXPECT_EQ(shot.killCount, 1);
    EXPECT_EQ(shot.targetKillCount, 1);
    EXPECT_FALSE(shot.completesMission);
    EXPECT_EQ(actor->get_ShotKillKind(), 0);
    // The prediction changes nothing on the actor.
    EXPECT_FLOAT_EQ(actor->get_Health(), 50.0f);
    EXPECT_FALSE(actor->get_IsDead());
}

// A range target keeps one record of a shot: the first with the most streak points.
TEST_F(HitEvaluationTest, ARangeTargetKeepsOnlyItsFirstRecordWithTheMostStreakPoints) {
    AnimalActor* target = Target("k7", 10.0f);
    AnimalActor* other = Target("k0", 100.0f);
    ShotContext shot;
    // Builds records by hand, bypassing the ray evaluation, so that the points can be chosen
    // freely. The returned pointer stays valid as long as the shot or the caller's context still
    // holds the record.
    const auto add = [&shot](AnimalActor* actor, int points) {
        auto record = std::make_shared<ActorHitRecord>(actor);
        record->info.damage = 0.5f;
        record->streakPoints = points;
        shot.hits.push_back(record);
        return record.get();
    };
    // The target's records carry 10, 15, 15 and 5 points, so the first 15 is kept and the other
    // three are dropped. The 40 of the other actor does not compete with them.
    add(target, 10);
    const ActorHitRecord* otherHit = add(other, 40);
    const ActorHitRecord* best = add(target, 15);
    add(target, 15);
    add(target, 5);
    AnimalActor::EvaluateShot(*target, shot);
    ASSERT_EQ(shot.hits.size(), 2u);
    // Dropping records keeps the order of those that remain, so the other actor's record now comes
    // first.
    EXPECT_EQ(shot.hits[0].get(), otherHit) << "another actor's record stays";
    EXPECT_EQ(shot.hits[1].get(), best);
    EXPECT_FLOAT_EQ(best->damageDealt, 0.5f);
    EXPECT_FLOAT_EQ(otherHit->damageDealt, 0.0f) << "only the evaluated actor's records are predicted";
}

TEST_F(HitEvaluationTest, KillScoreAddsTheZonesShareOfTheBaseTruncated) {
    AnimalActor* actor = Target("k0", 10.0f);
    actor->get_Definition()->set_KillScore(10);
    ShotContext shot;
    actor->EvaluateRayHit(Ray({"Head"}), nullptr, shot, 20.0f);  // Head: bonus 0.25
    AnimalActor::EvaluateShot(*actor, shot);
    ASSERT_EQ(shot.hits.size(), 1u);
    EXPECT_TRUE(shot.hits[0]->killed);
    EXPECT_FLOAT_EQ(shot.hits[0]->zoneScoreBonus, 0.25f);
    // The base score is 10 and the head adds 10 * 0.25 = 2.5, cut down to 2, which makes 12.
    EXPECT_EQ(shot.hits[0]->info.score, 12u);
}

TEST_F(HitEvaluationTest, AnInvulnerableActorTakesNoDamageAndNeverDies) {
    // Set on the shared definition, before the actor is built from it.
    game::GameDatabase::get_Instance().GetAnimal("ghost")->set_Invulnerable(true);
    AnimalActor* actor = Target("ghost", 10.0f);
    ShotContext shot;
    actor->EvaluateRayHit(Ray({"Head"}), nullptr, shot, 500.0f);
    AnimalActor::EvaluateShot(*actor, shot);
    ASSERT_EQ(shot.hits.size(), 1u);
    EXPECT_FALSE(shot.hits[0]->killed);
    EXPECT_FLOAT_EQ(shot.hits[0]->healthAfter, 10.0f);
    // The hit is still recorded, though the health stays at 10 however large the damage: 500 * 1.5
    // would kill it many times over.
    EXPECT_FLOAT_EQ(shot.hits[0]->damageDealt, 0.0f);
    EXPECT_EQ(shot.hits[0]->info.score, 0u);
    EXPECT_TRUE(shot.killedActors.empty());
}

TEST_F(HitEvaluationTest, KillingAProtectedActorFlagsTheMissionAndCompletesNothing) {
    AnimalActor* actor = Target("k3", 10.0f);
    ShotContext shot;
    actor->EvaluateRayHit(Ray({"Body"}), nullptr, shot, 20.0f);
    AnimalActor::EvaluateShot(*actor, shot);
    ASSERT_EQ(shot.hits.size(), 1u);
    EXPECT_TRUE(shot.hits[0]->killed);
    // EvaluateShot leaves the actor untouched, but it does write this flag into the progress of
    // the running session.
    EXPECT_TRUE(session->get_Progress()->forbiddenKill);
    EXPECT_FALSE(shot.completesMission);
    EXPECT_EQ(shot.killCount, 0);  // kind 3 is no kind target
}

TEST_F(HitEvaluationTest, TheKillThatReachesTheRequiredCountCompletesTheMissionAndIsBroadcast) {
    // This mission needs a single kill, so the first one reaches the count. The default mission of
    // the fixture needs five.
    SetMission("final");
    AnimalActor* actor = Target("k0", 10.0f);
    Target("k0", 10.0f);  // a second live target does not matter: the count is reached
    ShotContext shot;
    actor->EvaluateRayHit(Ray({"Body"}), nullptr, shot, 20.0f);
    AnimalActor::EvaluateShot(*actor, shot);
    ASSERT_EQ(shot.hits.size(), 1u);
    EXPECT_TRUE(shot.hits[0]->completesMission);
    // Compares addresses: the listener must receive the very record stored in the shot, and
    // exactly once.
    EXPECT_EQ(finalKills, std::vector<ActorHitRecord*>{shot.hits[0].get()});
    // A record that does not kill completes nothing, even in that mission.
    AnimalActor* tough = Target("k0", 100.0f);
    // A new context, so nothing predicted in the finished shot plays a part. The hit takes 20 of
    // 100 health and kills nothing.
    ShotContext other;
    tough->EvaluateRayHit(Ray({"Body"}), nullptr, other, 20.0f);
    AnimalActor::EvaluateShot(*tough, other);
    EXPECT_FALSE(other.hits[0]->completesMission);
    EXPECT_FALSE(other.completesMission);
    EXPECT_EQ(finalKills.size(), 1u);
}

TEST_F(HitEvaluationTest, WithoutARequiredCountReachedTheShotCompletesWhenItKillsEveryLiveKindTarget) {
    AnimalActor* first = Target("k0", 10.0f);
    AnimalActor* second = Target("k2", 10.0f);
    Target("k3", 10.0f);  // not a kind target
    ShotContext shot;
    // Both hits go into one shot before either actor is evaluated, so the shot as a whole can be
    // judged.
    first->EvaluateRayHit(Ray({"Body"}), nullptr, shot, 20.0f);
    second->EvaluateRayHit(Ray({"Body"}), nullptr, shot, 20.0f);
    AnimalActor::EvaluateShot(*first, shot);
    // The second target still counts as alive, since its own records have not been evaluated yet.
    EXPECT_FALSE(shot.completesMission);
    AnimalActor::EvaluateShot(*second, shot);
    EXPECT_EQ(shot.killCount, 2);
    // Two kills are far from the five the mission asks for. The shot completes it because no live
    // kind target is left, so the flag is set on the shot and not on a record.
    EXPECT_TRUE(shot.completesMission);
    EXPECT_FALSE(shot.hits[1]->completesMission);  // no record reached the mission's count
}

// The root's shooter with a gun, and an actor of 100 health without a hit
// receiver whose one part the actor has gathered.
class PartLootTest : public WeaponFixture {
protected:
    // The order matters: the root must exist before the shooter is registered with it, and the
    // part must hang under the actor before the parts are gathered.
    void SetUp() override {
        WeaponFixture::SetUp();
        GameObject::Create("Root")->AddComponent<game::AppRoot>();
        shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle")))});
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        actor = MakeActor(engine::Vector3(0.0f, 0.0f, 10.0f));
        GameObject* piece = GameObject::Create("Antler");
        piece->get_transform()->SetParent(actor->get_transform(), false);
        part = piece->AddComponent<game::ActorPart>();
        // Has to come after SetParent, because a part added later would not be among those
        // gathered here.
        actor->AttachMarker(nullptr);  // no marker: only the parts are gathered
    }

    game::PlayerShooter* shooter = nullptr;
    AnimalActor* actor = nullptr;
    game::ActorPart* part = nullptr;
};

TEST_F(PartLootTest, AKillByAGunThatCollectsPartsGrantsLootWhenAPartOfTheActorHoldsACount) {
    // Checks the two conditions the cases rest on: no hit receiver, and the part found among the
    // actor's parts.
    ASSERT_EQ(actor->get_HitReceiver(), nullptr);
    ASSERT_EQ(actor->get_Parts().size(), 1u);
    struct Case {
        const char* name;
        int partLevel;
        int count;
        float damage;
        bool loot;
    };
    // Loot needs three things together: a gun with a part level, a part with a count, and a kill.
    // The first case has all of them, and each of the others takes away one.
    const Case cases[] = {
        {"a collecting gun kills, the part holds a count", 1, 2, 500.0f, true},
        {"the gun collects no parts", 0, 2, 500.0f, false},
        {"the part holds nothing", 1, 0, 500.0f, false},
        {"the hit does not kill", 1, 2, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level sits on the weapon's definition and the count on the part, and both outlive a
        // case, so they are set anew every time.
        shooter->get_CurrentWeapon()->get_Definition()->set_PartLevel(c.partLevel);
        part->set_Count(c.count);
        ShotContext shot;
        // The record is made here and handed straight to PredictHit with its damage filled in, so
        // no zone scales it. The fresh context keeps the earlier predicted kills out of this case.
        ActorHitRecord record(actor);
        record.info.damage = c.damage;
        actor->PredictHit(shot, record);
        // The actor has 100 health and a prediction does not lower it, so the same actor serves
        // all cases: 500 kills it and 10 does not, even after earlier kills.
        EXPECT_EQ(record.killed, c.damage >= 100.0f);
        EXPECT_EQ(record.grantsLoot, c.loot);
    }
}

}  // namespace
