/*
 * Plays the shipped target range from start to win in one long test, with the test itself as the
 * shooter. Components are first collected from the live actors and their health records checked. A
 * frame loop then watches the phases, picks at most one actor to shoot at, aims, fires and steps
 * the game, while counters and extremes gather what was seen. The expectations after the loop
 * judge those totals, because single states last only a few frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/PopUpActor.h"
#include "actors/SlidingPopUpActor.h"
#include "actors/TargetThrower.h"
#include "common/ShippedMissionPlay.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/ActorHealthDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/TargetActivationDirector.h"

namespace {

using engine::Vector3;
using game::AnimalActor;
using game::PopUpActor;
using game::SlidingPopUpActor;
using game::TargetThrower;
using game::ThrownTarget;

// The shipped range: two pop-ups in cover, a slider on its rail and a launcher
// of clay targets take turns, one at a time; five hits of any kind win.
class RangeMissionTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "range_targets";

    template <class T>
    static std::vector<T*> KindComponents() {
        std::vector<T*> found;
        // Only live actors are searched and those without a T are skipped, so an empty list means
        // that no live actor carries the component.
        for (AnimalActor* actor : LiveActors())
            if (T* component = actor->GetComponent<T>()) found.push_back(component);
        return found;
    }

    static int CountBreakEffects() {
        int count = 0;
        // A search that may start only at position 0 is a prefix test: a name counts when it
        // begins with TargetBreak, whatever follows, but not when the word stands further inside.
        for (const engine::GameObject* object : engine::Object::FindObjectsOfType<engine::GameObject>())
            if (object->get_name().rfind("TargetBreak", 0) == 0) ++count;
        return count;
    }

    static Vector3 BoardOf(const AnimalActor& actor) {
        // Shots go to the child named Board, or to the actor's own position when it has no such
        // child.
        const engine::Transform* board = actor.get_transform()->Find("Board");
        return board != nullptr ? board->get_position() : actor.get_transform()->get_position();
    }
};

TEST_F(RangeMissionTest, PopUpsRiseInTurnTheSliderRunsItsRailAndThrownTargetsBreakWhenHit) {
    StartMission(kMissionId);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<PopUpActor*> popUps = KindComponents<PopUpActor>();
    const std::vector<SlidingPopUpActor*> sliders = KindComponents<SlidingPopUpActor>();
    const std::vector<TargetThrower*> throwers = KindComponents<TargetThrower>();
    ASSERT_EQ(popUps.size(), 2u) << log.Dump();
    ASSERT_EQ(sliders.size(), 1u) << log.Dump();
    ASSERT_EQ(throwers.size(), 1u) << log.Dump();
    // Each found its health record in the game data through its target entry's behaviour id.
    for (const game::ActorSwitch* target : {static_cast<const game::ActorSwitch*>(popUps[0]),
                                            static_cast<const game::ActorSwitch*>(sliders[0]),
                                            static_cast<const game::ActorSwitch*>(throwers[0])}) {
        ASSERT_NE(target->get_HealthRecord(), nullptr) << target->get_gameObject()->get_name();
        EXPECT_TRUE(target->get_enabled());
    }
    EXPECT_EQ(popUps[0]->get_HealthRecord()->get_Id(), "range_popup");
    EXPECT_EQ(sliders[0]->get_HealthRecord()->get_Id(), "range_slider");
    EXPECT_EQ(throwers[0]->get_HealthRecord()->get_Id(), "range_launcher");
    SlidingPopUpActor* slider = sliders[0];
    ASSERT_NE(slider->get_Prop(), nullptr);
    EXPECT_FLOAT_EQ(slider->get_RailLength(), 10.0f);

    // Held as a Ref and tested for null in the loop, since the slider's actor may be gone while
    // the mission still runs.
    const engine::Ref<AnimalActor> sliderActor = slider->get_Actor();
    int mostUpAtOnce = 0;
    std::vector<const PopUpActor*> seenUp;
    // The extremes start the wrong way round so that real samples replace them: a first rail
    // position of 0.0 lowers the least from 1 to 0, and the X values start far outside the
    // expected -5 to 5.
    float sliderLeast = 1.0f;
    float sliderMost = 0.0f;
    float sliderLeastX = 100.0f;
    float sliderMostX = -100.0f;
    bool clayRose = false;
    int claysSeen = 0;
    int breaks = 0;
    engine::Ref<ThrownTarget> tracked;
    float trackedLaunchHeight = 0.0f;
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    game::AimController* aim = root->get_Shooter()->get_AimController();
    ASSERT_NE(rig, nullptr);
    // The frame limit ends the loop if the mission never finishes; the mode check further down
    // then fails the test instead of letting it hang.
    for (int frame = 0; frame < 20000 && root->get_Mode() == game::AppRoot::kModeMission; ++frame) {
        int up = 0;
        const AnimalActor* shootAt = nullptr;
        for (const PopUpActor* popUp : popUps) {
            const AnimalActor* actor = popUp->get_Actor();
            // Any phase but kDown counts as up for the turn-taking check, yet a pop-up becomes the
            // target only in kUp.
            if (actor == nullptr || actor->get_IsDead() || popUp->get_Phase() == PopUpActor::kDown) continue;
            ++up;
            if (std::find(seenUp.begin(), seenUp.end(), popUp) == seenUp.end()) seenUp.push_back(popUp);
            if (popUp->get_Phase() == PopUpActor::kUp) shootAt = actor;
        }
        if (sliderActor.get() != nullptr && !sliderActor->get_IsDead() &&
            slider->get_Phase() != SlidingPopUpActor::kDown) {
            ++up;
            sliderLeast = std::min(sliderLeast, slider->get_RailPosition());
            sliderMost = std::max(sliderMost, slider->get_RailPosition());
            const float x = sliderActor->get_transform()->get_position().x;
            sliderLeastX = std::min(sliderLeastX, x);
            sliderMostX = std::max(sliderMostX, x);
            // The slider is shot once it has run to the rail's far end.
            if (slider->get_Phase() == SlidingPopUpActor::kUp && sliderMost >= 1.0f) shootAt = sliderActor.get();
        }
        if (throwers[0]->get_IsOn()) ++up;
        mostUpAtOnce = std::max(mostUpAtOnce, up);
        // A clay in the air is followed; it is shot once it has risen.
        if (tracked.get() == nullptr) {
            // A new clay is looked up only when the tracked one is gone, so clays are counted and
            // followed one at a time. The height at first sight is the base for the rise test.
            for (ThrownTarget* clay : engine::Object::FindObjectsOfType<ThrownTarget>()) {
                tracked = clay;
                trackedLaunchHeight = clay->get_transform()->get_position().y;
                ++claysSeen;
                break;
            }
        }
        if (ThrownTarget* clay = tracked.get()) {
            const float height = clay->get_transform()->get_position().y;
            // A clay first seen at height 1.0 becomes the target once it is above 1.5.
            if (height > trackedLaunchHeight + 0.5f) {
                clayRose = true;
                if (const AnimalActor* actor = clay->GetComponent<AnimalActor>()) shootAt = actor;
            }
        }
        if (shootAt != nullptr) {
            rig->AimAt(BoardOf(*shootAt), 0.0f);
            // The aim follows the target in every frame that has one, while shots are fired only
            // on frames divisible by ten, such as 0, 10 and 20.
            if (frame % 10 == 0) aim->Fire();
        }
        // The highest count is kept, because a break effect seen in one frame may have vanished by
        // the end.
        breaks = std::max(breaks, CountBreakEffects());
        Step();
    }
    EXPECT_LE(mostUpAtOnce, 1) << "the targets take turns";
    EXPECT_EQ(seenUp.size(), 2u) << "both pop-ups came up";
    EXPECT_FLOAT_EQ(sliderLeast, 0.0f);
    EXPECT_FLOAT_EQ(sliderMost, 1.0f) << "the slider ran its rail";
    // The rail prop's ends are 5 units either side of the slider's placement.
    EXPECT_NEAR(sliderLeastX, -5.0f, 0.01f);
    EXPECT_NEAR(sliderMostX, 5.0f, 0.01f);
    EXPECT_GT(claysSeen, 0);
    EXPECT_TRUE(clayRose) << "a thrown target flew";
    EXPECT_GT(breaks, 0) << "a hit thrown target broke";
    ASSERT_EQ(root->get_Mode(), game::AppRoot::kModeMenu) << log.Dump();
    const game::MissionProgress* progress = root->get_MissionSession()->get_Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->success);
    EXPECT_GE(progress->CountKilled(), 4);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
