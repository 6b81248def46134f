/*
 * Builds actors from definition ids and checks what set-up gives them: components, state slots,
 * first state, colliders and health. The path is the same nearly throughout: Build creates the
 * actor and applies its definition, Step lets it start, and the getters are read afterwards.
 * Several values exist only after that step, while others are already fixed by Build, so the place
 * of Step in a test matters. The visual debug switch is state shared between actors and has to be
 * restored by whoever sets it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "actors/RoamState.h"
#include "actors/WaitingState.h"
#include "actors/ActorDebugVisual.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorRecords.h"
#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "actors/PhysicsBodyPart.h"
#include "actors/ActorDatabaseFixture.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/MeshCollider.h"
#include "engine/NavMeshAgent.h"
#include "engine/SphereCollider.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"
#include "weapons/ModelAttachment.h"

using game::ActorRecords;
using game::ActorSpawnInfo;
using game::AnimalActor;
using game::ObjectiveSlot;

namespace {

using ActorSetUpTest = ActorDatabaseFixture;

// Each instantiation has the same signature, which lets the table below hold the expected
// component as a plain function pointer.
template <class T>
bool Has(const AnimalActor* actor) {
    return actor->GetComponent<T>() != nullptr;
}

TEST_F(ActorSetUpTest, KindDecidesComponentsSlotsAndInitialState) {
    using Check = bool (*)(const AnimalActor*);
    // One row per combination of definition, behaviour and mission flag. Comparing rows shows what
    // each input changes: k4 starts in slot 9, but in slot 0 when excluded from the mission, and
    // "lead" moves k0 from slot 2 to slot 7. For k1 "lead" names a slot its set does not have, so
    // it ends up with no current state. Rows with initial -1 carry typeid(void) as a filler that
    // is never compared.
    const struct {
        const char* id;
        const char* behaviour;
        bool exclude;
        bool physics;
        bool agent;
        Check component;
        std::set<int> slots;
        int initial;  // -1: no current state
        std::type_index initialClass;
    } cases[] = {
        {"k0", "", false, true, true, Has<game::DefaultActorCompanion>, {0, 1, 2, 3, 4, 5, 7, 8}, 2,
         typeid(game::RoamState)},
        {"k1", "", false, true, false, Has<game::DefaultActorCompanion>, {0, 2, 3, 5, 6}, 2, typeid(game::RoamState)},
        {"k2", "", false, true, true, Has<game::DefaultActorCompanion>, {0, 1, 2, 3, 4, 5, 7, 8}, 2,
         typeid(game::RoamState)},
        {"k3", "", false, true, true, Has<game::DefaultActorCompanion>, {0, 1, 4, 5, 7, 8}, 1,
         typeid(game::WaitingState)},
        {"k4", "", false, false, false, Has<game::FlyingActor>, {0, 9, 10, 11}, 9, typeid(game::FlierWaitState)},
        {"k4", "", true, false, false, Has<game::FlyingActor>, {0, 9, 10, 11}, 0, typeid(game::IdleState)},
        {"k5", "", false, false, false, Has<game::ExplosiveActor>, {0, 12}, 12, typeid(game::ExplosivePathState)},
        {"k5_start", "", false, false, false, Has<game::ExplosiveActor>, {0, 12}, -1, typeid(void)},
        {"k6", "", false, false, false, Has<game::ExplosiveActor>, {0}, -1, typeid(void)},
        {"k7", "", false, false, false, Has<game::PopUpActor>, {0, 1, 2, 3, 4, 5, 7, 8}, 0, typeid(game::IdleState)},
        {"k8", "", false, false, false, Has<game::SlidingPopUpActor>, {0, 1, 2, 3, 4, 5, 7, 8}, 0,
         typeid(game::IdleState)},
        {"k9", "", false, false, false, Has<game::TargetThrower>, {0, 1, 2, 3, 4, 5, 7, 8}, 0, typeid(game::IdleState)},
        {"k10", "", false, false, false, Has<game::ThrownTarget>, {0, 1, 2, 3, 4, 5, 7, 8}, 0,
         typeid(game::IdleState)},
        {"decoy_duck", "", false, true, true, Has<game::DefaultActorCompanion>, {0, 2, 5}, 2,
         typeid(game::StandState)},
        {"k0", "lead", false, true, true, Has<game::DefaultActorCompanion>, {0, 1, 2, 3, 4, 5, 7, 8}, 7,
         typeid(game::HerdLeaderState)},
        {"k3", "follow", false, true, true, Has<game::DefaultActorCompanion>, {0, 1, 4, 5, 7, 8}, 8,
         typeid(game::HerdFollowerState)},
        {"k1", "lead", false, true, false, Has<game::DefaultActorCompanion>, {0, 2, 3, 5, 6}, -1, typeid(void)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.behaviour);
        AnimalActor* actor = Build(c.id, c.behaviour, c.exclude);
        Step();
        // The part and the agent are required to be absent as well as present, so a kind that
        // gains one by mistake fails too.
        EXPECT_EQ(actor->get_PhysicsPart() != nullptr, c.physics);
        EXPECT_EQ(actor->get_Agent() != nullptr, c.agent);
        EXPECT_EQ(Has<engine::NavMeshAgent>(actor), c.agent);
        EXPECT_TRUE(c.component(actor));
        EXPECT_TRUE(static_cast<bool>(actor->get_EventFilter()));
        EXPECT_EQ(Slots(actor), c.slots);
        EXPECT_EQ(actor->get_CurrentStateId(), c.initial);
        if (c.initial >= 0) {
            // Must come before the typeid below, which throws when applied to a dereferenced null
            // pointer.
            ASSERT_NE(actor->get_CurrentState(), nullptr);
            // Applied to the object, typeid gives the class actually created, which tells
            // StandState from RoamState even though both occur in slot 2.
            EXPECT_EQ(std::type_index(typeid(*actor->get_CurrentState())), c.initialClass);
        }
        if (c.physics) {
            EXPECT_FALSE(actor->get_IsPhysicsActive());
        }
        if (c.agent) {
            EXPECT_FLOAT_EQ(actor->get_Agent()->get_angularSpeed(), 0.0f);
        }
        // Removes this row's actor, so the next row starts without it. A failed ASSERT above
        // leaves the whole test, not just the row.
        ClearScene();
    }
}

TEST_F(ActorSetUpTest, AnExplosiveDefaultKindKeepsItsCompanionAsFilter) {
    AnimalActor* actor = Build("k0_bomb");
    // Both components are present, so which one handles events is a real choice; the event sent
    // below shows that it is the companion.
    EXPECT_NE(actor->get_KindComponent(), nullptr);
    EXPECT_NE(actor->get_Explosive(), nullptr);
    EXPECT_TRUE(actor->get_IsKind0WithExplosive());
    EXPECT_TRUE(actor->get_IsInvulnerable());
    Step();
    // The 4 is an event number and has nothing to do with slot 4. The actor stays in slot 2, where
    // a plain k0 goes to slot 5 on the same event.
    actor->SendEvent(4, {});  // the companion consumes the kill; an explosive does not enter slot 5
    EXPECT_EQ(actor->get_CurrentStateId(), 2);
}

TEST_F(ActorSetUpTest, TheCompanionConsumesTheKillAndEntersTheDeathSlot) {
    AnimalActor* actor = Build("k0");
    Step();
    actor->SendEvent(4, {});
    EXPECT_EQ(actor->get_CurrentStateId(), 5);
    EXPECT_TRUE(dynamic_cast<game::DeathState*>(actor->get_CurrentState()) != nullptr);
}

TEST_F(ActorSetUpTest, RestartKeepsACurrentStateAndFreezeHoldsTheActor) {
    AnimalActor* actor = Build("k0");
    Step();
    // Slot 4 differs from the starting slot 2, so a Restart that went back to the beginning would
    // be noticed.
    actor->ChangeState(4);
    actor->Restart();
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
    actor->Freeze();
    // Freeze changes to slot 1 and also switches the agent off, so both have to be undone to set
    // the actor moving again.
    EXPECT_EQ(actor->get_CurrentStateId(), 1);
    EXPECT_FALSE(actor->get_Agent()->get_enabled());
}

TEST_F(ActorSetUpTest, AnUnknownDefinitionGetsOnlyADefaultTriggerSphere) {
    // An id without a definition is no error: the actor is created but gets no state machine,
    // physics part or event filter.
    AnimalActor* actor = Build("nothing");
    Step();
    EXPECT_EQ(actor->get_Definition(), nullptr);
    EXPECT_EQ(actor->get_StateMachine(), nullptr);
    EXPECT_EQ(actor->get_CurrentStateId(), -1);
    EXPECT_EQ(actor->get_PhysicsPart(), nullptr);
    EXPECT_FALSE(static_cast<bool>(actor->get_EventFilter()));
    // The sphere is there even so, which means code that reads the trigger collider need not treat
    // such an actor separately.
    engine::SphereCollider* sphere = actor->get_TriggerCollider();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->get_gameObject(), actor->get_gameObject());
    EXPECT_FLOAT_EQ(sphere->get_center().y, 0.5f);
    EXPECT_TRUE(sphere->get_isTrigger());
    EXPECT_FLOAT_EQ(actor->get_Health(), 1.0f);  // no mission: one hit point
}

TEST_F(ActorSetUpTest, TriggerSphereOnTheModelsChildOrRaisedOnTheRoot) {
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    kept->set_layer(AnimalActor::kKeptLayer);
    // A scale other than 1 separates the values that follow it from those that do not.
    kept->get_transform()->set_localScale(engine::Vector3(1.5f, 1.5f, 1.5f));
    AnimalActor* onRoot = Build("k0", "", false, kept);
    EXPECT_EQ(kept->get_layer(), AnimalActor::kKeptLayer);
    engine::SphereCollider* sphere = onRoot->get_TriggerCollider();
    EXPECT_EQ(sphere->get_gameObject(), kept);
    // Half the model's height of 2, times the scale of 1.5, puts the centre at 1.5. The radius
    // stays at the model's 0.8 and is not multiplied.
    EXPECT_FLOAT_EQ(sphere->get_center().y, 0.5f * 2.0f * 1.5f);
    EXPECT_FLOAT_EQ(sphere->get_radius(), 0.8f);

    engine::GameObject* plain = engine::GameObject::Create("Plain");
    // Starts on a layer other than the kept one, so the change to the actor layer can be seen on
    // the root and on the child.
    plain->set_layer(3);
    engine::GameObject* chest = engine::GameObject::Create("Chest");
    chest->get_transform()->SetParent(plain->get_transform(), false);
    AnimalActor* onChild = Build("k0_child", "", false, plain);
    EXPECT_EQ(plain->get_layer(), AnimalActor::kActorLayer);
    sphere = onChild->get_TriggerCollider();
    EXPECT_EQ(sphere->get_gameObject(), chest);
    EXPECT_EQ(chest->get_layer(), AnimalActor::kActorLayer);
    // On the child the sphere sits at the child's own origin, without the raise used on the root.
    EXPECT_FLOAT_EQ(sphere->get_center().y, 0.0f);
    EXPECT_FLOAT_EQ(sphere->get_radius(), 0.6f);
}

TEST_F(ActorSetUpTest, AKindOneActorNeverTakesThePrefabsAgent) {
    engine::GameObject* object = engine::GameObject::Create("Boar");
    // The agent is put on the object before Build, as a prefab would bring it. The actor must not
    // adopt it, so its Agent stays null although the component was supplied.
    object->AddComponent<engine::NavMeshAgent>();
    AnimalActor* actor = Build("k1", "", false, object);
    EXPECT_EQ(actor->get_Agent(), nullptr);
}

TEST_F(ActorSetUpTest, StartAppliesTheBehaviourRecordAndTheRangeTargetsHealth) {
    AnimalActor* target = Build("k7", "roam");
    AnimalActor* animal = Build("k0", "roam");
    // Added before Step, so the component is already in place when the actor starts.
    animal->get_gameObject()->AddComponent<engine::Animator>();
    Step();
    // The same behaviour name gives the two actors different health: k7 takes 7 from its record,
    // while k0 keeps the single point it has without a mission.
    EXPECT_FLOAT_EQ(target->get_MaxHealth(), 7.0f);
    EXPECT_FLOAT_EQ(target->get_Health(), 7.0f);
    EXPECT_FLOAT_EQ(animal->get_Health(), 1.0f);
    EXPECT_FLOAT_EQ(animal->get_Agent()->get_height(), 2.0f);
}

TEST_F(ActorSetUpTest, HitCollidersLeaveOutTheRootMeshesTaggedAndTheTrigger) {
    engine::GameObject* object = engine::GameObject::Create("Elk");
    // A collider on the root is left out as long as a child offers a usable one; the second half
    // of the test covers a root that stands alone.
    object->AddComponent<engine::BoxCollider>();
    const auto child = [&](const char* name) {
        engine::GameObject* part = engine::GameObject::Create(name);
        part->get_transform()->SetParent(object->get_transform(), false);
        return part;
    };
    auto* body = child("Body")->AddComponent<engine::BoxCollider>();
    child("Mesh")->AddComponent<engine::MeshCollider>();
    engine::GameObject* tagged = child("Tagged");
    tagged->set_tag(AnimalActor::kIgnoredColliderTag);
    tagged->AddComponent<engine::BoxCollider>();
    AnimalActor* actor = Build("k4", "", false, object);
    Step();
    // Of the colliders on the root, Body, Mesh and Tagged, plus the trigger sphere, just the one
    // on Body remains.
    ASSERT_EQ(actor->get_Colliders().size(), 1u);
    EXPECT_EQ(actor->get_Colliders()[0].get(), body);

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* own = bare->AddComponent<engine::BoxCollider>();
    AnimalActor* rootOnly = Build("k4", "", false, bare);
    Step();
    // With no child collider to use, the root's own one is taken, so the actor can still be hit.
    ASSERT_EQ(rootOnly->get_Colliders().size(), 1u);
    EXPECT_EQ(rootOnly->get_Colliders()[0].get(), own);
}

}  // namespace

TEST_F(ActorSetUpTest, DestroyingTheActorTakesItsAttachedModelAlong) {
    game::AnimalActor* actor = Build("k0");
    engine::GameObject* model = engine::GameObject::Create("Saddle");
    actor->get_gameObject()->AddComponent<game::ModelAttachment>()->SetModel(model);
    // The reference does not keep the model alive; it reads as null once the model is destroyed,
    // which is what the test observes.
    const engine::Ref<engine::GameObject> kept(model);
    // Only the actor is destroyed here. The model has to go with it through ModelAttachment,
    // within the single step that follows.
    engine::Object::Destroy(actor->get_gameObject());
    Step(1);
    EXPECT_EQ(kept.get(), nullptr);
}

namespace {

// The switch is shared by every actor of the process: each case puts it back.
struct VisualDebugSwitch {
    explicit VisualDebugSwitch(bool on) { AnimalActor::DebugVisual().SetValue(on, false); }
    // Runs on every way out of the scope, including a failed ASSERT, so later tests do not inherit
    // the switch. It sets the switch to off, not to the value it had before.
    ~VisualDebugSwitch() { AnimalActor::DebugVisual().SetValue(false, false); }
};

TEST_F(ActorSetUpTest, TheVisualDebugSwitchAtStartAddsTheDebugComponentThatDrawsTheTrigger) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Has to be in place before Step, because the switch is read when the actor starts.
        const VisualDebugSwitch option(on);
        AnimalActor* actor = Build("k0");
        Step();
        auto* visual = actor->GetComponent<game::ActorDebugVisual>();
        ASSERT_EQ(visual != nullptr, on);
        if (!on) continue;
        engine::Gizmos::SetRecording(true);
        visual->OnDrawGizmos();
        // The calls are fetched before Reset and checked after it, so a failed check cannot leave
        // recording switched on for other tests.
        const auto calls = engine::Gizmos::GetRecorded();
        engine::Gizmos::Reset();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().shape, engine::Gizmos::Shape::Sphere);
        EXPECT_FLOAT_EQ(calls.front().b.x, 0.8f) << "the trigger sphere's radius, the model's size";
        EXPECT_FLOAT_EQ(calls.front().a.y, 1.0f) << "raised to half the model's height";
    }
    // An actor that started while the switch was off does not take it later.
    AnimalActor* early = Build("k0");
    Step();
    const VisualDebugSwitch later(true);
    Step();
    // The second Step gives the actor a chance to react to the switch, so the null shows that it
    // is not looked at again after the start.
    EXPECT_EQ(early->GetComponent<game::ActorDebugVisual>(), nullptr);
}

TEST_F(ActorSetUpTest, TheBodyRecordIsTheModelAndTheScaledSizeFollowsTheLocalScale) {
    AnimalActor* actor = Build("k0");
    ASSERT_NE(actor->get_BodyRecord(), nullptr);
    EXPECT_EQ(actor->get_BodyRecord()->get_Key(), "m");
    EXPECT_EQ(actor->get_BodyRecord(), actor->get_Model());
    EXPECT_EQ(Build("k0_bomb")->get_BodyRecord(), nullptr) << "a definition without a model";

    // Under a scaled parent only the actor's own x scale counts.
    engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
    vehicle->get_transform()->set_localScale(engine::Vector3(3.0f, 3.0f, 3.0f));
    actor->get_transform()->SetParent(vehicle->get_transform(), false);
    // The x scale differs from y and z, and the parent has a scale of its own, so each wrong
    // choice gives another number: 0.8 times 2 is 1.6, while y would give 4.0 and the parent's
    // factor included 4.8.
    actor->get_transform()->set_localScale(engine::Vector3(2.0f, 5.0f, 5.0f));
    actor->set_BodySize(0.8f);
    EXPECT_FLOAT_EQ(actor->get_ScaledBodySize(), 1.6f);
}

TEST_F(ActorSetUpTest, AnActorHasNoHealthBeforeItStarts) {
    AnimalActor* actor = Build("k0");
    // Zero here means not started yet, not dead. Code that reads health between Build and the
    // first step has to allow for that.
    EXPECT_FLOAT_EQ(actor->get_Health(), 0.0f);
    EXPECT_FLOAT_EQ(actor->get_MaxHealth(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(actor->get_Health(), 1.0f) << "no mission: one point of health";
}

TEST_F(ActorSetUpTest, StartTakesTheCurrentMissionsTargetHealthWhetherOrNotTheMissionIsSetUp) {
    LoadMissions({{{"id", "hunt"}, {"targetId", "k0"}, {"killType", "100"}, {"fixedTargetHealth", "40"}}});
    const RunningMission running = StartMission("hunt");
    // Health must come from the mission that has been chosen, so an actor that starts before the
    // set-up is finished does not fall back to one point.
    running.session->set_IsMissionSetUp(false);  // chosen, not yet set up
    AnimalActor* early = Build("k0");
    AnimalActor* ranged = Build("k7", "roam");
    Step();
    EXPECT_FLOAT_EQ(early->get_MaxHealth(), 40.0f);
    EXPECT_FLOAT_EQ(early->get_Health(), 40.0f);
    // The record's 7 wins over the mission's 40 for k7, while k0, the mission's target, takes the
    // 40.
    EXPECT_FLOAT_EQ(ranged->get_MaxHealth(), 7.0f) << "a range target's health record comes first";
    running.session->set_IsMissionSetUp(true);
    AnimalActor* late = Build("k0");
    Step();
    EXPECT_FLOAT_EQ(late->get_MaxHealth(), 40.0f);
}

}  // namespace

namespace {

TEST_F(ActorSetUpTest, AnActorNeverGivenADefinitionStillGathersItsHitCollidersAtStart) {
    engine::GameObject* object = engine::GameObject::Create("Decoy");
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->get_transform()->SetParent(object->get_transform(), false);
    auto* box = body->AddComponent<engine::BoxCollider>();
    // The component is added directly, without Build, so no definition is ever applied. Colliders
    // are therefore gathered by the start itself and do not depend on a definition.
    auto* actor = object->AddComponent<AnimalActor>();
    Step();
    ASSERT_EQ(actor->get_Colliders().size(), 1u);
    EXPECT_EQ(actor->get_Colliders()[0].get(), box);
    EXPECT_EQ(actor->get_Definition(), nullptr);
}

}  // namespace

// The flag is a setting of the component: a prefab that sets it gives a kind-4
// actor that no mission counts, which starts in slot 0.
TEST_F(ActorSetUpTest, APrefabCanSetAnActorApartFromTheMission) {
    // The prefab has to be written before it is loaded below. It sets just the flag and names no
    // definition, which is applied later by hand.
    assets->Write("Resources/Actors/Decoy.prefab.json", R"({"objects": [{"id": 1, "name": "Decoy", "components": [
        {"id": 2, "type": "AnimalActor", "fields": {"excludeFromMission": true}}]}]})");
    auto* prefab = game::ContentLoader::LoadGameObject("Actors/Decoy", game::ContentLoader::kBuiltInResources);
    ASSERT_NE(prefab, nullptr);
    // Instantiate hands back a general object, so the cast is checked before use.
    auto* object = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(object, nullptr);
    auto* actor = object->GetComponent<AnimalActor>();
    ASSERT_NE(actor, nullptr);
    // Read before ApplyDefinition, which shows that the value comes from the prefab and survives
    // the copy.
    EXPECT_TRUE(actor->get_ExcludeFromMission());
    actor->ApplyDefinition("k4");
    Step();
    // Without the flag a k4 actor starts in slot 9, so 0 shows that applying the definition left
    // the prefab's setting alone.
    EXPECT_EQ(actor->get_CurrentStateId(), 0);
}
