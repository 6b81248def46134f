/*
 * Puts pop-up targets on a straight rail and checks how they rise, slide, pause, die and come
 * back. Rail writes the prop with its two markers, SetUp stores a good one and two faulty ones,
 * and Slider builds a target from the shared record and runs its first frame. Rail position is a
 * fraction, 0 at the start marker and 1 at the end marker, so on the 10-unit rail a position of
 * 0.2 is x = 2. Tests change the record before they call Slider, because each target gets its own
 * copy of it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "actors/SlidingPopUpActor.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/RuntimeAnimatorController.h"
#include "missions/TargetActivationDirector.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::SlidingPopUpActor;
using game::TargetActivationDirector;

// Both death states carry the tag "Down", so by tag a dead target looks the same as a lowered one.
// Only the death states do not loop.
constexpr const char* kController = R"({
  "parameters": [{"name": "Knock", "type": "Trigger"}, {"name": "StopUp", "type": "Trigger"},
                 {"name": "StopDown", "type": "Trigger"}],
  "defaultState": "Down",
  "states": [
    {"name": "Down", "tag": "Down", "length": 0.2, "loop": true},
    {"name": "Up", "tag": "Up", "length": 0.2, "loop": true},
    {"name": "Death", "tag": "Down", "length": 1},
    {"name": "DeathHead", "tag": "Down", "length": 1}
  ]
})";

// A rail prop `length` long along x from its origin, with the markers named.
std::string Rail(float length, const char* startName, const char* endName) {
    // Both markers are children of the rail: the start sits at its origin and the end at (length,
    // 0, 0). A length of 0 therefore puts them on one point, which the error test uses.
    return std::string(R"({"objects": [{"id": 1, "name": "Rail", "components": [], "children": [
      {"id": 10, "name": ")") + startName + R"(", "components": [
        {"id": 11, "type": "engine.Transform", "fields": {"localPosition": [0, 0, 0]}}]},
      {"id": 20, "name": ")" + endName + R"(", "components": [
        {"id": 21, "type": "engine.Transform", "fields": {"localPosition": [)" + std::to_string(length) +
           R"(, 0, 0]}}]}]}]})";
}

// Kind-8 actors on a 10-unit rail sliding 2 units a second, that come up at
// once and pause half a second at an end, in a scene with an activation director.
class SlidingPopUpActorTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        controller = engine::RuntimeAnimatorController::Parse(kController, "Cover");
        assets->Write("Resources/Props/Rail.prefab.json", Rail(10.0f, "RailStart", "RailEnd"));
        // Has the right length, but its first marker is called "Left", so the start marker cannot
        // be found.
        assets->Write("Resources/Props/RailUnmarked.prefab.json", Rail(10.0f, "Left", "RailEnd"));
        assets->Write("Resources/Props/RailPoint.prefab.json", Rail(0.0f, "RailStart", "RailEnd"));
        // Comes after the writes, so that the new props are read and not something loaded before.
        TempAssets::ForgetLoaded();
        record.set_Id("slider");
        record.maxHealth = 10;
        record.upChance = 1.0f;
        record.slideSpeed = 2.0f;
        // Equal bounds take the chance out of the pause. Together with an up chance of 1, this
        // makes the timing of a run predictable.
        record.pauseMin = record.pauseMax = 0.5f;
        record.railPropPath = "Props/Rail";
        running = StartMission("none");
        director = GameObject::Create("Director")->AddComponent<TargetActivationDirector>();
    }

    SlidingPopUpActor* Slider(const std::string& railPath = "Props/Rail",
                              const engine::Quaternion& placed = engine::Quaternion::identity) {
        // Works on a copy with its own id (slider_1, slider_2 and so on), so one test can build
        // several targets with different rails. The placed rotation is set after Build but before
        // Step: a turn made in that first frame must replace it. The target is switched on before
        // the frame as well, so a caller gets one that is already running.
        game::ActorHealthDefinition own = record;
        own.set_Id("slider_" + std::to_string(++made));
        own.railPropPath = railPath;
        game::ActorRecords::AddActorHealth(own);
        GameObject* object = GameObject::Create("Target");
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        AnimalActor* actor = Build("k8", own.get_Id(), false, object);
        actor->set_MaxHealth(10.0f);
        object->get_transform()->set_rotation(placed);
        auto* slider = object->GetComponent<SlidingPopUpActor>();
        slider->set_IsOn(true);
        Step();
        return slider;
    }

    // The animators get only a plain pointer to this controller, so it has to outlive the targets
    // that use it.
    std::unique_ptr<engine::RuntimeAnimatorController> controller;
    game::ActorHealthDefinition record;
    RunningMission running;
    TargetActivationDirector* director = nullptr;
    int made = 0;
};

TEST_F(SlidingPopUpActorTest, TheRateAndTheNearEndMarginComeFromTheRailAndTheSpeed) {
    SlidingPopUpActor* slider = Slider();
    ASSERT_TRUE(slider->get_enabled());
    EXPECT_FLOAT_EQ(slider->get_RailLength(), 10.0f);
    // 2 units a second on 10 units of rail is 0.2 of the rail per second.
    EXPECT_FLOAT_EQ(slider->get_SlideRate(), 0.2f);
    struct Case {
        float position;
        bool nearStart;
        bool nearEnd;
    };
    // The positions sit just on either side of the margin of 0.04, which is 0.4 units on this rail
    // and 0.2 s of sliding at the rate above. 0.961 lies 0.039 from the end, so it counts as near,
    // and the edge flag must hold whenever either end is near.
    for (const Case& c : {Case{0.039f, true, false}, Case{0.041f, false, false}, Case{0.5f, false, false},
                          Case{0.961f, false, true}}) {
        slider->set_RailPosition(c.position);
        EXPECT_EQ(slider->get_NearRailStart(), c.nearStart) << c.position;
        EXPECT_EQ(slider->get_NearRailEnd(), c.nearEnd) << c.position;
        EXPECT_EQ(slider->get_NearRailEdge(), c.nearStart || c.nearEnd) << c.position;
    }
}

TEST_F(SlidingPopUpActorTest, ItTurnsToTheRigsStandingPointNotToWhereTheRigIsNow) {
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->get_transform()->set_position(engine::Vector3(0.0f, 0.0f, -10.0f));
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    struct Case {
        engine::Vector3 standing;
        engine::Vector3 forward;
    };
    // A standing point right above the target gives no heading: the look turn is the identity.
    for (const Case& c : {Case{engine::Vector3(10.0f, 3.0f, 0.0f), engine::Vector3(1.0f, 0.0f, 0.0f)},
                          Case{engine::Vector3(0.0f, 3.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 1.0f)}}) {
        // The rest pose has to be set before Slider, since the target has already turned when that
        // call returns. The target is placed facing -z, which is also the direction of the rig's
        // present position. A target that did not turn, or that turned to the rig itself, would
        // keep that heading and fail both cases.
        rig->SetRestPose(c.standing, engine::Quaternion::identity);
        SlidingPopUpActor* slider = Slider("Props/Rail", engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up));
        const engine::Vector3 forward = slider->get_transform()->get_forward();
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4f) << c.standing.x;
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "level: the standing point's height is left out";
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4f) << c.standing.x;
    }
}

TEST_F(SlidingPopUpActorTest, ASlideNearTheStartAlwaysHeadsForTheEnd) {
    record.randomTurn = true;
    SlidingPopUpActor* slider = Slider();
    for (int i = 0; i < 20; ++i) {
        // 0.03 is inside the 0.04 margin, and direction -1 would run off the start. With random
        // turns on, a direction drawn evenly would come out right twenty times in a row only about
        // once in a million, so the repeats make a chance pass unlikely.
        slider->set_RailPosition(0.03f);
        slider->set_SlideDirection(-1.0f);
        slider->StartSliding();
        EXPECT_FLOAT_EQ(slider->get_SlideDirection(), 1.0f);
    }
}

TEST_F(SlidingPopUpActorTest, ADelayedSwitchOnComesUpAtOnceAndSlidesOnlyAfterTheDelay) {
    // An up chance of 0 and a down time of 100 s keep the target from rising by itself, so what
    // follows is the work of SwitchOn alone.
    record.upChance = 0.0f;
    record.downTimeMin = record.downTimeMax = 100.0f;
    SlidingPopUpActor* slider = Slider();
    slider->set_IsOn(false);
    slider->SwitchOn(3.0f);
    EXPECT_EQ(slider->get_Direction(), 1);
    // 2.8 s is still inside the delay of 3 s: the target is up but has not left the start. Half a
    // second more makes 3.3 s, which leaves 0.3 s of sliding, at most 0.06 of the rail.
    StepSeconds(2.8f);
    EXPECT_EQ(slider->get_Phase(), SlidingPopUpActor::kUp);
    EXPECT_FLOAT_EQ(slider->get_RailPosition(), 0.0f);
    StepSeconds(0.5f);
    EXPECT_GT(slider->get_RailPosition(), 0.0f);
    EXPECT_FALSE(slider->get_Actor()->get_IsInvulnerable());
}

TEST_F(SlidingPopUpActorTest, WithoutAStopChanceItSlidesEndToEndAndPausesOnlyAtTheEnds) {
    SlidingPopUpActor* slider = Slider();
    int pauses = 0;
    bool wasSliding = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        const bool sliding = slider->get_Sliding();
        // Counts the change from sliding to standing, so a pause is counted once however many
        // frames it lasts. The position is compared exactly because a run must stop right on the
        // end and not just near it.
        if (wasSliding && !sliding) {
            ++pauses;
            const float at = slider->get_RailPosition();
            EXPECT_TRUE(at == 0.0f || at == 1.0f) << at;
        }
        wasSliding = sliding;
    }
    EXPECT_GE(pauses, 2);  // 5 s a run, half a second at each end
    const engine::Vector3 at = slider->get_transform()->get_position();
    // Ties the fraction to the world: the object has to stand where the rail position says.
    EXPECT_NEAR(at.x, slider->get_RailPosition() * 10.0f, 1e-3f);
}

TEST_F(SlidingPopUpActorTest, AKilledTargetThatComesBackRisesWhereItDiedWithFullHealth) {
    record.comesBack = true;
    // The long pause keeps an end stop from starting a new slide during the test; the short down
    // time lets the return be reached within the half second stepped below.
    record.pauseMin = record.pauseMax = 100.0f;
    record.downTimeMin = record.downTimeMax = 0.2f;  // the director has no settings: it is disabled
    SlidingPopUpActor* slider = Slider();
    AnimalActor* actor = slider->get_Actor();
    StepSeconds(1.0f);
    ASSERT_EQ(slider->get_Phase(), SlidingPopUpActor::kUp);
    const float died = slider->get_RailPosition();
    // The target must have left the start, or rising where it died could not be told from rising
    // at the start of the rail.
    ASSERT_GT(died, 0.0f);
    // The health is emptied first and the event is then passed in by hand. Handling it switches
    // the target off and starts it down at once, before another frame runs.
    actor->set_Health(0.0f);
    EXPECT_TRUE(slider->HandleEvent(4, {}));
    EXPECT_FALSE(slider->get_IsOn());
    EXPECT_EQ(slider->get_Phase(), SlidingPopUpActor::kMoving);
    Step();
    EXPECT_FALSE(actor->get_IsInvulnerable()) << "hittable while going down";
    StepSeconds(0.5f);
    EXPECT_EQ(slider->get_Phase(), SlidingPopUpActor::kDown);
    EXPECT_TRUE(actor->get_IsInvulnerable());
    EXPECT_EQ(director->get_WaitingCount(), 1u);  // asks for a turn again after the down time
    // The test does the releasing itself, since the disabled director would leave the target
    // waiting. The release brings back full health and the upward direction in the same call, with
    // the rail position untouched.
    director->Release(actor);
    EXPECT_EQ(slider->get_Direction(), 1);
    EXPECT_FLOAT_EQ(actor->get_Health(), 10.0f);
    EXPECT_NEAR(slider->get_transform()->get_position().x, died * 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(slider->get_RailPosition(), died);
}

TEST_F(SlidingPopUpActorTest, WithoutTheDirectorItNeverMoves) {
    // Removed before the target is built, so the target never gets to see a director. The record's
    // up chance is still 1, so it is not chance that keeps the target down.
    engine::Object::DestroyImmediate(director->get_gameObject());
    SlidingPopUpActor* slider = Slider();
    StepSeconds(2.0f);
    EXPECT_EQ(slider->get_Phase(), SlidingPopUpActor::kDown);
    EXPECT_TRUE(slider->get_Actor()->get_IsInvulnerable() || slider->get_Direction() == 0);
    EXPECT_FLOAT_EQ(slider->get_RailPosition(), 0.0f);
}

TEST_F(SlidingPopUpActorTest, ARailWithoutBothMarkersApartIsAContentErrorAndLeavesTheTargetOut) {
    // The three faults are a missing start marker, two markers on one point and a prop that does
    // not exist. With a rail length of 0 the slide rate, speed divided by length, would have no
    // finite value, so the target is disabled instead of moved. The log checks cover the first
    // two; the third is seen only through the disabled component.
    for (const char* path : {"Props/RailUnmarked", "Props/RailPoint", "Props/NoSuchRail"}) {
        SlidingPopUpActor* slider = Slider(path);
        EXPECT_FALSE(slider->get_enabled()) << path;
        StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(slider->get_RailPosition(), 0.0f) << path;
    }
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "lacks its end marker 'RailStart'"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "both end markers at one point"));
}

}  // namespace
