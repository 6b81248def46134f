/*
 * Plays shipped missions and checks what their HUD presents: sounds, texts, portraits, marks and
 * icons. Each test boots the game through the shared fixture, finds the live HUD objects or builds
 * a panel of its own, changes game state and reads back what the panels show. Frames are stepped
 * by hand, so a change that the HUD picks up in its own update is visible only after a step.
 * Expected texts and scales are read from the game itself, with separate checks that keep an empty
 * or neutral value from passing. The second suite repeats one icon row test for several missions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/MissionObjectivePanel.h"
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
#include "screens/ScreenScaler.h"
#include "screens/ScopeOverlayController.h"
#include "screens/TargetIconRow.h"
#include "vromi/VromiWidget.h"
#include "weapons/PlayerShooter.h"
#include "weapons/AimController.h"
#include "weapons/ShooterRig.h"
#include "actors/AnimalActor.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

using game::AimedActorPanel;
using game::SpecialViewPanel;

// The shipped mission HUD with its content: the panels' sounds and the aimed
// animal's portrait.
class ShippedHudContentTest : public ShippedMissionPlay {
protected:
    // Counts the entries in the player's instance list whose event key has this name. Empty
    // entries and entries without an event are skipped. The mission may already have put sounds in
    // the list, so callers take a count first and compare against it instead of expecting an
    // absolute number.
    static int SoundsOf(const game::TSoundThemePlayer& player, const std::string& eventName) {
        int count = 0;
        for (const auto& instance : player.get_Instances()) {
            const game::TSoundThemeEvent* event = instance != nullptr ? instance->get_Event() : nullptr;
            if (event != nullptr && event->Key.get_Name() == eventName) ++count;
        }
        return count;
    }
};

// Credits exactly one use, so the first call can be paid (1 to 0) and the second cannot. The sound
// has to turn up in the shooter's own player, not merely somewhere in the scene.
TEST_F(ShippedHudContentTest, AUsedScopeConsumablePlaysTheHudSoundThroughTheShootersPlayer) {
    StartMission("forest_deer_hunt");
    // An ASSERT that fails inside StartMission returns only from that helper. Without this check
    // the test would go on with a mission that never started.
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
    // The record belongs to the shared game database, so the change is visible outside this test.
    // The shipped id is kept above and put back at the end.
    scope->set_WalletItemId("scope_uses");
    auto& wallet = game::PlayerProfile::get_Instance()->get_Wallet();
    wallet.AddWithReason(scope->get_WalletItemId(), 1, 0, 0);

    // Taken after the mission has started and right before the use, so that only sounds caused by
    // the calls below make a difference.
    const int before = SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed);
    panel->OnScopeConsumableUsed(scope, 1, false);
    // A balance of 0 shows that the use was charged once, since the single credit above is all
    // this item had.
    EXPECT_EQ(wallet.GetBalance(scope->get_WalletItemId()), 0);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    // a use the wallet cannot pay plays nothing
    panel->OnScopeConsumableUsed(scope, 1, false);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    // Puts the shared record back as it shipped once the last use has been checked.
    scope->set_WalletItemId(shippedItem);
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The HUD's own texts come from the shipped table: the danger alert of both
// animal kinds and the objective counter once every target is down.
TEST_F(ShippedHudContentTest, TheDangerAlertAndTheDoneCounterReadShippedTexts) {
    StartMission("forest_deer_hunt");
    if (HasFatalFailure()) return;
    game::MissionHudController* hud = game::MissionHudController::get_Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->alertText.get(), nullptr) << "the shipped HUD holds the alert";
    // The kind is appended to the prefix as a plain number, so the two keys end in 1 and 4.
    for (const int kind : {1, 4}) {
        SCOPED_TRACE(kind);
        const std::string key = game::MissionHudController::DangerTextKeyPrefix + std::to_string(kind);
        const std::string shipped = game::UiHelpers::GetText(key);
        // Checked apart from the comparison below: if the table had no text, an empty alert would
        // equal an empty lookup and the test would prove nothing.
        EXPECT_FALSE(shipped.empty()) << key;
        // The alert is read straight after this call with no frame stepped, so both its text and
        // its active state must be set by the call itself.
        hud->ShowDangerAlert(kind);
        EXPECT_EQ(hud->alertText->get_Text(), shipped);
        EXPECT_TRUE(hud->alertText->get_gameObject()->get_activeSelf());
    }
    EXPECT_FALSE(game::UiHelpers::GetText(game::MissionHudController::TextKeyAllTargetsDone).empty());
}

TEST_F(ShippedHudContentTest, AUsedAmmoConsumablePlaysTheSameHudSound) {
    StartMission("forest_deer_hunt");
    if (HasFatalFailure()) return;
    // This panel is built on a new, bare object instead of being taken from the HUD. The sound
    // must still reach the player of the mission's shooter, which the panel was never handed here.
    auto* panel = engine::GameObject::Create("Ammo")->AddComponent<game::AmmoReservePanel>();
    game::TSoundThemePlayer* player = root->get_Shooter()->get_SoundPlayer();
    ASSERT_NE(player, nullptr);
    // A local record, so unlike in the scope test no shared data changes and nothing has to be
    // restored.
    game::ConsumableData ammo;
    ammo.set_WalletItemId("ammo_uses");
    auto& wallet = game::PlayerProfile::get_Instance()->get_Wallet();
    wallet.AddWithReason("ammo_uses", 1, 0, 0);

    const int before = SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed);
    // The true flag marks the use as failed. The wallet holds one use at this point, so the
    // silence comes from the flag and not from a lack of balance.
    panel->OnAmmoConsumableUsed(&ammo, 1, true);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before) << "a failed use";
    // Also proves that the failed use charged nothing: had it taken the one credit, this call
    // could not be paid and the count would stay at its starting value.
    panel->OnAmmoConsumableUsed(&ammo, 1, false);
    EXPECT_EQ(wallet.GetBalance("ammo_uses"), 0);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    // a use the wallet cannot pay plays nothing
    panel->OnAmmoConsumableUsed(&ammo, 1, false);
    EXPECT_EQ(SoundsOf(*player, SpecialViewPanel::SoundScopeConsumableUsed), before + 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Needs only the game database and the assets, so it boots to the menu and starts no mission.
TEST_F(ShippedHudContentTest, EveryShippedAnimalWithAnAssetHasItsPortrait) {
    BootToMenu();
    if (HasFatalFailure()) return;
    for (const char* id : {"deer", "boar", "wolf", "truck", "stag", "hawk", "bear", "doe"}) {
        SCOPED_TRACE(id);
        const game::AnimalDefinition* animal = game::GameDatabase::get_Instance().GetAnimal(id);
        ASSERT_NE(animal, nullptr);
        // A fatal check, because looking up an empty asset name would say nothing about the
        // portrait.
        ASSERT_FALSE(animal->get_AssetName().empty());
        EXPECT_TRUE(game::AssetReference::Exists(animal->get_AssetName())) << animal->get_AssetName();
    }
    // the mission's own targets of other kinds share one portrait
    game::AssetReference* shared = game::AnimalDefinition::GetSharedTargetAssetReference();
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(game::AssetReference::Exists(shared->get_Path()));
}

// Drives the whole path from the crosshair to the panel: scope up, keep the rig on a live animal,
// wait for the portrait, then refresh the panel directly to see that it reuses what it loaded.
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
    // The anchor has to start empty, otherwise the single child counted at the end could be
    // something other than the loaded portrait.
    EXPECT_EQ(anchor->get_childCount(), 0);
    // Aims again before every frame, because the aim point is read from the animal anew and may
    // have moved. The loop ends as soon as a portrait exists, or after 300 frames, in which case
    // the assert below reports the failure.
    for (int frame = 0; frame < 300 && panel->get_Portrait() == nullptr; ++frame) {
        rig->AimAt(deer->get_AimPoint(), 0.0f);
        Step();
    }
    engine::GameObject* portrait = panel->get_Portrait();
    ASSERT_NE(portrait, nullptr) << log.Dump();
    EXPECT_EQ(portrait->get_transform()->get_parent(), anchor);
    // Searches for the name as a part of the object's name, so other text around it does not
    // matter.
    EXPECT_NE(portrait->get_name().find("DeerPortrait"), std::string::npos) << portrait->get_name();
    // more refreshes of the same animal load nothing more
    const int loads = panel->get_PortraitLoads();
    // Three values guard against different mistakes: the load counter would rise on a second load,
    // the pointer would change if the portrait were replaced, and the child count would grow if an
    // old one were left behind.
    for (int refresh = 0; refresh < 3; ++refresh) panel->Show(deer, 1.0f);
    EXPECT_EQ(panel->get_PortraitLoads(), loads);
    EXPECT_EQ(panel->get_Portrait(), portrait);
    EXPECT_EQ(anchor->get_childCount(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The HUD's own marks: the portraits scale to the screen's shape, the boost
// button shows whether the boost runs, and the hip aim hides in the scope view.
TEST_F(ShippedHudContentTest, TheHudsMarksFollowTheScreenTheBoostAndTheScope) {
    StartMission("forest_deer_hunt");
    if (HasFatalFailure()) return;
    // Existence is asked first, so a missing HUD becomes a null that the next assert reports.
    game::MissionHudController* hud =
        game::MissionHudController::get_Exists() ? game::MissionHudController::get_Instance() : nullptr;
    ASSERT_NE(hud, nullptr);
    engine::Transform* anchor = engine::Object::FindObjectOfType<AimedActorPanel>()->portraitAnchor.get();
    ASSERT_NE(anchor, nullptr);
    auto* scaler = anchor->get_gameObject()->GetComponent<game::ScreenAspectScaler>();
    ASSERT_NE(scaler, nullptr);
    // Makes the same choice the scaler has to make, with the scaler's own two values, so the test
    // holds for whatever screen shape it runs on.
    const float scale = game::ScreenAspectScaler::IsTabletAspect() ? scaler->tabletScale : scaler->otherScale;
    EXPECT_FLOAT_EQ(anchor->get_localScale().x, scale);
    EXPECT_FLOAT_EQ(anchor->get_localScale().y, scale);
    // With a scale of 1 the two checks above would pass even if the scaler had never touched the
    // anchor.
    EXPECT_NE(scale, 1.0f);

    engine::GameObject* extra = hud->extraPanel.get();
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(extra->get_activeSelf());

    engine::GameObject* boostOn = hud->boostOnObject.get();
    engine::GameObject* boostOff = hud->boostOffObject.get();
    ASSERT_NE(boostOn, nullptr);
    ASSERT_NE(boostOff, nullptr);
    // Both objects are checked every time, because the on and off marks must swap: showing both or
    // neither would be as wrong as showing the wrong one.
    EXPECT_FALSE(boostOn->get_activeSelf());
    EXPECT_TRUE(boostOff->get_activeSelf());
    game::AimController* aim = root->get_Shooter()->get_AimController();
    aim->ActivateAbility(game::MissionHudController::BoostKind);
    // The HUD gets one frame to notice the ability before its marks are read. The same holds after
    // the ability is switched off.
    Step();
    EXPECT_TRUE(boostOn->get_activeSelf());
    EXPECT_FALSE(boostOff->get_activeSelf());
    aim->DeactivateAbility(game::MissionHudController::BoostKind);
    Step();
    EXPECT_FALSE(boostOn->get_activeSelf());
    EXPECT_TRUE(boostOff->get_activeSelf());

    ASSERT_NE(hud->scopeHiddenObject.get(), nullptr);
    engine::GameObject* hipAim = hud->scopeHiddenObject->get_gameObject();
    // Before the toggle there is no scope overlay at all, so the hip aim must be visible. This is
    // the state the test expects to return to at the end.
    EXPECT_FALSE(game::ScopeOverlayController::get_Exists());
    EXPECT_TRUE(hipAim->get_activeSelf());
    aim->RequestScopeToggle();
    ASSERT_TRUE(StepUntil([&] { return aim->IsScoped(); })) << log.Dump();
    // No further step here: by the time the aim reports the scope view, the hip aim must already
    // be hidden.
    EXPECT_FALSE(hipAim->get_activeSelf());
    // the shipped zoom slider rests in its dead zone, so the scope view ends again
    ASSERT_TRUE(StepUntil([&] { return !aim->IsScoped(); })) << log.Dump();
    // One more frame after the scope view has ended lets the HUD show the hip aim again.
    Step();
    EXPECT_TRUE(hipAim->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The objective panel's icons carry their animals' portraits: dimmed (mode 5)
// while the animal is not spotted, lit (mode 1) once spotted or dead, and a
// dead one's portrait faded to the icon's dead alpha.
TEST_F(ShippedHudContentTest, TheTargetIconsShowTheirPortraitsDimmedUntilTheAnimalIsSpotted) {
    StartMission("forest_deer_hunt");
    if (HasFatalFailure()) return;
    auto* panel = engine::Object::FindObjectOfType<game::MissionObjectivePanel>();
    ASSERT_NE(panel, nullptr);
    game::TargetIconRow* strip = panel->iconStrip.get();
    ASSERT_NE(strip, nullptr);
    game::TargetIcon* icon = nullptr;
    // Steps until some icon has an animal and at least one widget to tint, since an icon without
    // these could not be checked. There is no early exit from the loop, so the last fitting icon
    // of the strip is the one kept.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& ref : strip->get_Icons())
            if (ref.get() != nullptr && ref->get_Actor() != nullptr && !ref->get_TintWidgets().empty()) icon = ref.get();
        return icon != nullptr;
    })) << log.Dump();
    ASSERT_NE(icon->iconAnchor.get(), nullptr);
    ASSERT_EQ(icon->iconAnchor->get_childCount(), 1);
    EXPECT_NE(icon->iconAnchor->GetChild(0)->get_gameObject()->get_name().find("Portrait"), std::string::npos);
    game::AnimalActor* actor = icon->get_Actor();
    // The first case changes nothing and relies on this: an animal already spotted would show mode
    // 1 from the start.
    ASSERT_FALSE(actor->get_IsSpotted());

    struct Case {
        const char* name;
        std::function<void()> change;
        int mode;
        bool spottedMark;
        bool doneMark;
        float alpha;
    };
    // The cases run in this order on one animal and build on each other. The dead animal was
    // spotted by the case before it, which is why its spotted mark is still expected beside the
    // done mark.
    const std::vector<Case> cases = {
        {"not spotted", [] {}, 5, false, false, 1.0f},
        {"spotted", [&] { actor->MarkSpotted(true); }, 1, true, false, 1.0f},
        {"dead", [&] { actor->Die(false, nullptr); }, 1, true, true, icon->deadAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Refreshes the icon directly after the change, so no frame has to pass and nothing else
        // in the scene can move in between.
        icon->Refresh();
        // Every widget of the portrait must agree, as a single one left in the old mode would show
        // as a patch. The list was found non-empty when the icon was chosen.
        for (const auto& widget : icon->get_TintWidgets()) {
            ASSERT_NE(widget.get(), nullptr);
            EXPECT_EQ(widget->get_DisplayMode(), c.mode) << widget->get_gameObject()->get_name();
            EXPECT_FLOAT_EQ(widget->get_Color().a, c.alpha);
        }
        EXPECT_EQ(icon->spottedMark->get_activeSelf(), c.spottedMark);
        EXPECT_EQ(icon->doneMark->get_activeSelf(), c.doneMark);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

namespace {

// The HUD's icon row holds one bound icon per named animal of the mission
// that is not one of its targets; a counted hunt titles its objective panel.
class ShippedHudIconRowTest : public ShippedHudContentTest,
                              public ::testing::WithParamInterface<std::string> {};

// Works out from the live animals which ones the row should show and compares that with the
// animals its icons are bound to. No names or counts are fixed here, so a mission with no
// bystanders simply expects an empty row.
TEST_P(ShippedHudIconRowTest, TheIconRowShowsTheNamedBystandersAndACountedHuntItsTitle) {
    StartMission(GetParam());
    if (HasFatalFailure()) return;
    game::MissionHudController* hud = game::MissionHudController::get_Exists() ? game::MissionHudController::get_Instance() : nullptr;
    ASSERT_NE(hud, nullptr);
    game::TargetIconRow* row = hud->actorIconRow.get();
    ASSERT_NE(row, nullptr) << "the shipped HUD holds the bystanders' row";
    std::vector<game::AnimalActor*> bystanders;
    std::vector<game::AnimalActor*> targets;
    for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
        game::AnimalActor* actor = ref.get();
        if (actor == nullptr || actor->get_Definition() == nullptr) continue;
        // Targets are sorted out first and never count as bystanders. The others qualify only if
        // they are not excluded from the mission, are not of kind 3 and have a name key.
        if (actor->get_IsMissionTarget()) targets.push_back(actor);
        else if (!actor->get_ExcludeFromMission() && !actor->get_Definition()->get_IsKind3() &&
                 !actor->get_Definition()->get_NameKey().empty())
            bystanders.push_back(actor);
    }
    // A mission without targets would make the later check on target icons pass without testing
    // anything.
    ASSERT_FALSE(targets.empty());
    std::vector<game::AnimalActor*> shown;
    for (const auto& icon : row->get_Icons()) {
        ASSERT_NE(icon.get(), nullptr);
        EXPECT_TRUE(icon->get_IsBound());
        shown.push_back(icon->get_Actor());
    }
    // The order of the icons is not part of the rule, so both lists are sorted before comparing.
    // Duplicates still count: two icons for one animal would make the shown list longer than the
    // expected one.
    std::sort(shown.begin(), shown.end());
    std::sort(bystanders.begin(), bystanders.end());
    EXPECT_EQ(shown, bystanders);
    for (game::AnimalActor* target : targets)
        EXPECT_EQ(std::count(shown.begin(), shown.end(), target), 0) << "a target has its icon on the objective panel";

    const game::MissionDefinition* mission = root->get_MissionSession()->get_CurrentDefinition();
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(hud->get_ObjectivePanel(), nullptr);
    // The title is not part of the panel itself but is looked up by name under the panel's parent.
    engine::Transform* anchor = hud->get_ObjectivePanel()->get_transform()->get_parent();
    ASSERT_NE(anchor, nullptr);
    engine::Transform* title = anchor->Find(game::MissionHudController::CountedModeTitleObjectName);
    ASSERT_NE(title, nullptr);
    auto* text = title->get_gameObject()->GetComponent<game::VromiText>();
    ASSERT_NE(text, nullptr);
    const std::string expected = game::UiHelpers::GetText(game::MissionHudController::CountedModeTitleKey);
    ASSERT_FALSE(expected.empty()) << "a shipped text";
    // Both outcomes are checked, so a title that always carried the counted text would fail for
    // any mission that is not counted.
    if (mission->get_IsCountedMode())
        EXPECT_EQ(text->get_Text(), expected);
    else
        EXPECT_NE(text->get_Text(), expected);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Each mission id becomes a separate run with its own mission start, and the id reaches the test
// through GetParam.
INSTANTIATE_TEST_SUITE_P(ShippedMissions, ShippedHudIconRowTest,
                         ::testing::Values("forest_deer_hunt", "forest_wild_attack", "canyon_endless_hunt"));

}  // namespace
