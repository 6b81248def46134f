/*
 * Feeds prepared hit records to actors and checks what follows from them. A record already says
 * whether the hit killed and how much health is left; TakeHit applies that, keeps the hit in the
 * actor's list, broadcasts it to listeners and raises an event. A kill goes further, to the death
 * state, the loot, the labels, the sounds and the scene prop. Several of these read shared state,
 * namely the profile, the session's location and the static finds of the popup, so the fixture
 * sets them up before each test and clears the static ones afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorMarker.h"
#include "actors/ActorRecords.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "engine/BoxCollider.h"
#include "engine/ParticleSystem.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/RaycastHit.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSceneProp.h"
#include "missions/MissionSession.h"
#include "missions/TargetActivationDirector.h"
#include "presentation/ItemFoundPopup.h"
#include "presentation/SoundEventQueue.h"
#include "profile/PlayerProfile.h"
#include "vromi/VromiText.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ActorHitRecord;
using game::AnimalActor;
using game::HitValue;

// The actor database with a mission on k0 at the location "forest" (kill
// bonuses 0, 5 and 5 for codes 0 to 2), kills paid in cash and 11 coins per
// rank, a loot table of one store item, an
// application root with its session, a profile and a listener of the hits.
class TakeHitTest : public ActorDatabaseFixture {
protected:
    // The order matters: the data files are written first, the reload reads them, and the mission
    // starts last because it is looked up in the reloaded database.
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        WriteActorIndex(*assets, {"Missions", "StoreItems"});
        assets->WriteResource("GameData/Missions",
                              DataAssetDocument("MissionDefinition", {{{"id", "hunt"}, {"killType", "100"},
                                                                        {"targetId", "k0"}, {"targetCount", "5"}}}));
        assets->WriteResource("GameData/MissionRewardSettings",
                              DataAssetDocument("MissionRewardSettings", {{{"rewardItemId", "cash"},
                                                                           {"secondItemId", "coins"}}}));
        assets->WriteResource("GameData/StoreItems", DataAssetDocument("StoreItemDefinition", {{{"id", "trophy"}}}));
        assets->WriteResource("GameData/KillBonuses",
                              DataAssetDocument("KillBonusDefinition", {{{"locationKey", "forest"},
                                                                          {"bonus1", "0"},
                                                                          {"bonus2", "5"},
                                                                          {"bonus3", "5"}}}));
        ReloadDatabase();
        profile = std::make_unique<game::PlayerProfile>();
        game::PlayerProfile::SetInstance(profile.get());
        const RunningMission running = StartMission("hunt");
        scheduler = running.scheduler;
        session = running.session;
        // Kill bonuses are looked up by this name, so without it code 1 would earn 0 and not 5.
        session->SetLocationSceneName("forest");
        // The table has a single item, so the pick cannot vary between runs.
        game::ActorRecords::AddLootTable({"loot_default", {{"trophy", 1.0f}}});
        // The finds are static and outlive a test, so they are cleared both here and in TearDown.
        game::ItemFoundPopup::ClearFinds();
        listener = std::make_shared<game::GameEventListener>();
        // Keeps bare pointers for comparison with records that the test itself holds. A blast kill
        // broadcasts a null record, which lands in the list as null.
        listener->actorHit = [this](AnimalActor*, ActorHitRecord* hit) { broadcastHits.push_back(hit); };
        scheduler->AddListener(listener);
    }
    void TearDown() override {
        game::ItemFoundPopup::ClearFinds();
        // The static pointer is cleared before the profile it points to is destroyed, and the
        // profile itself outlives the base tear-down.
        game::PlayerProfile::SetInstance(nullptr);
        ActorDatabaseFixture::TearDown();
        profile.reset();
    }

    // A record of one zone hit on the actor as the evaluation leaves it.
    static std::shared_ptr<ActorHitRecord> Record(AnimalActor* actor, int code, bool killed) {
        auto record = std::make_shared<ActorHitRecord>(actor);
        record->info.killCode = code;
        // Read at the moment the record is made, so a record for a hit on a corpse has to be made
        // after the death.
        record->info.actorWasDead = actor->get_IsDead();
        record->killed = killed;
        // A wound halves the present health, 40 to 20 for example. Set the actor's health before
        // calling this, or the record carries half of the old value.
        record->healthAfter = killed ? 0.0f : actor->get_Health() / 2.0f;
        record->zoneHits.push_back(game::ShotHitRecord::FromRayHit({}, "Body"));
        return record;
    }

    // A marker with both labels on the actor's label object.
    game::ActorMarker* Mark(AnimalActor* actor) {
        GameObject* label = GameObject::Create("Label");
        actor->AttachMarker(label);
        auto* marker = label->AddComponent<game::ActorMarker>();
        // Goes over the addresses of the two label fields, so one loop body creates and assigns
        // both.
        for (auto* field : {&marker->rewardLabel, &marker->zoneLabel}) {
            GameObject* text = GameObject::Create("Text");
            text->get_transform()->SetParent(label->get_transform(), false);
            *field = text->AddComponent<game::VromiText>();
        }
        return marker;
    }

    std::unique_ptr<game::PlayerProfile> profile;
    game::EventScheduler* scheduler = nullptr;
    game::MissionSession* session = nullptr;
    std::shared_ptr<game::GameEventListener> listener;
    // Not owned: an entry is good only as long as the test keeps its record alive.
    std::vector<ActorHitRecord*> broadcastHits;
};

TEST_F(TakeHitTest, AHitThatLeavesTheActorAliveIsKeptBroadcastAndSentAsEvent3) {
    AnimalActor* actor = Build("k0");
    actor->set_Health(40.0f);
    const auto record = Record(actor, 1, false);
    actor->TakeHit(record);
    // The record was made at 40 and carries 20 as the health left. The actor takes over that
    // value; no damage is worked out here.
    EXPECT_FLOAT_EQ(actor->get_Health(), 20.0f);
    ASSERT_EQ(actor->get_Hits().size(), 1u);
    // The actor keeps the record's hit value in a list of its own, apart from the shared record.
    EXPECT_EQ(actor->get_Hits()[0].killCode, 1);
    EXPECT_EQ(broadcastHits, std::vector<ActorHitRecord*>{record.get()});
    EXPECT_EQ(actor->get_LastEventId(), 3);
    // The event's arguments lead back to the very record that was passed in, found by its type
    // among them.
    EXPECT_EQ(ActorHitRecord::FindIn(actor->get_LastEventArgs()), record.get());
    EXPECT_FALSE(actor->get_IsDead());
}

TEST_F(TakeHitTest, AKillDiesEntersTheDeathStateThroughTheCompanionAndGrantsItsLoot) {
    AnimalActor* actor = Build("k0");
    actor->set_Health(40.0f);
    const auto record = Record(actor, 0, true);
    record->grantsLoot = true;
    // The count is kept outside the actor, so the test compares it with its value before the kill
    // and not with a fixed number.
    const std::int32_t granted = game::StoreItemDefinition::GetPurchaseCount("trophy");
    actor->TakeHit(record);
    EXPECT_TRUE(actor->get_IsDead());
    EXPECT_EQ(actor->get_CurrentStateId(), 5);
    // A kill ends with event 4, where a hit that is survived ends with event 3.
    EXPECT_EQ(actor->get_LastEventId(), 4);
    EXPECT_EQ(game::ItemFoundPopup::get_Finds(), std::vector<std::string>{"trophy"});
    // With no notice on screen the find is both noted and shown. The next test has a notice
    // present, and there it is only noted.
    EXPECT_EQ(game::ItemFoundPopup::get_Shown(), std::vector<std::string>{"trophy"});
    EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("trophy"), granted + 1);
    // The profile remembers that this mission has given loot, which later decides between the
    // first loot table and the other.
    EXPECT_TRUE(profile->HasLootFromMission("hunt"));
    EXPECT_TRUE(profile->IsMarked("hunt")) << "the actors mark the mission among the profile's marked ids";
}

TEST_F(TakeHitTest, EveryLootGrantIsNotedAmongTheFindsAlsoWhileANoticeShows) {
    // A popup component in the scene is enough for the popup to count as showing.
    GameObject::Create("Notice")->AddComponent<game::ItemFoundPopup>();
    ASSERT_TRUE(game::ItemFoundPopup::get_Exists());
    const std::int32_t granted = game::StoreItemDefinition::GetPurchaseCount("trophy");
    AnimalActor* actor = Build("k0");
    const auto record = Record(actor, 0, true);
    record->grantsLoot = true;
    actor->TakeHit(record);
    EXPECT_EQ(game::ItemFoundPopup::get_Finds(), std::vector<std::string>{"trophy"});
    EXPECT_TRUE(game::ItemFoundPopup::get_Shown().empty());  // the showing notice is not asked again
    EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("trophy"), granted + 1);
}

TEST_F(TakeHitTest, ALootPickOfNoItemOpensTheEmptyNoticeAndGrantsNothing) {
    // This also drops the default table added in SetUp, which would otherwise supply the trophy.
    game::ActorRecords::Clear();  // no loot table at all
    AnimalActor* actor = Build("k0");
    const auto record = Record(actor, 0, true);
    record->grantsLoot = true;
    const std::int32_t granted = game::StoreItemDefinition::GetPurchaseCount("trophy");
    actor->TakeHit(record);
    EXPECT_TRUE(actor->get_IsDead());
    // The notice is asked for even though nothing was picked; the empty id stands for no item.
    EXPECT_EQ(game::ItemFoundPopup::get_Shown(), std::vector<std::string>{""});  // the notice's empty look
    // A session without stats also counts as having collected nothing.
    EXPECT_TRUE(session->get_Stats() == nullptr || session->get_Stats()->collectedItems.empty());
    EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("trophy"), granted);
    // The mission is not marked as looted, so a pick without an item does not use up its first
    // loot.
    EXPECT_FALSE(profile->HasLootFromMission("hunt"));
}

// The choice runs in order: the first table while the profile has no loot from the mission, then
// the other table, then the default one when no id is set. Each table has one item, so the item
// found tells which table was used.
TEST_F(TakeHitTest, TheFirstLootOfAMissionComesFromTheFirstTableLaterOnesFromTheOther) {
    game::ActorRecords::AddLootTable({"first", {{"first_item", 1.0f}}});
    game::ActorRecords::AddLootTable({"later", {{"later_item", 1.0f}}});
    AnimalActor* actor = Build("k0");
    actor->get_Definition()->set_FirstLootTableId("first");
    actor->get_Definition()->set_LootTableId("later");
    EXPECT_EQ(actor->GetLootItemId("hunt"), "first_item");
    profile->NoteLootFromMission("hunt");
    EXPECT_EQ(actor->GetLootItemId("hunt"), "later_item");
    actor->get_Definition()->set_LootTableId("");
    EXPECT_EQ(actor->GetLootItemId("hunt"), "trophy");  // the default table
    // An earlier build's save kept the loot as a flag: it still counts.
    actor->get_Definition()->set_LootTableId("later");
    // The flag is the prefix followed by the mission id. It counts as earlier loot although the
    // mission is not among the marked ids, so the later table is used.
    profile->SetBoolFlag(std::string(game::PlayerProfile::kLootFlagPrefix) + "old_hunt");
    EXPECT_FALSE(profile->IsMarked("old_hunt"));
    EXPECT_EQ(actor->GetLootItemId("old_hunt"), "later_item");
}

TEST_F(TakeHitTest, TheLastHitSkippingTheCorpsesIsTheBlastThatKilled) {
    AnimalActor* actor = Build("k0");
    auto blast = std::make_shared<game::BlastHit>();
    blast->fromBlast = true;
    // A blast kill needs no hit record. It still adds an entry to the actor's hits, which is why
    // the hit on the corpse becomes the second one.
    actor->KillByBlast(blast);
    EXPECT_TRUE(actor->get_IsDead());
    EXPECT_TRUE(actor->get_KilledByBlast());
    EXPECT_EQ(actor->get_CurrentStateId(), 5);
    EXPECT_EQ(broadcastHits, std::vector<ActorHitRecord*>{nullptr});
    actor->TakeHit(Record(actor, 2, false));  // a hit on the corpse
    ASSERT_EQ(actor->get_Hits().size(), 2u);
    // Record saw the actor dead when it was made, and this flag is what lets the entry be skipped
    // below.
    EXPECT_TRUE(actor->get_Hits()[1].actorWasDead);
    // With false the newest hit comes back, here code 2 on the corpse. With true the hits on the
    // dead actor are passed over and the blast before them is found.
    EXPECT_EQ(actor->GetLastHit(false).killCode, 2);
    const HitValue last = actor->GetLastHit(true);
    // A blast strikes no zone, so its code is the no-zone value and must not be used to look up a
    // zone.
    EXPECT_EQ(last.killCode, HitValue::kNoZone);
    EXPECT_TRUE(last.blastKill);
    actor->KillByBlast(blast);  // already dead: nothing
    EXPECT_EQ(actor->get_Hits().size(), 2u);
}

TEST_F(TakeHitTest, TheSessionRecordsEachHitOnALivingActorWithTheActorsOwnLastHit) {
    AnimalActor* actor = Build("k0");
    actor->set_Health(100.0f);  // alive: it has not started, which would give it its health
    actor->set_SpawnIndex(3);
    game::MissionProgress* progress = session->get_Progress();
    ASSERT_NE(progress, nullptr);
    // Records may already be there, so the new ones are found by counting on from this number.
    const std::size_t before = progress->killRecords.size();
    // The session hears the hits as its mission set-up has it listen.
    auto recorder = std::make_shared<game::GameEventListener>();
    // The session gets a null record for the blast and has to take the hit value from the actor.
    recorder->actorHit = [this](AnimalActor* hit, ActorHitRecord* record) { session->RecordActorHit(hit, record); };
    scheduler->AddListener(recorder);

    auto wound = Record(actor, 2, false);
    wound->info.score = 5;
    actor->TakeHit(wound);
    // A blast kill carries no shot record: its hit value is the actor's own.
    auto blast = std::make_shared<game::BlastHit>();
    blast->fromBlast = true;
    actor->KillByBlast(blast);
    actor->TakeHit(Record(actor, 3, false));  // the corpse: not recorded

    // Three hits are given but two recorded, the wound and the blast kill; the hit on the corpse
    // adds nothing.
    ASSERT_EQ(progress->killRecords.size(), before + 2);
    struct Expected {
        int killCode;
        bool killed, blastKill;
        std::uint32_t score;
    } expected[] = {{2, false, false, 5u}, {HitValue::kNoZone, true, true, 0u}};
    for (std::size_t at = 0; at < 2; ++at) {
        SCOPED_TRACE(at);
        const game::TargetHitRecord& record = progress->killRecords[before + at];
        EXPECT_EQ(record.actorInstanceId, actor->GetInstanceID());
        EXPECT_EQ(record.definition, actor->get_Definition());
        EXPECT_EQ(record.spawnIndex, 3);
        EXPECT_EQ(record.lastHit.killCode, expected[at].killCode);
        EXPECT_EQ(record.killed, expected[at].killed);
        EXPECT_EQ(record.lastHit.blastKill, expected[at].blastKill);
        EXPECT_EQ(record.lastHit.score, expected[at].score);
    }
}

TEST_F(TakeHitTest, TheBestBonusHitIsTheFirstWithTheHighestBonusElseTheLast) {
    AnimalActor* actor = Build("k0");
    // High enough for the actor to live through the hits: each leaves half, so 1000 becomes 500,
    // 250 and 125.
    actor->set_Health(1000.0f);
    EXPECT_EQ(actor->GetBestBonusHit().killCode, 0);  // no hit: the zero value
    // The bonuses for these codes are 0, 5 and 5. Code 1 is the first to reach 5, and code 2 only
    // equals it, so code 1 stays the best.
    for (int code : {0, 1, 2}) {
        auto record = Record(actor, code, false);
        // Gives the hits different times in the order they are dealt, so equal bonuses can still
        // be told apart.
        record->info.time = static_cast<float>(code);
        actor->TakeHit(record);
    }
    EXPECT_EQ(actor->GetBestBonusHit().killCode, 1);
    AnimalActor* other = Build("k0");
    other->set_Health(1000.0f);
    for (int code : {3, 4}) other->TakeHit(Record(other, code, false));  // codes without a bonus
    // Neither code earns a bonus, so no hit stands out and the newest, code 4, is returned.
    EXPECT_EQ(other->GetBestBonusHit().killCode, 4);
    // A negative bonus of the data is no bonus: it does not outrank the others.
    assets->WriteResource("GameData/KillBonuses",
                          DataAssetDocument("KillBonusDefinition",
                                            {{{"locationKey", "forest"}, {"bonus1", "-3"}, {"bonus2", "5"}}}));
    // The changed bonuses take effect through the reload. The mission's location is still the
    // forest, as the next check confirms.
    ReloadDatabase();
    // Code 0 reads bonus1, code 1 reads bonus2 and so on: the codes count from 0 and the fields
    // from 1.
    ASSERT_EQ(game::KillBonusDefinition::GetBonusForCurrentMission(0), -3);
    AnimalActor* third = Build("k0");
    third->set_Health(1000.0f);
    // The bonuses are now -3 and 5, so the hit with code 1 wins.
    for (int code : {0, 1}) third->TakeHit(Record(third, code, false));
    EXPECT_EQ(third->GetBestBonusHit().killCode, 1);
}

TEST_F(TakeHitTest, TheCurrentMissionsKillBonusFollowsTheSessionsLocation) {
    struct Case {
        const char* location;
        int code;
        int bonus;
    };
    // The forest gives the bonus of the code, and 0 for code 6, which has none. A place without a
    // bonus record and an empty name also give 0 and do not fail.
    const Case cases[] = {{"forest", 1, 5}, {"forest", 2, 5}, {"forest", 0, 0}, {"forest", 6, 0},
                          {"plains", 1, 0}, {"", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " " + std::to_string(c.code));
        // Changing the location is enough, without a reload: the bonus is looked up again at each
        // call.
        session->SetLocationSceneName(c.location);
        EXPECT_EQ(game::KillBonusDefinition::GetBonusForCurrentMission(c.code), c.bonus);
    }
}

TEST_F(TakeHitTest, AKillFillsTheZoneAndRewardLabels) {
    game::ActorRecords::AddZoneRecord({1, 1.0f, 0.0f, false, true});
    AnimalActor* actor = Build("k0");
    game::ActorMarker* marker = Mark(actor);
    // The spawn index serves as the rank in the reward: 2 here, so 11 coins twice make 22.
    actor->set_SpawnIndex(2);
    const auto record = Record(actor, 1, true);
    record->info.score = 7;
    actor->TakeHit(record);
    EXPECT_TRUE(marker->zoneLabel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(marker->zoneLabel->get_Text().empty());
    // The reward and second currency differ: bonus 5 + score 7, then 11 x rank 2.
    EXPECT_TRUE(marker->rewardLabel->get_gameObject()->get_activeSelf());
    // Looks for the amounts inside the text, so the wording and formatting around them are free to
    // change.
    EXPECT_NE(marker->rewardLabel->get_Text().find("12"), std::string::npos) << marker->rewardLabel->get_Text();
    EXPECT_NE(marker->rewardLabel->get_Text().find("22"), std::string::npos);
    // The kill also hides what is attached to the marker, while the two labels stay visible.
    EXPECT_TRUE(marker->get_AttachedHidden());
}

TEST_F(TakeHitTest, TheRewardLabelPaysTheLocationsBonusWithoutAMissionRecord) {
    // The bonus depends on the session's location and not on the mission, so an id without a
    // record still pays the forest's 5.
    session->set_CurrentMissionId("unlisted");  // a mission id that names no mission record
    AnimalActor* actor = Build("k0");
    game::ActorMarker* marker = Mark(actor);
    actor->TakeHit(Record(actor, 1, true));  // code 1: bonus 5 at the forest, score 0, rank 0
    EXPECT_TRUE(marker->rewardLabel->get_gameObject()->get_activeSelf());
    EXPECT_NE(marker->rewardLabel->get_Text().find('5'), std::string::npos) << marker->rewardLabel->get_Text();
}

TEST_F(TakeHitTest, AKillEarningNothingEmptiesAndHidesTheRewardLabelAndAZoneWithoutLabelHidesIt) {
    AnimalActor* actor = Build("k0");
    game::ActorMarker* marker = Mark(actor);
    // Old text is put in first to show that the label is emptied as well as hidden.
    marker->rewardLabel->set_Text("old");
    actor->TakeHit(Record(actor, 0, true));  // code 0: no label, bonus 0, score 0, rank 0
    EXPECT_FALSE(marker->zoneLabel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(marker->rewardLabel->get_Text(), "");
    EXPECT_FALSE(marker->rewardLabel->get_gameObject()->get_activeSelf());
}

TEST_F(TakeHitTest, TheAlternateDeathDecalLiesOnTheGroundFacingTheShotWithAWholeDegreeRoll) {
    // The decal prefabs are copied from the shipped assets into the test's own resources, where
    // spawning looks for them.
    for (const char* path : {"Effects/Decals/Ground.prefab.json", "Effects/DeathDecal.prefab.json"})
        assets->Write(std::string("Resources/") + path, Shipped(path));
    // The checks below hold for the alternate decal, so this switch has to be on.
    ASSERT_TRUE(AnimalActor::DebugAltDeathDecal().get_BoolValue());
    auto* ground = GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
    ground->set_size({40.0f, 1.0f, 40.0f});
    // The box is one unit high and centred half a unit down, which puts its top face at height 0.
    ground->get_transform()->set_position({0.0f, -0.5f, 0.0f});
    ground->get_gameObject()->set_layer(16);
    // One step puts the collider in place before the decal ray is cast at it.
    Step();
    AnimalActor* actor = Build("k0");
    // The key has the name of the ground decal prefab copied above.
    actor->get_Model()->set_DecalKey("Ground");
    // A level shot from one unit up: the decal ray dips 20 degrees to the ground.
    engine::RaycastHit at;
    at.set_point({0.0f, 1.0f, 0.0f});
    auto record = Record(actor, 0, true);
    // The shot starts five units behind the hit point and runs level along z, so the direction of
    // the decal follows from the dip alone.
    record->zoneHits = {game::ShotHitRecord::FromRayHit(at, "Body", engine::Ray({0, 1, -5}, {0, 0, 1}))};
    const std::size_t spawned = session->get_SpawnedObjects().size();
    constexpr int kSeed = 4711;
    // The seed is set twice. The first draw tells the test which roll to expect; after the second,
    // SpawnDeathDecal draws the same number. This works only while the roll is the first random
    // number that the spawn draws, and over the same range.
    engine::Random::InitState(kSeed);
    const int roll = engine::Random::Range(0, 360);
    engine::Random::InitState(kSeed);
    actor->SpawnDeathDecal(*record);
    ASSERT_EQ(session->get_SpawnedObjects().size(), spawned + 1);
    const engine::Transform* decal = session->get_SpawnedObjects().back()->get_transform();
    // Turning forward by 20 degrees about x tips it downwards, to about (0, -0.342, 0.940).
    const Vector3 dir = engine::Quaternion::Euler(20.0f, 0.0f, 0.0f) * Vector3::forward;
    // Points back against the ray, lifted slightly: about (0, 0.351, -0.936) after normalizing.
    const Vector3 n = (-dir + Vector3::up * 0.01f).get_normalized();
    // Falling one unit at 20 degrees takes the ray 1 / tan 20, about 2.747 units along z, before
    // it meets the ground.
    const Vector3 groundPoint(0.0f, 0.0f, 1.0f / std::tan(20.0f * 3.14159265f / 180.0f));
    // The decal stands one unit back from the ground point along n, at about (0, 0.351, 1.811).
    EXPECT_LT(Vector3::Distance(decal->get_position(), groundPoint + n), 1e-3f);
    const engine::Quaternion expected =
        engine::Quaternion::LookRotation(-n) * engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(roll));
    EXPECT_LT(engine::Quaternion::Angle(decal->get_rotation(), expected), 0.01f) << "roll " << roll;
    // A second call with the same record must add no other decal.
    actor->SpawnDeathDecal(*record);  // once per actor
    EXPECT_EQ(session->get_SpawnedObjects().size(), spawned + 1);
}

TEST_F(TakeHitTest, AKillingHitOnAMarkedExplosiveDestroysItsExplosive) {
    game::AnimalDefinition* bomb = game::GameDatabase::get_Instance().GetAnimal("k0_bomb");
    // Changed in the database before Build, so that the actor is made from the altered definition.
    bomb->set_Invulnerable(false);
    bomb->set_PropSpawnerId("props");
    AnimalActor* actor = Build("k0_bomb");
    ASSERT_NE(actor->get_Explosive(), nullptr);
    ASSERT_NE(actor->get_KindComponent(), nullptr);
    actor->TakeHit(Record(actor, 0, true));
    // A destroyed component goes away at the end of the frame, so the step is needed before it can
    // be seen as gone.
    Step();
    EXPECT_EQ(actor->get_Explosive(), nullptr);
    // Looks on the object as well: the actor must not merely have forgotten a component that is
    // still there.
    EXPECT_EQ(actor->get_gameObject()->GetComponent<game::ExplosiveActor>(), nullptr);
}

}  // namespace

namespace {

TEST_F(TakeHitTest, CallAndAlertSoundsByKindAndTarget) {
    struct Case {
        const char* animal;
        const char* call;
        const char* alert;  // none for kind 3
    };
    // Call and alert are chosen apart. The k2 actor is not the mission's animal and gets the
    // "Other" sounds, while k1 and k4 have calls of their own but share the alert of a target.
    const Case cases[] = {
        {"k0", "CallTarget", "AlertTarget"},   // a target of the mission, kills short of its count
        {"k1", "CallCharger", "AlertTarget"},  // kind 1 always counts
        {"k4", "CallFlier", "AlertTarget"},
        {"k2", "CallOther", "AlertOther"},     // not the mission's animal
        {"k3", "CallProtected", nullptr},
    };
    game::SoundEventQueue* queue = game::AppRoot::get_Instance()->GetHelperComponent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animal);
        AnimalActor* actor = Build(c.animal);
        // The queue is shared by the cases and nothing here empties it, so each case looks at the
        // entries from this index on.
        const std::size_t before = queue->get_Pending().size();
        actor->PlayCallSound();
        actor->PlayAlertSound();
        const auto& queued = queue->get_Pending();
        // An actor with no alert sound queues only its call, which makes one new entry instead of
        // two.
        ASSERT_EQ(queued.size(), before + (c.alert != nullptr ? 2u : 1u));
        EXPECT_EQ(queued[before].EventName, c.call);
        // The call waits between a quarter and half a second; the alert is queued with no delay.
        EXPECT_GE(queued[before].Delay, 0.25f);
        EXPECT_LE(queued[before].Delay, 0.5f);
        if (c.alert != nullptr) {
            EXPECT_EQ(queued[before + 1].EventName, c.alert);
            EXPECT_EQ(queued[before + 1].Delay, 0.0f);
        }
    }
}

TEST_F(TakeHitTest, AKillCallsThroughTheCompanion) {
    AnimalActor* actor = Build("k0");
    game::SoundEventQueue* queue = game::AppRoot::get_Instance()->GetHelperComponent();
    actor->TakeHit(Record(actor, 0, true));
    // The queue starts empty in this test, so the kill itself must have queued this one sound, and
    // no alert with it.
    ASSERT_EQ(queue->get_Pending().size(), 1u);
    EXPECT_EQ(queue->get_Pending()[0].EventName, "CallTarget");
}

TEST_F(TakeHitTest, ALootedKillOfALowKindTargetAsksTheSceneProp) {
    GameObject* propObject = GameObject::Create("Prop");
    // The object stays inactive while its parts are added, so the prop wakes with the particle
    // system already there and can find it.
    propObject->SetActive(false);
    auto* dust = propObject->AddComponent<engine::ParticleSystem>();
    // Otherwise the dust would play on activation, and the check after the kill would prove
    // nothing.
    dust->set_playOnAwake(false);
    auto* prop = propObject->AddComponent<game::MissionSceneProp>();
    propObject->SetActive(true);
    ASSERT_EQ(prop->get_Effects().size(), 1u);
    AnimalActor* actor = Build("k0");
    ASSERT_TRUE(actor->get_IsKindBelow3());
    actor->set_Health(40.0f);
    actor->TakeHit(Record(actor, 1, false));  // a wound spawns no hit effect
    // Still 0, its starting value: the wound has not reached the prop.
    EXPECT_EQ(prop->get_NextEffectTime(), 0.0f);
    EXPECT_FALSE(dust->get_isPlaying());
    // Made after the wound, so it describes the actor as that hit left it. Both the kill and the
    // loot are needed for the prop to react.
    const auto kill = Record(actor, 0, true);
    kill->grantsLoot = true;
    actor->TakeHit(kill);
    EXPECT_TRUE(dust->get_isPlaying());
    // The prop sets a time for its next effect at least 0.2 seconds ahead, so effects do not
    // follow each other at once.
    EXPECT_GE(prop->get_NextEffectTime(), engine::Time::get_time() + 0.2f);
}

}  // namespace

namespace {

TEST_F(TakeHitTest, ARangeTargetsAppliedHitCountsItsStreakPointsWithTheDirector) {
    // Created before the hits, so that the range targets find it when they report their points.
    auto* director = GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
    const struct {
        const char* name;
        const char* definition;
        int points;
        bool killed;
        int counted;  // points added to the progress counter
    } cases[] = {{"range target hit", "k7", 3, false, 3},
                 {"range target killed", "k7", 4, true, 4},
                 {"range target without points", "k7", 0, false, 0},
                 {"animal with points", "k0", 3, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalActor* actor = Build(c.definition);
        actor->set_Health(1.0f);
        const auto record = Record(actor, 1, c.killed);
        record->streakPoints = c.points;
        // The counter and the director carry over from case to case, so only the difference made
        // by this hit is compared.
        const int counterBefore = session->get_Progress()->get_Counter();
        const int hitsBefore = director->get_HitCount();
        actor->TakeHit(record);
        EXPECT_EQ(session->get_Progress()->get_Counter() - counterBefore, c.counted);
        // The director counts hits and not points: the case with 4 points adds 4 to the counter
        // but a single hit here, and one without points adds none.
        EXPECT_EQ(director->get_HitCount() - hitsBefore, c.counted > 0 ? 1 : 0);
        // Closes the shot, so each case is counted as a shot of its own.
        director->EndShot();
    }
}

}  // namespace
