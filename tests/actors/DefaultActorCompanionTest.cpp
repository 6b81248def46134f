/*
 * Drives the default actor companion through hits, kills, pairing, looking and striking, and
 * checks what reaches the struck actor, its neighbours, the animator, the sounds and the shooter.
 * Plain fixture actors serve where events and pairing matter, and a spawned deer with animator
 * records serves where bones, triggers and effects are needed. Hits go in either through the
 * actor's SendEvent, which also leaves the last event to read back, or straight through
 * HandleEvent, which exercises the companion alone. Game time moves through Step and StepSeconds,
 * so a check right after a call sees its result before another frame has run.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorRecords.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "core/TimedSpawnAndDestroy.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/RaycastHit.h"
#include "engine/Resources.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"
#include "app/AppRoot.h"
#include "common/RecordFields.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animation.h"
#include "engine/AnimationEvent.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "missions/RandomParticlePlayer.h"
#include "common/MathAssertions.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "presentation/TSoundThemePlayer.h"

namespace {

using engine::Vector3;
using game::AnimalActor;
using game::DefaultActorCompanion;

// Hit is static because it needs nothing from the fixture. The deer fixture further down derives
// from this class and builds its sided hits on the same helper.
class DefaultActorCompanionTest : public ActorDatabaseFixture {
protected:
    // A hit record of the zone.
    static std::shared_ptr<game::ActorHitRecord> Hit(AnimalActor* actor, int zone) {
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        // The zone travels in the kill code. In the tests below, 1 sets the zone-one flag and
        // raises the alarm, 4 chooses a trigger by side, and 2 does neither.
        record->info.killCode = zone;
        return record;
    }

    // The index is written after Build, onto the slot the actor already holds. It is the number
    // that FindFreeCompanion searches by.
    AnimalActor* InSlot(const std::string& id, int index) {
        AnimalActor* actor = Build(id);
        actor->get_ObjectiveSlot()->index = index;
        return actor;
    }
};

// Event 0 serves as a marker: it is sent to the three others after the death and the departure, so
// a last id that is still 0 proves that nothing else arrived since. The dead and the departed
// actor must keep it through both hits, while the live one loses it only at the zone 1 hit.
TEST_F(DefaultActorCompanionTest, AZoneOneHitAlarmsEveryOtherLiveActorOnce) {
    AnimalActor* hit = Build("k0");
    AnimalActor* near = Build("k1");
    AnimalActor* dead = Build("k2");
    AnimalActor* gone = Build("k0");
    Step();
    ASSERT_NE(hit->get_KindComponent(), nullptr);
    dead->Die(false, nullptr);
    gone->set_HasLeftScene(true);
    for (AnimalActor* actor : {near, dead, gone}) actor->SendEvent(0, {});

    // The zone 2 hit has to come first. Once the zone 1 hit has set the flag and replaced the live
    // neighbour's marker, neither could show that another zone leaves them alone.
    hit->SendEvent(game::kHitEvent, {std::any(Hit(hit, 2))});
    EXPECT_EQ(near->get_LastEventId(), 0) << "another zone alarms nobody";
    EXPECT_FALSE(hit->get_ZoneOneHit());

    hit->SendEvent(game::kHitEvent, {std::any(Hit(hit, 1))});
    EXPECT_TRUE(hit->get_ZoneOneHit());
    EXPECT_EQ(hit->get_LastEventId(), game::kHitEvent) << "the hit itself still reaches the actor";
    // This must stop the test on failure, because the next line reads the first argument: at(0)
    // throws on an empty list and any_cast throws on another type. The argument is the struck
    // actor, not the one receiving the event.
    ASSERT_EQ(near->get_LastEventId(), game::kOtherAlarmedEvent);
    EXPECT_EQ(std::any_cast<AnimalActor*>(near->get_LastEventArgs().at(0)), hit);
    EXPECT_EQ(dead->get_LastEventId(), 0);
    EXPECT_EQ(gone->get_LastEventId(), 0);
}

// The same zone 1 hit that raises the alarm for another kind is sent to a kind-3 actor. The voice
// count of 1 shows that the hit was handled and not dropped, so the unset flag and the other
// actor's untouched marker are due to the kind.
TEST_F(DefaultActorCompanionTest, AKindThreeHitOnlyVoicesAndAlarmsNobody) {
    AnimalActor* calf = Build("k3");
    AnimalActor* other = Build("k0");
    Step();
    StepSeconds(1.0f);  // past the hit voice's gap
    other->SendEvent(0, {});
    calf->SendEvent(game::kHitEvent, {std::any(Hit(calf, 1))});
    EXPECT_FALSE(calf->get_ZoneOneHit());
    EXPECT_EQ(other->get_LastEventId(), 0);
    EXPECT_EQ(calf->get_KindComponent()->get_HitSoundsPlayed(), 1);
    EXPECT_EQ(calf->get_LastEventId(), game::kHitEvent) << "the state machine still gets the hit";
}

TEST_F(DefaultActorCompanionTest, AKillEntersTheDeathSlotWithTheKillingRecord) {
    AnimalActor* actor = Build("k0");
    AnimalActor* neighbour = Build("k1");
    Step();
    // Zone 2 keeps the zone 1 alarm out of it, so the neighbour's last event can only be the news
    // of the death. The check runs without a further step, so state 5 is entered and the neighbour
    // is told within the SendEvent call itself.
    const auto record = Hit(actor, 2);
    actor->SendEvent(game::kKilledEvent, {std::any(record)});
    EXPECT_EQ(actor->get_CurrentStateId(), 5);
    EXPECT_EQ(neighbour->get_LastEventId(), game::kOtherDiedEvent) << "the death state tells the neighbours";
}

// The calf is built first in slot 2, so a search that did not skip kind 3 would return it before
// the others. Among the rest the earliest built wins: the first k0, then the k1 once the k0 has a
// partner. Index -1 and the unused index 7 both give null.
TEST_F(DefaultActorCompanionTest, FindFreeCompanionSkipsKindThreePartneredAndOtherSlots) {
    AnimalActor* calf = InSlot("k3", 2);
    AnimalActor* first = InSlot("k0", 2);
    AnimalActor* second = InSlot("k1", 2);
    InSlot("k0", 3);
    Step();
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(-1), nullptr);
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(2), first->get_KindComponent());
    first->get_KindComponent()->set_Partner(calf);
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(2), second->get_KindComponent());
    EXPECT_EQ(DefaultActorCompanion::FindFreeCompanion(7), nullptr);
}

TEST_F(DefaultActorCompanionTest, PairingPlacesThePartnerInFrontFacingTheActorsWayAndTurnsTheActorToIt) {
    AnimalActor* actor = Build("k0");
    AnimalActor* partner = Build("k1");
    Step();
    // The actor stands off the origin and is turned away from the default heading, so a placement
    // that ignored its position or its rotation would fail. One unit along +x from (2, 0, 0) gives
    // the expected (3, 0, 0).
    actor->get_transform()->set_position(Vector3(2, 0, 0));
    actor->get_transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
    DefaultActorCompanion::PairWith(actor, partner);
    EXPECT_EQ(actor->get_KindComponent()->get_Partner(), partner);
    EXPECT_TRUE(testing_math::Near(partner->get_transform()->get_position(), Vector3(3, 0, 0), 1e-4f));
    const Vector3 toPartner = partner->get_transform()->get_position() - actor->get_transform()->get_position();
    EXPECT_GT(Vector3::Dot(actor->get_transform()->get_forward(), toPartner.get_normalized()), 0.999f);
    EXPECT_GT(Vector3::Dot(partner->get_transform()->get_forward(), Vector3(1, 0, 0)), 0.999f)
        << "the partner faces the way the actor faced";
    // A null on either side leaves the pairing as it was: the last check still finds the first
    // partner, so the call with a null partner does not clear it.
    DefaultActorCompanion::PairWith(nullptr, partner);  // nothing
    DefaultActorCompanion::PairWith(actor, nullptr);
    EXPECT_EQ(actor->get_KindComponent()->get_Partner(), partner);
}

}  // namespace

namespace {

using engine::GameObject;

// The shipped deer, whose controller carries the hit triggers, with a look of its head over its neck.
class CompanionDeerTest : public DefaultActorCompanionTest {
protected:
    // The order matters: the animator tuning and look records for "Deer" are in place before the
    // spawn, so that the companion finds its head and neck. The step then lets the deer start
    // before the companion is fetched. The asserts keep the tests from running on with a null deer
    // or companion.
    void SetUp() override {
        DefaultActorCompanionTest::SetUp();
        ShipDeer();
        engine::Resources::UnloadAll();
        game::ActorRecords::AddAnimatorTuning({"Deer"});
        game::ActorRecords::AddAnimatorLook({"Deer", "Head", "Neck"});
        game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
        deer = spawner.Spawn();
        ASSERT_NE(deer, nullptr);
        Step();
        companion = deer->get_KindComponent();
        ASSERT_NE(companion, nullptr);
    }

    // A hit of the zone whose first zone point lies at the local x of the deer.
    std::shared_ptr<game::ActorHitRecord> HitAtSide(int zone, float localX) const {
        auto record = Hit(deer, zone);
        engine::RaycastHit rayHit;
        // The point is given in the deer's own space and turned into world space, so a negative x
        // stays on the same side of the animal however it stands or faces.
        rayHit.set_point(deer->get_transform()->TransformPoint(Vector3(localX, 1.0f, 0.0f)));
        record->zoneHits.push_back(game::ShotHitRecord::FromRayHit(rayHit, "Leg"));
        return record;
    }

    // Both pointers are plain views of scene objects and own nothing. They are set anew by SetUp
    // for each test.
    AnimalActor* deer = nullptr;
    DefaultActorCompanion* companion = nullptr;
};

// For zone 4 the sign of the local x decides: -0.2 fires the left trigger and 0.2 the right one,
// and exactly 0 counts as right. Zones 2 and 1 fire the body and front triggers, whichever side
// the hit is on.
TEST_F(CompanionDeerTest, ALegHitFiresTheTriggerOfTheSideItCameFrom) {
    struct Case {
        int zone;
        float x;
        int trigger;
    };
    for (const Case& c : {Case{4, -0.2f, game::ActorAnimHashes::HitLeft}, Case{4, 0.2f, game::ActorAnimHashes::HitRight},
                          Case{4, 0.0f, game::ActorAnimHashes::HitRight}, Case{2, -0.2f, game::ActorAnimHashes::HitBody},
                          Case{1, 0.2f, game::ActorAnimHashes::HitFront}}) {
        SCOPED_TRACE(std::to_string(c.zone) + " " + std::to_string(c.x));
        engine::Animator* animator = deer->get_Animator();
        // All four triggers are cleared before each case, since one left set by an earlier case
        // would let a later check pass. The check follows the event without a step, before the
        // animator can use the trigger up.
        for (int hash : {game::ActorAnimHashes::HitLeft, game::ActorAnimHashes::HitRight, game::ActorAnimHashes::HitBody,
                         game::ActorAnimHashes::HitFront})
            animator->ResetTrigger(hash);
        companion->HandleEvent(game::kHitEvent, {std::any(HitAtSide(c.zone, c.x))});
        EXPECT_TRUE(animator->GetBool(c.trigger));
    }
}

TEST_F(CompanionDeerTest, TheCompanionPlaysOnTheObjectsSoundPlayerOrAddsOne) {
    EXPECT_EQ(companion->get_SoundPlayer(), deer->get_gameObject()->GetComponent<game::TSoundThemePlayer>());
    ASSERT_NE(companion->get_SoundPlayer(), nullptr);
    GameObject* bare = GameObject::Create("Bare");
    // A bare object has no sound player, so the companion must add one itself. Asking for it and
    // then counting exactly one on the object shows that the getter does not add another on each
    // call.
    auto* alone = bare->AddComponent<DefaultActorCompanion>();
    ASSERT_NE(alone->get_SoundPlayer(), nullptr);
    EXPECT_EQ(bare->GetComponents<game::TSoundThemePlayer>().size(), 1u);
    alone->set_SoundPlayer(companion->get_SoundPlayer());
    EXPECT_EQ(alone->get_SoundPlayer(), companion->get_SoundPlayer());
}

// The voices come at 1.0 s and 1.6 s, and the hit at 1.4 s is silent. The last hit is only 0.2 s
// after the silent one but 0.6 s after the first voice, so the gap runs from the last voice played
// and a silent hit does not prolong it.
TEST_F(CompanionDeerTest, HitsHalfASecondApartOrLessShareOneHitVoice) {
    StepSeconds(1.0f);  // the first voice may come half a second into the game
    companion->HandleEvent(game::kHitEvent, {std::any(HitAtSide(0, 0.0f))});
    EXPECT_EQ(companion->get_HitSoundsPlayed(), 1);
    StepSeconds(0.4f);
    companion->HandleEvent(game::kHitEvent, {std::any(HitAtSide(0, 0.0f))});
    EXPECT_EQ(companion->get_HitSoundsPlayed(), 1);
    StepSeconds(0.2f);
    companion->HandleEvent(game::kHitEvent, {std::any(HitAtSide(0, 0.0f))});
    EXPECT_EQ(companion->get_HitSoundsPlayed(), 2);
}

TEST_F(CompanionDeerTest, TheLookBoneListIsSplitLikeEveryOtherTextList) {
    // The count is of bones found on the deer, not of names in the list, so a name that matches no
    // bone lowers it.
    struct Case {
        const char* list;
        // "Neck;Head" has no comma, so it is looked up whole and finds nothing. With a comma
        // present, semicolon, tab and newline separate too and empty pieces are dropped, so
        // "Neck,;\nHead," still gives 2. The bar is no separator: "Neck,|Head" yields "Neck" and
        // "|Head", and only the first is a bone.
        std::size_t bones;
    };
    // A list without a comma is one name; one with a comma splits at the text lists' separators.
    for (const Case& c : {Case{"Neck", 1}, Case{"Neck;Head", 0}, Case{"Neck,Head", 2}, Case{"Neck,\tHead", 2},
                          Case{"Neck,;\nHead,", 2}, Case{"Neck,|Head", 1}}) {
        SCOPED_TRACE(c.list);
        // The new record has the same key as the one from SetUp, and the counts show that the
        // later list is the one used. A fresh deer is spawned for each case, because the bones of
        // the fixture's deer were resolved from the earlier record.
        game::ActorRecords::AddAnimatorLook({"Deer", "Head", c.list});
        game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
        AnimalActor* other = spawner.Spawn();
        ASSERT_NE(other, nullptr);
        Step();
        ASSERT_NE(other->get_KindComponent(), nullptr);
        EXPECT_EQ(other->get_KindComponent()->get_LookBones().size(), c.bones);
    }
}

TEST_F(CompanionDeerTest, TheLookTurnsTheNeckTowardATargetAndNotOneNearerThanTheHead) {
    ASSERT_NE(companion->get_Head(), nullptr);
    ASSERT_EQ(companion->get_LookBones().size(), 1u);
    engine::Transform* neck = companion->get_LookBones()[0].get();
    engine::Transform* head = companion->get_Head();
    // This point is halfway from the neck to the head, so it is nearer to the neck than the head
    // is. For such a target the computed turn is the identity.
    const Vector3 near = neck->get_position() + (head->get_position() - neck->get_position()) * 0.5f;
    EXPECT_EQ(companion->ComputeLookRotation(neck, head, near, Vector3::one), engine::Quaternion::identity);
    // Ten units to the side is well beyond the head, so a real turn is due. ComputeLookRotation
    // only reports it; the neck itself moves once LookAt has been called and time has passed.
    const Vector3 side = neck->get_position() + Vector3(10.0f, 0.0f, 0.0f);
    const engine::Quaternion turn = companion->ComputeLookRotation(neck, head, side, Vector3::one);
    EXPECT_GT(engine::Quaternion::Angle(turn, engine::Quaternion::identity), 10.0f);
    const engine::Quaternion before = neck->get_rotation();
    companion->LookAt(side);
    EXPECT_TRUE(companion->get_Looking());
    StepSeconds(1.0f);
    EXPECT_GT(engine::Quaternion::Angle(neck->get_rotation(), before), 10.0f);
    companion->StopLooking();
    EXPECT_FALSE(companion->get_Looking());
}

// The looking flag staying false shows that LookAt gives up at once without a head, instead of
// keeping a target that it could not follow.
TEST_F(DefaultActorCompanionTest, WithoutAHeadBoneTheLookDoesNothing) {
    AnimalActor* actor = Build("k0");
    actor->get_KindComponent()->LookAt(Vector3(5, 0, 5));
    EXPECT_FALSE(actor->get_KindComponent()->get_Looking());
}

// The first strike, with a clear line, brings the count to 1. The second must leave it there, so a
// blocked strike is not counted at all.
TEST_F(CompanionDeerTest, AStrikeIsBlockedByAnythingOnLayer20BetweenTheRigAndTheHead) {
    GameObject* rig = GameObject::Create("Rig");
    rig->get_transform()->set_position(Vector3(0, 0, 20));
    rig->AddComponent<engine::Camera>();
    rig->AddComponent<game::ShooterRig>();
    ASSERT_NE(game::ShooterRig::get_Instance(), nullptr);
    companion->AttackPlayer();
    EXPECT_EQ(companion->get_Strikes(), 1);
    // The wall stands halfway to the rig and spans x -3 to 3 and y -1 to 5, large enough to cover
    // the line to the head without matching its exact height. It counts as an obstacle through its
    // layer, which is set before the step and the second strike.
    auto* wall = Place<engine::BoxCollider>("Wall", Vector3(0, 2, 10));
    wall->set_size(Vector3(6, 6, 0.5f));
    wall->get_gameObject()->set_layer(20);
    Step();
    companion->AttackPlayer();
    EXPECT_EQ(companion->get_Strikes(), 1);
}

TEST_F(CompanionDeerTest, TheAttackAnimationsEventStrikesThroughTheCompanion) {
    GameObject* rig = GameObject::Create("Rig");
    rig->get_transform()->set_position(Vector3(0, 0, 20));
    rig->AddComponent<engine::Camera>();
    rig->AddComponent<game::ShooterRig>();
    // The event calls its function by name, so the companion's method must stay reachable as
    // "AttackPlayer". RequireReceiver makes an unanswered message log an error, which the last
    // check looks for.
    engine::AnimationEvent strike;
    strike.functionName = "AttackPlayer";
    deer->get_gameObject()->SendMessage(strike.functionName, std::any(strike), engine::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(companion->get_Strikes(), 1);
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "has no receiver")) << log->Dump();
}

TEST_F(CompanionDeerTest, AStrikeShowsItsEffectForASecondAndShakesTheRigOnlyWhileTheDamageSwitchIsOn) {
    assets->Write("Resources/Effects/Strike.prefab.json",
                  R"({"objects": [{"id": 1, "name": "Strike", "components": [
                      {"id": 2, "type": "engine.Transform", "fields": {}}]}]})");
    engine::Resources::UnloadAll();
    // The effect is named on the deer's model, while the place where it appears comes from the
    // child called "AttackPoint". That child sits off the deer's pivot, so an effect spawned at
    // the pivot would fail the position check.
    SetRecordField(*deer->get_Model(), "attackEffectName", std::string("Effects/Strike"));
    GameObject* point = GameObject::Create("AttackPoint");
    point->get_transform()->SetParent(deer->get_transform(), false);
    point->get_transform()->set_localPosition(Vector3(0, 1.2f, 0.8f));
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->get_transform()->set_position(Vector3(0, 0, 20));
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    GameObject* shake = GameObject::Create("Shake");
    shake->get_transform()->SetParent(rigObject->get_transform(), false);
    rig->set_ShakeAnimation(shake->AddComponent<engine::Animation>());
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    if (database.get_GlobalSettings() == nullptr)
        database.set_GlobalSettings(engine::ScriptableObject::CreateInstance<game::GlobalSettings>());
    database.get_GlobalSettings()->set_ShakeRate(2.0f);  // at most two shakes a second
    auto* particles = GameObject::Create("Particles")->AddComponent<game::RandomParticlePlayer>();
    auto* burst = GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>();
    // The burst is stopped beforehand, so finding it playing later proves that the strike started
    // it.
    burst->Stop();
    particles->particles.emplace_back(burst);
    game::DebugOptionBool& damage = game::AppRoot::get_ActorAttackDamageOption();
    ASSERT_TRUE(damage.get_BoolValue()) << "on by default";
    // The search is by the name an instantiated prefab gets, and it runs anew on each call because
    // the effect is gone after a second.
    const auto strikeEffect = [] { return GameObject::Find("Strike(Clone)"); };

    // The switch is shared by the whole program, so it goes back on right after the strike. A
    // failing assert further down then cannot leave it off for later tests.
    damage.SetValue(false, false);
    companion->AttackPlayer();
    damage.SetValue(true, false);
    GameObject* effect = strikeEffect();
    ASSERT_NE(effect, nullptr) << "the effect shows with the switch off too";
    const auto* timer = effect->GetComponent<game::TimedSpawnAndDestroy>();
    ASSERT_NE(timer, nullptr) << "the effect carries its own timed removal";
    EXPECT_FLOAT_EQ(timer->lifetime, 1.0f);
    EXPECT_TRUE(testing_math::Near(effect->get_transform()->get_position(), point->get_transform()->get_position(), 1e-4f));
    EXPECT_TRUE(burst->get_isPlaying());
    EXPECT_GT(particles->get_NextPlayTime(), engine::Time::get_time());
    EXPECT_FLOAT_EQ(rig->get_ShakeCooldown(), 0.0f) << "no shake with the switch off";
    // The 1.1 s wait outlasts the effect's lifetime of 1 s, so the effect found after the second
    // strike is a new one and not the first still showing.
    StepSeconds(1.1f);
    EXPECT_EQ(strikeEffect(), nullptr) << "the effect lasts a second";

    companion->AttackPlayer();
    EXPECT_NE(strikeEffect(), nullptr);
    // At a shake rate of 2 a second the cooldown is 1 / 2 = 0.5 s. It is read before a frame runs,
    // so nothing has been taken off it yet.
    EXPECT_FLOAT_EQ(rig->get_ShakeCooldown(), 0.5f) << "the switch on: the rig shakes";
}

// The first impact request that passes the gap is swallowed; a request inside
// the gap is ignored and does not move the gap on.
TEST_F(CompanionDeerTest, TheFirstImpactIsSilentAndARequestInsideTheGapIsIgnored) {
    StepSeconds(1.0f);
    EXPECT_FALSE(companion->PlayImpactSound()) << "the first is swallowed";
    StepSeconds(0.1f);
    EXPECT_FALSE(companion->PlayImpactSound()) << "inside the gap";
    StepSeconds(0.1f);
    // Had the ignored request at 0.1 s restarted the gap, this one would come only 0.1 s after it
    // and be refused too. The play count of 1 leaves out both the swallowed and the ignored
    // request.
    EXPECT_TRUE(companion->PlayImpactSound()) << "0.2 s after the last request that passed";
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 1);
}

// The strike hurts the shooter only with damage, at the definition's chance
// (a percentage), and not while the rig has an added camera.
TEST_F(CompanionDeerTest, AStrikeHurtsTheShooterOnlyWithDamageAtItsChanceAndNoAddedCamera) {
    (void)StartMission("none");
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->get_transform()->set_position(Vector3(0, 0, 20));
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    auto* shooter = GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
    shooter->Setup({});
    // The shooter is registered on the app root before the first strike, because the strike is not
    // handed one and the companion holds no reference set by the test.
    game::AppRoot::get_Instance()->set_Shooter(shooter);
    struct Case {
        const char* name;
        float damage;
        float chance;
        bool addedCamera;
        bool hurts;
    };
    // The first case meets all conditions, and each of the others breaks just one of them. Chances
    // of 100 and 0 take the luck out of the draw, so a single strike per case is enough.
    for (const Case& c : {Case{"damage at a sure chance", 10.0f, 100.0f, false, true},
                          Case{"no chance", 10.0f, 0.0f, false, false},
                          Case{"no damage", 0.0f, 100.0f, false, false},
                          Case{"an added camera", 10.0f, 100.0f, true, false}}) {
        SCOPED_TRACE(c.name);
        deer->get_Definition()->set_AttackDamage(c.damage);
        deer->get_Definition()->set_AttackChance(c.chance);
        // A transform in this field stands for the added camera, and null clears it again for the
        // cases without one.
        rig->set_AddedComponent(c.addedCamera ? rigObject->get_transform() : nullptr);
        // Health is read anew for each case, since the same shooter carries the loss from the
        // first case into the later ones.
        const float before = shooter->get_Health();
        companion->AttackPlayer();
        EXPECT_FLOAT_EQ(before - shooter->get_Health(), c.hurts ? 10.0f : 0.0f);
    }
}

}  // namespace
