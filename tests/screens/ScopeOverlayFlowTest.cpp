/*
 * Plays the booted game from the menu into a mission and follows one trip into the scope view and
 * out again. The order matters: a target is chosen and frozen, the slow-motion ability is
 * activated, and only then does a simulated finger drag the zoom slider. While scoped, the test
 * compares time scale, sound pitch, steadiness and reward text with values read from the game
 * data, not with fixed numbers. `watch` records the dispatched actions, which shows that the
 * overlay is asked for once on the way in and dismissed once on the way out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/AnimalActor.h"
#include "app/TimeScaleController.h"
#include "engine/AudioSource.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ConsumableKinds.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "screens/ActionWatch.h"
#include "screens/BootedGameFixture.h"
#include "screens/MissionHudController.h"
#include "screens/ScopeOverlayController.h"
#include "screens/ZoomPanel.h"
#include "store/UiHelpers.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiRenderQueueApplier.h"
#include "vromi/VromiWidget.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace {

using game::MissionHudController;
using game::ScopeOverlayController;

// The shipped game in a running mission: the HUD's scope view brings the
// shipped scope overlay, which applies the slow-motion consumable and shows the
// reward of the actor under the crosshair.
class ScopeOverlayFlowTest : public BootedGameFixture {
protected:
    // The dispatcher was given the address of `watch`, a member of this fixture, so the filter has
    // to go before the fixture does. This also runs when an assertion ended the test early.
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        BootedGameFixture::TearDown();
    }

    // Counts exact matches of the name since `watch.actions` was last cleared.
    [[nodiscard]] long Sent(const char* action) const {
        return std::count(watch.actions.begin(), watch.actions.end(), std::string(action));
    }

    ActionWatch watch;
};

TEST_F(ScopeOverlayFlowTest, TheScopeViewBringsTheOverlayOnceAndItAppliesTheSlowMotionAndShowsTheAimedReward) {
    BootToMenu();
    // A fatal assertion inside a helper only returns from that helper, so the test has to ask for
    // it before going on.
    ASSERT_FALSE(HasFatalFailure());
    PlayIntoMission();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return MissionHudController::IsHudShown(); }, 600)) << log.Dump();
    game::PlayerShooter* shooter = root->get_Shooter();
    ASSERT_NE(shooter, nullptr);
    game::AimController* aim = shooter->get_AimController();
    const game::RangedWeapon* weapon = shooter->get_CurrentWeapon();
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    ASSERT_TRUE(aim != nullptr && weapon != nullptr && weapon->get_Scope() != nullptr && rig != nullptr);
    const engine::Camera* camera = rig->get_WorldCamera();
    ASSERT_NE(camera, nullptr);

    // A live actor held still on the line through the screen centre, worth a reward.
    game::AnimalActor* target = nullptr;
    // Dead actors and those without a reward are passed over; of the rest, the last one in the
    // list is kept.
    for (const auto& actor : game::AnimalActor::get_Instances())
        if (actor.get() != nullptr && !actor->get_IsDead() && actor->get_Definition() != nullptr &&
            actor->get_Definition()->get_KillValue() > 0)
            target = actor.get();
    ASSERT_NE(target, nullptr) << "the shipped mission's animals are worth a kill reward";
    // Frozen, the target moves only where the loop below puts it.
    game::AnimalActor::FreezeAll();
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    const std::string reward = game::UiHelpers::FormatPrice(
        target->get_Definition()->get_KillValue(),
        database.GetItem(database.get_MissionRewardSettings()->get_RewardItemId()));

    // The slow-motion consumable in use, and a sound that it slows.
    auto* slowMotion =
        dynamic_cast<game::FiveFactorConsumable*>(database.GetConsumable(ScopeOverlayController::SlowMotionKind));
    // The cast gives null both for a missing record and for one of another type.
    ASSERT_NE(slowMotion, nullptr) << "the shipped game data has the slow-motion record";
    // With a factor of 1 the scoped checks further down could not tell slow motion from normal
    // time.
    ASSERT_LT(slowMotion->get_Factor3(), 1.0f) << "a slow motion slows the game";
    ASSERT_LT(slowMotion->get_Factor2(), 1.0f) << "and calms the sway";
    aim->ActivateAbility(ScopeOverlayController::SlowMotionKind);
    // Steadiness is measured against the base sway, so a base of zero would leave nothing to
    // compare.
    ASSERT_GT(rig->get_BaseSwayAmount(), 0.0f) << "the shipped rig sways as the player breathes";
    engine::AudioSource* sound = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
    // Activating the ability does not slow time by itself: until the scope view is entered there
    // is no overlay and the scale stays at 1.
    EXPECT_FALSE(ScopeOverlayController::get_Exists());
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);

    // The filter is added only now, so actions sent during boot and mission start are not counted.
    game::VromiActionDispatch::AddFilter(&watch);
    // Into the scope: a finger holds the HUD's zoom slider well past its dead zone.
    game::VromiSlider* slider = game::ZoomPanel::get_Instance()->zoomSlider.get();
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->get_gameObject()->get_activeInHierarchy()) << "the shipped rifle's scope is variable";
    const engine::Camera* view = root->get_ViewCamera();
    const engine::Transform* track = slider->get_transform();
    // Turns a slider value into a screen point. The value 0.5 is the middle of the track, so 0.7
    // lies 0.2 track lengths along its up direction and 0.0 half a length the other way.
    const auto screenAt = [&](float value) {
        const engine::Vector3 point = view->WorldToScreenPoint(
            track->get_position() + track->get_up() * ((value - 0.5f) * slider->GetTrackLength()));
        return engine::Vector2(point.x, point.y);
    };
    // The touch begins at the slider's present value and the move follows a frame later, so the
    // slider sees a drag and not a jump.
    engine::Input::BeginTouch(finger, screenAt(slider->get_Value()));
    Step();
    engine::Input::MoveTouch(finger, screenAt(0.7f));
    ASSERT_TRUE(StepUntil([&] { return aim->IsScoped(); })) << log.Dump();
    // The target is put back 40 units ahead of the camera before each step, since the view can
    // shift from frame to frame. The thirty frames also give a repeated overlay action time to
    // show up in the count.
    for (int frame = 0; frame < 30; ++frame) {
        const engine::Transform* eye = camera->get_transform();
        target->get_transform()->set_position(eye->get_position() + eye->get_forward() * 40.0f);
        Step();
    }

    EXPECT_EQ(Sent(MissionHudController::ScopeOverlayOnAction), 1) << "sent once, not every scoped frame";
    ASSERT_TRUE(ScopeOverlayController::get_Exists()) << log.Dump();
    ScopeOverlayController* overlay = ScopeOverlayController::get_Instance();
    EXPECT_TRUE(overlay->get_gameObject()->get_activeInHierarchy());

    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), slowMotion->get_Factor3());
    EXPECT_FLOAT_EQ(game::TimeScaleController::get_Instance()->get_Scale(), slowMotion->get_Factor3());
    EXPECT_FLOAT_EQ(sound->get_pitch(), slowMotion->get_Factor4());
    // The gun's stat is multiplied by the calming factor and then clamped: a stat of 0.8 with a
    // factor of 0.5 would give 0.4.
    EXPECT_FLOAT_EQ(rig->get_Steadiness(),
                    engine::Mathf::Clamp01(weapon->get_Definition()->get_Steadiness() * slowMotion->get_Factor2()));

    EXPECT_EQ(overlay->get_LastActor(), target);
    ASSERT_NE(overlay->rewardText, nullptr);
    EXPECT_EQ(overlay->rewardText->get_Text(), reward);
    EXPECT_TRUE(overlay->rewardText->get_gameObject()->get_activeInHierarchy());
    ASSERT_NE(overlay->rewardMark, nullptr);
    EXPECT_TRUE(overlay->rewardMark->get_gameObject()->get_activeInHierarchy());
    // the overlay's widgets draw in the queue after the world's transparent things
    for (const game::VromiWidget* widget : {static_cast<const game::VromiWidget*>(overlay->rewardText.get()),
                                             dynamic_cast<const game::VromiWidget*>(overlay->rewardMark.get())}) {
        // The mark reaches this list through a cast, which yields null if it is not a widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->get_RenderQueue(), game::VromiRenderQueueApplier::RenderQueue);
        const auto* renderer = widget->get_gameObject()->GetComponent<engine::Renderer>();
        // A widget may have no renderer or material; its own queue number is then all there is to
        // check.
        if (renderer != nullptr && renderer->get_sharedMaterial() != nullptr) {
            EXPECT_EQ(renderer->get_sharedMaterial()->get_renderQueue(), game::VromiRenderQueueApplier::RenderQueue);
        }
    }

    // Out of the scope: the overlay goes, once, and time runs at its normal pace again.
    watch.actions.clear();
    // The recorded actions were just cleared, so the counts below cover only the way out.
    engine::Input::MoveTouch(finger, screenAt(0.0f));
    // Both conditions are needed: the view may no longer be scoped while the transition out is
    // still running.
    ASSERT_TRUE(StepUntil([&] { return !aim->IsScoped() && !aim->IsInScopeTransition(); })) << log.Dump();
    // Extra frames let the overlay be removed and would reveal an action sent more than once.
    Step(10);
    EXPECT_FALSE(ScopeOverlayController::get_Exists());
    EXPECT_EQ(Sent(MissionHudController::DefaultOverlayOnAction), 1);
    EXPECT_EQ(Sent(MissionHudController::ScopeOverlayOnAction), 0);
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    // The finger is lifted last, so leaving the scope came from the slider's value and not from
    // the release.
    engine::Input::EndTouch(finger);
}

}  // namespace
