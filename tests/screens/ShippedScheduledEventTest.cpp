#include <gtest/gtest.h>

#include "app/ScheduledEventManager.h"
#include "common/ManualTrustedClock.h"
#include "common/SentActions.h"
#include "engine/Texture2D.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ScheduledEventDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "weapons/WeaponCollection.h"
#include "screens/BootedGameFixture.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "vromi/VromiWidget.h"

namespace {

using game::ScheduledEventManager;
using game::ScheduledEventPanel;

// The shipped game at its game flow screen, for a player past the first
// mission, in the window of the shipped spring hunt announcement (which the
// longer hunting season's window holds too).
class ShippedScheduledEventTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        BootToGameFlow();
        if (HasFatalFailure()) return;
        root->get_Profile()->AddId("forest_deer_hunt");
        clock.Sync(game::DateTime::FromCivil(2030, 4, 3, 12, 0, 0, game::DateTimeKind::Utc));
    }
    ManualTrustedClock clock;
};

TEST_F(ShippedScheduledEventTest, TheRunningAnnouncementOpensItsPanelOnceAndClosesAgain) {
    ASSERT_TRUE(ScheduledEventManager::get_Exists());
    ScheduledEventManager& events = *ScheduledEventManager::get_Instance();
    game::ScheduledEventDefinition* spring = events.FindById("spring_hunt");
    ASSERT_NE(spring, nullptr) << "the shipped events file is read at start-up\n" << log.Dump();
    ASSERT_TRUE(events.get_IsEnabled()) << "the first mission earns the events";
    ASSERT_EQ(events.GetCurrentEvent(game::ScheduledEventDefinition::kAnyKind, true), spring);

    SentActions sent;
    events.ShowEventIfAny(0);
    // In asset-bundle mode the event's artwork is fetched from the content server first.
    ASSERT_TRUE(StepUntil([&] { return sent.Count(ScheduledEventManager::kShowEventAction) > 0; })) << log.Dump();
    EXPECT_EQ(sent.Count(ScheduledEventManager::kShowEventAction), 1);
    ASSERT_TRUE(StepUntil([] { return ScheduledEventPanel::get_Exists(); })) << log.Dump();
    ScheduledEventPanel* panel = ScheduledEventPanel::get_Instance();
    Step(2);
    EXPECT_EQ(panel->get_Data(), spring) << "the opening state hands the event over";
    ASSERT_NE(panel->eventImage.get(), nullptr);
    ASSERT_NE(panel->eventImage->get_Texture(), nullptr);
    EXPECT_EQ(panel->eventImage->get_Texture()->get_name(), "SpringHunt");
    EXPECT_TRUE(ScheduledEventManager::IsSeen("spring_hunt")) << "an announcement is seen once shown";

    // While the panel is open no second one is asked for.
    events.ShowEventIfAny(0);
    events.ActivateById("spring_hunt");
    EXPECT_EQ(sent.Count(ScheduledEventManager::kShowEventAction), 1);

    ASSERT_NE(panel->fallbackButton.get(), nullptr);
    Tap(*panel->fallbackButton->GetComponent<game::VromiButton>());
    ASSERT_TRUE(StepUntil([] { return !ScheduledEventPanel::get_Exists(); })) << log.Dump();
    // A seen announcement does not come back: the next one running, the long season, shows instead.
    game::ScheduledEventDefinition* season = events.FindById("hunting_season");
    ASSERT_NE(season, nullptr);
    ASSERT_EQ(events.GetCurrentEvent(game::ScheduledEventDefinition::kAnyKind, true), season);
    events.ShowEventIfAny(0);
    ASSERT_TRUE(StepUntil([&] { return sent.Count(ScheduledEventManager::kShowEventAction) > 1; })) << log.Dump();
    EXPECT_EQ(sent.Count(ScheduledEventManager::kShowEventAction), 2);
    ASSERT_TRUE(StepUntil([] { return ScheduledEventPanel::get_Exists(); })) << log.Dump();
    Step(2);
    EXPECT_EQ(ScheduledEventPanel::get_Instance()->get_Data(), season);
    Tap(*ScheduledEventPanel::get_Instance()->fallbackButton->GetComponent<game::VromiButton>());
    ASSERT_TRUE(StepUntil([] { return !ScheduledEventPanel::get_Exists(); })) << log.Dump();
    events.ShowEventIfAny(0);
    EXPECT_EQ(sent.Count(ScheduledEventManager::kShowEventAction), 2) << "both seen, neither comes back";
}

// The season sells the field kit, a bundle and no gun: no purchase of the player's can hide it, while an event
// that sells a gun the player owns is no longer current.
TEST_F(ShippedScheduledEventTest, TheSeasonSellsTheFieldKitSoItRunsWhateverGunsThePlayerOwns) {
    clock.Sync(game::DateTime::FromCivil(2030, 4, 20, 12, 0, 0, game::DateTimeKind::Utc));  // after the spring hunt
    ASSERT_TRUE(ScheduledEventManager::get_Exists());
    ScheduledEventManager& events = *ScheduledEventManager::get_Instance();
    game::ScheduledEventDefinition* season = events.FindById("hunting_season");
    ASSERT_NE(season, nullptr) << log.Dump();
    EXPECT_EQ(season->get_StoreItemId(), "bundle_field_kit");
    game::StoreItemDefinition* kit = game::GameDatabase::get_Instance().GetStoreItem("bundle_field_kit");
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->GetWeaponDefinition(), nullptr);

    game::PlayerProfile* profile = root->get_Profile();
    for (const char* gun : {"rifle_hunter", "bow_recurve", "rifle_marksman", "pistol_ranger"})
        if (!profile->get_OwnedWeapons().Contains(gun)) (void)profile->get_OwnedWeapons().AddWeapon(gun);
    struct Case {
        const char* item;
        bool current;
    };
    for (const Case& c : {Case{"bundle_field_kit", true}, Case{"pistol_ranger", false}, Case{"", true}}) {
        SCOPED_TRACE(c.item);
        season->set_StoreItemId(c.item);
        EXPECT_EQ(events.GetCurrentEvent(game::ScheduledEventDefinition::kAnyKind, false), c.current ? season : nullptr);
    }
    season->set_StoreItemId("bundle_field_kit");
}

}  // namespace
