#include <gtest/gtest.h>

#include <string>

#include "common/ShippedMissionPlay.h"
#include "content/AssetReference.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "profile/PlayerProfile.h"
#include "screens/AimedActorPanel.h"
#include "screens/AmmoReservePanel.h"
#include "screens/ScopeViewPanel.h"
#include "weapons/PlayerShooter.h"
#include "weapons/AimController.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AimedActorPanel;
using game::SpecialViewPanel;

// The shipped mission HUD with its content: the panels' sounds and the aimed
// animal's portrait.
class ShippedHudContentTest : public ShippedMissionPlay {
protected:
    static int SoundsOf(const game::TSoundThemePlayer& player, const std::string& eventName) {
        int count = 0;
        for (const auto& instance : player.get_Instances()) {
            const game::TSoundThemeEvent* event = instance != nullptr ? instance->get_Event() : nullptr;
            if (event != nullptr && event->Key.get_Name() == eventName) ++count;
        }
        return count;
    }
};

TEST_F(ShippedHudContentTest, AUsedScopeConsumablePlaysTheHudSoundThroughTheShootersPlayer) {
    StartMission("forest_deer_hunt");
    if (HasFatalFailure()) return;
    auto* panel = engine::Object::FindObjectOfType<SpecialViewPanel>();
    ASSERT_NE(panel, nullptr);
    game::ConsumableData* scope =
        game::GameDatabase::get_Instance().GetConsumable(SpecialViewPanel::ScopeConsumableKind);
    ASSERT_NE(scope, nullptr);
    game::TSoundThemePlayer* player = root->get_Shooter()->get_SoundPlayer();
    ASSERT_NE(player, nullptr);
    // the shipped record names no wallet item: the test gives it one
    const std::string shippedItem = scope->get_WalletItemId();
    scope->set_WalletItemId("scope_uses");
    auto& wallet = game::PlayerProfile::get_Instance()->get_Wallet();
    wallet.AddWithReason(scope->get_WalletItemId(), 1, 0, 0);

    const int before = SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed);
    panel->OnScopeConsumableUsed(scope, 1, false);
    EXPECT_EQ(wallet.GetBalance(scope->get_WalletItemId()), 0);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    // a use the wallet cannot pay plays nothing
    panel->OnScopeConsumableUsed(scope, 1, false);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    scope->set_WalletItemId(shippedItem);
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedHudContentTest, AUsedAmmoConsumablePlaysTheSameHudSound) {
    StartMission("forest_deer_hunt");
    if (HasFatalFailure()) return;
    auto* panel = engine::GameObject::Create("Ammo")->AddComponent<game::AmmoReservePanel>();
    game::TSoundThemePlayer* player = root->get_Shooter()->get_SoundPlayer();
    ASSERT_NE(player, nullptr);
    game::ConsumableData ammo;
    ammo.set_WalletItemId("ammo_uses");
    auto& wallet = game::PlayerProfile::get_Instance()->get_Wallet();
    wallet.AddWithReason("ammo_uses", 1, 0, 0);

    const int before = SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed);
    panel->OnAmmoConsumableUsed(&ammo, 1, true);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before) << "a failed use";
    panel->OnAmmoConsumableUsed(&ammo, 1, false);
    EXPECT_EQ(wallet.GetBalance("ammo_uses"), 0);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    // a use the wallet cannot pay plays nothing
    panel->OnAmmoConsumableUsed(&ammo, 1, false);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedHudContentTest, EveryShippedAnimalWithAnAssetHasItsPortrait) {
    BootToMenu();
    if (HasFatalFailure()) return;
    for (const char* id : {"deer", "boar", "wolf", "truck", "stag", "hawk", "bear", "doe"}) {
        SCOPED_TRACE(id);
        const game::AnimalDefinition* animal = game::GameDatabase::get_Instance().GetAnimal(id);
        ASSERT_NE(animal, nullptr);
        ASSERT_FALSE(animal->get_AssetName().empty());
        EXPECT_TRUE(game::AssetReference::Exists(animal->get_AssetName())) << animal->get_AssetName();
    }
    // the mission's own targets of other kinds share one portrait
    game::AssetReference* shared = game::AnimalDefinition::GetSharedTargetAssetReference();
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(game::AssetReference::Exists(shared->get_Path()));
}

TEST_F(ShippedHudContentTest, TheAimedAnimalsPortraitShowsOnceUnderTheHudsAnchor) {
    StartMission("forest_deer_hunt");
    if (HasFatalFailure()) return;
    auto* panel = engine::Object::FindObjectOfType<AimedActorPanel>();
    ASSERT_NE(panel, nullptr);
    engine::Transform* anchor = panel->portraitAnchor.get();
    ASSERT_NE(anchor, nullptr);
    ASSERT_FALSE(LiveActors().empty());
    game::AnimalActor* deer = LiveActors().front();
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    ASSERT_NE(rig, nullptr);
    // the detector names the animal under the crosshair of the scope view
    game::AimController* aim = root->get_Shooter()->get_AimController();
    aim->RequestScopeToggle();
    ASSERT_TRUE(StepUntil([&] { return aim->IsScoped(); })) << log.Dump();
    EXPECT_EQ(anchor->get_childCount(), 0);
    for (int frame = 0; frame < 300 && panel->get_Portrait() == nullptr; ++frame) {
        rig->AimAt(deer->get_AimPoint(), 0.0f);
        Step();
    }
    engine::GameObject* portrait = panel->get_Portrait();
    ASSERT_NE(portrait, nullptr) << log.Dump();
    EXPECT_EQ(portrait->get_transform()->get_parent(), anchor);
    EXPECT_NE(portrait->get_name().find("DeerPortrait"), std::string::npos) << portrait->get_name();
    // more refreshes of the same animal load nothing more
    const int loads = panel->get_PortraitLoads();
    for (int refresh = 0; refresh < 3; ++refresh) panel->Show(deer, 1.0f);
    EXPECT_EQ(panel->get_PortraitLoads(), loads);
    EXPECT_EQ(panel->get_Portrait(), portrait);
    EXPECT_EQ(anchor->get_childCount(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
