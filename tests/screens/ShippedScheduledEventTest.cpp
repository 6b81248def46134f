#include <gtest/gtest.h>

#include "app/ScheduledEventManager.h"
#include "common/ManualTrustedClock.h"
#include "common/SentActions.h"
#include "engine/Camera.h"
#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/ScheduledEventDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "weapons/WeaponCollection.h"
#include "screens/DatedGameFlowFixture.h"
#include "screens/EventRows.h"
#include "screens/WeaponPreview.h"
#include "store/UiHelpers.h"
#include "store/WeaponNamePanel.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "screens/flow/StoreItemPreview.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::ScheduledEventManager;
using game::ScheduledEventPanel;

// The shipped game at its game flow screen, for a player past the first
// mission, in the window of the shipped spring hunt announcement (which the
// longer hunting season's window holds too).
class ShippedScheduledEventTest : public DatedGameFlowFixture<2030, 4, 3> {};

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

// The season's action (kind 6) is labelled from the shipped table, as is every other action kind, and a
// season that ended shortly before shows the shipped run-out text in its countdown.
TEST_F(ShippedScheduledEventTest, TheActionLabelsAndTheRunOutTextAreShipped) {
    for (const char* key : ScheduledEventPanel::ButtonTextKeys) {
        const std::string text = game::UiHelpers::Localize(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_EQ(text.find('['), std::string::npos) << key << ": " << text;
    }
    ASSERT_TRUE(ScheduledEventManager::get_Exists());
    ScheduledEventManager& events = *ScheduledEventManager::get_Instance();
    game::ScheduledEventDefinition* season = events.FindById("hunting_season");
    ASSERT_NE(season, nullptr) << log.Dump();
    ASSERT_EQ(season->get_ActionKind(), 6);
    clock.Sync(season->get_EndTime().AddMinutes(24.0 * 60.0));

    // Its artwork is fetched from the content server before the panel opens.
    events.ShowEvent(season, false);
    ASSERT_TRUE(StepUntil([] { return ScheduledEventPanel::get_Exists(); })) << log.Dump();
    ScheduledEventPanel* panel = ScheduledEventPanel::get_Instance();
    Step(2);
    ASSERT_EQ(panel->get_Data(), season);
    ASSERT_NE(panel->actionLabel.get(), nullptr);
    EXPECT_EQ(panel->actionLabel->get_Text(), game::UiHelpers::Localize(ScheduledEventPanel::ButtonTextKeys[5]));
    ASSERT_NE(panel->get_Countdown(), nullptr) << "ended a day ago";
    ASSERT_NE(panel->countdownText.get(), nullptr);
    const std::string ended = panel->countdownText->get_Text();
    EXPECT_EQ(ended, game::UiHelpers::Localize(ScheduledEventPanel::CountdownEndedText));
    EXPECT_FALSE(ended.empty());
    EXPECT_EQ(ended.find('['), std::string::npos) << ended;
    Tap(*panel->fallbackButton->GetComponent<game::VromiButton>());
    ASSERT_TRUE(StepUntil([] { return !ScheduledEventPanel::get_Exists(); })) << log.Dump();
}

// The dated mission rows label and announce every shipped location from the shipped table, and read their
// start line and run-out text from it too.
TEST_F(ShippedScheduledEventTest, TheDatedMissionRowsTextsAreShipped) {
    const auto expectShipped = [](const std::string& what, const std::string& text) {
        EXPECT_FALSE(text.empty()) << what;
        EXPECT_EQ(text.find('['), std::string::npos) << what << ": " << text;
        EXPECT_EQ(text.find('{'), std::string::npos) << what << ": " << text;
    };
    int locations = 0;
    for (const game::LocationDefinition* location : game::GameDatabase::get_Instance().GetAllLocations()) {
        ++locations;
        const std::string place = std::to_string(location->GetIndexInGroupAll() + 1);
        for (const char* prefix : {game::ScheduledMissionView::LocationLabelPrefix, game::ScheduledMissionElement::NoticeTextPrefix}) {
            const std::string text = game::ScheduledMissionView::LocationText(prefix, *location);
            expectShipped(std::string(prefix) + " " + location->get_Id(), text);
            EXPECT_NE(text.find(place), std::string::npos) << text;
        }
    }
    EXPECT_GT(locations, 0);
    expectShipped("locked title", game::UiHelpers::Localize(game::ScheduledMissionElement::LockedTitleKey));
    expectShipped("run-out text", game::UiHelpers::Localize(game::ScheduledMissionView::EndedTextKey));
    const std::string start = game::UiHelpers::Localize(game::ScheduledMissionView::StartFormatKey);
    EXPECT_EQ(start.find('['), std::string::npos) << start;
    EXPECT_NE(start.find("{0}"), std::string::npos) << start;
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

// The rim boars' won hunt announces the Ranger Pistol: without artwork the panel shows the gun's store item, its
// model turning in the frame the root camera draws into, its name, and the close button in the place of the
// action button (the event has no action). Closed, the root camera is given back as it was.
TEST_F(ShippedScheduledEventTest, TheRimBoarsResultEventTurnsThePistolInThePanelsFrame) {
    ASSERT_TRUE(ScheduledEventManager::get_Exists());
    ScheduledEventManager& events = *ScheduledEventManager::get_Instance();
    game::ScheduledEventDefinition* event =
        events.FindMissionEvent("canyon_rim_boars", 1, game::ScheduledEventDefinition::kMissionResultKind);
    ASSERT_NE(event, nullptr) << log.Dump();
    EXPECT_EQ(event->get_Id(), "rim_boars_pistol");
    EXPECT_EQ(events.FindMissionEvent("canyon_rim_boars", 2, game::ScheduledEventDefinition::kMissionResultKind),
              nullptr)
        << "only the won hunt announces it";
    EXPECT_TRUE(event->GetLocalizedAssetPath().empty());
    EXPECT_TRUE(event->IsReady()) << "nothing to fetch";
    EXPECT_EQ(event->get_ActionKind(), 0);
    engine::Camera* camera = root->get_Camera();
    ASSERT_NE(camera, nullptr);
    const float depth = camera->get_depth();
    const bool enabled = camera->get_enabled();

    ASSERT_TRUE(ScheduledEventManager::ShowEventScreen(nullptr, event));
    ASSERT_TRUE(StepUntil([] { return ScheduledEventPanel::get_Exists(); })) << log.Dump();
    ScheduledEventPanel* panel = ScheduledEventPanel::get_Instance();
    ASSERT_TRUE(StepUntil([&] {
        const game::WeaponPreview* preview = panel->itemPreview.preview.get();
        return preview != nullptr && preview->get_HasModel();
    })) << log.Dump();
    EXPECT_EQ(panel->get_Data(), event);
    EXPECT_TRUE(ScheduledEventManager::IsSeen("rim_boars_pistol")) << "a result event shows once";
    EXPECT_TRUE(panel->get_PreviewShown());
    EXPECT_TRUE(panel->storeItemView->get_activeSelf());
    EXPECT_FALSE(panel->textureView->get_activeSelf());
    EXPECT_EQ(panel->itemNameText->get_Text(), "Ranger Pistol");
    ASSERT_NE(panel->weaponNamePanel.get(), nullptr);
    EXPECT_TRUE(panel->weaponNamePanel->get_gameObject()->get_activeSelf());
    EXPECT_NE(panel->saleBadge->get_activeSelf(), panel->noSaleBadge->get_activeSelf());
    EXPECT_FALSE(panel->get_Countdown() != nullptr) << "a result event has no end";
    EXPECT_FALSE(panel->actionButton->get_activeSelf());
    EXPECT_EQ(panel->fallbackButton->get_transform()->get_position(), panel->actionButton->get_transform()->get_position());
    // The root camera draws the model on top, into the opening between the four frame pieces.
    EXPECT_EQ(camera->get_depth(), game::StoreItemPreview::ModelCameraDepth);
    const engine::Rect opening = camera->get_rect();
    EXPECT_GT(opening.x, 0.0f);
    EXPECT_LT(opening.x + opening.width, 1.0f);
    EXPECT_GT(opening.y, 0.0f);
    EXPECT_LT(opening.y + opening.height, 1.0f);
    EXPECT_GT(opening.width, 0.0f);
    EXPECT_GT(opening.height, 0.0f);

    Tap(*panel->fallbackButton->GetComponent<game::VromiButton>());
    ASSERT_TRUE(StepUntil([] { return !ScheduledEventPanel::get_Exists(); })) << log.Dump();
    EXPECT_EQ(camera->get_depth(), depth);
    EXPECT_EQ(camera->get_enabled(), enabled);
    EXPECT_EQ(camera->get_rect().width, 1.0f);
    EXPECT_EQ(camera->get_rect().height, 1.0f);
}

}  // namespace
