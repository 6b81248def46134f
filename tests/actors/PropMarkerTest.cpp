/*
 * Drives the markers on an animal's body parts, from their gauges to the spawner that makes them,
 * against small tables written as test assets. A PropMarker takes a shot in two calls: TestHit
 * decides whether the ray meets it and bends the ray, then RegisterHit counts the hit and lowers
 * the gauge. PropSpawner picks the prop of the next marker and holds the live ones. The burst
 * queue, the shared prefabs and the time scale are static, so the fixtures reset them between
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorSpawner.h"
#include "actors/MarkerGauge.h"
#include "actors/PropMarker.h"
#include "actors/PropSpawner.h"
#include "app/AppRoot.h"
#include "common/ShippedGameFixture.h"
#include "core/EngineUtils.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/PropDefinition.h"
#include "gamedata/PropPlacementDefinition.h"
#include "presentation/ImpactVariantLibrary.h"
#include "vromi/VromiWidget.h"
#include "weapons/EffectPool.h"
#include "weapons/ShooterRig.h"
#include "weapons/ShotRaycaster.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::MarkerGauge;
using game::PropDefinition;
using game::PropMarker;
using game::PropSpawner;
namespace Weapon = game::Weapon;

// A gauge of `count` stages, each with its empty twin (the first `empties` of them).
struct GaugeRig {
    MarkerGauge* gauge = nullptr;
    // Entry i is the object behind fillStages[i], so a test can read its active flag to see what
    // the gauge did, or change it behind the gauge's back.
    std::vector<GameObject*> fills;
    std::vector<GameObject*> empties;
};

// The stages are attached after the component is added but before any step, so the gauge's Start
// already finds both rows complete. A test can still change the gauge until it calls Step.
GaugeRig MakeGauge(int count, int empties) {
    GaugeRig rig;
    GameObject* object = GameObject::Create("Gauge");
    rig.gauge = object->AddComponent<MarkerGauge>();
    for (int i = 0; i < count; ++i) {
        rig.fills.push_back(GameObject::Create("Fill" + std::to_string(i)));
        rig.gauge->fillStages.emplace_back(rig.fills.back());
    }
    for (int i = 0; i < empties; ++i) {
        rig.empties.push_back(GameObject::Create("Empty" + std::to_string(i)));
        rig.gauge->emptyStages.emplace_back(rig.empties.back());
    }
    return rig;
}

int ActiveCount(const std::vector<GameObject*>& objects) {
    int active = 0;
    for (const GameObject* object : objects) active += object->get_activeSelf() ? 1 : 0;
    return active;
}

class MarkerGaugeTest : public EngineFixture {
protected:
    void TearDown() override {
        // The queue is static and would carry waiting gauges into the next test, so it is emptied
        // before the engine they belong to is taken down.
        MarkerGauge::ResetQueue();
        EngineFixture::TearDown();
    }
};

TEST_F(MarkerGaugeTest, FillShowsTheStagesOfTheFraction) {
    struct Case {
        float fraction;
        int shown;
    };
    // The expected counts are the whole part of fraction times five, plus one, capped at five: 0.5
    // gives 2.5, so 2 + 1 = 3, and 0.2 gives 1 + 1 = 2. A fraction of zero or less shows nothing,
    // but the smallest positive one still shows a stage.
    const Case cases[] = {{0.001f, 1}, {0.2f, 2}, {0.5f, 3}, {1.0f, 5}, {1.5f, 5}, {0.0f, 0}, {-1.0f, 0}};
    for (const Case& c : cases) {
        GaugeRig rig = MakeGauge(5, 5);
        rig.gauge->filledStages = -1;  // force a change
        rig.gauge->SetFill(c.fraction);
        EXPECT_EQ(rig.gauge->get_FilledStages(), c.shown) << c.fraction;
        EXPECT_EQ(ActiveCount(rig.fills), c.shown) << c.fraction;
        EXPECT_EQ(ActiveCount(rig.empties), 5 - c.shown) << c.fraction;
    }
}

// SetFill touches the stages only when their count changes. With four stages, 0.3 gives 1.2 and
// 0.4 gives 1.6, both two stages, so the second call does nothing. The flags switched by hand must
// survive, which shows that the gauge compares counts and not the state of the objects.
TEST_F(MarkerGaugeTest, AFillOfTheSameCountChangesNothing) {
    GaugeRig rig = MakeGauge(4, 4);
    Step();  // Start: every stage counts as filled
    EXPECT_EQ(rig.gauge->get_FilledStages(), 4);
    rig.fills[0]->SetActive(false);  // an outside change the gauge does not know of
    rig.gauge->SetFill(1.0f);
    EXPECT_FALSE(rig.fills[0]->get_activeSelf());
    rig.gauge->SetFill(0.3f);  // two stages
    rig.fills[3]->SetActive(true);
    rig.gauge->SetFill(0.4f);  // two stages again
    EXPECT_TRUE(rig.fills[3]->get_activeSelf());
}

TEST_F(MarkerGaugeTest, AShortEmptyRowSkipsItsMissingEntries) {
    // Stages 2 and 3 have no empty twin here, so a loop over emptyStages that ran to the number of
    // fill stages would read past its end.
    GaugeRig rig = MakeGauge(4, 2);
    rig.gauge->filledStages = -1;
    ASSERT_NO_THROW(rig.gauge->SetFill(0.3f));
    EXPECT_EQ(ActiveCount(rig.fills), 2);
    EXPECT_EQ(ActiveCount(rig.empties), 0);  // both twins belong to filled stages
    rig.gauge->SetFill(0.0f);
    EXPECT_EQ(ActiveCount(rig.fills), 0);
    EXPECT_EQ(ActiveCount(rig.empties), 2);
}

// The waits bracket an interval of about half a second: nothing after 0.45 s, a burst by 0.55 s,
// the next one by 1.05 s. The gauges burst in the order in which they were created, since that is
// the order in which they join the queue.
TEST_F(MarkerGaugeTest, BurstsOfGaugesShownTogetherComeOneIntervalApart) {
    std::vector<MarkerGauge*> gauges;
    for (int i = 0; i < 4; ++i) {
        GaugeRig rig = MakeGauge(1, 1);
        GameObject* effect = GameObject::Create("Burst");
        effect->AddComponent<engine::ParticleSystem>();
        rig.gauge->burstEffects.emplace_back(effect);
        rig.gauge->set_BurstOnStart(true);
        gauges.push_back(rig.gauge);
    }
    Step();  // all four join the queue; the first bursts at once
    EXPECT_EQ(MarkerGauge::get_BurstQueue().size(), 3u);
    EXPECT_EQ(gauges[0]->get_BurstsPlayed(), 1);
    engine::Object::DestroyImmediate(gauges[1]->get_gameObject());  // destroyed while it waits its turn
    EXPECT_EQ(gauges[2]->get_BurstsPlayed(), 0);
    // The destroyed one takes no interval of its own: the next bursts one interval after the first.
    StepSeconds(0.45f);
    EXPECT_EQ(gauges[2]->get_BurstsPlayed(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(gauges[2]->get_BurstsPlayed(), 1);
    EXPECT_EQ(gauges[3]->get_BurstsPlayed(), 0);
    StepSeconds(0.5f);
    EXPECT_EQ(gauges[3]->get_BurstsPlayed(), 1);
    // More than one interval after the last burst the queue must have stopped itself.
    StepSeconds(0.6f);
    EXPECT_FALSE(MarkerGauge::get_QueueRunning());
}

// A gauge that asks for a burst but has no effects still takes its turn in the queue.
TEST_F(MarkerGaugeTest, AGaugeWithoutEffectsStillTakesItsTurn) {
    // Created first, so it stands ahead of the loud gauge in the queue and uses the immediate
    // turn. The loud gauge then has to wait a full interval although nothing was seen before it.
    GaugeRig quiet = MakeGauge(1, 1);
    quiet.gauge->set_BurstOnStart(true);
    GaugeRig loud = MakeGauge(1, 1);
    GameObject* effect = GameObject::Create("Burst");
    effect->AddComponent<engine::ParticleSystem>();
    loud.gauge->burstEffects.emplace_back(effect);
    loud.gauge->set_BurstOnStart(true);
    GaugeRig silent = MakeGauge(1, 1);  // no burst asked for: never queued
    Step();
    EXPECT_EQ(MarkerGauge::get_BurstQueue().size(), 1u);
    // A turn without effects is used up but does not count as a played burst.
    EXPECT_EQ(quiet.gauge->get_BurstsPlayed(), 0);
    EXPECT_EQ(loud.gauge->get_BurstsPlayed(), 0);
    StepSeconds(0.45f);
    EXPECT_EQ(loud.gauge->get_BurstsPlayed(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(loud.gauge->get_BurstsPlayed(), 1);
    EXPECT_EQ(silent.gauge->get_BurstsPlayed(), 0);
}

// The actor database with prop tables: a mission per kill type, a prop set of
// three props (kill types 7, 6 and 9; the last one lighter) and their spawn
// settings, and animals with the set, with a set of missing records, and without one.
class PropMarkerTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        WriteActorIndex(*assets, {"Missions", "Props", "LinkedRecordSets", "PropPlacements"});
        std::vector<DataAssetRow> missions;
        // The id is built from the kill type, so UseMission("kt9") puts kill type 9 in force.
        for (const int killType : {0, 6, 9, 100})
            missions.push_back({{"id", "kt" + std::to_string(killType)}, {"killType", std::to_string(killType)}});
        assets->WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", missions));
        // value8 holds the kill type of the prop. Several tests rely on brain being the only prop
        // with 9, on none having 0 or 100, and on the order lungs, heart, brain in the set below.
        assets->WriteResource("GameData/Props",
                              DataAssetDocument("PropDefinition", {{{"id", "lungs"}, {"value8", "7"}},
                                                                   {{"id", "heart"}, {"value8", "6"}},
                                                                   {{"id", "brain"}, {"value8", "9"}}}));
        // The "lost" set exists, but the record it names does not, so an actor with this set has a
        // set and still no props.
        assets->WriteResource("GameData/LinkedRecordSets",
                              DataAssetDocument("LinkedRecordSet", {{{"id", "vitals"},
                                                                     {"recordId1", "lungs"},
                                                                     {"recordId2", "heart"},
                                                                     {"recordId3", "brain"}},
                                                                    {{"id", "lost"}, {"recordId1", "gone"}}}));
        assets->WriteResource("GameData/PropPlacements",
                              DataAssetDocument("PropPlacementDefinition", {{{"id", "spawn"},
                                                                             {"value1", "2"},
                                                                             {"value2", "1"},
                                                                             {"value3", "1"},
                                                                             {"value4", "0"},
                                                                             {"value5", "1"},
                                                                             {"value6", "1"},
                                                                             {"value7", "30"},
                                                                             {"value8", "10"},
                                                                             {"value9", "10"}}}));
        std::vector<DataAssetRow> animals = {
            {{"id", "stalked"}, {"kind", "0"}, {"modelId", "m"}, {"propSetId", "vitals"}},
            {{"id", "stalked_lost"}, {"kind", "0"}, {"modelId", "m"}, {"propSetId", "lost"}},
            {{"id", "plain"}, {"kind", "0"}, {"modelId", "m"}}};
        assets->WriteResource("GameData/Animals", DataAssetDocument("AnimalDefinition", animals));
        ReloadDatabase();
        // Comes after the reload, because the kt missions exist only in the tables written above.
        running = StartMission("kt0");
        // The shared prefabs are static. Cleared, they leave a marker without a visual, and the
        // tests of this fixture that expect no hit count on that.
        PropMarker::ClearSharedPrefabs();
    }
    void TearDown() override {
        PropMarker::ClearSharedPrefabs();
        // Static as well, so it goes back to normal speed for whichever test runs next.
        PropSpawner::timeScale = 1.0f;
        ActorDatabaseFixture::TearDown();
    }

    // Changes the mission id of the running session without starting a new one. The tests call it
    // before they make their marker or spawner, so that the new kill type is in force by then.
    void UseMission(const std::string& id) { running.session->set_CurrentMissionId(id); }

    // An actor of the definition with its three body parts, at the health given.
    AnimalActor* MakeActor(const std::string& id, float health, float maxHealth = 100.0f) {
        GameObject* object = GameObject::Create(id);
        // A marker finds its part by the name of the child, so the children must carry exactly
        // these names; an actor without them gets no marker.
        for (const char* part : PropMarker::kBodyPartNames) {
            GameObject* child = GameObject::Create(part);
            child->get_transform()->SetParent(object->get_transform(), false);
        }
        auto* actor = object->AddComponent<AnimalActor>();
        actor->set_Definition(game::GameDatabase::get_Instance().GetAnimal(id));
        actor->set_MaxHealth(maxHealth);
        actor->set_Health(health);
        return actor;
    }

    static PropDefinition* Prop(const std::string& id) { return game::GameDatabase::get_Instance().GetPenRecord(id); }
    // This is the database's own record, not a copy: a test that calls set_Sequential on it
    // changes the settings that the Spawner helper hands to PropSpawner::Create afterwards. The
    // change lasts until the tables are loaded again.
    static game::PropPlacementDefinition* Settings() { return game::GameDatabase::get_Instance().GetPenProp("spawn"); }

    RunningMission running;
};

// The step of 30 cuts the health into blocks counted from zero. At 100 health the actor stands 10
// above the border at 90, so the current block has 10 left and 30 - 10 = 20 count as damage
// already done. Absorbing 9 leaves 1, which is all that the following 5 can use, and the marker is
// done.
TEST_F(PropMarkerTest, AHealthStepCountsTheDamageInsideTheActorsCurrentStep) {
    AnimalActor* actor = MakeActor("plain", 100.0f);
    PropMarker* marker = PropMarker::Create(actor, 0, 1, nullptr, false, false, 0.0f, 30.0f);
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->get_StepDamage(), 20.0f);
    Weapon::ShotTarget ray;
    ray.damage = 9.0f;
    engine::Vector3 origin, direction(0, 0, 1);
    marker->TestHit(ray, origin, direction);  // no visual: no hit, so no registration either
    EXPECT_FALSE(marker->RegisterHit(ray));
    EXPECT_FLOAT_EQ(marker->AbsorbDamage(9.0f), 9.0f);
    EXPECT_FALSE(marker->get_Done());
    EXPECT_FLOAT_EQ(marker->AbsorbDamage(5.0f), 1.0f);  // only what the step has left
    EXPECT_TRUE(marker->get_Done());
}

TEST_F(PropMarkerTest, KindsComeFromTheMissionsKillTypeAndFindTheirBodyPart) {
    struct Case {
        std::string mission;
        int kind;
        int killType;
    };
    for (const Case& c : {Case{"kt9", 3, 9}, Case{"kt6", 2, 6}}) {
        UseMission(c.mission);
        // A new actor for each case, so that its spawner starts out empty and the count of one
        // below holds.
        AnimalActor* actor = MakeActor("plain", 50.0f);
        PropMarker* marker = PropMarker::Create(actor, 0, PropMarker::kAutoKind, nullptr, false, false, 0.0f, 0.0f);
        ASSERT_NE(marker, nullptr) << c.mission;
        EXPECT_EQ(marker->get_Kind(), c.kind);
        EXPECT_EQ(marker->GetKillType(), c.killType);
        // Kinds start at 1 and the array at 0, so kind 3 reads entry 2.
        EXPECT_EQ(marker->get_Anchor()->get_gameObject()->get_name(),
                  PropMarker::kBodyPartNames[static_cast<std::size_t>(c.kind - 1)]);
        EXPECT_EQ(actor->get_PropSpawner()->get_Items().size(), 1u);  // registered with a spawner made for it
    }
}

// The mission stays at kt0 for all three cases, so the different parts can only come from the
// props: kill type 7 leads to Chest, 6 to Body and 9 to Head.
TEST_F(PropMarkerTest, APropThatNamesNoBodyPartMarksThePartOfItsKillType) {
    struct Case {
        const char* prop;
        const char* part;
    };
    for (const Case& c : {Case{"lungs", "Chest"}, Case{"heart", "Body"}, Case{"brain", "Head"}}) {
        AnimalActor* actor = MakeActor("stalked", 50.0f);
        PropMarker* marker =
            PropMarker::Create(actor, 0, PropMarker::kAutoKind, Prop(c.prop), false, false, 0.0f, 0.0f);
        ASSERT_NE(marker, nullptr) << c.prop;
        EXPECT_EQ(marker->get_Anchor()->get_gameObject()->get_name(), c.part) << c.prop;
    }
}

// The actor has health but no children, so the missing part is what stops the marker. The child
// count shows that nothing half made stays on the actor.
TEST_F(PropMarkerTest, AMissingBodyPartMakesNoMarker) {
    GameObject* object = GameObject::Create("bare");
    auto* actor = object->AddComponent<AnimalActor>();
    actor->set_Health(10.0f);
    EXPECT_EQ(PropMarker::Create(actor, 0, 1, nullptr, false, false, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(object->get_transform()->get_childCount(), 0);
}

// With the view: an overlay camera of size 1, the rig at the origin whose aim
// camera sees 120 degrees, and a default visual whose widget is 4 wide with a
// gauge of five stages; a marker visual at scale 1 then has a radius of 90 degrees.
class PropMarkerViewTest : public PropMarkerTest {
protected:
    void SetUp() override {
        PropMarkerTest::SetUp();
        GameObject* view = GameObject::Create("View");
        auto* viewCamera = view->AddComponent<engine::Camera>();
        viewCamera->set_orthographic(true);
        viewCamera->set_orthographicSize(1.0f);
        game::AppRoot::get_Instance()->set_ViewCamera(viewCamera);
        GameObject* rig = GameObject::Create("Rig");
        aimCamera = rig->AddComponent<engine::Camera>();
        // With both cameras in the scene, the tagged one is the camera that the rig looks through,
        // so aimCamera must follow it or the field of view would be set on the wrong camera.
        if (withWorldCamera) {
            GameObject* world = GameObject::Create("World");
            world->set_tag(game::ShooterRig::kWorldCameraTag);
            aimCamera = world->AddComponent<engine::Camera>();
        }
        rig->AddComponent<game::ShooterRig>();
        // The rig is added after the cameras, so this first step finds them in place. The field of
        // view is set after the step, which keeps the rig's own start from replacing it.
        Step();
        aimCamera->set_fieldOfView(120.0f);
        GameObject* prefab = GameObject::Create("MarkerVisual");
        prefab->AddComponent<game::VromiWidget>()->set_Size(engine::Vector2(4.0f, 4.0f));
        MarkerGauge* gauge = prefab->AddComponent<MarkerGauge>();
        for (int i = 0; i < 5; ++i) {
            GameObject* stage = GameObject::Create("Stage");
            // As children of the prefab, the stages are copied along with it, so each marker's
            // gauge switches stages of its own.
            stage->get_transform()->SetParent(prefab->get_transform(), false);
            gauge->fillStages.emplace_back(stage);
        }
        // Slot 0 is the default visual. It has to be set after the base SetUp, which clears all
        // shared prefabs.
        PropMarker::SetSharedPrefab(0, prefab);
    }

    // A marker of kind 1 on an actor 10 m ahead, its visual at scale 1.
    PropMarker* Marker(AnimalActor* actor, std::int32_t hits, PropDefinition* prop, float step) {
        actor->get_transform()->set_position(engine::Vector3(0.0f, 0.0f, 10.0f));
        // Two rules can finish a marker: a number of hits or a health step. The tests use one and
        // pass 0 for the other, such as 3 hits with step 0, or 0 hits with step 30.
        PropMarker* marker = PropMarker::Create(actor, hits, 1, prop, false, false, 0.0f, step);
        // The angular radius follows the scale of the visual, and a scale of one gives the 90
        // degrees that the tests count on. Tests that call Step before they aim set the scale
        // again, because a step may change it.
        if (marker != nullptr && marker->get_Visual() != nullptr)
            marker->get_Visual()->get_transform()->set_localScale(engine::Vector3::one);
        return marker;
    }

    // linked starts as true so that a test can see TestHit clear it, and the one hit record gives
    // RegisterHit a zone to overwrite with the marker's own.
    static Weapon::ShotTarget Ray(float damage) {
        Weapon::ShotTarget ray;
        ray.damage = damage;
        ray.linked = true;
        ray.hitRecords.push_back(game::ShotHitRecord::FromRayHit({}, "Body"));
        return ray;
    }

    // The camera the rig really uses, either the tagged world camera or the one on the rig itself.
    engine::Camera* aimCamera = nullptr;
    // The rig sees through a camera of its own world-camera tag; without it, through the rig's camera.
    bool withWorldCamera = true;
};

class PropMarkerRigCameraTest : public PropMarkerViewTest {
protected:
    void SetUp() override {
        // The base SetUp reads this flag while it builds the cameras, so it must be cleared before
        // that call.
        withWorldCamera = false;
        PropMarkerViewTest::SetUp();
    }
};

TEST_F(PropMarkerRigCameraTest, WithoutAWorldCameraTheRigsOwnCameraShowsAndAimsTheMarker) {
    AnimalActor* actor = MakeActor("plain", 100.0f);
    PropMarker* marker = Marker(actor, 0, nullptr, 0.0f);
    ASSERT_NE(marker->get_Visual(), nullptr);
    Step();
    EXPECT_TRUE(marker->get_Visual()->get_activeSelf()) << "in front of the rig's camera";
    marker->get_Visual()->get_transform()->set_localScale(engine::Vector3::one);
    Weapon::ShotTarget ray = Ray(5.0f);
    engine::Vector3 origin;
    // About 6 degrees off the part, well inside the radius of 90 but not dead on, so the hit needs
    // the marker's angular test.
    engine::Vector3 direction(0.1f, 0.0f, 1.0f);
    EXPECT_TRUE(marker->TestHit(ray, origin, direction));
    EXPECT_TRUE(ray.markerSnap);
}

// A whole-body hit (an actor without hit boxes) reaches the markers too: the
// marker's kill type becomes the hit's zone and the marker counts it.
TEST_F(PropMarkerViewTest, AWholeBodyHitCountsOnTheMarkerWithItsKillType) {
    AnimalActor* actor = MakeActor("plain", 100.0f);
    // Two hits are allowed, so the single shot below is counted without finishing the marker.
    PropMarker* marker = Marker(actor, 2, nullptr, 0.0f);
    ASSERT_NE(marker, nullptr);
    GameObject* object = actor->get_gameObject();
    object->set_layer(18);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->set_radius(1.0f);
    sphere->set_isTrigger(true);
    actor->set_TriggerCollider(sphere);
    actor->AddHitCollider(sphere);
    actor->set_BodySize(1.0f);
    actor->set_PlainHitAllowed(true);
    Step();
    marker->get_Visual()->get_transform()->set_localScale(engine::Vector3::one);
    Weapon::ShotSettings settings;
    settings.damage = 10.0f;
    std::vector<Weapon::ShotTarget> results;
    // The ray runs parallel to the z axis at x = 0.3 and passes 0.3 from the centre of the sphere,
    // inside its radius of 1. It therefore meets the body and comes close enough to the marker to
    // snap to it.
    game::ShotRaycaster::RaycastTargets(&settings, results, engine::Vector3(0.3f, 0.0f, 0.0f), engine::Vector3::forward);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].actor.get(), actor);
    EXPECT_TRUE(results[0].markerSnap);
    ASSERT_EQ(results[0].hitRecords.size(), 1u);
    // The zone comes from the marker: kind 1 reports "Lungs" in place of a zone found by the
    // raycast.
    EXPECT_EQ(results[0].hitRecords[0].get_ZoneName(), "Lungs");
    EXPECT_TRUE(results[0].hitRecords[0].get_FixedZone());
    EXPECT_EQ(marker->get_HitCount(), 1);
}

TEST_F(PropMarkerViewTest, ARayAtTheAngularRadiusMissesAndOneInsideIsBentOntoThePart) {
    AnimalActor* actor = MakeActor("plain", 100.0f);
    PropMarker* marker = Marker(actor, 0, nullptr, 0.0f);
    ASSERT_NE(marker->get_Visual(), nullptr);
    Weapon::ShotTarget ray = Ray(5.0f);
    engine::Vector3 origin(0.0f, 1.0f, 0.0f);
    engine::Vector3 direction(1.0f, 0.0f, 0.0f);  // 90 degrees off the part
    EXPECT_FALSE(marker->TestHit(ray, origin, direction));
    // Registration depends on the test before it: after a miss there is nothing to count.
    EXPECT_FALSE(marker->RegisterHit(ray));
    // From the origin at height 1 the part lies along (0, -1, 10). The product with this direction
    // is 0.2 instead of 0, which makes the angle about 88.9 degrees, just inside the radius.
    direction = engine::Vector3(1.0f, 0.0f, 0.02f);
    EXPECT_TRUE(marker->TestHit(ray, origin, direction));
    EXPECT_TRUE(ray.markerSnap);
    EXPECT_FALSE(ray.linked);
    // TestHit writes the new direction back through its reference. It is the plain difference,
    // here (0, -1, 10), and is not normalized.
    EXPECT_EQ(direction, marker->get_Anchor()->get_position() - origin);
    EXPECT_FLOAT_EQ(ray.damage, 5.0f);  // no prop: the damage stays
    EXPECT_FALSE(ray.fixedDamage);
}

TEST_F(PropMarkerViewTest, WithoutAWidgetOrAViewCameraNothingIsHit) {
    AnimalActor* actor = MakeActor("plain", 100.0f);
    PropMarker* marker = Marker(actor, 0, nullptr, 0.0f);
    Weapon::ShotTarget ray = Ray(5.0f);
    engine::Vector3 origin;
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    game::AppRoot::get_Instance()->set_ViewCamera(nullptr);
    EXPECT_FALSE(marker->TestHit(ray, origin, direction));
    // With the camera back, the same ray must hit. That ties the miss above to the missing camera
    // and nothing else.
    game::AppRoot::get_Instance()->set_ViewCamera(
        GameObject::Find("View")->GetComponent<engine::Camera>());
    ASSERT_TRUE(marker->TestHit(ray, origin, direction));
    engine::Object::DestroyImmediate(marker->get_Visual()->GetComponent<game::VromiWidget>());
    // The hit above bent the direction straight onto the part, so only the missing widget can
    // cause this miss.
    EXPECT_FALSE(marker->TestHit(ray, origin, direction));
}

TEST_F(PropMarkerViewTest, AMarkerHitsDamageIsScaledAndCappedAtItsStep) {
    PropDefinition* prop = Prop("lungs");
    // The factor turns 8 damage into 16. The step has 30 - 20 = 10 left, and what goes beyond it
    // is divided by the factor again, so the excess counts at its plain value: 6 / 2 = 3.
    prop->set_DamageFactor(2.0f);
    AnimalActor* actor = MakeActor("plain", 100.0f);
    PropMarker* marker = Marker(actor, 0, prop, 30.0f);
    ASSERT_FLOAT_EQ(marker->get_StepDamage(), 20.0f);
    Weapon::ShotTarget ray = Ray(8.0f);
    engine::Vector3 origin;
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(marker->TestHit(ray, origin, direction));
    EXPECT_FLOAT_EQ(ray.damage, 13.0f);  // 16 over the 10 left: 10 + 6 / 2
    EXPECT_TRUE(ray.fixedDamage);
    EXPECT_TRUE(marker->RegisterHit(ray));
    EXPECT_TRUE(marker->get_Done());  // the step is used up
    // The gauge shows what the step has left, so it is empty once the step is used up.
    EXPECT_EQ(marker->get_Gauge()->get_FilledStages(), 0);
}

TEST_F(PropMarkerViewTest, ThreeHitsFillTheGaugeDownAndFinish) {
    AnimalActor* actor = MakeActor("plain", 100.0f);
    PropMarker* marker = Marker(actor, 3, nullptr, 0.0f);
    MarkerGauge* gauge = marker->get_Gauge();
    ASSERT_NE(gauge, nullptr);
    Weapon::ShotTarget ray = Ray(1.0f);
    engine::Vector3 origin;
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    // Partly filled stages count as shown: 2/3 of five is 3.33 and shows 4, 1/3 is 1.67 and shows
    // 2.
    const int stages[] = {4, 2, 0};  // fills of 2/3, 1/3 and 0 over five stages
    for (int hit = 0; hit < 3; ++hit) {
        // Each RegisterHit needs a TestHit that succeeded first. The ray and direction are used
        // again, since after the first round the direction already points at the part.
        ASSERT_TRUE(marker->TestHit(ray, origin, direction));
        EXPECT_TRUE(marker->RegisterHit(ray));
        EXPECT_EQ(gauge->get_FilledStages(), stages[hit]) << hit;
        EXPECT_EQ(marker->get_Done(), hit == 2) << hit;
    }
    EXPECT_EQ(ray.hitRecords.front().get_ZoneName(), "Lungs");
    EXPECT_TRUE(ray.hitRecords.front().get_FixedZone());
}

TEST_F(PropMarkerViewTest, TheLastSecondsBlink) {
    struct Case {
        float lifetime;
        float period;  // 0: no blinking
        float threshold;
    };
    // Below one second the widget blinks fast, below a higher limit it blinks slowly, and with
    // three seconds left it does not blink yet.
    for (const Case& c : {Case{0.9f, 0.1f, 0.05f}, Case{2.0f, 0.25f, 0.1f}, Case{3.0f, 0.0f, 0.0f}}) {
        AnimalActor* actor = MakeActor("plain", 100.0f);
        PropMarker* marker = Marker(actor, 0, nullptr, 0.0f);
        auto* widget = marker->get_Visual()->GetComponent<game::VromiWidget>();
        marker->set_Lifetime(c.lifetime);
        int hidden = 0;
        int frames = 0;
        for (; frames < 12; ++frames) {
            const float before = marker->get_Lifetime();
            // Switched on before each step, so a widget that is hidden afterwards was hidden by
            // this very step.
            widget->set_Visible(true);
            Step();
            const float left = marker->get_Lifetime();
            ASSERT_LT(left, before);
            // The widget shows while the remainder of the time left, divided by the period, is
            // above the threshold. With 1.8 s left and a period of 0.25, seven periods fit, the
            // remainder is 0.05, and that is not above 0.1, so it is hidden.
            const bool expected =
                c.period == 0.0f || left - c.period * std::trunc(left / c.period) > c.threshold;
            EXPECT_EQ(widget->get_Visible(), expected) << c.lifetime << " at " << left;
            hidden += widget->get_Visible() ? 0 : 1;
        }
        if (c.period == 0.0f) {
            EXPECT_EQ(hidden, 0);
        }
        marker->DestroyMarker();
        engine::Object::Destroy(actor->get_gameObject());
        // Destroy takes effect only during a step, so this one clears the old marker and actor
        // away before the next case starts.
        Step();
    }
}

TEST_F(PropMarkerViewTest, ARunOutLifetimeRemovesTheMarker) {
    AnimalActor* actor = MakeActor("plain", 100.0f);
    PropMarker* marker = Marker(actor, 0, nullptr, 0.0f);
    // A Ref reads as null once its object is destroyed, so the test can ask for the marker after
    // its end without touching a dead pointer.
    engine::Ref<PropMarker> held(marker);
    marker->set_Lifetime(0.05f);
    StepSeconds(0.1f);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_TRUE(actor->get_PropSpawner()->get_Items().empty());
}

// A marker that goes leaves its shared end effect where its visual stood: the
// done one when the spawner removes a finished marker, the vanish one when its
// lifetime runs out; a marker with the visual of its kind leaves none.
TEST_F(PropMarkerViewTest, AMarkerThatGoesLeavesItsEndEffectAtItsVisual) {
    struct Case {
        const char* name;
        bool done;
        bool kindVisual;
        const char* effect;  // null: none
    };
    const Case cases[] = {
        {"done", true, false, "DoneEffect"},
        {"timed out", false, false, "VanishEffect"},
        {"kind visual", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 2 holds the effect for a marker that vanishes and slot 3 the one for a marker that
        // is done.
        PropMarker::SetSharedPrefab(2, GameObject::Create("VanishEffect"));
        PropMarker::SetSharedPrefab(3, GameObject::Create("DoneEffect"));
        // Slot 6 is the visual of kind 1. It borrows the default prefab, so the kindVisual case
        // differs only in the slot its visual comes from.
        PropMarker::SetSharedPrefab(6, PropMarker::GetSharedPrefab(0));
        AnimalActor* actor = MakeActor("plain", 100.0f);
        actor->get_transform()->set_position(engine::Vector3(0.0f, 0.0f, 10.0f));
        PropMarker* marker = PropMarker::Create(actor, 0, 1, nullptr, c.kindVisual, false, 0.0f, 0.0f);
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(marker->get_Visual(), nullptr);
        engine::Ref<PropMarker> held(marker);
        engine::Ref<GameObject> visual(marker->get_Visual());
        Step();
        // Read while the visual still exists, and after a step so that the marker has placed it;
        // later only this copy of the position is left to compare with.
        const engine::Vector3 at = visual->get_transform()->get_position();
        if (c.done) {
            // MarkDone only sets the state. The spawner takes the marker away when it processes
            // the result of a hit, so that call has to follow.
            marker->MarkDone();
            Weapon::ShotTarget ray = Ray(1.0f);
            actor->get_PropSpawner()->ProcessHitResult(ray);
            Step();
        } else {
            marker->set_Lifetime(0.05f);
            StepSeconds(0.1f);
        }
        EXPECT_EQ(held.get(), nullptr);
        EXPECT_EQ(visual.get(), nullptr);
        const std::vector<GameObject*> effects = GameObject::FindGameObjectsWithTag(PropMarker::kEffectTag);
        if (c.effect == nullptr) {
            EXPECT_TRUE(effects.empty());
        } else {
            ASSERT_EQ(effects.size(), 1u);
            // A rfind from position 0 that returns 0 means the name starts with the text, so a
            // suffix added to the copy's name does not matter.
            EXPECT_EQ(effects.front()->get_name().rfind(c.effect, 0), 0u);
            EXPECT_LT((effects.front()->get_transform()->get_position() - at).get_magnitude(), 1e-3f);
        }
        // The next case searches by the same tag, so an effect left standing would be counted
        // there too.
        for (GameObject* effect : effects) engine::Object::DestroyImmediate(effect);
        engine::Object::DestroyImmediate(actor->get_gameObject());
    }
}

// The vanish effect is the impact variant of the body's set in the scene's
// impact library (a body that names none uses the default set); when that set
// is not loaded, the library answers with its first set.
TEST_F(PropMarkerViewTest, AVanishingMarkerShowsTheImpactEffectOfItsBodysSetOrTheFirstLoadedOne) {
    assets->Write("Resources/Effects/furV1.prefab.json", R"({"objects": [{"id": 1, "name": "furV1"}]})");
    assets->Write("Resources/Effects/rockV1.prefab.json", R"({"objects": [{"id": 1, "name": "rockV1"}]})");
    assets->WriteResource("GameData/ImpactEffects",
                          DataAssetDocument("ImpactEffectDefinition",
                                            {{{"id", game::ActorSpawner::kDefaultImpactEffectSet},
                                              {"variantPath1", "Effects/furV1"}},
                                             {{"id", "rock"}, {"variantPath1", "Effects/rockV1"}}}));
    // The index is written anew, so it must name the earlier tables again besides the added one,
    // or the reload would lose the missions and props.
    WriteActorIndex(*assets, {"Missions", "Props", "LinkedRecordSets", "PropPlacements", "ImpactEffects"});
    ReloadDatabase();
    GameObject::Create("Pool")->AddComponent<game::EffectPool>();
    struct Case {
        const char* loadedSet;
        const char* effect;
    };
    // The body asks for the default set in both cases. In the second one only "rock" is loaded, so
    // the library falls back to it and rockV1 appears.
    const Case cases[] = {{game::ActorSpawner::kDefaultImpactEffectSet, "furV1"}, {"rock", "rockV1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedSet);
        GameObject* holder = GameObject::Create("Impacts");
        holder->AddComponent<game::ImpactVariantLibrary>()->Ensure(c.loadedSet);
        AnimalActor* actor = MakeActor("plain", 100.0f);
        actor->set_Model(game::GameDatabase::get_Instance().GetAnimalModel("m"));
        ASSERT_NE(actor->get_Model(), nullptr);
        ASSERT_TRUE(actor->get_Model()->get_ImpactEffectSet().empty());
        PropMarker* marker = Marker(actor, 0, nullptr, 0.0f);
        ASSERT_NE(marker, nullptr);
        // Destroying the marker's object directly is enough to leave the effect; neither a
        // lifetime nor a finished state is needed.
        engine::Object::DestroyImmediate(marker->get_gameObject());
        const std::vector<GameObject*> effects = GameObject::FindGameObjectsWithTag(PropMarker::kEffectTag);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects.front()->get_name().rfind(c.effect, 0), 0u);
        for (GameObject* effect : effects) engine::Object::DestroyImmediate(effect);
        engine::Object::DestroyImmediate(actor->get_gameObject());
        // Each case needs a library that holds only its own set, so this one must be gone before
        // the next is made.
        engine::Object::DestroyImmediate(holder);
    }
}

TEST_F(PropMarkerTest, TheShippedSharedPrefabsLoadIntoTheirSlots) {
    for (const char* path : PropMarker::kSharedPrefabPaths)
        assets->Write(std::string("Resources/") + path + ".prefab.json", Shipped(std::string(path) + ".prefab.json"));
    // Drops what was loaded before the files were written, so that the prefabs are read from the
    // new files.
    TempAssets::ForgetLoaded();
    // Taken as a baseline, because the set-up may have logged messages of its own; only those
    // added by the loading count.
    const int warnings = log->Count(engine::LogType::Warning) + log->Count(engine::LogType::Error);
    PropMarker::LoadSharedPrefabs();
    for (int slot = 0; slot < PropMarker::kSharedSlotCount; ++slot)
        ASSERT_NE(PropMarker::GetSharedPrefab(slot), nullptr) << slot;
    // These slots are marker visuals and need both a gauge and a widget. The end effects in slots
    // 2 and 3 are not asked for either.
    for (const int slot : {0, 1, 5, 6, 7}) {
        const MarkerGauge* gauge = PropMarker::GetSharedPrefab(slot)->GetComponent<MarkerGauge>();
        ASSERT_NE(gauge, nullptr) << slot;
        // Rows of equal length mean that each stage has an empty twin to show when it is not
        // filled.
        EXPECT_EQ(gauge->fillStages.size(), gauge->emptyStages.size());
        EXPECT_NE(gauge->fadeTarget.get(), nullptr);
        EXPECT_NE(PropMarker::GetSharedPrefab(slot)->GetComponent<game::VromiWidget>(), nullptr);
    }
    EXPECT_EQ(log->Count(engine::LogType::Warning) + log->Count(engine::LogType::Error), warnings) << log->Dump();
}

class PropSpawnerTest : public PropMarkerTest {
protected:
    // A spawner of the spawn settings on an actor of the definition.
    PropSpawner* Spawner(const std::string& id, float health) {
        // The member follows the latest call, so after a second Spawner call it no longer points
        // to the first actor.
        actor = MakeActor(id, health);
        return PropSpawner::Create(actor, Settings());
    }
    // The prop of the next marker ("" for a marker without one, "none" for no marker),
    // taken away again so that it does not count as shown.
    static std::string Pick(PropSpawner& spawner) {
        PropMarker* marker = spawner.SpawnNext();
        if (marker == nullptr) return "none";
        // Read before the marker is destroyed. The prop itself is a database record and outlives
        // the marker, so its id can still be asked for after that.
        const PropDefinition* prop = marker->get_Definition();
        marker->DestroyMarker();
        return prop != nullptr ? prop->get_Id() : "";
    }

    AnimalActor* actor = nullptr;
};

TEST_F(PropSpawnerTest, AtMostMaxItemsAreMadeAndThenSpawningEnds) {
    PropSpawner* spawner = Spawner("stalked", 50.0f);
    spawner->set_Spawning(true);
    Step();
    EXPECT_EQ(spawner->get_Items().size(), 1u);
    StepSeconds(1.1f);
    EXPECT_EQ(spawner->get_Items().size(), 2u);
    EXPECT_FALSE(spawner->get_Spawning());
    // The limit counts the markers made, not those standing: with the list empty and the timer run
    // out, three more seconds still add none, and the count stays at 2.
    spawner->ClearItems();
    spawner->set_Timer(0.0f);
    StepSeconds(3.0f);
    EXPECT_TRUE(spawner->get_Items().empty());
    EXPECT_EQ(spawner->get_SpawnedCount(), 2);
}

TEST_F(PropSpawnerTest, APropJustShownIsSkippedForMaxItemsPlusTwoWeightedPicks) {
    PropSpawner* spawner = Spawner("stalked", 50.0f);
    std::vector<std::string> picks;
    // The maximum of two does not stop SpawnNext when it is called directly, so only the cooling
    // holds picks back. The prop of pick 0 is barred for picks 1 to 4 and is the only one free
    // again at pick 5.
    for (int i = 0; i < 6; ++i) picks.push_back(Pick(*spawner));
    // Three props, each cooling for four picks once shown.
    EXPECT_NE(picks[0], picks[1]);
    EXPECT_NE(picks[1], picks[2]);
    EXPECT_NE(picks[0], picks[2]);
    EXPECT_EQ(picks[3], "none");
    EXPECT_EQ(picks[4], "none");
    EXPECT_EQ(picks[5], picks[0]);
}

TEST_F(PropSpawnerTest, SequentialPicksGoInTurnAndJumpToTheLastAtLowHealth) {
    Settings()->set_Sequential(true);
    PropSpawner* healthy = Spawner("stalked", 50.0f);
    // The elements of a braced list are evaluated from left to right, so the picks happen in the
    // order written. As function arguments their order would not be fixed.
    EXPECT_EQ((std::vector<std::string>{Pick(*healthy), Pick(*healthy), Pick(*healthy), Pick(*healthy)}),
              (std::vector<std::string>{"lungs", "heart", "brain", "lungs"}));
    PropSpawner* weak = Spawner("stalked", 30.0f);  // 30 % is the settings' health percent
    // At 30 of 100 health the limit counts as reached. The first pick still starts the turn with
    // lungs, then it jumps to the last prop and stays there.
    EXPECT_EQ((std::vector<std::string>{Pick(*weak), Pick(*weak), Pick(*weak)}),
              (std::vector<std::string>{"lungs", "brain", "brain"}));
}

TEST_F(PropSpawnerTest, AtTheLastHealthPointOnlyPropsOfTheMissionsKillTypeAreAccepted) {
    struct Case {
        std::string mission;
        int accepted;
    };
    // Kill type 100 accepts all three props, 9 only the brain, and 0 matches none.
    for (const Case& c : {Case{"kt100", 3}, Case{"kt9", 1}, Case{"kt0", 0}}) {
        UseMission(c.mission);
        PropSpawner* spawner = Spawner("stalked", 1.0f);
        int made = 0;
        // An accepted prop cools for four picks, so it cannot be counted twice within these three.
        for (int i = 0; i < 3; ++i) made += Pick(*spawner) != "none" ? 1 : 0;
        EXPECT_EQ(made, c.accepted) << c.mission;
    }
}

TEST_F(PropSpawnerTest, AShotThatHitsNoMarkerIsNoLongerValid) {
    PropSpawner* spawner = Spawner("stalked", 50.0f);
    // No shared prefab is set in this fixture, so the marker has no visual and no ray can hit it.
    // The shot below is therefore a sure miss, wherever it points.
    ASSERT_NE(spawner->SpawnNext(), nullptr);
    Weapon::ShotTarget ray;
    ray.damage = 5.0f;
    engine::Vector3 origin;
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(actor->ProcessRayHit(ray, origin, direction));
    EXPECT_FALSE(ray.valid);
    EXPECT_EQ(spawner->get_Items().size(), 1u);
}

TEST_F(PropSpawnerTest, ANearDeathShotForcesThePropOfTheKillTypeAgainAndAgain) {
    UseMission("kt9");
    PropSpawner* spawner = Spawner("stalked", 10.0f);
    // Switched on so that the steps below make markers by themselves, without a call to SpawnNext.
    spawner->set_Spawning(true);
    ASSERT_NE(spawner->SpawnNext(), nullptr);
    Weapon::ShotTarget ray;
    ray.damage = 9.0f;  // would leave 1: far less than what a marker hit takes
    engine::Vector3 origin;
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    spawner->ProcessRayHit(ray, origin, direction);
    ASSERT_NE(spawner->get_ForcedProp(), nullptr);
    EXPECT_EQ(spawner->get_ForcedProp()->get_Id(), "brain");
    // The marker already standing is removed, which makes room for the forced one.
    EXPECT_TRUE(spawner->get_Items().empty());
    // Showing the forced prop does not use it up, and the cooling after a pick does not hold it
    // back: it returns each time its marker is gone.
    for (int round = 0; round < 2; ++round) {
        Step();
        ASSERT_EQ(spawner->get_Items().size(), 1u) << round;
        PropMarker* forced = spawner->get_Items().front().get();
        EXPECT_EQ(forced->get_Kind(), 3);
        // A forced marker carries -1 here, not the 0 that other tests pass when hits do not
        // matter.
        EXPECT_EQ(forced->get_MaxHits(), -1);
        forced->DestroyMarker();
        Step();
    }
}

// Near death the spawner forces a prop whose own kill type equals the mission's. Although 100 lets
// any of these props through at the last health point, none of them has that kill type, so nothing
// is forced and the standing marker stays.
TEST_F(PropSpawnerTest, NothingIsForcedWithoutAPropOfTheKillType) {
    UseMission("kt100");  // no prop counts as kill type 100
    PropSpawner* spawner = Spawner("stalked", 10.0f);
    ASSERT_NE(spawner->SpawnNext(), nullptr);
    Weapon::ShotTarget ray;
    ray.damage = 9.0f;
    engine::Vector3 origin;
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    spawner->ProcessRayHit(ray, origin, direction);
    EXPECT_EQ(spawner->get_ForcedProp(), nullptr);
    EXPECT_EQ(spawner->get_Items().size(), 1u);
}

TEST_F(PropSpawnerTest, APropSetOfMissingRecordsMakesNoMarkerInEitherMode) {
    // Sequential and weighted picking choose in different ways, and both must cope with an empty
    // list.
    for (const bool sequential : {false, true}) {
        Settings()->set_Sequential(sequential);
        PropSpawner* spawner = Spawner("stalked_lost", 50.0f);
        ASSERT_TRUE(spawner->get_Props().empty());
        EXPECT_EQ(spawner->SpawnNext(), nullptr) << sequential;
        EXPECT_EQ(spawner->SpawnNext(), nullptr) << sequential;
    }
    // Each spawner is asked twice but reports the empty set only once, so two spawners give two
    // messages and not four.
    int logged = 0;
    for (const auto& message : log->Messages()) logged += message.message.find("holds no props") != std::string::npos;
    EXPECT_EQ(logged, 2);  // once per spawner
}

// Without props the spawner falls back on the three kinds. The markers stay in place between the
// calls, and once each kind has been shown there is nothing left for a fourth.
TEST_F(PropSpawnerTest, WithoutAPropSetEachKindIsShownOnce) {
    PropSpawner* spawner = Spawner("plain", 50.0f);
    std::vector<int> kinds;
    for (int i = 0; i < 4; ++i) {
        PropMarker* marker = spawner->SpawnNext();
        // Kinds start at 1, so 0 can stand for no marker.
        kinds.push_back(marker != nullptr ? marker->get_Kind() : 0);
    }
    // Sorted because the order of the kinds is open; only the set of three matters.
    std::vector<int> sorted(kinds.begin(), kinds.begin() + 3);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kinds[3], 0);
}

}  // namespace


namespace {

class ShippedMarkerOverlayTest : public ShippedGameFixture {};

TEST_F(ShippedMarkerOverlayTest, TheBootedApplicationRootHoldsTheOverlayRootTheMarkersAreShownUnder) {
    // Loading the first level brings up the application root, so the instance is asked for only
    // after this.
    engine::SceneManager::LoadLevel(0);
    game::AppRoot* root = game::AppRoot::get_Instance();
    ASSERT_NE(root, nullptr);
    const engine::GameObject* overlay =
        game::EngineUtils::FindChild(root->get_gameObject(), game::PropMarker::kOverlayRootName);
    ASSERT_NE(overlay, nullptr);
    // Checks the parents as well: a switched-off object above the overlay root would hide the
    // markers even if the root itself were on.
    EXPECT_TRUE(overlay->get_activeInHierarchy());
}

}  // namespace
