/*
 * Exercises the ActorMarker component itself: what Attach sets up for an actor, and what later
 * calls and frames make of the icons, edge indicator, badge, timed indicator, reward pop-ups,
 * offscreen hints and target cue. A test takes a bare marker from MakeMarker, gives it the parts
 * that Attach should meet, and then attaches it to an actor from Build. The markers share one
 * OffscreenIndicatorSet, so the fixture clears it on both sides of a test. Update is called
 * directly where a single pass is under test, and Step or StepSeconds where time or deferred
 * destruction matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorMarker.h"
#include "actors/OffscreenIndicatorSet.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "vromi/VromiProcessBase.h"
#include "weapons/AimTargetDetector.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ActorMarker;
using game::AnimalActor;
using game::MarkerToggle;
using game::OffscreenIndicatorSet;

// A target cue that counts how often it is started.
class CountingCue final : public game::VromiSinglePhaseProcess {
public:
    bool Begin(int) override {
        ++begun;
        return false;
    }
    // A count and not a flag, so a repeated start shows up as 2.
    int begun = 0;
};

// A running mission "hunt" whose objective names no known animal, an overlay
// camera at the origin looking along +z, and timed indicators of 2 seconds.
class ActorMarkerTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        LoadMissions({{{"id", "hunt"}, {"killType", "100"}, {"targetId", "nobody"}}});
        // These 2 seconds are the value from which the timed indicator counts down, and they are
        // in place before the mission starts and a marker is attached.
        auto settings = std::make_shared<game::GlobalSettings>();
        settings->set_TimedIndicatorDuration(2.0f);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        // The set is a single shared instance. An entry or a switched-off state left over from
        // another test would upset checks such as the one for exactly one entry.
        OffscreenIndicatorSet::ClearInstance();
        StartMission("hunt");
        auto* view = GameObject::Create("View")->AddComponent<engine::Camera>();
        game::AppRoot::get_Instance()->set_ViewCamera(view);
    }
    void TearDown() override {
        // Cleared before the base fixture takes down its world, since the entries refer to
        // indicators in it. The ring radius has a reset of its own beside ClearInstance, so both
        // are called.
        OffscreenIndicatorSet::ClearInstance();
        OffscreenIndicatorSet::ResetRingRadius();
        ActorDatabaseFixture::TearDown();
    }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    // A marker with its anchor, edge indicator and icon row, not yet attached.
    static ActorMarker* MakeMarker() {
        // The label's own transform serves as the anchor, while the edge indicator and icon row
        // are children of it. All other parts stay unset, so a test that needs one assigns it
        // itself.
        GameObject* label = GameObject::Create("Label");
        auto* marker = label->AddComponent<ActorMarker>();
        marker->screenAnchor = label->get_transform();
        marker->edgeIndicator = Child(label, "Edge")->get_transform();
        marker->iconRow = Child(label, "Icons")->get_transform();
        return marker;
    }
};

TEST_F(ActorMarkerTest, IconsAreCentredInTheirRow) {
    GameObject* icon = GameObject::Create("Icon");
    // The prefab stands away from zero on purpose: a copy that kept the prefab's position would
    // show 7 in y and z.
    icon->get_transform()->set_localPosition({7.0f, 7.0f, 7.0f});
    struct Case {
        int count;
        std::vector<float> xs;
    };
    // Icons stand 20 apart around zero, at (i - (count - 1) / 2) * 20. Three icons start at -20,
    // two at -10, a single one sits at 0, and a count of 0 leaves the row empty.
    for (const Case& c : {Case{3, {-20.0f, 0.0f, 20.0f}}, Case{1, {0.0f}}, Case{0, {}}, Case{2, {-10.0f, 10.0f}}}) {
        ActorMarker* marker = MakeMarker();
        marker->iconPrefab = icon;
        marker->Attach(Build("k0"), c.count);
        engine::Transform* row = marker->iconRow.get();
        ASSERT_EQ(row->get_childCount(), static_cast<int>(c.xs.size())) << c.count;
        for (int i = 0; i < row->get_childCount(); ++i) {
            const Vector3 at = row->GetChild(i)->get_localPosition();
            EXPECT_FLOAT_EQ(at.x, c.xs[static_cast<std::size_t>(i)]) << c.count << " " << i;
            EXPECT_FLOAT_EQ(at.y, 0.0f);
            EXPECT_FLOAT_EQ(at.z, 0.0f);
        }
    }
}

TEST_F(ActorMarkerTest, AKind3ActorGetsNoEdgeIndicatorAndADestroyedMarkerLeavesTheRing) {
    ActorMarker* plain = MakeMarker();
    plain->Attach(Build("k0"), 0);
    ActorMarker* kind3 = MakeMarker();
    kind3->Attach(Build("k3"), 0);
    EXPECT_TRUE(plain->get_Registered());
    EXPECT_FALSE(kind3->get_Registered());
    OffscreenIndicatorSet& ring = OffscreenIndicatorSet::get_Instance();
    // Two markers were attached, so a single entry shows that the second was refused and not
    // merely flagged. Destroying the first marker must also remove its entry, or the set would
    // keep pointing at an indicator that is gone; the Step lets the destruction happen.
    ASSERT_EQ(ring.get_Entries().size(), 1u);
    EXPECT_EQ(ring.get_Entries()[0].get_Indicator(), plain->edgeIndicator.get());
    engine::Object::Destroy(plain->get_gameObject());
    Step();
    EXPECT_TRUE(ring.get_Entries().empty());
}

TEST_F(ActorMarkerTest, WithoutKnownMissionAnimalsAnyRewardShowsTheLargePopUp) {
    ActorMarker* marker = MakeMarker();
    marker->smallRewardPrefab = GameObject::Create("Small");
    marker->largeRewardPrefab = GameObject::Create("Large");
    marker->Attach(Build("k0"), 0);
    // The reward has to be strictly above the threshold, which is 0 here because the objective
    // names no known animal. So 1 brings the large pop-up and 0 the small one. LastRewardPopup
    // then names the newer pop-up.
    marker->ShowRewardPopup(1);
    ASSERT_NE(marker->get_LastRewardPopup(), nullptr);
    EXPECT_EQ(marker->get_LastRewardPopup()->get_name(), "Large(Clone)");
    EXPECT_EQ(marker->get_LastRewardPopup()->get_transform()->get_parent(), marker->get_transform());
    const Vector3 at = marker->get_LastRewardPopup()->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.y, 100.0f);
    EXPECT_FLOAT_EQ(at.z, -25.0f);
    marker->ShowRewardPopup(0);  // not above the threshold 0
    EXPECT_EQ(marker->get_LastRewardPopup()->get_name(), "Small(Clone)");
}

TEST_F(ActorMarkerTest, TheTimedIndicatorCountsOnlyOnTheViewportAndGoesAtDeath) {
    ActorMarker* marker = MakeMarker();
    marker->timedIndicator = Child(marker->get_gameObject(), "Timed");
    marker->timedIndicator->SetActive(false);
    AnimalActor* actor = Build("k0");
    marker->Attach(actor, 0);
    // The indicator's own position decides whether it is on the viewport, not the actor's. This
    // point lies in front of the camera, while x = 500 further down is far off to the side.
    marker->timedIndicator->get_transform()->set_position({0.0f, 0.0f, 5.0f});
    marker->ShowTimedIndicator();
    ASSERT_TRUE(marker->timedIndicator->get_activeSelf());
    EXPECT_FLOAT_EQ(marker->get_TimedIndicatorTime(), 2.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(marker->get_TimedIndicatorTime(), 1.0f, 0.05f);
    marker->timedIndicator->get_transform()->set_position({500.0f, 0.0f, 5.0f});
    // Two seconds would more than use up the one that is left, so a countdown still running off
    // the viewport would end the indicator here.
    StepSeconds(2.0f);
    EXPECT_NEAR(marker->get_TimedIndicatorTime(), 1.0f, 0.05f);
    EXPECT_TRUE(marker->timedIndicator->get_activeSelf());
    // Without the view camera it counts down: no viewport can hold it back.
    game::AppRoot::get_Instance()->set_ViewCamera(nullptr);
    StepSeconds(0.5f);
    EXPECT_NEAR(marker->get_TimedIndicatorTime(), 0.5f, 0.05f);
    // About half a second is still left, so it is the death and not the end of the countdown that
    // hides the indicator.
    actor->set_IsDead(true);
    Step();
    EXPECT_FALSE(marker->timedIndicator->get_activeSelf());
}

TEST_F(ActorMarkerTest, TheSpottedStateHidesTheBadgeAndSwitchesTheRing) {
    ActorMarker* marker = MakeMarker();
    marker->spottedObject = Child(marker->get_gameObject(), "Spotted");
    // The marker is not handed the toggle: it has to find it below its edge indicator, so the
    // toggle is built there before Attach.
    GameObject* toggleObject = Child(marker->edgeIndicator->get_gameObject(), "Cue");
    auto* toggle = toggleObject->AddComponent<MarkerToggle>();
    toggle->objectA = Child(toggleObject, "A");
    toggle->objectB = Child(toggleObject, "B");
    marker->Attach(Build("k0"), 0);
    GameObject* badge = GameObject::Create("Badge");
    marker->SetBadge(badge);
    EXPECT_EQ(badge->get_transform()->get_parent(), marker->edgeIndicator->get_transform());
    EXPECT_FALSE(badge->get_activeSelf());
    EXPECT_EQ(marker->get_CueToggle(), toggle);
    marker->SetBadgeVisible(true);
    EXPECT_TRUE(badge->get_activeSelf());

    // One call changes three things: the badge goes, the spotted object comes, and the shared set
    // is switched off, which concerns the ring as a whole and not this marker alone. The cue
    // follows only with the next frame.
    marker->SetSpotted(true, false);
    EXPECT_FALSE(badge->get_activeSelf());
    EXPECT_TRUE(marker->spottedObject->get_activeSelf());
    EXPECT_FALSE(OffscreenIndicatorSet::get_Instance().get_Enabled());
    marker->SetBadgeVisible(true);  // ignored while spotted
    EXPECT_FALSE(badge->get_activeSelf());
    Step();  // a spotted marker without its cue kept hides the cue
    EXPECT_FALSE(toggleObject->get_activeSelf());

    // The badge comes back without another SetBadgeVisible, so being spotted covers it for a while
    // and does not forget that it was wanted.
    marker->SetSpotted(false, false);
    EXPECT_TRUE(badge->get_activeSelf());
    EXPECT_FALSE(marker->spottedObject->get_activeSelf());
    EXPECT_TRUE(OffscreenIndicatorSet::get_Instance().get_Enabled());

    toggle->ShowB();
    EXPECT_FALSE(toggle->objectA->get_activeSelf());
    EXPECT_TRUE(toggle->objectB->get_activeSelf());
    toggle->ShowA();
    EXPECT_TRUE(toggle->objectA->get_activeSelf());
    EXPECT_FALSE(toggle->objectB->get_activeSelf());
    // With B unset, ShowB must leave A alone, or the toggle would end up showing nothing at all.
    toggle->objectB = nullptr;
    toggle->ShowB();  // nothing to show: A stays
    EXPECT_TRUE(toggle->objectA->get_activeSelf());
}

TEST_F(ActorMarkerTest, TheAttachedObjectShowsOnceUntilHidden) {
    ActorMarker* marker = MakeMarker();
    marker->attachedPrefab = GameObject::Create("Attached");
    marker->Attach(Build("k0"), 0);
    marker->ShowAttached();
    GameObject* first = marker->get_AttachedInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_transform()->get_parent(), marker->edgeIndicator->get_transform());
    EXPECT_FLOAT_EQ(first->get_transform()->get_position().z, 25.0f);
    // A repeated call must keep the living instance, or copies would pile up on the edge
    // indicator. After HideAttached a frame passes before the getter is null, and then the next
    // call may create a new instance.
    marker->ShowAttached();
    EXPECT_EQ(marker->get_AttachedInstance(), first);
    marker->HideAttached();
    Step();
    EXPECT_EQ(marker->get_AttachedInstance(), nullptr);
    marker->ShowAttached();
    EXPECT_NE(marker->get_AttachedInstance(), nullptr);
}

TEST_F(ActorMarkerTest, AnActorOffTheOverlayGetsAHintTurnedTowardsIt) {
    // The hint prefab is written into the test's own assets, and what was loaded before is
    // forgotten, so that an earlier load cannot stand in for the new file.
    assets->Write("Resources/Actors/MarkerHint.prefab.json", Shipped("Actors/MarkerHint.prefab.json"));
    TempAssets::ForgetLoaded();
    GameObject* world = GameObject::Create("World");
    world->set_tag(game::ShooterRig::kWorldCameraTag);
    world->AddComponent<engine::Camera>();
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<engine::Camera>();
    rig->AddComponent<game::ShooterRig>();
    Step();
    ActorMarker* marker = MakeMarker();
    AnimalActor* actor = Build("k0");
    marker->Attach(actor, 0);
    actor->get_transform()->set_position({0.0f, -1.0f, 10.0f});  // the screen centre
    marker->ShowOffscreenHint();
    EXPECT_TRUE(marker->get_Hints().empty());
    actor->get_transform()->set_position({-1000.0f, -1.0f, 10.0f});  // far to the left
    marker->ShowOffscreenHint();
    ASSERT_EQ(marker->get_Hints().size(), 1u);
    GameObject* hint = marker->get_Hints()[0].get();
    // The turn about z is counted from pointing right, so an actor straight to the left gives 180
    // degrees.
    EXPECT_NEAR(hint->get_transform()->get_eulerAngles().z, 180.0f, 0.1f);
    ASSERT_NE(hint->GetComponent<game::MarkerHintTimer>(), nullptr);
    StepSeconds(1.6f);  // the hint ends its life and drops out of the list
    EXPECT_TRUE(marker->get_Hints().empty());

    // Ended hints drop out one per frame.
    marker->ShowOffscreenHint();
    marker->ShowOffscreenHint();
    ASSERT_EQ(marker->get_Hints().size(), 2u);
    // Destroying a hint leaves its entry in the list until the marker's next frames, so the loop
    // can walk the list while destroying. The first Step then takes the size from 2 to 1 and the
    // second to 0.
    for (const auto& made : marker->get_Hints()) engine::Object::DestroyImmediate(made.get());
    Step();
    EXPECT_EQ(marker->get_Hints().size(), 1u);
    Step();
    EXPECT_TRUE(marker->get_Hints().empty());
}

TEST_F(ActorMarkerTest, AKind3ActorOrAMissionWithAKind2ObjectiveShowsNoTimedIndicator) {
    struct Case {
        std::string actor;
        std::string mission;
        bool shown;
    };
    LoadMissions({{{"id", "hunt"}, {"targetId", "k0"}}, {{"id", "timed"}, {"targetId", "k0"}, {"kind", "7"}}});
    auto settings = std::make_shared<game::GlobalSettings>();
    settings->set_TimedIndicatorDuration(2.0f);
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    // The second case differs from the first only in its actor and the third only in its mission,
    // so each is a reason of its own to refuse. A refused indicator also keeps its time at 0 and
    // is not merely left invisible.
    for (const Case& c : {Case{"k0", "hunt", true}, Case{"k3", "hunt", false}, Case{"k0", "timed", false}}) {
        game::AppRoot::FindMissionSession()->set_CurrentMissionId(c.mission);
        ActorMarker* marker = MakeMarker();
        marker->timedIndicator = Child(marker->get_gameObject(), "Timed");
        marker->timedIndicator->SetActive(false);
        marker->Attach(Build(c.actor), 0);
        marker->ShowTimedIndicator();
        EXPECT_EQ(marker->timedIndicator->get_activeSelf(), c.shown) << c.actor << " " << c.mission;
        EXPECT_FLOAT_EQ(marker->get_TimedIndicatorTime(), c.shown ? 2.0f : 0.0f);
    }
}

TEST_F(ActorMarkerTest, TheAimHighlightAndMeterFollowTheDetector) {
    auto* detector = GameObject::Create("Detector")->AddComponent<game::AimTargetDetector>();
    ActorMarker* marker = MakeMarker();
    marker->aimHighlight = Child(marker->get_gameObject(), "Highlight");
    marker->aimHighlight->SetActive(false);
    marker->aimMeter = Child(marker->get_gameObject(), "Meter")->AddComponent<game::VromiMeter>();
    AnimalActor* actor = Build("k0");
    marker->Attach(actor, 0);
    struct Case {
        bool aimedHere;
        bool spotted;
        float progress;
        bool highlighted;
        float meter;
    };
    // Progress is held between 0 and 1 on the meter: 1.7 shows as 1 and -0.5 as 0. Being spotted
    // turns off the highlight but not the meter, which is full in the second case.
    for (const Case& c : {Case{true, false, 0.4f, true, 0.4f}, Case{true, true, 1.7f, false, 1.0f},
                          Case{false, false, -0.5f, false, 0.0f}}) {
        detector->set_AimedActor(c.aimedHere ? actor : Build("k1"));
        detector->set_AimedProgress(c.progress);
        actor->set_IsSpotted(c.spotted);
        // Update is called directly, with no frame in between, so the marker reads the detector
        // exactly as it was just set.
        marker->Update();
        EXPECT_EQ(marker->aimHighlight->get_activeSelf(), c.highlighted) << c.progress;
        EXPECT_FLOAT_EQ(marker->aimMeter->get_Value(), c.meter) << c.progress;
    }
}

TEST_F(ActorMarkerTest, AFleeingMissionTargetWithTheCueFlagStartsItsCueOnce) {
    LoadMissions({{{"id", "hunt"}, {"targetId", "k0"}}});
    game::SpawnBehaviourDefinition cue;
    cue.id = "cue";
    cue.targetCue = true;
    // Added before any actor is built, because Build refers to the behaviour by this id.
    game::ActorRecords::AddSpawnBehaviour(cue);
    struct Case {
        bool target;  // an actor left out of the mission is no target
        std::string behaviour;
        bool fleeing;
        bool started;
    };
    // The first case meets all three conditions: a mission target, a behaviour with the cue flag,
    // and state 4. Each of the others lacks exactly one, so none of the conditions can be dropped
    // unnoticed.
    for (const Case& c : {Case{true, "cue", true, true}, Case{false, "cue", true, false},
                          Case{true, "roam", true, false}, Case{true, "cue", false, false}}) {
        ActorMarker* marker = MakeMarker();
        auto* counting = marker->get_gameObject()->AddComponent<CountingCue>();
        marker->targetCue = counting;
        GameObject* toggleObject = Child(marker->edgeIndicator->get_gameObject(), "Cue");
        auto* toggle = toggleObject->AddComponent<MarkerToggle>();
        toggle->objectA = Child(toggleObject, "A");
        toggle->objectB = Child(toggleObject, "B");
        toggle->ShowA();
        AnimalActor* actor = Build("k0", c.behaviour, !c.target);
        marker->Attach(actor, 0);
        Step();  // the actor starts its states
        if (c.fleeing) actor->ChangeState(4);
        ASSERT_EQ(actor->get_CurrentStateId() == 4, c.fleeing);
        // The conditions still hold at the second update, yet the count must stay at 1, so the
        // marker has to remember that it started the cue. The same start turns the toggle from A
        // to B.
        marker->Update();
        marker->Update();
        EXPECT_EQ(counting->begun, c.started ? 1 : 0) << c.target << " " << c.behaviour << " " << c.fleeing;
        EXPECT_EQ(toggle->objectB->get_activeSelf(), c.started);
        EXPECT_EQ(toggle->objectA->get_activeSelf(), !c.started);
    }
}

}  // namespace
