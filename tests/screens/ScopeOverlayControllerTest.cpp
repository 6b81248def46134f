/*
 * Checks the choice of the actor under the crosshair, the reward text for it, the health panel's
 * timed damage readout, the steadiness blend, the button state helpers and the error for a gun
 * without a scope. The tests build small scenes on WeaponFixture and either call the overlay's
 * methods directly or step frames where time or the component's own update matters. Tests that aim
 * need a tagged world camera and a rig before any actor is looked up. Those that go through the
 * current gun also need an AppRoot holding a shooter.
 */
#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/BootSequence.h"
#include "missions/MissionSession.h"
#include "app/EventScheduler.h"
#include "common/LogCapture.h"
#include "engine/Camera.h"
#include "gamedata/AnimalDefinition.h"
#include "presentation/ImpactEffects.h"
#include "screens/ScopeOverlayController.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponFixture.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponScope.h"

namespace {

using game::PlayerHealthPanel;
using game::ScopeOverlayController;

class ScopeOverlayControllerTest : public WeaponFixture {};

TEST_F(ScopeOverlayControllerTest, TheActorNearestTheCrosshairLineWinsAndNoneBehindTheCamera) {
    engine::GameObject* world = engine::GameObject::Create("WorldCamera");
    // The tagged camera is in the scene before the rig is made and a frame is stepped, an order
    // that the reward test below keeps too.
    world->set_tag(game::ShooterRig::kWorldCameraTag);
    world->AddComponent<engine::Camera>();
    MakeRig();
    Step(1);
    EXPECT_EQ(ScopeOverlayController::FindActorUnderCrosshair(), nullptr);
    // Alone in the scene, an actor 0.8 to the side is close enough to the line to be picked.
    game::AnimalActor* near = MakeActor({0.8f, 0.0f, 5.0f}, 0.5f, 1.0f);
    EXPECT_EQ(ScopeOverlayController::FindActorUnderCrosshair(), near);
    // Off the line by 0.2 at depth 20, this one beats the actor off by 0.8 at depth 5, so being
    // nearer to the camera does not decide.
    game::AnimalActor* onLine = MakeActor({0.2f, 0.0f, 20.0f}, 0.5f, 1.0f);
    EXPECT_EQ(ScopeOverlayController::FindActorUnderCrosshair(), onLine);  // farther but nearer the line
    (void)MakeActor({0.0f, 0.0f, -5.0f}, 0.5f, 10.0f);  // behind, however large
    EXPECT_EQ(ScopeOverlayController::FindActorUnderCrosshair(), onLine);
    (void)MakeActor({3.0f, 0.0f, 8.0f}, 0.5f, 1.0f);  // off the line by more than its size
    EXPECT_EQ(ScopeOverlayController::FindActorUnderCrosshair(), onLine);
}

TEST_F(ScopeOverlayControllerTest, TheAimedActorsKillValueShowsOnlyWhileItHasOne) {
    engine::GameObject* world = engine::GameObject::Create("WorldCamera");
    world->set_tag(game::ShooterRig::kWorldCameraTag);
    world->AddComponent<engine::Camera>();
    MakeRig();
    engine::GameObject* overlayObject = engine::GameObject::Create("Overlay");
    // The object stays inactive while rewardText is assigned, so the overlay first becomes active
    // with its text in place.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<ScopeOverlayController>();
    overlay->rewardText = engine::GameObject::Create("Reward")->AddComponent<game::VromiText>();
    overlayObject->SetActive(true);
    Step(1);
    auto worth = std::make_shared<game::AnimalDefinition>();
    worth->set_KillValue(25);
    // No kill value is set here, which stands for an animal without a reward.
    auto nothing = std::make_shared<game::AnimalDefinition>();
    game::AnimalActor* actor = MakeActor({0.0f, 0.0f, 10.0f}, 0.5f, 1.0f);
    // The actor is handed a raw pointer; the shared pointers in this test have to live for as long
    // as the overlay may read the definitions.
    actor->set_Definition(worth.get());
    overlay->ShowAimedReward();
    EXPECT_EQ(overlay->get_LastActor(), actor);
    EXPECT_TRUE(overlay->rewardText->get_gameObject()->get_activeSelf());
    // A marker text that the overlay would not produce: if it survives the next call, that call
    // wrote nothing.
    overlay->rewardText->set_Text("unchanged");
    overlay->ShowAimedReward();  // the same actor: nothing is rewritten
    EXPECT_EQ(overlay->rewardText->get_Text(), "unchanged");
    game::AnimalActor* other = MakeActor({0.0f, 0.0f, 11.0f}, 0.5f, 1.0f);
    other->set_Definition(nothing.get());
    // Both actors stand on the line, at depths 10 and 11. Removing the first at once, not at the
    // end of the frame, leaves the other as the only candidate for the next call.
    engine::Object::DestroyImmediate(actor->get_gameObject());
    overlay->ShowAimedReward();
    EXPECT_EQ(overlay->get_LastActor(), other);
    // An actor without a reward both hides the text object and empties the text, so the former
    // actor's value cannot linger.
    EXPECT_FALSE(overlay->rewardText->get_gameObject()->get_activeSelf());
    EXPECT_EQ(overlay->rewardText->get_Text(), "");
}

TEST_F(ScopeOverlayControllerTest, TheHealthPanelShowsTheDamageForTwoAndAHalfSeconds) {
    engine::GameObject* object = engine::GameObject::Create("Health");
    auto* panel = object->AddComponent<PlayerHealthPanel>();
    panel->healthMeter = engine::GameObject::Create("Meter")->AddComponent<game::VromiMeter>();
    panel->healthText = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
    panel->damageText = engine::GameObject::Create("Damage")->AddComponent<game::VromiText>();
    panel->attackerText = engine::GameObject::Create("Attacker")->AddComponent<game::VromiText>();

    // A maximum of zero must not be divided by: the meter reads 0 while the text still says 40/0.
    // With no damage dealt the attacker's name stays blank, although one is passed.
    panel->UpdateHealth("Bear", 40.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(panel->healthMeter->get_Value(), 0.0f);
    EXPECT_EQ(panel->healthText->get_Text(), "40/0");
    EXPECT_EQ(panel->attackerText->get_Text(), "");

    // The meter uses the exact ratio, 62.7 / 100 = 0.627, while the texts drop the fraction: 62.7
    // shows as 62, not 63, and 37.3 as 37.
    panel->UpdateHealth("Bear", 62.7f, 100.0f, 37.3f);
    EXPECT_FLOAT_EQ(panel->healthMeter->get_Value(), 0.627f);
    EXPECT_EQ(panel->healthText->get_Text(), "62/100");
    EXPECT_EQ(panel->damageText->get_Text(), "37");
    EXPECT_EQ(panel->attackerText->get_Text(), "Bear");
    StepSeconds(2.0f);
    // Two seconds in, the damage text is still up and its scale has to lie within a tenth of
    // normal size.
    const float k = panel->damageText->get_transform()->get_localScale().x;
    EXPECT_GE(k, 0.9f);
    EXPECT_LE(k, 1.1f);
    panel->UpdateHealth("Wolf", 50.0f, 100.0f, 12.0f);  // a second hit starts the time again
    // Four seconds after the first hit but only two after the second, the readout is still there,
    // so the time counts from the latest hit.
    StepSeconds(2.0f);
    EXPECT_EQ(panel->attackerText->get_Text(), "Wolf");
    // This makes 2.6 seconds since the second hit, just past the limit of 2.5, and both texts are
    // cleared.
    StepSeconds(0.6f);
    EXPECT_EQ(panel->damageText->get_Text(), "");
    EXPECT_EQ(panel->attackerText->get_Text(), "");
}

// The rig's steadiness runs from its base (the base sway) to the gun's
// steadiness stat as the blend goes from 0 to 1, clamped to 0..1.
TEST_F(ScopeOverlayControllerTest, TheRigsSteadinessBlendsFromItsBaseToTheGunsStat) {
    game::ShooterRig* rig = MakeRig();
    Step(1);
    // The call has to return quietly when there is no gun to take a stat from.
    ScopeOverlayController::SetRigSteadiness(1.0f);  // no root, no gun: nothing
    // Steadiness is the sway divided by the base sway, so equal values of 0.5 give 1.
    rig->set_BaseSwayAmount(0.5f);
    rig->set_SwayAmount(0.5f);
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    auto* root = rootObject->AddComponent<game::AppRoot>();
    auto definition = MakeGunDefinition("rifle");
    SetDefinitionFloat(*definition, "steadiness", 0.4f);
    game::RangedWeapon* gun = MakeGun(MakeRecord(definition));
    game::PlayerShooter* shooter = MakeShooter({gun});
    root->set_Shooter(shooter);
    ASSERT_FLOAT_EQ(gun->get_Definition()->get_Steadiness(), 0.4f);
    EXPECT_FLOAT_EQ(rig->get_Steadiness(), 1.0f) << "the base sway is steadiness 1";

    struct Case {
        float stat;
        float t;
        float steadiness;
    };
    // The blend is 1 + (stat - 1) * t: a stat of 0.4 at 0.5 gives 1 - 0.6 * 0.5 = 0.7, and the
    // sway becomes 0.5 * 0.7 = 0.35. The last two rows leave the range, so 1.6 is cut to 1 and
    // -0.5 to 0.
    const Case cases[] = {{0.4f, 0.0f, 1.0f}, {0.4f, 1.0f, 0.4f}, {0.4f, 0.5f, 0.7f}, {1.6f, 1.0f, 1.0f},
                          {-0.5f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        // The stat is changed on the gun's own definition, so each case is read through the same
        // path as in play.
        gun->get_Definition()->set_Steadiness(c.stat);
        ScopeOverlayController::SetRigSteadiness(c.t);
        EXPECT_NEAR(rig->get_Steadiness(), c.steadiness, 1e-5f) << c.stat << " at " << c.t;
        EXPECT_NEAR(rig->get_SwayAmount(), 0.5f * c.steadiness, 1e-5f) << c.stat << " at " << c.t;
        // The shooter's scope camera step blends the same way (no slow motion held).
        rig->set_SwayAmount(0.25f);
        // The sway was just set to 0.25, a steadiness of 0.5 that no case expects, so the check
        // passes only if this call writes the sway itself.
        shooter->UpdateScopeCamera(c.t, true);
        EXPECT_NEAR(rig->get_Steadiness(), c.steadiness, 1e-5f) << "scope camera: " << c.stat << " at " << c.t;
    }
}

TEST_F(ScopeOverlayControllerTest, ButtonTestsReadTheVisualStateAndTheObjectIsSwitchedOnlyOnChange) {
    // A missing button counts as neither pressed nor disabled, so callers need no null check of
    // their own.
    EXPECT_FALSE(ScopeOverlayController::IsButtonPressed(nullptr));
    EXPECT_FALSE(ScopeOverlayController::IsButtonDisabled(nullptr));
    auto* button = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
    struct Case {
        const char* name;
        int press;
        bool disabled;
        bool pressed;
        bool shownDisabled;
    };
    // Disabled wins over held: in the last row the press state is 1, yet the button does not count
    // as pressed.
    const Case cases[] = {{"normal", 0, false, false, false},
                          {"held", 1, false, true, false},
                          {"disabled", 0, true, false, true},
                          {"held while disabled", 1, true, false, true}};
    for (const Case& c : cases) {
        button->set_Disabled(c.disabled);
        button->set_PressState(c.press);
        EXPECT_EQ(ScopeOverlayController::IsButtonPressed(button), c.pressed) << c.name;
        EXPECT_EQ(ScopeOverlayController::IsButtonDisabled(button), c.shownDisabled) << c.name;
    }

    ScopeOverlayController::SetActiveIfChanged(nullptr, true);  // nothing to switch
    engine::GameObject* object = engine::GameObject::Create("Mark");
    auto* mark = object->AddComponent<game::VromiText>();
    ScopeOverlayController::SetActiveIfChanged(mark, false);
    EXPECT_FALSE(object->get_activeSelf());
    // Asking for the state it already has leaves the object as it is.
    ScopeOverlayController::SetActiveIfChanged(mark, false);
    EXPECT_FALSE(object->get_activeSelf());
    ScopeOverlayController::SetActiveIfChanged(mark, true);
    EXPECT_TRUE(object->get_activeSelf());
}

TEST_F(ScopeOverlayControllerTest, AGunWithoutAScopeIsReportedOnce) {
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    auto* root = rootObject->AddComponent<game::AppRoot>();
    // A mission is set up: the boot's first level does not replace this scene.
    root->get_MissionSession()->set_IsMissionSetUp(true);
    // Rig, gun and shooter are in place before the boot is stepped, so the mission mode finds them
    // ready.
    MakeRig();
    game::RangedWeapon* gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")));
    root->set_Shooter(MakeShooter({gun}));
    // The boot runs to its end (its first level is this scene) before the mission mode.
    for (int i = 0; i < 60 && root->get_Boot()->get_Outcome() == game::BootSequence::Outcome::Running; ++i) Step(1);
    root->SetMode(game::AppRoot::kModeMission);
    // The scope is removed only after the mode is set, and at once, so the overlay created below
    // meets a gun whose scope is null.
    engine::Object::DestroyImmediate(gun->get_Scope());
    ASSERT_EQ(gun->get_Scope(), nullptr);
    // Capturing starts here so that messages from the boot and the set-up do not enter the count.
    LogCapture log;
    engine::GameObject::Create("Overlay")->AddComponent<ScopeOverlayController>();
    // Several frames pass with the scope still missing; a count of one shows that the error is not
    // repeated on each of them.
    Step(5);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no scope module"));
}

}  // namespace
