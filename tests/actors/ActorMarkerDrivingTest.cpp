/*
 * Exercises how an AnimalActor drives the marker attached to it: its place and scale on the
 * overlay, the health bar with its trailing fill, the kill indicator, the fading of widgets, and
 * when the actor counts as spotted. The fixture builds mission, cameras, actor and a label with
 * its parts, attaches the label, and the tests start from that state. A test calls UpdateMarker,
 * UpdateHealthBar or UpdateFade itself to look at one stage, or lets Step and StepSeconds run
 * whole frames where time matters. The last test checks which colliders an actor leaves out of its
 * hit colliders. Static switches changed by a test are put back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorMarker.h"
#include "actors/ShotHitRecord.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/MeshCollider.h"
#include "engine/SphereCollider.h"
#include "engine/GameObject.h"
#include "app/TimeScaleController.h"
#include "engine/Application.h"
#include "engine/Transform.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiWidget.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ActorMarker;
using game::AnimalActor;

// A running mission on k0 with an overlay camera of size 1 and the rig's
// world camera at the origin looking along +z; an actor with a marker whose
// health bar has both fills, a kill indicator and one widget.
class ActorMarkerDrivingTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        LoadMissions({{{"id", "hunt"}, {"killType", "100"}, {"targetId", "k0"}, {"targetCount", "5"}}});
        StartMission("hunt");
        auto* view = GameObject::Create("View")->AddComponent<engine::Camera>();
        view->set_orthographic(true);
        view->set_orthographicSize(1.0f);
        game::AppRoot::get_Instance()->set_ViewCamera(view);
        world = GameObject::Create("World");
        // The world camera carries a tag and is not handed to the rig by pointer. Tag and camera
        // are in place before the rig component is added, and a frame runs before the actor is
        // built.
        world->set_tag(game::ShooterRig::kWorldCameraTag);
        world->AddComponent<engine::Camera>();
        rig = GameObject::Create("Rig");
        rig->AddComponent<engine::Camera>();
        rig->AddComponent<game::ShooterRig>();
        Step();

        actor = Build("k0");
        label = GameObject::Create("Label");
        marker = label->AddComponent<ActorMarker>();
        // The parts are hung below the label and wired into the marker before AttachMarker, so the
        // actor meets a finished label. A test that adds a widget later attaches the label again.
        marker->healthBar = Child(label, "HealthBar");
        marker->healthMeter = Child(marker->healthBar.get(), "Fill")->AddComponent<game::VromiMeter>();
        marker->healthTrailMeter = Child(marker->healthBar.get(), "Trail")->AddComponent<game::VromiMeter>();
        marker->killIndicator = Child(label, "Kill");
        widget = Child(label, "Icon")->AddComponent<game::VromiWidget>();
        actor->AttachMarker(label);
        Step();
        actor->set_MaxHealth(100.0f);
        actor->set_Health(100.0f);
    }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }

    // The actor placed so that its raised aim point lies `depth` ahead of the camera.
    void PlaceAhead(float depth) {
        // The offset is measured from where the actor stands now, so this can be called
        // repeatedly. The aim point ends at y = -0.1, and the raise of 0.1 brings it onto the
        // camera's axis: with an offset.y of 1.5 the actor would go to y = -1.6.
        const Vector3 offset = actor->get_AimPoint() - actor->get_transform()->get_position();
        actor->get_transform()->set_position({0.0f, -(offset.y + 0.1f), depth});
    }

    // A living hit that halves the actor's health.
    void Hit() {
        // The record carries the health that is left, not the damage: 100 gives 50, and a second
        // call would give 25. Unlike the lethal record built further down, it does not set killed.
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        record->info.killCode = 1;
        record->healthAfter = actor->get_Health() / 2.0f;
        record->zoneHits.push_back(game::ShotHitRecord::FromRayHit({}, "Body"));
        actor->TakeHit(record);
    }

    // Plain pointers, which nothing resets when their object is destroyed. A test that destroys
    // one of these objects must not use its pointer afterwards.
    GameObject* world = nullptr;
    GameObject* rig = nullptr;
    AnimalActor* actor = nullptr;
    GameObject* label = nullptr;
    ActorMarker* marker = nullptr;
    game::VromiWidget* widget = nullptr;
};

// The expected scales fit 1 - depth * depth / 1000 with a floor of 0.5: depth 10 gives 0.9, depth
// 4 gives 0.984, and depth 30 would give 0.1 but is held at 0.5.
TEST_F(ActorMarkerDrivingTest, TheMarkerShrinksWithDistanceAndHidesBehindTheCamera) {
    struct Case {
        float depth;
        bool shown;
        float scale;
    };
    // The case behind the camera comes last, after one that showed the label, so the label really
    // has to be switched off. Its scale must be 0.9 and not the 0.984 of the case before, so the
    // scale is set for a hidden marker too.
    for (const Case& c :
         {Case{10.0f, true, 0.9f}, Case{30.0f, true, 0.5f}, Case{4.0f, true, 0.984f}, Case{-10.0f, false, 0.9f}}) {
        PlaceAhead(c.depth);
        actor->UpdateMarker();
        EXPECT_EQ(label->get_activeSelf(), c.shown) << c.depth;
        const Vector3 scale = label->get_transform()->get_localScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-4f) << c.depth;
        EXPECT_NEAR(scale.z, c.scale, 1e-4f) << c.depth;
        if (!c.shown) continue;
        // On the screen centre, at the camera depth pushed behind the overlay.
        const Vector3 at = label->get_transform()->get_position();
        EXPECT_NEAR(at.x, 0.0f, 1e-3f);
        EXPECT_NEAR(at.y, 0.0f, 1e-3f);
        EXPECT_NEAR(at.z, c.depth + AnimalActor::kMarkerDepthOffset, 0.01f);
    }
}

TEST_F(ActorMarkerDrivingTest, WithoutTheRigsCameraTheMarkerHides) {
    PlaceAhead(10.0f);
    actor->UpdateMarker();
    ASSERT_TRUE(label->get_activeSelf());
    // Destroy takes effect with the frame, hence the Step before the next update. Without a camera
    // the conversion has no point to give and answers zero, even for a point 10 units ahead.
    engine::Object::Destroy(rig);
    engine::Object::Destroy(world);
    Step();
    actor->UpdateMarker();
    EXPECT_FALSE(label->get_activeSelf());
    EXPECT_EQ(AnimalActor::WorldToOverlayPointRig({0.0f, 0.0f, 10.0f}), Vector3::zero);
}

// The fill is not the bare share of health. The expected values fit 0.1 + 0.9 * share: 50 of 100
// gives 0.55 and 80 of 100 gives 0.82.
TEST_F(ActorMarkerDrivingTest, TheTrailFallsBehindTheHealthFillAndRisesWithItAtOnce) {
    PlaceAhead(10.0f);
    EXPECT_FALSE(actor->UpdateHealthBar());  // full health: no bar
    EXPECT_FALSE(marker->healthBar->get_activeSelf());
    Hit();
    ASSERT_FLOAT_EQ(actor->get_Health(), 50.0f);
    // The trail starts at the full 1.0, so after 0.9 s it stands at 0.775 while the fill is
    // already down at 0.55. The two stretches make 1.85 s, just enough to close the gap of 0.45.
    StepSeconds(0.9f);
    EXPECT_TRUE(marker->healthBar->get_activeSelf());
    EXPECT_FLOAT_EQ(marker->healthMeter->get_Value(), 0.55f);
    EXPECT_NEAR(marker->healthTrailMeter->get_Value(), 1.0f - 0.9f * 0.25f, 0.01f);
    StepSeconds(0.95f);  // 1.8 s at 0.25 per second reach the fill
    EXPECT_FLOAT_EQ(marker->healthTrailMeter->get_Value(), 0.55f);
    // Health goes up without a hit, so the trail has no fall to show and jumps with the fill in
    // the same frame. Nothing restarts the bar's time either: 1.85 s, one frame and 1.5 s lie past
    // its three seconds.
    actor->set_Health(80.0f);
    Step();
    EXPECT_FLOAT_EQ(marker->healthMeter->get_Value(), 0.82f);
    EXPECT_FLOAT_EQ(marker->healthTrailMeter->get_Value(), 0.82f);
    StepSeconds(1.5f);  // three seconds after the hit the bar goes
    EXPECT_FALSE(marker->healthBar->get_activeSelf());
}

TEST_F(ActorMarkerDrivingTest, AKillShowsTheKillIndicatorForThreeSeconds) {
    PlaceAhead(10.0f);
    // The hit gives the actor a reason to show its bar, and the death has to overrule it. IsDead
    // is set directly, without a lethal record, so the indicator must follow from the state alone.
    Hit();
    actor->set_IsDead(true);
    Step();
    EXPECT_TRUE(marker->killIndicator->get_activeSelf());
    EXPECT_FALSE(marker->healthBar->get_activeSelf());  // a dead actor has no bar
    StepSeconds(3.1f);
    EXPECT_FALSE(marker->killIndicator->get_activeSelf());
}

// A kill camera's bullet lands after the frame's marker update: the bar, shown at
// the health the actor had, goes with the kill, not one frame later.
TEST_F(ActorMarkerDrivingTest, AKillLandingAfterTheMarkersUpdateTakesTheHealthBarAtOnce) {
    PlaceAhead(10.0f);
    Hit();
    Step();
    ASSERT_TRUE(marker->healthBar->get_activeSelf());
    ASSERT_FLOAT_EQ(marker->healthMeter->get_Value(), 0.55f);
    auto lethal = std::make_shared<game::ActorHitRecord>(actor);
    lethal->info.killCode = 1;
    lethal->healthAfter = 0.0f;
    lethal->killed = true;
    lethal->zoneHits.push_back(game::ShotHitRecord::FromRayHit({}, "Body"));
    // No Step runs between this hit and the first check, so TakeHit itself has to hide the bar.
    // The Step after it shows that the next marker update does not bring the bar back.
    actor->TakeHit(lethal);
    ASSERT_TRUE(actor->get_IsDead());
    EXPECT_FALSE(marker->healthBar->get_activeSelf());
    Step();
    EXPECT_FALSE(marker->healthBar->get_activeSelf());
    EXPECT_TRUE(marker->killIndicator->get_activeSelf());
}

TEST_F(ActorMarkerDrivingTest, AWidgetCloseToTheFadeIsLeftAndTheEndValuesAlwaysSet) {
    struct Case {
        float fade;
        float alpha;
        float expected;
    };
    PlaceAhead(10.0f);
    actor->UpdateMarker();  // on the screen: its widgets are active
    for (const Case& c :
         {Case{0.5f, 0.52f, 0.52f}, Case{0.5f, 0.6f, 0.5f}, Case{1.0f, 0.98f, 1.0f}, Case{0.0f, 0.02f, 0.0f}}) {
        widget->set_Color({1.0f, 0.5f, 0.25f, c.alpha});
        actor->SetFadeTarget(true, c.fade);
        actor->UpdateFade();
        EXPECT_FLOAT_EQ(widget->get_Color().a, c.expected) << c.fade << " " << c.alpha;
        EXPECT_FLOAT_EQ(widget->get_Color().g, 0.5f);
    }
}

TEST_F(ActorMarkerDrivingTest, UnderTheRigsFlagThePartsFadeAndTheWidgetsAreLeft) {
    PlaceAhead(10.0f);
    actor->UpdateMarker();
    ASSERT_TRUE(actor->get_Parts().empty());
    // The flag changes what the fade is applied to, not the fade itself: FadeAlpha reaches 1 while
    // the widget keeps 0.3. After the flag goes off the alpha is the same as before, yet the
    // widget must be set, so a steady alpha alone is no reason to skip it.
    rig->GetComponent<game::ShooterRig>()->set_Flag(true);
    widget->set_Color({1.0f, 1.0f, 1.0f, 0.3f});
    actor->SetFadeTarget(true, 1.0f);
    actor->UpdateFade();
    EXPECT_FLOAT_EQ(actor->get_FadeAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(widget->get_Color().a, 0.3f) << "an actor without parts fades nothing under the flag";
    rig->GetComponent<game::ShooterRig>()->set_Flag(false);
    actor->UpdateFade();
    EXPECT_FLOAT_EQ(widget->get_Color().a, 1.0f);
}

// The fade's walk of the widgets is skipped while nothing would change; a
// colour set from elsewhere, a widget that shows or a new alpha brings it back.
TEST_F(ActorMarkerDrivingTest, AtASteadyAlphaTheWidgetsAreSetAgainOnceAColourChangesOrAWidgetShows) {
    auto* hidden = Child(label, "Hint")->AddComponent<game::VromiWidget>();
    hidden->get_gameObject()->SetActive(false);
    hidden->set_Color({1.0f, 1.0f, 1.0f, 0.2f});
    // Attached a second time because the label has gained a widget since SetUp. The odd alpha of
    // 0.2 on that widget shows whether an update has touched it.
    actor->AttachMarker(label);
    PlaceAhead(10.0f);
    actor->UpdateMarker();
    actor->SetFadeTarget(true, 1.0f);
    actor->UpdateFade();
    ASSERT_FLOAT_EQ(widget->get_Color().a, 1.0f);
    actor->UpdateFade();
    EXPECT_FLOAT_EQ(widget->get_Color().a, 1.0f);
    EXPECT_FLOAT_EQ(hidden->get_Color().a, 0.2f) << "a hidden widget is left as it is";

    widget->set_Color({1.0f, 0.5f, 0.25f, 0.3f});
    actor->UpdateFade();
    EXPECT_FLOAT_EQ(widget->get_Color().a, 1.0f);
    EXPECT_FLOAT_EQ(widget->get_Color().g, 0.5f);

    hidden->get_gameObject()->SetActive(true);
    actor->UpdateFade();
    EXPECT_FLOAT_EQ(hidden->get_Color().a, 1.0f);

    actor->SetFadeTarget(true, 0.0f);
    actor->UpdateFade();
    EXPECT_FLOAT_EQ(widget->get_Color().a, 0.0f);
    EXPECT_FLOAT_EQ(hidden->get_Color().a, 0.0f);
}

TEST_F(ActorMarkerDrivingTest, TheMarkerIsTheCurrentLabelsAndNoneOnceTheLabelIsGone) {
    EXPECT_EQ(actor->get_Marker(), marker);
    GameObject* second = GameObject::Create("SecondLabel");
    auto* secondMarker = second->AddComponent<ActorMarker>();
    // The marker follows the label in use, so a label without one gives null and not the marker
    // before it. DestroyImmediate needs no frame, so the getter must notice the lost label without
    // any update in between.
    actor->AttachMarker(second);
    EXPECT_EQ(actor->get_Marker(), secondMarker);
    actor->AttachMarker(GameObject::Create("Bare"));
    EXPECT_EQ(actor->get_Marker(), nullptr) << "a label without a marker";
    actor->AttachMarker(second);
    EXPECT_EQ(actor->get_Marker(), secondMarker);
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(actor->get_Marker(), nullptr);
}

TEST_F(ActorMarkerDrivingTest, ANewMarkerFadesInFromNothing) {
    AnimalActor* other = Build("k0");
    other->AttachMarker(Child(GameObject::Create("Overlay"), "Label"));
    // No fade target is set here, so one update makes only part of the way from 0 to 1. After
    // SetFadeTarget(true, ...) the other tests expect the target to be reached in a single update.
    EXPECT_FLOAT_EQ(other->get_FadeAlpha(), 0.0f);
    other->UpdateFade();
    EXPECT_GT(other->get_FadeAlpha(), 0.0f);
    EXPECT_LT(other->get_FadeAlpha(), 1.0f);
}

TEST_F(ActorMarkerDrivingTest, OnlyAFirstSpottingByTheAimIsWithdrawn) {
    struct Case {
        std::vector<bool> marks;  // byAim of each spotting, in order
        bool spottedAfterClear;
    };
    const Case cases[] = {
        {{true}, false},
        {{false}, true},
        {{false, true}, true},   // an ability's or the detector's sighting stays
        {{true, false}, false},  // the first sighting decides
    };
    // Each case gets a new actor, because an earlier mark decides how later ones count. With
    // {true, false} the second mark does not turn the sighting into a lasting one, and with
    // {false, true} the aim does not make it withdrawable.
    for (const Case& c : cases) {
        AnimalActor* target = Build("k0");
        for (bool byAim : c.marks) target->MarkSpotted(byAim);
        EXPECT_TRUE(target->get_IsSpotted());
        EXPECT_EQ(target->get_SpottedByAim(), c.marks.front());
        target->ClearSpotted();
        EXPECT_EQ(target->get_IsSpotted(), c.spottedAfterClear) << c.marks.size() << c.marks.front();
    }
}

// Being spotted and the way it happened are two values. set_IsSpotted writes only the first, while
// ClearSpottedFlags resets the way as well, so a state set directly after it counts as not seen by
// aim and outlasts ClearSpotted.
TEST_F(ActorMarkerDrivingTest, SpottedSetDirectlyKeepsHowItWasSpotted) {
    AnimalActor* target = Build("k0");
    target->MarkSpotted(true);
    target->set_IsSpotted(false);
    EXPECT_FALSE(target->get_IsSpotted());
    EXPECT_TRUE(target->get_SpottedByAim()) << "the way of the sighting is left as it was";
    target->ClearSpottedFlags();
    target->set_IsSpotted(true);
    EXPECT_FALSE(target->get_SpottedByAim());
    target->ClearSpotted();
    EXPECT_TRUE(target->get_IsSpotted()) << "not an aim sighting: it stays";
}

TEST_F(ActorMarkerDrivingTest, NoSpottingWhileSuppressedOrForAnUnspottableKind) {
    // The switch is static and so shared by all actors, which is why it is put back before the
    // checks. A mark made meanwhile is dropped, not kept for later. The k7 actor then refuses its
    // mark with the switch already off.
    AnimalActor::spottingSuppressed = true;
    actor->MarkSpotted(false);
    AnimalActor::spottingSuppressed = false;
    EXPECT_FALSE(actor->get_IsSpotted());
    AnimalActor* range = Build("k7");
    range->MarkSpotted(false);
    EXPECT_FALSE(range->get_IsSpotted());
}

TEST_F(ActorMarkerDrivingTest, WithTheHudButNoShooterThePlayerIsNotAiming) {
    // Only the HUD is created, so the question about aiming has to be answered without a shooter.
    // With aiming ruled out, the hit is the one reason left for the bar.
    GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    ASSERT_TRUE(game::MissionHudController::get_Exists());
    EXPECT_FALSE(AnimalActor::get_IsPlayerAiming());
    PlaceAhead(10.0f);
    Hit();
    EXPECT_TRUE(actor->UpdateHealthBar());  // shown for the hit, not for aiming
}

TEST_F(ActorMarkerDrivingTest, QueuePathAnimalsSpotThemselvesUnlessSwitchedOff) {
    struct Case {
        std::string id;
        bool switchOff;
        bool exclude;
        bool spotted;
    };
    const Case cases[] = {
        {"k4", false, false, true},
        {"k4", true, false, false},
        {"k4", false, true, false},
        {"k0", false, false, false},
    };
    // The debug option belongs to the whole application, so every case sets it and the end returns
    // it to false. One UpdateMarker is enough for the sighting, with no call to MarkSpotted, and
    // it counts as not made by aim.
    for (const Case& c : cases) {
        game::AppRoot::get_AutoSpotDebugOption().set_Value(c.switchOff);
        AnimalActor* other = Build(c.id, "", c.exclude);
        other->AttachMarker(Child(GameObject::Create("Overlay"), "Label"));
        GameObject* label = other->get_HitLabel();
        label->AddComponent<ActorMarker>();
        other->UpdateMarker();
        EXPECT_EQ(other->get_IsSpotted(), c.spotted) << c.id << c.switchOff << c.exclude;
        if (c.spotted) {
            EXPECT_FALSE(other->get_SpottedByAim());
        }
    }
    game::AppRoot::get_AutoSpotDebugOption().set_Value(false);
}

TEST_F(ActorMarkerDrivingTest, APendingAlarmHoldsAQueuePathAnimalsOwnSpottingBack) {
    game::MissionSession* session = game::AppRoot::FindMissionSession();
    ASSERT_NE(session, nullptr);
    AnimalActor* other = Build("k4");
    other->AttachMarker(Child(GameObject::Create("Overlay"), "Label"));
    other->get_HitLabel()->AddComponent<ActorMarker>();
    // A countdown above zero delays the sighting without cancelling it: at 2 the update does
    // nothing, and at 0 the very next one spots the animal.
    session->set_AlarmCountdown(2.0f);
    other->UpdateMarker();
    EXPECT_FALSE(other->get_IsSpotted());
    session->set_AlarmCountdown(0.0f);
    other->UpdateMarker();
    EXPECT_TRUE(other->get_IsSpotted());
}

TEST_F(ActorMarkerDrivingTest, WhileTheGameIsPausedTheBarAndTheKillIndicatorHide) {
    PlaceAhead(10.0f);
    Hit();
    Step();
    ASSERT_TRUE(marker->healthBar->get_activeSelf());
    // The playing state is global, so the old value is kept and restored after Resume.
    const bool playing = engine::Application::get_isPlaying();
    engine::Application::SetPlaying(true);
    ASSERT_NE(game::TimeScaleController::get_Instance(), nullptr);
    game::TimeScaleController::get_Instance()->Pause();
    Step();  // the frame's time stands still; the marker still runs
    EXPECT_FALSE(marker->healthBar->get_activeSelf());
    // The death falls into the pause. Its indicator is held back, not lost: no frame time passes,
    // so none of its three seconds are used up and the first frame after Resume shows it.
    actor->set_IsDead(true);
    Step();
    EXPECT_FALSE(marker->killIndicator->get_activeSelf());
    game::TimeScaleController::get_Instance()->Resume();
    Step();
    EXPECT_TRUE(marker->killIndicator->get_activeSelf());
    engine::Application::SetPlaying(playing);
}

// IsCollectableCollider answers true for a collider that is left out, so read its result against
// the leftOut column. The trigger is excluded as that one collider only: another sphere on a child
// of the trigger object is still collected.
TEST_F(ActorMarkerDrivingTest, OwnMeshTaggedAndTriggerCollidersAreLeftOutOfTheHitColliders) {
    GameObject* body = Child(actor->get_gameObject(), "Body");
    GameObject* tagged = Child(actor->get_gameObject(), "Tagged");
    tagged->set_tag(AnimalActor::kIgnoredColliderTag);
    GameObject* trigger = Child(actor->get_gameObject(), "Trigger");
    auto* sphere = trigger->AddComponent<engine::SphereCollider>();
    actor->set_TriggerCollider(sphere);
    struct Case {
        engine::Collider* collider;
        bool leftOut;
    };
    const Case cases[] = {
        {body->AddComponent<engine::BoxCollider>(), false},
        {Child(body, "Leg")->AddComponent<engine::MeshCollider>(), true},
        {actor->get_gameObject()->AddComponent<engine::BoxCollider>(), true},
        {tagged->AddComponent<engine::BoxCollider>(), true},
        {sphere, true},
        {Child(trigger, "Other")->AddComponent<engine::SphereCollider>(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(actor->IsCollectableCollider(c.collider), c.leftOut) << c.collider->get_gameObject()->get_name();
    EXPECT_EQ(AnimalActor::AsCollider(cases[0].collider), cases[0].collider);
    // The body carries a BoxCollider but is a GameObject itself, so the cast gives null and does
    // not search its components.
    EXPECT_EQ(AnimalActor::AsCollider(body), nullptr);
}

}  // namespace
