/*
 * Follows actors from objective slots and a wave definition to their release by ActorPathPlanner,
 * then checks the limits, the recycling of dead bodies, the riders of vehicles and the session's
 * helpers. A test first adjusts the shared wave and slot, then calls Build, which registers the
 * wave and turns the slots into entries. After that, stepping time lets the planner plan batches
 * and release actors, and the entry shows the outcome. Other tests skip the timing and ask the
 * planner or an entry for one actor directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/ActorKindComponents.h"
#include "actors/ActorRecords.h"
#include "actors/ActorStates.h"
#include "actors/PlannerLevelFixture.h"
#include "engine/Random.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Time.h"
#include "gamedata/MissionDefinition.h"

using engine::Vector3;
using game::ActorPathPlanner;
using game::AnimalActor;
using game::ObjectiveSlot;

namespace {

// The numbered points a vehicle seats its riders on.
void AddRiderPoints(engine::GameObject* vehicle, int count) {
    // The numbers start at 1. Parenting without keeping the world position leaves every point at
    // the vehicle's own origin.
    for (int i = 1; i <= count; ++i)
        engine::GameObject::Create(game::ExplosiveActor::kRiderPointPrefix + std::to_string(i))
            ->get_transform()
            ->SetParent(vehicle->get_transform(), false);
}

// Deer released from the western start points toward the eastern end point.
class PathPlannerWaveTest : public PlannerLevelFixture {
protected:
    // The defaults give one small wave: the 100 s interval keeps a second one out of any test that
    // does not shorten it, and 0.1 s between releases lets the first finish quickly.
    void SetUp() override {
        PlannerLevelFixture::SetUp();
        ShipDeer();
        wave.id = "w";
        wave.waveIntervalMin = wave.waveIntervalMax = 100.0f;
        wave.batchesMin = wave.batchesMax = 1;
        wave.batchSizeMin = 2;
        // The upper bound is not reached: the tests count on exactly two actors from a batch of 2
        // to 3.
        wave.batchSizeMax = 3;
        wave.spawnIntervalMin = wave.spawnIntervalMax = 0.1f;
        slot = MakeSlot("deer");
        // This planner has nothing to do until Build gives it entries.
        planner = engine::GameObject::Create("Planner")->AddComponent<ActorPathPlanner>();
    }

    // Role 2 makes the slot one that the planner drives, and the wave id matches the wave from
    // SetUp. Tests change single fields to take a slot out of that.
    static std::shared_ptr<ObjectiveSlot> MakeSlot(const std::string& animal, int index = 0) {
        auto made = std::make_shared<ObjectiveSlot>();
        made->animalId = animal;
        made->index = index;
        made->role = 2;
        made->placementName = "Start_A";
        made->endPointName = "End_A";
        made->waveId = "w";
        return made;
    }

    // The wave is registered before the entries are built, because a slot knows its wave by id
    // alone. Fields of the wave must therefore be set before this call. The method hides the Build
    // of the base fixture, which has to be called by its qualified name.
    void Build(const ActorPathPlanner::SlotList& slots) {
        game::ActorRecords::AddSpawnWave(wave);
        planner->BuildEntries(slots);
    }

    // An actor of the slot standing at the position, with a body renderer there.
    AnimalActor* SlotActor(const std::shared_ptr<ObjectiveSlot>& of, const Vector3& at) {
        engine::GameObject* object = engine::GameObject::Create("Census");
        object->get_transform()->set_position(at);
        engine::GameObject* body = engine::GameObject::Create("Body");
        // The renderer gives the actor something the camera can see or miss, which decides whose
        // body is recycled first.
        body->get_transform()->SetParent(object->get_transform(), false);
        body->AddComponent<engine::SkinnedMeshRenderer>();
        auto* actor = object->AddComponent<AnimalActor>();
        // Ties the actor to the slot it is counted under. The definition applied next is k0
        // whatever animal the slot names.
        actor->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(of));
        actor->ApplyDefinition("k0");
        return actor;
    }

    // Needs at least one entry: front() on an empty list is undefined, so call it only after a
    // Build that accepts a slot.
    [[nodiscard]] ActorPathPlanner::SpawnEntry& Entry() const { return *planner->get_Entries().front(); }

    // Frames until the first wave has had time to release everything it holds.
    void RunFirstWave() { StepSeconds(2.0f); }

    game::SpawnWaveDefinition wave;
    std::shared_ptr<ObjectiveSlot> slot;
    ActorPathPlanner* planner = nullptr;
};

TEST_F(PathPlannerWaveTest, OnlyTheSlotsThePlannerDrivesGetEntries) {
    // Each slot differs from a good one in a single respect that matters, or, like the flier,
    // lacks something its kind can do without.
    auto rider = MakeSlot("deer", 1);
    rider->placementName = "rider1";
    auto noEnd = MakeSlot("k0", 2);
    noEnd->endPointName.clear();
    // A kind-4 actor needs no end point, so this slot is accepted where the k0 slot before it is
    // reported.
    auto flier = MakeSlot("k4", 3);
    flier->endPointName.clear();
    auto unknown = MakeSlot("nobody", 4);
    auto placedBySetUp = MakeSlot("deer", 5);
    placedBySetUp->role = 1;
    Build({rider, noEnd, flier, unknown, placedBySetUp});
    ASSERT_EQ(planner->get_Entries().size(), 1u);
    EXPECT_EQ(Entry().get_Slot(), flier.get());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "slot 3: no end point"));
    // The report of an unknown animal ends with the animal's id.
    const std::vector<engine::LogMessage> messages = log->Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const engine::LogMessage& m) {
        return m.type == engine::LogType::Error && m.message.ends_with(" nobody");
    })) << log->Dump();
    // A rider slot is passed over without a report, since its actors come with their vehicle.
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "rider"));
    EXPECT_TRUE(planner->get_enabled());

    // A planner left without entries switches itself off.
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<ActorPathPlanner>();
    idle->BuildEntries({placedBySetUp});
    EXPECT_FALSE(idle->get_HasEntries());
    EXPECT_FALSE(idle->get_enabled());
}

TEST_F(PathPlannerWaveTest, BatchesAreCutToTheBudget) {
    // Three batches of two would make six. The budget of 3 gives the first batch 2 and the second
    // the remaining 1, and a third is not made.
    slot->count = 3;
    wave.batchesMin = wave.batchesMax = 3;
    wave.spawnIntervalMin = wave.spawnIntervalMax = 100.0f;  // release only the first of each batch
    Build({slot});
    StepSeconds(0.6f);
    const auto* batches = Entry().get_Batches();
    ASSERT_NE(batches, nullptr);
    ASSERT_EQ(batches->size(), 2u);
    EXPECT_EQ((*batches)[0].count, 2);
    EXPECT_EQ((*batches)[1].count, 1);
    EXPECT_NE((*batches)[0].point.get(), (*batches)[1].point.get());  // the points of a wave are distinct
    // This counts what the batches hold, not what is out: with 100 s between releases only the
    // first of each batch has appeared.
    EXPECT_EQ(Entry().get_WaveSpawned(), 3);
}

TEST_F(PathPlannerWaveTest, AWaveReleasesOnlyIntoFreePlaces) {
    // Three slots of two places each, holding none, one and two actors already.
    const int present[] = {0, 1, 2};
    ActorPathPlanner::SlotList slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(MakeSlot("deer", i));
        // With two places, the wave of two may release 2, 1 and 0 actors for the three slots.
        slots.back()->count = 2;
        for (int k = 0; k < present[i]; ++k)
            SlotActor(slots.back(), Vector3(-10.0f + 2.0f * static_cast<float>(k), 0, -12.0f + 3.0f * static_cast<float>(i)));
    }
    Build(slots);
    RunFirstWave();
    ASSERT_EQ(planner->get_Entries().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ActorPathPlanner::SpawnEntry& entry = *planner->get_Entries()[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(entry.get_Actors().size()), 2 - present[i]);
        // Earlier and released actors count together, so each slot ends exactly full.
        EXPECT_EQ(ActorPathPlanner::CountActors(slots[static_cast<std::size_t>(i)].get()), 2);
        for (const auto& released : entry.get_Actors()) {
            EXPECT_TRUE(released->get_SpawnedOnPath());
            EXPECT_EQ(released->get_CurrentStateId(), 4);  // sent on its flight
            // The start points lie near x -15, while the actors placed by hand stand at x -10 and
            // -8.
            EXPECT_LT(std::fabs(released->get_Position().x + 15.0f), 1.5f);  // from a start point
        }
    }
}

TEST_F(PathPlannerWaveTest, ASpareOfTheSlotIsSwitchedOnBeforeANewActorIsBuilt) {
    slot->count = 1;
    // The spare belongs to the same slot and is switched off, so it can be used again instead of
    // filling the slot's single place.
    AnimalActor* spare = SlotActor(slot, Vector3(-10, 0, -12));
    spare->get_gameObject()->SetActive(false);
    // Taken with the spare already off. An unchanged count afterwards means that no second actor
    // was made.
    const std::size_t live = AnimalActor::get_Instances().size();
    AnimalActor* got = planner->SpawnActor(std::make_shared<game::ActorSpawnInfo>(slot));
    EXPECT_EQ(got, spare);
    EXPECT_TRUE(spare->get_gameObject()->get_activeSelf());
    EXPECT_EQ(AnimalActor::get_Instances().size(), live);
    // Now the slot is full and nothing lies dead: no room.
    EXPECT_EQ(planner->SpawnActor(std::make_shared<game::ActorSpawnInfo>(slot)), nullptr);
}

TEST_F(PathPlannerWaveTest, AtTheLimitTheLastHiddenBodyIsRecycledFirst) {
    slot->count = 1;
    // This living actor fills the slot's one place, so a spawn has to clear a body first.
    SlotActor(slot, Vector3(-10, 0, -12));
    // The three bodies belong to other slots: recycling is not confined to the slot that asks.
    AnimalActor* seen = SlotActor(MakeSlot("k0", 6), Vector3(-4, 0, 0));
    AnimalActor* hiddenFirst = SlotActor(MakeSlot("k0", 7), Vector3(-4, 0, -19.5f));  // behind the rig's camera
    AnimalActor* hiddenLast = SlotActor(MakeSlot("k0", 8), Vector3(4, 0, -19.5f));
    // The refs turn null when their object is destroyed, so they can be tested where the plain
    // pointers must no longer be used.
    const engine::Ref<AnimalActor> seenRef(seen), firstRef(hiddenFirst), lastRef(hiddenLast);
    PlaceRig(Vector3(0, 0, -18));
    for (AnimalActor* body : {seen, hiddenFirst, hiddenLast}) body->Die(false, nullptr);
    // Takes all three bodies past the five seconds a visible one must lie. What is left to decide
    // is the order: hidden before seen, and of the hidden ones the last.
    StepSeconds(6.0f);
    AnimalActor* spawned = planner->SpawnActor(std::make_shared<game::ActorSpawnInfo>(slot));
    ASSERT_NE(spawned, nullptr);
    // A frame passes before the refs are read, so that a destroy which waits for the end of the
    // frame has happened.
    Step();
    EXPECT_EQ(lastRef.get(), nullptr);
    EXPECT_NE(firstRef.get(), nullptr);
    EXPECT_NE(seenRef.get(), nullptr);
}

TEST_F(PathPlannerWaveTest, AtTheLimitOnlyABodySeenDeadForMoreThanFiveSecondsIsRecycled) {
    // The camera looks along z from -18, so both bodies at z 0 are in view and their age decides.
    PlaceRig(Vector3(0, 0, -18));
    slot->count = 1;
    SlotActor(slot, Vector3(-10, 0, -12));
    AnimalActor* older = SlotActor(MakeSlot("k0", 6), Vector3(-4, 0, 0));
    AnimalActor* newer = SlotActor(MakeSlot("k0", 7), Vector3(4, 0, 0));
    const engine::Ref<AnimalActor> olderRef(older), newerRef(newer);
    older->Die(false, nullptr);
    StepSeconds(1.0f);
    newer->Die(false, nullptr);
    StepSeconds(4.5f);  // the older died 5.5 s ago, the newer 4.5 s ago
    AnimalActor* first = planner->SpawnActor(std::make_shared<game::ActorSpawnInfo>(slot));
    ASSERT_NE(first, nullptr);
    Step();
    EXPECT_EQ(olderRef.get(), nullptr);
    ASSERT_NE(newerRef.get(), nullptr);
    // The new actor is swapped for one placed by hand. The slot is still at its limit, and the
    // newer body is the only one left that could make room.
    engine::Object::DestroyImmediate(first->get_gameObject());
    SlotActor(slot, Vector3(-8, 0, -12));
    EXPECT_EQ(planner->SpawnActor(std::make_shared<game::ActorSpawnInfo>(slot)), nullptr);  // the newer is too fresh
    Step();
    EXPECT_NE(newerRef.get(), nullptr);
}

TEST_F(PathPlannerWaveTest, TheLimitsOfASlotAndOfTheScene) {
    Settings().set_MaxActors(4);
    struct Case {
        int count;
        const char* placement;
        int limit;
    };
    // A count of 0 means no limit of the slot's own, so the scene's 4 applies. The rider slot also
    // gets 4 in spite of its count of 2.
    for (const Case c : {Case{0, "Start_A", 4}, Case{3, "Start_A", 3}, Case{4, "Start_A", 4}, Case{2, "rider1", 4}}) {
        ObjectiveSlot s;
        s.count = c.count;
        s.placementName = c.placement;
        EXPECT_EQ(ActorPathPlanner::GetActorLimit(&s), c.limit) << c.count << c.placement;
    }
    // Without a slot, the limit is that of the whole scene.
    EXPECT_EQ(ActorPathPlanner::GetActorLimit(nullptr), 4);
    // Kind-6 actors do not count toward the scene.
    Build({slot});
    for (int i = 0; i < 3; ++i) SlotActor(MakeSlot("k0", 10 + i), Vector3(-10.0f + 2.0f * static_cast<float>(i), 0, -12));
    // The qualified name reaches the base fixture's Build, which makes a single actor. With it
    // there are four actors, but the count below stays at 3.
    ActorDatabaseFixture::Build("k6");
    EXPECT_EQ(ActorPathPlanner::CountActors(nullptr), 3);
    // Three actors count against the maximum of 4, so one more fits and the next is refused.
    EXPECT_NE(planner->SpawnActor(std::make_shared<game::ActorSpawnInfo>(slot)), nullptr);
    EXPECT_EQ(planner->SpawnActor(std::make_shared<game::ActorSpawnInfo>(slot)), nullptr);  // the scene is full
}

TEST_F(PathPlannerWaveTest, DestroyedActorsArePurgedOnePerFrame) {
    Build({slot});
    RunFirstWave();
    ASSERT_EQ(Entry().get_Actors().size(), 2u);
    // Destroying the objects leaves the entry's list as it is; the dead refs stay until the
    // planner's own frames remove them.
    for (const auto& released : Entry().get_Actors()) engine::Object::DestroyImmediate(released->get_gameObject());
    Step();
    // One ref goes per frame, so two destroyed actors take two frames to clear.
    EXPECT_EQ(Entry().get_Actors().size(), 1u);
    Step();
    EXPECT_TRUE(Entry().get_Actors().empty());
}

TEST_F(PathPlannerWaveTest, AFinishedWaveIsCountedOnceWhenTheNextIsDueAtOnce) {
    // With no interval at all the next wave is due in the moment the first ends, and the finished
    // wave must not be counted again on later frames.
    wave.waveIntervalMin = wave.waveIntervalMax = 0.0f;
    Build({slot});
    RunFirstWave();
    EXPECT_EQ(Entry().get_WaveCount(), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(Entry().get_WaveCount(), 1);
    EXPECT_EQ(Entry().get_Actors().size(), 2u);  // and no wave follows the first
}

TEST_F(PathPlannerWaveTest, WavesStopAtTheirMaximumAndGoOnWithoutOne) {
    wave.waveIntervalMin = wave.waveIntervalMax = 0.5f;
    Settings().set_MaxActors(40);
    // With no limit of the slot's own, only the scene's maximum could hold waves back. About ten
    // waves of two fit into six seconds, some 20 actors, well under 40.
    slot->count = 0;
    // A wave of two takes about 0.6 s, so six seconds hold far more than two.
    const struct {
        int maxWaves;
        bool stopsAtTwo;
    } cases[] = {{2, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "maxWaves " << c.maxWaves);
        wave.maxWaves = c.maxWaves;
        // A fresh planner for each case starts with its wave count at 0. Build then registers the
        // wave again with the new maximum.
        planner = engine::GameObject::Create("Planner")->AddComponent<ActorPathPlanner>();
        Build({slot});
        StepSeconds(6.0f);
        if (c.stopsAtTwo) {
            EXPECT_EQ(Entry().get_WaveCount(), 2);
            EXPECT_EQ(Entry().get_Actors().size(), 4u);
        } else {
            EXPECT_GE(Entry().get_WaveCount(), 5);
            // Each counted wave has released its full two actors, so none was cut short by a
            // limit.
            EXPECT_EQ(Entry().get_Actors().size(), 2u * static_cast<std::size_t>(Entry().get_WaveCount()));
        }
        // The actors are removed before their planner, since the next case must not find them in
        // the scene.
        for (const auto& released : Entry().get_Actors()) engine::Object::DestroyImmediate(released->get_gameObject());
        engine::Object::DestroyImmediate(planner->get_gameObject());
    }
}

TEST_F(PathPlannerWaveTest, AWaveWithoutSpawnPointsIsReportedAndRetriedASecondLater) {
    wave.batchesMin = wave.batchesMax = 0;  // no point is asked for
    Build({slot});
    // Counts the reports so far by the end of their text, whatever stands before it.
    const auto reports = [this] {
        const std::vector<engine::LogMessage> messages = log->Messages();
        return std::count_if(messages.begin(), messages.end(), [](const engine::LogMessage& m) {
            return m.type == engine::LogType::Error && m.message.ends_with("found no spawn point");
        });
    };
    // Brings the first attempt forward into the next 0.1 s.
    Entry().set_WaveTimer(0.05f);
    StepSeconds(0.1f);
    EXPECT_EQ(reports(), 1);
    // The failed attempt at about 0.05 s set the timer to one second, of which roughly 0.95 is
    // left. The second attempt thus falls after the 0.9 s mark checked next and before the 1.2 s
    // mark.
    EXPECT_GT(Entry().get_WaveTimer(), 0.85f);
    EXPECT_EQ(Entry().get_Batches(), nullptr);
    StepSeconds(0.8f);
    EXPECT_EQ(reports(), 1);
    StepSeconds(0.3f);
    EXPECT_EQ(reports(), 2);
    // An attempt that finds no point does not count as a wave, so it uses up none of a maximum.
    EXPECT_EQ(Entry().get_WaveCount(), 0);
}

// Queue actors (kind 4) come one at a time from the first point of their queue
// path, each only when no living actor of their kind stands within twice its
// size plus one.
TEST_F(PathPlannerWaveTest, AQueueActorIsReleasedOnlyWithRoomFromOneOfItsKind) {
    // Both animals share one model and so one size. What sets them apart is the kind, 4 against 0.
    assets->WriteResource("GameData/Animals",
                          DataAssetDocument("AnimalDefinition", {{{"id", "queue"}, {"kind", "4"}, {"modelId", "m_deer"}},
                                                                 {{"id", "deer"}, {"kind", "0"}, {"modelId", "m_deer"}}}));
    assets->WriteResource("GameData/AnimalModels",
                          DataAssetDocument("AnimalModelDefinition",
                                            {{{"key", "m_deer"}, {"size", "0.5"}, {"height", "1.6"},
                                              {"prefabPath", "Actors/Deer"}, {"controllerPath", "Animators/Deer"}}}));
    // The new documents take effect only with this reload, so it must come before any definition
    // is applied.
    ReloadDatabase();
    // The queue is a child of a group with the name the planner looks for, and the slot picks it
    // by its placement name.
    engine::GameObject* group = engine::GameObject::Create(ActorPathPlanner::kQueuePathGroupName);
    group->get_transform()->SetParent(level->get_transform(), false);
    engine::GameObject* queue = engine::GameObject::Create("Queue");
    queue->get_transform()->SetParent(group->get_transform(), false);
    const Vector3 start(-10, 0, 0);
    queue->get_transform()->set_position(start);
    wave.spawnIntervalMin = wave.spawnIntervalMax = 100.0f;  // the first of the batch only
    auto queueSlot = MakeSlot("queue");
    queueSlot->placementName = "Queue";
    queueSlot->endPointName.clear();
    const struct {
        const char* blocker;
        float reach;  // the blocker's distance in units of its keep-off distance
        bool dead;
        bool released;
    } cases[] = {{"queue", 0.75f, false, false}, {"queue", 0.75f, true, true}, {"queue", 1.25f, false, true},
                 {"deer", 0.0f, false, true}};
    // A scaled size of 0.5 gives a keep-off distance of 2 * 0.5 + 1 = 2. At 0.75 the living
    // blocker stands 1.5 away and holds the release back; at 1.25 it stands 2.5 away and does not.
    // The deer is right on the start point, but of another kind.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocker << " at " << c.reach << (c.dead ? ", dead" : ""));
        engine::GameObject* object = engine::GameObject::Create("Blocker");
        auto* blocker = object->AddComponent<AnimalActor>();
        // A slot index of its own keeps the blocker out of the queue slot's count, so only its
        // distance can matter.
        blocker->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(MakeSlot(c.blocker, 3)));
        blocker->ApplyDefinition(c.blocker);
        blocker->set_IsDead(c.dead);
        const float keepOff = 2.0f * blocker->get_ScaledBodySize() + 1.0f;
        // (0.6, 0.8) has length 1 on the ground, so the factor is the exact horizontal distance.
        // The 5 in height would put every blocker out of reach if height counted.
        object->get_transform()->set_position(start + Vector3(0.6f, 5.0f, 0.8f) * (c.reach * keepOff));  // height aside
        planner = engine::GameObject::Create("Planner")->AddComponent<ActorPathPlanner>();
        Build({queueSlot});
        StepSeconds(1.0f);
        ASSERT_EQ(Entry().get_Actors().size(), c.released ? 1u : 0u);
        if (c.released) {
            EXPECT_EQ(Entry().get_Actors().front()->get_ObjectiveSlot(), queueSlot.get());
        }
        // Actors, planner and blocker all go before the next case, as a leftover queue actor near
        // the start would itself block the release.
        for (const auto& released : Entry().get_Actors()) engine::Object::DestroyImmediate(released->get_gameObject());
        engine::Object::DestroyImmediate(planner->get_gameObject());
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace

namespace {

TEST_F(PathPlannerWaveTest, InitialActorsAreScatteredAlongTheWayWithTheWaypointsStillAhead) {
    wave.initialCount = 4;
    // The slot sets no limit and the scene allows 20, so all four initial actors find room.
    slot->count = 0;
    slot->waypointNames = "Way_North";
    Settings().set_MaxActors(20);
    // A fixed seed makes the scattered positions the same on each run.
    engine::Random::InitState(5);
    Build({slot});
    // No time has been stepped: the initial actors are released while the entries are built.
    ASSERT_EQ(Entry().get_Actors().size(), 4u);
    for (const auto& ref : Entry().get_Actors()) {
        const AnimalActor* actor = ref.get();
        SCOPED_TRACE(actor->get_Position().x);
        const auto* flight = dynamic_cast<game::FleeState*>(actor->get_CurrentState());
        ASSERT_NE(flight, nullptr);
        // The way runs from x -15 over the waypoint at x 0 to x 15; the middle half of it is used.
        EXPECT_GT(actor->get_Position().x, -10.0f);
        EXPECT_LT(actor->get_Position().x, 10.0f);
        // Before the waypoint at x 0 the route still holds the waypoint and the end point; past
        // it, just the end point. An actor at x -5 has two points ahead, one at x 5 has one.
        const std::size_t ahead = actor->get_Position().x < 0.0f ? 2u : 1u;
        EXPECT_EQ(flight->get_Route().size(), ahead);
        EXPECT_EQ(flight->get_Route().back(), Vector3(15, 0, 8));
    }
    EXPECT_EQ(Entry().get_WaveCount(), 0);  // they belong to no wave
}

TEST_F(PathPlannerWaveTest, AVehicleTakesTheRidersOfTheLaterSlotsThatNameIt) {
    auto vehicleSlot = MakeSlot("k5", 0);
    auto riders = MakeSlot("deer", 1);
    // The number in the name is the vehicle's slot index plus one: rider1 belongs to slot 0,
    // rider3 to slot 2.
    riders->placementName = "rider1";
    riders->count = 3;
    auto otherRiders = MakeSlot("deer", 3);
    otherRiders->placementName = "rider3";  // the vehicle of slot 2
    otherRiders->count = 2;
    Build({vehicleSlot, riders, otherRiders});
    engine::GameObject* object = engine::GameObject::Create("Vehicle");
    // The points are made before the definition is applied, so they are in place by the time the
    // vehicle is set up.
    AddRiderPoints(object, 3);
    auto* vehicle = object->AddComponent<AnimalActor>();
    vehicle->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(vehicleSlot));
    vehicle->ApplyDefinition("k5");
    game::ExplosiveActor* explosive = vehicle->get_Explosive();
    ASSERT_NE(explosive, nullptr);
    ActorPathPlanner::SpawnRiders(explosive);
    EXPECT_EQ(explosive->get_Riders().size(), 3u);
    // All three riders come from the slot that names this vehicle; the two of the other slot wait
    // for theirs.
    for (const auto& rider : explosive->get_Riders()) EXPECT_EQ(rider->get_ObjectiveSlot(), riders.get());

    // With room for one more living actor, one rider of two comes (a kind-6 vehicle does not count).
    Settings().set_MaxActors(4);
    // Detached first, because destroying the vehicle would take its children along. The three
    // riders then fill three of the four places.
    for (const auto& rider : explosive->get_Riders()) rider->get_transform()->SetParent(nullptr, true);  // they live on
    engine::Object::DestroyImmediate(object);
    engine::GameObject* otherObject = engine::GameObject::Create("Vehicle2");
    AddRiderPoints(otherObject, 3);
    auto* other = otherObject->AddComponent<AnimalActor>();
    // Slot index 2 makes this the vehicle that rider3 names. Of its two riders, one fits beside
    // the three still living.
    other->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(MakeSlot("k6", 2)));
    other->ApplyDefinition("k6");
    ASSERT_NE(other->get_Explosive(), nullptr);
    ActorPathPlanner::SpawnRiders(other->get_Explosive());
    EXPECT_EQ(other->get_Explosive()->get_Riders().size(), 1u);
}

TEST_F(PathPlannerWaveTest, AnActorIsPutOnTheGroundUnderItsPoseExceptInTimedPlacementMissions) {
    Build({slot});
    // The pose hangs 1.5 above the ground, so it shows whether the actor was set down or left
    // where the pose is.
    const game::SpawnPose pose(Vector3(-10, 1.5f, -10), engine::Quaternion::Euler(0, 90, 0), 0.0f);
    AnimalActor* grounded = Entry().SpawnAt(pose);
    ASSERT_NE(grounded, nullptr);
    EXPECT_NEAR(grounded->get_Position().y, 0.0f, 0.2f);
    // Setting the actor down changes its height but keeps the heading of the pose.
    EXPECT_NEAR(grounded->get_transform()->get_eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(grounded->get_SpawnedOnPath());
    // Mission kind 9 is the exception: the same pose is now taken exactly, height included.
    Session().set_MissionKind(9);
    AnimalActor* exact = Entry().SpawnAt(pose);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->get_Position(), Vector3(-10, 1.5f, -10));
}

}  // namespace

namespace {

TEST_F(PathPlannerWaveTest, TheSessionTellsThePlannersSlotsAndTheQueueAndVehicleKinds) {
    game::MissionDefinition mission;
    const struct {
        int missionKind;
        int role;
        bool planned;
    } cases[] = {{7, 0, true}, {7, 1, false}, {12, 2, true}, {11, 0, false}, {11, 2, true}, {1, 1, false}, {1, 2, true}};
    // Role 2 is the planner's in every mission kind listed, role 1 in none. Role 0 depends on the
    // mission: it is the planner's in kind 7 but not in kind 11.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.missionKind << ", role " << c.role);
        mission.set_Kind(c.missionKind);
        slot->role = c.role;
        EXPECT_EQ(game::MissionSession::IsPlannerSlot(&mission, slot.get()), c.planned);
    }
    // A missing mission or slot gives false rather than an error.
    EXPECT_FALSE(game::MissionSession::IsPlannerSlot(nullptr, slot.get()));
    EXPECT_FALSE(game::MissionSession::IsPlannerSlot(&mission, nullptr));

    game::GameDatabase& database = game::GameDatabase::get_Instance();
    // Kinds 3 and 6 frame the two that must match, so a range one too wide on either side fails.
    for (int kind = 3; kind <= 6; ++kind) {
        const std::string id = "k" + std::to_string(kind);
        EXPECT_EQ(game::MissionSession::IsAnimalKind4Or5(database.GetAnimal(id)), kind == 4 || kind == 5) << id;
        // The same question asked through a slot, which has to look its animal up by id first.
        EXPECT_EQ(game::MissionSession::IsSlotKind4Or5(MakeSlot(id).get()), kind == 4 || kind == 5) << id;
    }
    EXPECT_FALSE(game::MissionSession::IsAnimalKind4Or5(nullptr));
    EXPECT_FALSE(game::MissionSession::IsSlotKind4Or5(nullptr));
    // An id without a definition is treated like a missing animal: the answer is no.
    EXPECT_FALSE(game::MissionSession::IsSlotKind4Or5(MakeSlot("no_such_animal").get()));
}

TEST_F(PathPlannerWaveTest, TheSessionBuildsASlotsActorWithItsSpawnIndex) {
    // Differs from the index 0 that MakeSlot gives by default, so the check below shows that the
    // value came from the slot.
    slot->index = 2;
    AnimalActor* actor = game::MissionSession::SpawnSlotActor(std::make_shared<game::ActorSpawnInfo>(slot));
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->get_ObjectiveSlot(), slot.get());
    EXPECT_EQ(actor->get_SpawnIndex(), 2);
    // Without spawn info no actor is built and the result is null.
    EXPECT_EQ(game::MissionSession::SpawnSlotActor(nullptr), nullptr);
}

}  // namespace
