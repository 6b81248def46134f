/*
 * Starts a real mission of the shipped game and checks what the player's shooter shows and plays
 * there. The overlays are checked first, then the sounds through two players, the shooter's own
 * and one found under the app root. The log is read last, so a warning from either part fails the
 * test as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/ShippedMissionPlay.h"
#include "presentation/TSoundThemePlayer.h"
#include "weapons/AimStates.h"
#include "weapons/ScopeAbility.h"
#include "weapons/WeaponOverlay.h"

namespace {

using game::PlayerShooter;
using game::WeaponOverlay;

// The shipped game gives the player's shooter its overlays' looks and its sounds.
class ShippedShooterContentTest : public ShippedMissionPlay {};

TEST_F(ShippedShooterContentTest, TheShootersOverlaysShowTheirPrefabsAndItsSoundsPlay) {
    StartMission("forest_deer_hunt");
    // An ASSERT that fails inside StartMission returns only from that helper, so the test has to
    // stop here itself.
    if (HasFatalFailure()) return;
    PlayerShooter* shooter = root->get_Shooter();
    ASSERT_NE(shooter, nullptr);

    const WeaponOverlay* crosshair = shooter->get_CrosshairOverlay();
    ASSERT_NE(crosshair, nullptr);
    ASSERT_NE(crosshair->get_View(), nullptr);
    for (int arm = 0; arm < 4; ++arm) EXPECT_NE(crosshair->GetArm(arm), nullptr) << WeaponOverlay::kArmNames[arm];
    const WeaponOverlay* scope = shooter->get_ScopeOverlay();
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->get_IsTextureMode());
    EXPECT_NE(scope->get_View(), nullptr);

    game::TSoundThemePlayer* own = shooter->get_SoundPlayer();
    ASSERT_NE(own, nullptr);
    for (const char* event : {PlayerShooter::kHurtSoundEvent, game::ZoomingState::kZoomTickSound})
        EXPECT_NE(own->PlayEvent(event, shooter->get_SoundThemePath()), nullptr) << event;
    // The scope's sounds are asked of this player, with no theme path given.
    auto* ui = root->get_gameObject()->GetComponentInChildren<game::TSoundThemePlayer>();
    ASSERT_NE(ui, nullptr);
    for (const char* event :
         {game::ScopeTransitionState::kScopeSound, game::ScopeAbility::kUseSound, game::ScopeAbility::kEmptySound})
        EXPECT_NE(ui->PlayEvent(event), nullptr) << event;
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
