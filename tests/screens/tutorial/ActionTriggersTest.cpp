/*
 * Checks the tutorial triggers, components that send a named action through the dispatch when
 * something happens or for as long as a condition holds. A watch registered as a dispatch filter
 * records the actions; taking the count also clears it, so a count covers what was sent since the
 * one before. Some triggers answer events from the scheduler while they are enabled, others test
 * time, actors, aim or scope frame by frame. Filters, the time scale and the list of actors
 * outlive a single object, so the tests reset them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorHitRecord.h"
#include "actors/AnimalActor.h"
#include "actors/TargetMarker.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "presentation/ImpactEffects.h"
#include "screens/ActionWatch.h"
#include "screens/MissionHudController.h"
#include "screens/ZoomPanel.h"
#include "screens/tutorial/ActionTriggers.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponScope.h"

namespace {

using game::VromiActionDispatch;

constexpr const char* kAction = "TriggerFired";

// The sender of the last action the dispatch saw.
class SenderWatch : public game::IVromiActionHandler {
public:
    bool HandleAction(const std::string&, engine::GameObject* from, const std::any&) override {
        sender = from;
        return false;
    }
    engine::GameObject* sender = nullptr;
};

// Triggers on their own objects, with every action the dispatch sees recorded.
class ActionTriggersTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // The dispatch is given the address of a member of this fixture, so the filter has to be
        // removed in TearDown, before the fixture dies.
        VromiActionDispatch::AddFilter(&watch);
    }
    void TearDown() override {
        VromiActionDispatch::RemoveFilter(&watch);
        // The time scale is global; a test that paused the game would otherwise leave the next one
        // paused.
        engine::Time::set_timeScale(1.0f);
        WeaponFixture::TearDown();
    }

    // The trigger's object is inactive while `configure` fills the fields, then enabled.
    template <class T, class Configure>
    T* MakeTrigger(Configure configure) {
        engine::GameObject* object = engine::GameObject::Create("Step");
        object->SetActive(false);
        T* trigger = object->AddComponent<T>();
        // Set before the callback runs, so that a callback can clear the name to test a trigger
        // without one.
        trigger->ActionName = kAction;
        configure(*trigger);
        object->SetActive(true);
        return trigger;
    }
    template <class T>
    T* MakeTrigger() {
        return MakeTrigger<T>([](T&) {});
    }

    // Sends seen since the last call.
    int TakeSends() {
        // Clears the whole list, including actions under other names that it does not count; a
        // test that looks at those has to read the list first.
        int count = 0;
        for (const std::string& action : watch.actions) count += action == kAction ? 1 : 0;
        watch.actions.clear();
        return count;
    }

    game::EventScheduler* MakeScheduler() {
        return engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
    }

    // An application root whose shooter holds a rifle with a 2x-6x scope.
    game::PlayerShooter* MakeMissionShooter() {
        engine::GameObject* rootObject = engine::GameObject::Create("Root");
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        auto* root = rootObject->AddComponent<game::AppRoot>();
        game::WeaponRecord* record = MakeRecord(MakeGunDefinition("rifle"));
        auto scopePart = MakePart("scope", 4, 1);
        scopePart->SetScope(1, false, 2.0f, 6.0f);
        record->AddPart(scopePart);
        MakeRig();
        game::PlayerShooter* shooter = MakeShooter({MakeGun(record)});
        root->set_Shooter(shooter);
        return shooter;
    }

    ActionWatch watch;
};

TEST_F(ActionTriggersTest, ADelayedTriggerCountsRealTimeAndSendsEveryFrameUntilDisabled) {
    engine::Time::set_timeScale(0.0f);  // a paused game does not hold real time
    auto* now = MakeTrigger<game::DelayedActionTrigger>();
    Step(3);
    EXPECT_EQ(TakeSends(), 3);

    now->get_gameObject()->SetActive(false);
    auto* later = MakeTrigger<game::DelayedActionTrigger>([](auto& t) { t.Delay = 0.5f; });
    StepSeconds(0.4f);
    EXPECT_EQ(TakeSends(), 0);
    // 0.4 s and 0.2 s make 0.6 s, past the 0.5 s delay. How many frames fall in the last tenth
    // depends on the frame length, so the test asks just for more than none.
    StepSeconds(0.2f);
    EXPECT_GT(TakeSends(), 0);

    // Re-enabling restarts the delay.
    later->get_gameObject()->SetActive(false);
    later->get_gameObject()->SetActive(true);
    // Had the old clock run on, a full second would have passed here and the trigger would send.
    StepSeconds(0.4f);
    EXPECT_EQ(TakeSends(), 0);
}

TEST_F(ActionTriggersTest, AnEmptyActionNameSendsNothing) {
    // The delay is left at its default, with which a named trigger sends from the first frame, so
    // the silence is due to the name. The raw list is checked because the count would miss an
    // action with an empty name.
    MakeTrigger<game::DelayedActionTrigger>([](auto& t) { t.ActionName.clear(); });
    Step(2);
    EXPECT_TRUE(watch.actions.empty());
}

TEST_F(ActionTriggersTest, EventTriggersSendOncePerEventWhileEnabled) {
    game::EventScheduler* scheduler = MakeScheduler();
    Step(1);
    auto* killed = MakeTrigger<game::ActorKilledActionTrigger>();
    auto* notice = MakeTrigger<game::ProfileNoticeActionTrigger>();
    EXPECT_EQ(scheduler->get_ListenerCount(), 2);

    scheduler->BroadcastActorKilled(nullptr);
    scheduler->BroadcastActorKilled(nullptr);
    EXPECT_EQ(TakeSends(), 2);
    scheduler->BroadcastProfileCounterReached(std::string("record"), 3);
    EXPECT_EQ(TakeSends(), 1);

    killed->get_gameObject()->SetActive(false);
    notice->get_gameObject()->SetActive(false);
    EXPECT_EQ(scheduler->get_ListenerCount(), 0);
    scheduler->BroadcastActorKilled(nullptr);
    EXPECT_EQ(TakeSends(), 0);

    // Re-enabled: one fresh listener each.
    killed->get_gameObject()->SetActive(true);
    EXPECT_EQ(scheduler->get_ListenerCount(), 1);
    // Destroyed while still enabled: the listener has to go with the object, or the scheduler
    // would keep one for a dead trigger.
    engine::Object::DestroyImmediate(killed->get_gameObject());
    EXPECT_EQ(scheduler->get_ListenerCount(), 0);
}

TEST_F(ActionTriggersTest, TheFinalKillTriggerSendsOnlyForTheRecordCompletingTheMission) {
    game::EventScheduler* scheduler = MakeScheduler();
    Step(1);
    MakeTrigger<game::FinalKillActionTrigger>();
    game::ActorHitRecord hit;
    scheduler->BroadcastShotHitRecorded(&hit);
    scheduler->BroadcastShotHitRecorded(nullptr);
    EXPECT_EQ(TakeSends(), 0);
    hit.completesMission = true;
    scheduler->BroadcastShotHitRecorded(&hit);
    EXPECT_EQ(TakeSends(), 1);
}

TEST_F(ActionTriggersTest, AnEventTriggerNeverEnabledUnregistersNothing) {
    game::EventScheduler* scheduler = MakeScheduler();
    Step(1);
    // A listener of the test's own stands guard: if the trigger unregistered something without
    // ever having registered, the count would fall from 1 to 0.
    auto keep = std::make_shared<game::GameEventListener>();
    game::EventScheduler::Register(keep);
    engine::GameObject* object = engine::GameObject::Create("Step");
    object->SetActive(false);
    object->AddComponent<game::ActorKilledActionTrigger>();
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(scheduler->get_ListenerCount(), 1);
}

TEST_F(ActionTriggersTest, AllSpottedSkipsKindThreeActorsAndSendsAtOnceWithoutOthers) {
    auto bird = MakeAnimalDefinition();
    bird->set_Kind(3);
    auto deer = MakeAnimalDefinition();
    deer->set_Kind(2);
    const struct {
        const char* name;
        std::vector<int> kinds;  // 3: a bird, 2: a deer; none is spotted
        int sendsAtEnable;
    } cases[] = {{"no actors", {}, 1}, {"only kind 3", {3, 3}, 1}, {"a deer unspotted", {3, 2}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The actors of an earlier case are not destroyed, so the list of instances is emptied
        // instead; otherwise the unspotted ones would count here as well.
        game::AnimalActor::ResetInstances();
        for (int kind : c.kinds) MakeActor({0.0f, 0.0f, 20.0f})->set_Definition(kind == 3 ? bird.get() : deer.get());
        auto* trigger = MakeTrigger<game::AllActorsSpottedTrigger>();
        EXPECT_EQ(TakeSends(), c.sendsAtEnable);
        trigger->get_gameObject()->SetActive(false);
    }

    game::AnimalActor::ResetInstances();
    game::AnimalActor* actor = MakeActor({0.0f, 0.0f, 20.0f});
    actor->set_Definition(deer.get());
    MakeTrigger<game::AllActorsSpottedTrigger>();
    Step(1);
    EXPECT_EQ(TakeSends(), 0);
    // The spotting is announced from the mission HUD, and only while there is one.
    actor->MarkSpotted(false);
    EXPECT_TRUE(watch.actions.empty());
    // Without this the next marking would not be the first one and would announce nothing.
    actor->ClearSpottedFlags();
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    hud->AddComponent<game::MissionHudController>();
    SenderWatch senders;
    game::VromiActionDispatch::AddFilter(&senders);
    actor->MarkSpotted(false);
    game::VromiActionDispatch::RemoveFilter(&senders);
    EXPECT_EQ(watch.actions, std::vector<std::string>{game::AnimalActor::kSpottedAction});
    EXPECT_EQ(senders.sender, hud);
    actor->MarkSpotted(false);
    EXPECT_EQ(watch.actions.size(), 1u) << "the first spotting only";
    watch.actions.clear();
    Step(2);
    EXPECT_EQ(TakeSends(), 2);
}

TEST_F(ActionTriggersTest, TheAimZoneTriggerSendsForAnActorHitInOneOfItsZones) {
    // One matching name is enough: the head box is hit, and of leg and head the second fits. An
    // empty list matches nothing, rather than any zone. The second case asks for the freeze but
    // gets none, since the aim locks only together with a hit.
    const struct {
        const char* name;
        std::vector<std::string> zones;
        bool freeze;
        int sends;
    } cases[] = {
        {"its zone", {"leg", "head"}, true, 1},
        {"other zones", {"leg"}, true, 0},
        {"no zones", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::ShooterRig* rig = MakeRig();
        game::AnimalActor* actor = MakeActor({0.0f, 0.0f, 10.0f});
        AddHitBox(actor, "head", engine::Vector3::zero);
        auto* trigger = MakeTrigger<game::AimZoneTrigger>([&](auto& t) {
            t.Zones = c.zones;
            t.FreezeOnHit = c.freeze;
        });
        Step(1);
        EXPECT_EQ(TakeSends(), c.sends);
        EXPECT_EQ(rig->get_AimLocked(), c.sends > 0);
        EXPECT_FALSE(actor->get_TriggerCollider()->get_enabled());  // switched off again
        engine::Object::DestroyImmediate(trigger->get_gameObject());
        engine::Object::DestroyImmediate(actor->get_gameObject());
        engine::Object::DestroyImmediate(rig->get_gameObject());
        game::AnimalActor::ResetInstances();
    }
}

TEST_F(ActionTriggersTest, TheTargetMarkerTriggerSendsForAnAimedMarkerOfItsKindAndSmallValue) {
    // A value of 0.045 passes and 0.05 does not. The other failing cases use the value 0, so that
    // only the kind, the switch or the dead actor can hold the send back.
    const struct {
        const char* name;
        int kind;
        float value;
        bool enabled;
        bool dead;
        int sends;
    } cases[] = {
        {"aimed", 2, 0.045f, true, false, 1},         {"value too large", 2, 0.05f, true, false, 0},
        {"other kind", 1, 0.0f, true, false, 0},      {"marker switched off", 2, 0.0f, false, false, 0},
        {"dead actor", 2, 0.0f, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::ShooterRig* rig = MakeRig();
        game::AnimalActor* actor = MakeActor({5.0f, 0.0f, 0.0f});  // beside the aim line
        actor->set_IsDead(c.dead);
        engine::GameObject* markerObject = engine::GameObject::Create("Marker");
        markerObject->get_transform()->SetParent(actor->get_transform(), false);
        // Set in world space after parenting, which puts the marker on the aim line at distance 10
        // while its actor stays 5 to the side; a hit is therefore a hit on the marker, not on the
        // actor.
        markerObject->get_transform()->set_position({0.0f, 0.0f, 10.0f});
        markerObject->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
        auto* marker = markerObject->AddComponent<game::TargetMarker>();
        marker->kind = c.kind;
        marker->value = c.value;
        marker->set_enabled(c.enabled);
        auto* trigger = MakeTrigger<game::TargetMarkerAimTrigger>([](auto& t) {
            t.MarkerKind = 2;
            t.LockAimOnHit = true;
        });
        Step(1);
        EXPECT_EQ(TakeSends(), c.sends);
        EXPECT_EQ(rig->get_AimLocked(), c.sends > 0);
        engine::Object::DestroyImmediate(trigger->get_gameObject());
        engine::Object::DestroyImmediate(actor->get_gameObject());
        engine::Object::DestroyImmediate(rig->get_gameObject());
        game::AnimalActor::ResetInstances();
    }
}

TEST_F(ActionTriggersTest, TheScopeZoomTriggerWaitsStrictlyLongerThanTheHoldUnlessAtFullZoom) {
    game::PlayerShooter* shooter = MakeMissionShooter();
    engine::GameObject* panelObject = engine::GameObject::Create("Zoom");
    auto* panel = panelObject->AddComponent<game::ZoomPanel>();
    Step(1);
    game::WeaponScope* scope = shooter->get_CurrentWeapon()->get_Scope();
    ASSERT_NE(scope, nullptr);

    // Target zoom 4 in the scope's range of 2 to 6 is setting (4 - 2) / (6 - 2) = 0.5. The setting
    // 0.4 is short of it, so the reached time stays 0.
    auto* held = MakeTrigger<game::ScopeZoomTrigger>([](auto& t) {
        t.TargetZoom = 4.0f;
        t.HoldTime = 0.0f;
    });
    scope->SetSetting(0.4f);
    Step(1);
    EXPECT_FLOAT_EQ(held->get_TargetSetting(), 0.5f);
    EXPECT_EQ(TakeSends(), 0);
    EXPECT_EQ(held->get_ReachedTime(), 0.0f);

    scope->SetSetting(1.0f);
    Step(1);
    EXPECT_EQ(TakeSends(), 0);  // no time has passed since the target was reached
    EXPECT_FLOAT_EQ(panel->get_MarkerPosition(), 0.5f);
    Step(1);
    EXPECT_EQ(TakeSends(), 1);
    // Zooming out and back in after the hold sends at once.
    scope->SetSetting(0.0f);
    Step(1);
    EXPECT_EQ(TakeSends(), 0);
    // 0.6 lies past the target of 0.5 again. The send on this very frame shows that the reached
    // time was kept from the first approach and not restarted.
    scope->SetSetting(0.6f);
    Step(1);
    EXPECT_EQ(TakeSends(), 1);
    held->get_gameObject()->SetActive(false);

    // Without an action name only the send is skipped: the marker still moves.
    panel->set_MarkerPosition(0.0f);
    auto* unnamed = MakeTrigger<game::ScopeZoomTrigger>([](auto& t) {
        t.ActionName.clear();
        t.TargetZoom = 3.0f;
    });
    Step(2);
    // (3 - 2) / (6 - 2) = 0.25; the marker was put back to 0 before, so the value comes from this
    // trigger.
    EXPECT_FLOAT_EQ(panel->get_MarkerPosition(), 0.25f);
    EXPECT_EQ(TakeSends(), 0);
    unnamed->get_gameObject()->SetActive(false);

    // The hold of 10 s cannot run out in the two frames below, so the send is due to full zoom
    // alone, which is setting 1.
    MakeTrigger<game::ScopeZoomTrigger>([](auto& t) {
        t.HoldTime = 10.0f;
        t.SendAtFullZoom = true;
    });
    Step(1);
    EXPECT_EQ(TakeSends(), 0);  // the start step runs before the first frame's test
    scope->SetSetting(1.0f);
    Step(1);
    EXPECT_EQ(TakeSends(), 1);
}

TEST_F(ActionTriggersTest, TheWeaponStateTriggerNeedsTheApplicationRootAndACurrentWeapon) {
    auto* trigger = MakeTrigger<game::WeaponStateTrigger>();
    Step(2);
    EXPECT_EQ(TakeSends(), 0);
    // The trigger was enabled before the root existed and is not touched here: it starts sending
    // by itself, once a frame, when root and weapon are there.
    MakeMissionShooter();
    Step(2);
    EXPECT_EQ(TakeSends(), 2);
    trigger->get_gameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(TakeSends(), 0);
}

}  // namespace
