/*
 * Boots the shipped game to its menu and checks that the buttons, sounds, texts and panels set up
 * in its data work together. Tests drive the game by tapping buttons or sending actions, then step
 * frames until the awaited screen or panel exists. Briefing tests choose the current mission first
 * and then send the action that opens the briefing; start panel tests change the forest's kind for
 * a while. Values changed in global options, shared records and the language are put back, by the
 * test itself or in tear-down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/ProjectPaths.h"
#include "common/SentActions.h"
#include "common/WaitUntil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/LocalWebHost.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/NamedDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/LocationContent.h"
#include "missions/MissionLocation.h"
#include "presentation/OverviewCamera.h"
#include "presentation/SoundTheme.h"
#include "presentation/TargetViewCamera.h"
#include "profile/PlayerProfile.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "screens/BootedGameFixture.h"
#include "screens/BundleItemLayout.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/LocationEntry.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionCostLabel.h"
#include "screens/MissionEndFlow.h"
#include "actors/MissionObjectivePanel.h"
#include "content/ContentStringTables.h"
#include "screens/MissionBubbleContent.h"
#include "screens/MissionRewardCard.h"
#include "screens/MissionStartPanel.h"
#include "screens/PopupStack.h"
#include "screens/WeaponInfoPanel.h"
#include "screens/flow/LocationDownloadScreen.h"
#include "screens/menus/StateButton.h"
#include "services/HttpRequest.h"
#include "services/ReachabilityRelay.h"
#include "storage/FileLocations.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using game::GameFlowScreen;
using game::LocationDownloadScreen;

// Every action, and every close of a location download screen: for which
// location, in which state and whether it had started a download.
class DownloadCloseWatch : public SentActions {
public:
    // A snapshot taken as the close action passes by, since the screen itself may be gone by the
    // time a test looks.
    struct Close {
        std::string location;
        std::int32_t state = 0;
        bool downloadStarted = false;
    };
    // Only looks on: the base class still handles every action and its answer is returned
    // unchanged. A sender that is null or has no download screen is left out of the record.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override {
        const auto* screen = sender != nullptr ? sender->GetComponent<LocationDownloadScreen>() : nullptr;
        if (action == LocationDownloadScreen::DefaultOverlayOnAction && screen != nullptr)
            closes.push_back({screen->get_LocationSceneName(), screen->get_State(), screen->get_Progress() != nullptr});
        return SentActions::HandleAction(action, sender, data);
    }
    // Kept in the order of closing, so a test with a failed and then a successful download reads
    // them as entries 0 and 1.
    std::vector<Close> closes;
};

// The shipped game booted to its game flow screen over the forest.
class ShippedFlowWiringTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        BootToGameFlow();
        // A failed boot ends only the boot helper, so the failure is checked before the flow
        // screen is fetched.
        if (HasFatalFailure()) return;
        flow = GameFlowScreen::get_Instance();
    }
    // Also runs when a fatal check ends a test halfway, so the forest's kind and the content
    // option are put back here, before the base class takes the game down.
    void TearDown() override {
        RestoreForestKind();
        game::LocationContent::get_SimulateContentOption().SetValue(false, false);
        BootedGameFixture::TearDown();
    }

    // The playing sounds of the player's own configured event.
    static int PlayingOwnEvent(const game::TSoundThemePlayer& player) {
        int count = 0;
        for (const auto& sound : player.get_Instances()) {
            const game::TSoundThemeEvent* event = sound->get_Event();
            // The condition is added as a number: 1 for a sound that is playing and belongs to the
            // player's own event, else 0. Sounds without an event are passed over.
            count += event != nullptr && event->Key.get_Name() == player.Event.get_Name() && sound->get_IsPlaying();
        }
        return count;
    }

    // Plays the forest as an area of kind 8, which opens the start panel, and steps once more so
    // the panel has set itself up; the forest keeps kind 8 until `forestKind` is put back.
    game::MissionStartPanel* OpenForestStartPanel() {
        // The cast gives null when the record is missing or is not a mission location, and the
        // helper then returns null without having changed anything.
        auto* area = dynamic_cast<game::MissionLocationDefinition*>(
            game::GameDatabase::get_Instance().GetLocationRecord("forest"));
        if (area == nullptr) return nullptr;
        // The record and its old kind are stored before the kind is changed, so any early return
        // below can still be undone.
        forest = area;
        forestKind = area->get_Kind();
        area->set_Kind(8);
        // A refused action means that no panel will come, so the helper gives up at once and does
        // not wait.
        if (!flow->HandleAction(GameFlowScreen::kPlaySelectedAreaAction, nullptr, {})) return nullptr;
        if (!StepUntil([] { return engine::Object::FindObjectOfType<game::MissionStartPanel>() != nullptr; }))
            return nullptr;
        Step();
        return engine::Object::FindObjectOfType<game::MissionStartPanel>();
    }
    // Can be called twice without harm. The pointer is cleared after the first call, so the call
    // in tear-down does nothing when a test has already restored the kind.
    void RestoreForestKind() {
        if (forest != nullptr) forest->set_Kind(forestKind);
        forest = nullptr;
    }

    GameFlowScreen* flow = nullptr;
    game::MissionLocationDefinition* forest = nullptr;
    std::int32_t forestKind = 0;
    DownloadCloseWatch watch;
};

TEST_F(ShippedFlowWiringTest, TheMenuSoundsPlayAndTheAmbienceLoopsAsOneSound) {
    ASSERT_NE(flow->menuSoundPlayer, nullptr);
    ASSERT_NE(flow->ambienceSoundPlayer, nullptr);
    EXPECT_EQ(flow->menuSoundPlayer->Event.get_Name(), "MenuOpen");
    EXPECT_EQ(flow->ambienceSoundPlayer->Event.get_Name(), "MenuAmbience");
    // Gives the screen twenty steps in which a second copy of the looping sound would show up.
    Step(20);
    // Asked every frame, the looping ambience still sounds once.
    EXPECT_EQ(PlayingOwnEvent(*flow->ambienceSoundPlayer), 1);
    // The total is checked beside the playing count, so a stopped copy left in the list would also
    // fail.
    EXPECT_EQ(flow->ambienceSoundPlayer->get_Instances().size(), 1u);
    int menuSounds = 0;
    // The callback holds a reference to a local counter, so it is removed by its token before the
    // test returns.
    const int token = flow->menuSoundPlayer->AddSoundPlayed([&](game::TSoundThemePlayer&, game::TSoundThemeEventClip&) {
        ++menuSounds;
    });
    flow->PlayMenuAudio();
    EXPECT_EQ(menuSounds, 1) << "the screen's menu sound is a shipped event";
    flow->menuSoundPlayer->RemoveSoundPlayed(token);
}

TEST_F(ShippedFlowWiringTest, AButtonsClickSoundPlaysThroughThePlayerBesideTheRootsSoundHandler) {
    game::VromiGlobalSoundHandler* handler = game::VromiGlobalSoundHandler::get_Instance();
    ASSERT_NE(handler, nullptr);
    game::TSoundThemePlayer* player = handler->get_ThemePlayer();
    ASSERT_NE(player, nullptr) << "found on the handler's own object as it woke";
    EXPECT_EQ(player->get_gameObject(), handler->get_gameObject());
    EXPECT_EQ(player->Theme.ToString(), "Sounds.UI");
    int clicks = 0;
    // The listener sits on the handler's own player, so the count proves that a sound sent without
    // naming a player ends up there.
    const int token = player->AddSoundPlayed([&](game::TSoundThemePlayer&, game::TSoundThemeEventClip&) { ++clicks; });
    game::VromiSound::PlaySound(game::VromiButton::kDefaultClickSound, nullptr);
    player->RemoveSoundPlayed(token);
    EXPECT_EQ(clicks, 1);
}

// A shipped choice popup labels its two buttons from the shipped table, and its cancel button plays the
// shipped cancel sound as it closes the popup with the cancelled result.
TEST_F(ShippedFlowWiringTest, AChoicePopupsButtonsAreLabelledAndItsCancelSounds) {
    std::vector<game::PopupResult> results;
    game::PopupStack& stack = game::PopupStack::get_Instance();
    // Counts below are relative to this value, because popups may already be open when the test
    // starts.
    const std::size_t before = stack.get_Popups().size();
    stack.Push("Sure?", game::PopupKind::ConfirmFirst,
               [&](engine::GameObject*, const std::any&, game::PopupResult result) { results.push_back(result); });
    ASSERT_EQ(stack.get_Popups().size(), before + 1);
    engine::GameObject* popup = stack.get_Top()->popupObject.get();
    ASSERT_NE(popup, nullptr);
    const game::PopupView* view = popup->GetComponent<game::PopupView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->firstButton.get(), nullptr);
    ASSERT_NE(view->secondButton.get(), nullptr);
    std::vector<std::string> labels;
    // Both buttons go through the same checks, and the labels are kept so that they can be
    // compared afterwards.
    for (const game::VromiButton* button : {view->firstButton.get(), view->secondButton.get()}) {
        const auto* label = button->get_gameObject()->GetComponentInChildren<game::VromiText>(true);
        ASSERT_NE(label, nullptr);
        labels.push_back(label->get_Text());
        EXPECT_FALSE(labels.back().empty());
        // A text that is not in the table appears with a '[' in it, so finding none means that the
        // label was looked up with success.
        EXPECT_EQ(labels.back().find('['), std::string::npos) << "a shipped label: " << labels.back();
    }
    // Two equal labels would pass the checks above and still leave the player unable to tell the
    // buttons apart.
    EXPECT_NE(labels[0], labels[1]);

    game::TSoundThemePlayer* player = game::VromiGlobalSoundHandler::get_Instance()->get_ThemePlayer();
    ASSERT_NE(player, nullptr);
    int sounds = 0;
    const int token = player->AddSoundPlayed([&](game::TSoundThemePlayer&, game::TSoundThemeEventClip&) { ++sounds; });
    Tap(*view->secondButton);
    player->RemoveSoundPlayed(token);
    EXPECT_EQ(sounds, 1) << "the cancel sound is a shipped event";
    // Exactly one result: the tap on the second button must neither be lost nor reported twice.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], game::PopupResult::Cancelled);
    EXPECT_EQ(stack.get_Popups().size(), before);
}

TEST_F(ShippedFlowWiringTest, TheEndOfTheFirstVisitPlaysTheShippedClipOfEachBubblesKind) {
    ASSERT_NE(flow->bubbleClipDefault, nullptr);
    ASSERT_NE(flow->bubbleClipKind1, nullptr);
    // The check at the end tells the clips apart by length alone, so equal lengths would make it
    // pass whatever was played.
    ASSERT_NE(flow->bubbleClipDefault->get_length(), flow->bubbleClipKind1->get_length()) << "two clips told apart";
    game::MissionBubbleField& field = flow->get_BubbleField();
    ASSERT_TRUE(StepUntil([&] { return field.get_Count() > 0; })) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return flow->noticePanel->get_activeSelf(); }, 600)) << log.Dump();
    // Closing the notice is what ends the first visit; the bubbles are waited for only after that.
    Tap(*ButtonAt(*flow->noticePanel->get_transform(), "CloseButton"));
    ASSERT_TRUE(StepUntil([&] { return field.GetBubbleAt(0)->get_gameObject()->get_activeInHierarchy(); }, 600));
    const auto contents = flow->bubbleRoot->GetComponentsInChildren<game::MissionBubbleContent>(true);
    ASSERT_FALSE(contents.empty());
    for (const game::MissionBubbleContent* content : contents) {
        SCOPED_TRACE(content->get_Mission()->get_Id());
        const auto* animation = content->GetComponent<engine::Animation>();
        ASSERT_NE(animation, nullptr);
        // Both kinds of bubble register their clip under one name, so the name cannot show which
        // clip was used; the length does.
        const engine::AnimationState* state = animation->GetState(GameFlowScreen::kBubbleClipName);
        ASSERT_NE(state, nullptr);
        // Missions of location kind 1 get their own clip and the rest share the default one.
        const engine::AnimationClip* expected = content->get_Mission()->get_IsLocationKind1()
                                                    ? flow->bubbleClipKind1.get()
                                                    : flow->bubbleClipDefault.get();
        EXPECT_FLOAT_EQ(state->get_length(), expected->get_length());
    }
}

// The forest's first visit ends on a notice that tells the area's shipped intro.
TEST_F(ShippedFlowWiringTest, TheFirstVisitsNoticeTellsTheAreasShippedIntro) {
    ASSERT_NE(flow->noticeText, nullptr);
    ASSERT_TRUE(StepUntil([&] { return flow->noticePanel->get_activeSelf(); }, 600)) << log.Dump();
    // Reaching the notice does not finish the visit: it is still pending while the notice is open.
    ASSERT_TRUE(flow->get_FirstVisitPending());
    const auto* area = dynamic_cast<const game::MissionLocationDefinition*>(flow->get_Selection()->get_Definition());
    ASSERT_NE(area, nullptr);
    const std::string text = flow->noticeText->get_Text();
    // The expected text is looked up from the area's own key, so the test follows a change of the
    // shipped wording.
    EXPECT_EQ(text, game::UiHelpers::GetText(area->get_Text()));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('['), std::string::npos) << text;
}

TEST_F(ShippedFlowWiringTest, TheDownloadButtonFetchesAMissingLocationAndHidesOnceItsContentIsThere) {
    // While this option is on, the canyon counts as missing. It is switched on before the location
    // is chosen.
    game::LocationContent::get_SimulateContentOption().SetValue(true, false);
    game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
    ASSERT_NE(flow->downloadButton, nullptr);
    game::VromiButton* button = flow->downloadButton->button.get();
    ASSERT_NE(button, nullptr);
    // The start location is already selected at this point and needs no download, so this is the
    // hidden state from which the button has to appear.
    EXPECT_FALSE(button->get_gameObject()->get_activeSelf()) << "the start location's content is there";

    flow->SelectLocation("canyon", "");
    ASSERT_EQ(flow->get_SelectedLocationId(), "canyon");
    ASSERT_TRUE(button->get_gameObject()->get_activeSelf());
    ASSERT_EQ(button->clickActions.size(), 1u);
    EXPECT_EQ(button->clickActions[0], GameFlowScreen::kDownloadAreaAction);
    ASSERT_TRUE(button->get_ActionDataGetter());
    // The button computes its data when asked, so the id follows the current selection and is not
    // fixed when the button is made.
    EXPECT_EQ(std::any_cast<std::string>(button->get_ActionDataGetter()()), "canyon");
    const bool unlocked = root->get_Profile()->GetIdFlag(flow->get_SelectedAreaId());
    // State object 2 belongs to an unlocked area and 1 to a locked one. Just one of the two may
    // show, whatever the new player's profile says about this area.
    EXPECT_TRUE(flow->downloadButton->stateObjects[unlocked ? 2 : 1]->get_activeSelf());
    EXPECT_FALSE(flow->downloadButton->stateObjects[unlocked ? 1 : 2]->get_activeSelf());

    // Still missing: the download screen asks for the content, which cannot come (in
    // asset-bundle mode the content server does not answer).
    const std::string server = game::FileLocations::get_ContentServerUrl();
    // The address may be empty, and there is then no local server to stop.
    if (!server.empty()) engine::LocalWebHost::Unregister(server);
    const std::size_t popups = game::PopupStack::get_Instance().get_Popups().size();
    // This has to come before the tap, because the button would not react while the first visit
    // blocks input.
    ASSERT_TRUE(EndFirstVisit(*flow)) << "a first visit holds the flow's input";
    Tap(*button);
    // The failed fetch answers from a download thread: the wait is bounded in time, not frames.
    ASSERT_TRUE(WaitUntil([&] {
        Step();
        return !watch.closes.empty();
    })) << log.Dump();
    // One tap must send one action; a second would start the download twice.
    EXPECT_EQ(watch.Count(GameFlowScreen::kDownloadAreaAction), 1);
    EXPECT_EQ(watch.closes[0].location, "canyon");
    EXPECT_TRUE(watch.closes[0].downloadStarted);
    EXPECT_EQ(watch.closes[0].state, 2) << "the fetch failed";
    // The failure adds exactly one popup, whose message is read from the end of the list.
    ASSERT_EQ(game::PopupStack::get_Instance().get_Popups().size(), popups + 1);
    const std::string failure = game::PopupStack::get_Instance().get_Popups().back().message;
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(failure.find('['), std::string::npos) << "the failure text is shipped: " << failure;
    // The close action is seen before the screen is gone, so its removal is waited for before the
    // button is tapped again.
    ASSERT_TRUE(StepUntil([] { return !LocationDownloadScreen::get_Exists(); }));
    // After a failure the location is still missing, so the button must stay to allow another try.
    EXPECT_TRUE(button->get_gameObject()->get_activeSelf());

    // The content can come now (in asset-bundle mode the server answers again and the canyon's
    // bundle downloads): the screen closes and the location reopens without the button.
    game::LocationContent::get_SimulateContentOption().SetValue(false, false);
    // Puts back the server stopped above, under the same address, and only if there was one.
    if (!server.empty())
        engine::LocalWebHost::Register(server, (std::filesystem::path(ShippedAssetsDir()) / "ContentServer").lexically_normal().string(),
                                       game::HttpRequest::kExpectedServer);
    Tap(*button);
    // The second close belongs to the second tap. Its state must be 1, where the failed try gave
    // 2.
    ASSERT_TRUE(StepUntil([&] { return watch.closes.size() == 2; })) << log.Dump();
    EXPECT_EQ(watch.closes[1].location, "canyon");
    EXPECT_EQ(watch.closes[1].state, 1);
    ASSERT_TRUE(StepUntil([&] { return !button->get_gameObject()->get_activeSelf(); })) << log.Dump();
    EXPECT_EQ(flow->get_SelectedLocationId(), "canyon");
    // Still one more than at the start: the popup of the failed try remains and the successful one
    // adds none.
    EXPECT_EQ(game::PopupStack::get_Instance().get_Popups().size(), popups + 1);
}

TEST_F(ShippedFlowWiringTest, TheBriefingShowsTheRewardAndOneWeaponPanelPerSlotWithASaleBadge) {
    game::PlayerProfile* profile = root->get_Profile();
    // The mission is chosen before the action is sent, as the briefing shows the session's current
    // mission. The screen that opens is MissionEndFlow, which serves as the briefing here.
    root->get_MissionSession()->set_CurrentMissionId("forest_deer_hunt");
    (void)game::VromiActionDispatch::SendAction(game::MissionEndFlow::kReturnToMenuAction, nullptr, {});
    ASSERT_TRUE(StepUntil([] { return game::MissionEndFlow::get_Exists(); })) << log.Dump();
    Step(2);
    game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
    const game::MissionDefinition* deer = root->get_MissionSession()->get_CurrentDefinition();
    ASSERT_NE(deer, nullptr);

    game::ItemShowcasePanel* reward = briefing->rewardPanel.get();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->itemObject->get_activeSelf());
    EXPECT_FALSE(reward->noItemObject->get_activeSelf());
    // The showcase owns several layouts and must use one at a time. Hidden layouts are skipped,
    // and the count is compared with 1 after the loop.
    int shownLayouts = 0;
    for (const auto& layout : reward->layouts) {
        if (!layout->get_gameObject()->get_activeSelf()) continue;
        ++shownLayouts;
        ASSERT_FALSE(layout->get_Cells().empty());
        for (const auto& cell : layout->get_Cells()) {
            ASSERT_NE(cell->itemView, nullptr);
            EXPECT_NE(cell->itemView->get_Item(), nullptr) << "each cell shows a part of the reward";
            EXPECT_TRUE(cell->get_gameObject()->get_activeInHierarchy());
        }
    }
    EXPECT_EQ(shownLayouts, 1);

    ASSERT_EQ(briefing->weaponPanels.size(), 3u);
    // States the starting point: the hunt wants a gun of category 1, yet all three slot panels are
    // expected to show and not only the one it needs.
    ASSERT_EQ(deer->FindObjectiveCategory(), 1);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        game::WeaponInfoPanel* panel = briefing->weaponPanels[slot].get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
        // The panel index is also the profile's equipment slot, so panel 2 shows the weapon in
        // slot 2.
        EXPECT_EQ(panel->get_WeaponId(), profile->GetEquippedWeaponId(static_cast<int>(slot)));
        ASSERT_NE(panel->saleBadge, nullptr);
        EXPECT_FALSE(panel->saleBadge->get_activeSelf());
        // Each panel holds its own gun preview and the flat picture shown until the model loads.
        ASSERT_NE(panel->weaponPreview, nullptr);
        ASSERT_NE(panel->pictureObject, nullptr);
        EXPECT_EQ(panel->weaponPreview->get_transform()->get_parent(), panel->get_transform());
        EXPECT_EQ(panel->pictureObject->get_transform()->get_parent(), panel->get_transform());
        // The preview and the picture must be separate objects, or hiding one would hide the
        // other.
        EXPECT_NE(panel->weaponPreview->get_gameObject(), panel->pictureObject->get_gameObject());
    }

    // A gun on sale: the badge shows.
    game::StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem("rifle_hunter");
    ASSERT_NE(item, nullptr);
    const auto* sales = game::GameDatabase::get_Instance().GetSalesForStoreItem("rifle_hunter");
    ASSERT_NE(sales, nullptr);
    ASSERT_FALSE(sales->empty());
    // The sale is set by hand on the item, so the badge does not depend on whether the shipped
    // sale is running at the moment.
    item->SetActiveSale(sales->front().get());
    game::WeaponInfoPanel* first = briefing->weaponPanels[0].get();
    first->ShowSale(item);
    EXPECT_TRUE(first->saleBadge->get_activeSelf());
    // Only the panel that was told about the sale may change, which shows that the panels do not
    // share one badge.
    EXPECT_FALSE(briefing->weaponPanels[1]->saleBadge->get_activeSelf());
    // The item is a record of the game database and not a copy, so the sale is taken off it again.
    item->SetActiveSale(nullptr);
}

// The weapon panels name the class of their gun from the shipped table, for every class a gun can have.
TEST_F(ShippedFlowWiringTest, TheBriefingsWeaponPanelsNameTheirGunsClassFromTheShippedTable) {
    root->get_MissionSession()->set_CurrentMissionId("forest_deer_hunt");
    (void)game::VromiActionDispatch::SendAction(game::MissionEndFlow::kReturnToMenuAction, nullptr, {});
    ASSERT_TRUE(StepUntil([] { return game::MissionEndFlow::get_Exists(); })) << log.Dump();
    Step(2);
    game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
    ASSERT_FALSE(briefing->weaponPanels.empty());
    // Covers only the guns in the slots now; the classes that are not equipped are checked by key
    // in the loop further down.
    for (const auto& panel : briefing->weaponPanels) {
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->classTexts.empty());
        for (const auto& text : panel->classTexts) {
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(text->get_Text().empty());
            EXPECT_EQ(text->get_Text().find('['), std::string::npos) << text->get_Text();
        }
    }
    // Builds each key as the prefix plus the class's enum text and looks it up directly, so all
    // classes from 1 to 8 are covered without equipping a gun of each.
    for (std::int32_t weaponClass = 1; weaponClass <= 8; ++weaponClass) {
        const std::string key =
            game::WeaponInfoPanel::kClassTextKeyPrefix + game::WeaponDefinition::GetEnumText(weaponClass);
        EXPECT_EQ(game::UiHelpers::Localize(key).find('['), std::string::npos) << key;
    }
}

// Every shipped mission's briefing reads its title, description, target count and hint from the shipped
// table: no line shows a missing-text marker, and only the hint may be empty.
TEST_F(ShippedFlowWiringTest, EveryMissionsBriefingTextsAreShipped) {
    root->get_MissionSession()->set_CurrentMissionId("forest_deer_hunt");
    (void)game::VromiActionDispatch::SendAction(game::MissionEndFlow::kReturnToMenuAction, nullptr, {});
    ASSERT_TRUE(StepUntil([] { return game::MissionEndFlow::get_Exists(); })) << log.Dump();
    Step(2);
    game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
    for (const game::VromiText* text : {briefing->titleText.get(), briefing->descriptionText.get(),
                                        briefing->targetCountText.get(), briefing->hintText.get()})
        ASSERT_NE(text, nullptr);
    int missions = 0;
    for (const game::MissionDefinition* mission : game::GameDatabase::get_Instance().GetAllMissions()) {
        SCOPED_TRACE(mission->get_Id());
        ++missions;
        // The same open briefing is switched from mission to mission, so texts left over from the
        // previous one would be caught by the count check below.
        briefing->SelectMission(mission->get_Id());
        // Fatal on purpose: if the session did not follow, the texts below would belong to another
        // mission.
        ASSERT_EQ(root->get_MissionSession()->get_CurrentDefinition(), mission);
        for (const game::VromiText* text :
             {briefing->titleText.get(), briefing->descriptionText.get(), briefing->targetCountText.get()}) {
            EXPECT_FALSE(text->get_Text().empty());
            EXPECT_EQ(text->get_Text().find('['), std::string::npos) << text->get_Text();
            // A brace left in the text means that a placeholder such as {0} was not filled in.
            EXPECT_EQ(text->get_Text().find('{'), std::string::npos) << text->get_Text();
        }
        // Only asks that the number appears somewhere in the line, as the words around it belong
        // to the shipped text.
        EXPECT_NE(briefing->targetCountText->get_Text().find(std::to_string(mission->GetRequiredTargetCount())),
                  std::string::npos)
            << briefing->targetCountText->get_Text();
        // The hint is checked for the missing-text marker only, because an empty hint is allowed.
        EXPECT_EQ(briefing->hintText->get_Text().find('['), std::string::npos) << briefing->hintText->get_Text();
    }
    // Guards against a loop that ran over few missions or none and so found nothing wrong.
    EXPECT_GT(missions, 10);
}

// The briefing shows the mission's refill cost and whether the equipped gun
// meets its objective, and stacks the contents of the offered missions.
TEST_F(ShippedFlowWiringTest, TheBriefingShowsTheCostAndObjectiveCheckAndStacksTheOfferedMissions) {
    game::MissionSession* session = root->get_MissionSession();
    // The offers may arrive some frames after the boot, and their number is needed before the
    // briefing opens.
    ASSERT_TRUE(StepUntil([session] { return !session->get_OfferedMissions().empty(); })) << log.Dump();
    const std::size_t offered = session->get_OfferedMissions().size();
    session->set_CurrentMissionId("forest_deer_hunt");
    (void)game::VromiActionDispatch::SendAction(game::MissionEndFlow::kReturnToMenuAction, nullptr, {});
    ASSERT_TRUE(StepUntil([] { return game::MissionEndFlow::get_Exists(); })) << log.Dump();
    game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
    engine::Transform* stack = briefing->contentStackParent.get();
    ASSERT_NE(stack, nullptr);
    // The contents are added over several frames, so the test waits for the full number and does
    // not read it once.
    ASSERT_TRUE(StepUntil([stack, offered] { return stack->get_childCount() == static_cast<int>(offered); }))
        << "one content per offered mission, got " << stack->get_childCount();
    // Each content takes twice its size, downwards from the top.
    float top = 0.0f;
    for (int i = 0; i < stack->get_childCount(); ++i) {
        SCOPED_TRACE(i);
        auto* content = stack->GetChild(i)->get_gameObject()->GetComponent<game::MissionBubbleContent>();
        ASSERT_NE(content, nullptr);
        ASSERT_NE(content->get_Mission(), nullptr);
        const float size = content->GetSize();
        ASSERT_GT(size, 0.0f);
        // Each content is placed by its centre. Sizes 2 and then 1 give -2 for the first, which
        // ends at 4, and -(4 + 1) = -5 for the second.
        EXPECT_FLOAT_EQ(content->get_transform()->get_localPosition().y, -(top + size));
        top += 2.0f * size;
    }
    // Lets the briefing run on for a few frames; if it stacked the contents again on a refresh,
    // the child count would grow.
    Step(3);
    EXPECT_EQ(stack->get_childCount(), static_cast<int>(offered)) << "stacked once, not at every refresh";

    const game::MissionDefinition* deer = session->get_CurrentDefinition();
    ASSERT_NE(deer, nullptr);
    game::MissionCostLabel* cost = briefing->missionCostLabel.get();
    ASSERT_NE(cost, nullptr);
    ASSERT_NE(cost->costText, nullptr);
    EXPECT_TRUE(cost->costText->get_gameObject()->get_activeSelf());
    EXPECT_EQ(cost->costText->get_Text(), std::to_string(deer->get_MeterCost()));
    // A cost of zero would make the label check above weak, so the shipped mission must really
    // cost something.
    EXPECT_GT(deer->get_MeterCost(), 0);

    game::ObjectiveWeaponCheck* check = briefing->objectiveWeaponCheck.get();
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(check->amountTexts.size(), 1u);
    EXPECT_EQ(check->amountTexts[0]->get_Text(), "0") << "the deer hunt asks no amount";
    EXPECT_TRUE(check->metObject->get_activeSelf()) << "the equipped rifle meets it";
    EXPECT_FALSE(check->notMetObject->get_activeSelf());
    // With the first slot empty no gun meets the objective.
    ASSERT_TRUE(root->get_Profile()->SetEquipped(-1, 0));
    // The weapon was taken out of slot 0 directly in the profile (-1 stands for no weapon), so the
    // briefing is asked to read it again.
    briefing->Refresh();
    EXPECT_FALSE(check->metObject->get_activeSelf());
    EXPECT_TRUE(check->notMetObject->get_activeSelf());
}

// The briefing opens on the mission's intro text when it has one, and a tap opens
// the details; it shows the mission's objective panel under the parent for its
// kill type, and keeps an empty container for a mission's preview.
TEST_F(ShippedFlowWiringTest, TheBriefingOpensOnTheIntroTextAndShowsTheObjectivePanel) {
    game::MissionSession* session = root->get_MissionSession();
    session->set_CurrentMissionId("forest_truck_convoy");
    (void)game::VromiActionDispatch::SendAction(game::MissionEndFlow::kReturnToMenuAction, nullptr, {});
    ASSERT_TRUE(StepUntil([] { return game::MissionEndFlow::get_Exists(); })) << log.Dump();
    game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
    // One more step after the screen exists lets it fill its panels before they are read.
    Step();
    ASSERT_NE(briefing->introPanel.get(), nullptr);
    ASSERT_NE(briefing->mainPanel.get(), nullptr);
    ASSERT_NE(briefing->introText.get(), nullptr);
    // The expected text comes from the mission itself and must not be empty, or the briefing would
    // have no reason to open on the intro.
    const std::string intro = session->get_CurrentDefinition()->GetPrefixedText1();
    EXPECT_FALSE(intro.empty()) << "the truck convoy has an intro text";
    EXPECT_EQ(briefing->introText->get_Text(), intro);
    EXPECT_TRUE(briefing->introPanel->get_activeSelf());
    EXPECT_FALSE(briefing->mainPanel->get_activeSelf());
    // Tests the state in the hierarchy and not the button's own flag, since the button may be
    // hidden through its parent.
    EXPECT_FALSE(briefing->startButton->get_gameObject()->get_activeInHierarchy()) << "no start under the intro";
    // The intro's one button opens the details.
    std::vector<std::string> introActions;
    // Collects the actions of all buttons under the intro in one list, so an extra button or a
    // second action on the same button would also fail.
    for (const auto* button : briefing->introPanel->GetComponentsInChildren<game::VromiButton>(false))
        introActions.insert(introActions.end(), button->clickActions.begin(), button->clickActions.end());
    EXPECT_EQ(introActions, std::vector<std::string>{game::MissionEndFlow::kShowDetailsAction});
    // Sends the action straight to the briefing; the check above has already shown that the
    // intro's button carries it.
    ASSERT_TRUE(briefing->HandleAction(game::MissionEndFlow::kShowDetailsAction, nullptr, {}));
    EXPECT_FALSE(briefing->introPanel->get_activeSelf());
    EXPECT_TRUE(briefing->mainPanel->get_activeSelf());
    ASSERT_NE(briefing->transitionTweener.get(), nullptr);
    // No transition may still be running, so the start button can be checked without stepping
    // further.
    EXPECT_TRUE(briefing->transitionTweener->get_IsIdle()) << "the details land at once";
    EXPECT_EQ(briefing->transitionTweener->get_CurrentState(), 0);
    EXPECT_TRUE(briefing->startButton->get_gameObject()->get_activeInHierarchy());

    // Every kill type counts in the convoy: its panel stands under the objective
    // parent for any kill; the kill-type parent is hidden.
    const game::MissionObjectivePanel* panel = briefing->get_ObjectivePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(briefing->objectiveHiddenObject.get(), nullptr);
    ASSERT_NE(briefing->objectiveParent.get(), nullptr);
    // The field names mislead here: objectiveHiddenObject is the parent in use when any kill
    // counts, and objectiveParent is the one that is hidden.
    EXPECT_EQ(panel->get_transform()->get_parent(), briefing->objectiveHiddenObject->get_transform());
    EXPECT_TRUE(briefing->objectiveHiddenObject->get_activeInHierarchy());
    EXPECT_FALSE(briefing->objectiveParent->get_activeSelf());
    ASSERT_NE(panel->requiredCountText.get(), nullptr);
    EXPECT_EQ(panel->requiredCountText->get_Text(),
              "x" + std::to_string(session->get_CurrentDefinition()->GetRequiredTargetCount()));
    ASSERT_NE(briefing->previewContainer.get(), nullptr);
    // The container has to exist even though nothing is in it for this mission.
    EXPECT_EQ(briefing->previewContainer->get_childCount(), 0);

    // A mission without an intro opens on its details; the panel is made afresh.
    ASSERT_TRUE(briefing->HandleAction(std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_deer_hunt",
                                       nullptr, {}));
    EXPECT_FALSE(briefing->introPanel->get_activeSelf());
    EXPECT_TRUE(briefing->mainPanel->get_activeSelf());
    ASSERT_NE(briefing->get_ObjectivePanel(), nullptr);
    // The earlier pointer is only compared and not followed, because its panel may already be on
    // the way out.
    EXPECT_NE(briefing->get_ObjectivePanel(), panel);
    // The child count is read after a step, which gives the replaced panel time to leave its
    // parent.
    Step();
    EXPECT_EQ(briefing->objectiveHiddenObject->get_transform()->get_childCount(), 1) << "the old panel is gone";
}

TEST_F(ShippedFlowWiringTest, PlayingAnAreaOpensTheStartPanelWithASlotPanelPerCategoryOfItsMissions) {
    game::MissionStartPanel* panel = OpenForestStartPanel();
    ASSERT_NE(panel, nullptr) << log.Dump();
    // Gathers the category of the first objective of each mission offered here; the list decides
    // which slot panels ought to be visible.
    std::vector<std::int32_t> categories;
    game::MissionSession* session = root->get_MissionSession();
    const game::MissionLocation* location = session->GetMissionLocation(session->get_AreaId());
    ASSERT_NE(location, nullptr);
    for (const game::MissionDefinition* mission :
         session->GetKind8LocationMissions(session->get_LocationSceneName(), location->get_SubSceneName()))
        categories.push_back(game::MissionDefinition::GetObjectiveCategory(mission->GetObjectiveCode(0)));
    // Restored before the checks that follow, since a fatal one would leave the test early. The
    // panel has already been built by now.
    RestoreForestKind();
    // Each row gives a panel, its objective category and its equipment slot. The order is not
    // plain: category 3 goes with slot 1 and category 2 with slot 2.
    for (auto [slotPanel, category, slot] : {std::tuple{panel->firstSlotPanel.get(), 1, 0},
                                             std::tuple{panel->secondSlotPanel.get(), 3, 1},
                                             std::tuple{panel->thirdSlotPanel.get(), 2, 2}}) {
        SCOPED_TRACE(category);
        ASSERT_NE(slotPanel, nullptr);
        const bool offered = std::find(categories.begin(), categories.end(), category) != categories.end();
        // Works in both directions: a panel must show when its category is offered and must be
        // hidden when it is not.
        EXPECT_EQ(slotPanel->get_gameObject()->get_activeSelf(), offered);
        if (offered) {
            EXPECT_EQ(slotPanel->get_WeaponId(), root->get_Profile()->GetEquippedWeaponId(slot));
        }
    }
    // Without this, the loop would also pass if no mission were offered and all the panels were
    // hidden.
    EXPECT_TRUE(panel->firstSlotPanel->get_gameObject()->get_activeSelf()) << "the deer hunt is a first-slot mission";
}

// Each slot panel of the shipped start panel carries its reward card, whose
// button starts the panel's mission.
TEST_F(ShippedFlowWiringTest, TheStartPanelsSlotButtonStartsItsMission) {
    game::MissionStartPanel* panel = OpenForestStartPanel();
    // Done before the null check, so the forest gets its kind back even if the panel did not open.
    RestoreForestKind();
    ASSERT_NE(panel, nullptr) << log.Dump();
    game::WeaponInfoPanel* first = panel->firstSlotPanel.get();
    ASSERT_NE(first, nullptr);
    const game::MissionDefinition* deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(deer, nullptr);
    auto* card = first->get_gameObject()->GetComponent<game::MissionRewardCard>();
    ASSERT_NE(card, nullptr) << "the slot panel carries its reward card";
    ASSERT_NE(card->missionButton.get(), nullptr);
    ASSERT_NE(card->costText.get(), nullptr);
    // The card must show this hunt's own cost, which also confirms that the first slot holds the
    // deer hunt and not another mission.
    EXPECT_EQ(card->costText->get_Text(), std::to_string(deer->get_MeterCost()));
    // The player must be able to pay, or the tap would be refused for a reason that this test is
    // not about.
    ASSERT_TRUE(root->get_Profile()->get_RefillMeter().HasAtLeast(deer->get_MeterCost()));
    Tap(*card->missionButton);
    // Two separate effects of the one tap: the panel notes the start, and the session's current
    // mission becomes this one.
    EXPECT_TRUE(panel->get_MissionStarted());
    EXPECT_EQ(root->get_MissionSession()->get_CurrentMissionId(), "forest_deer_hunt");
}

// The reward card's count line is a shipped text in both languages.
TEST_F(ShippedFlowWiringTest, TheRewardCardsLocationCountIsAShippedText) {
    game::MissionDefinition* deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(deer, nullptr);
    // A bare card with a single text field is enough, as only the count line is under test.
    auto* card = engine::GameObject::Create("Card")->AddComponent<game::MissionRewardCard>();
    card->locationCountText = engine::GameObject::Create("Count")->AddComponent<game::VromiText>();
    card->Show({}, deer);
    // Compares only the beginning, because the number behind it depends on the shipped missions.
    EXPECT_TRUE(card->locationCountText->get_Text().starts_with("Hunts here: ")) << card->locationCountText->get_Text();
    EXPECT_EQ(game::UiHelpers::GetText(game::MissionRewardCard::kLocationCountFormat), "Hunts here: {0}");
    // The language is a global setting. From here on only non-fatal checks are used, so the line
    // that sets English again is reached even when one fails.
    game::ContentStringTables::set_Language("fr");
    // An empty fallback is passed, so a missing French entry cannot be mistaken for the expected
    // text.
    const std::string french = game::ContentStringTables::GetString(
        game::UiHelpers::kMainTable, game::MissionRewardCard::kLocationCountFormat, std::string());
    EXPECT_EQ(french, "Chasses ici : {0}");
    game::ContentStringTables::set_Language("en");
}

// The shipped screen's placeholder badge follows the location's mark; its
// bubble pointer waits hidden for a return from a mission.
TEST_F(ShippedFlowWiringTest, ThePlaceholderBadgeFollowsTheLocationAndThePointerStartsHidden) {
    ASSERT_NE(flow->placeholderBadge, nullptr);
    ASSERT_NE(flow->pointerObject, nullptr);
    EXPECT_FALSE(flow->pointerObject->get_activeSelf());
    EXPECT_FALSE(flow->placeholderBadge->get_activeSelf());
    // This is the database's own record of the selected location, so a flag changed here is seen
    // by the screen.
    game::LocationDefinition* forest = game::GameDatabase::get_Instance().FindLocation(flow->get_SelectedLocationId());
    ASSERT_NE(forest, nullptr);
    forest->set_Flag1(true);
    // The flag alone changes nothing on the screen; the badge follows when the selection is
    // refreshed.
    flow->RefreshSelection();
    EXPECT_TRUE(flow->placeholderBadge->get_activeSelf());
    // Checks the way back as well and leaves the shared record unmarked.
    forest->set_Flag1(false);
    flow->RefreshSelection();
    EXPECT_FALSE(flow->placeholderBadge->get_activeSelf());
}

// Switching the menu to a location whose area is locked keeps the overview
// views, also with the target view camera at rest: the scene director resets
// the views to gameplay while it changes location, and the area's ready event
// hands them back to the overview.
TEST_F(ShippedFlowWiringTest, SwitchingToALockedAreaKeepsTheOverviewViews) {
    // The forest's first visit: its notice closed, the menu is back on the overview.
    ASSERT_TRUE(StepUntil([&] { return flow->noticePanel->get_activeSelf(); }, 600)) << log.Dump();
    Tap(*ButtonAt(*flow->noticePanel->get_transform(), "CloseButton"));
    game::MissionBubbleField& field = flow->get_BubbleField();
    // The bubble shows only when the notice has really closed, so it serves as the sign that the
    // menu is ready.
    ASSERT_TRUE(StepUntil([&] { return field.GetBubbleAt(0)->get_gameObject()->get_activeInHierarchy(); }, 600));
    game::OverviewCamera* overview = game::OverviewCamera::get_Instance();
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(overview->get_gameObject()->get_activeSelf()) << "the menu shows the overview";
    // If the canyon were already selected, choosing it would not be a change of location and the
    // test would prove nothing.
    ASSERT_NE(flow->get_SelectedLocationId(), "canyon");
    game::PlayerProfile* profile = game::PlayerProfile::get_Instance();
    ASSERT_NE(profile, nullptr);
    ASSERT_FALSE(profile->GetIdFlag("north")) << "a new player has not unlocked it";
    ASSERT_TRUE(game::TargetViewCamera::get_Exists());
    // Puts the target view camera at rest, the state in which the views are most easily left on
    // gameplay after the change.
    game::TargetViewCamera::get_Instance()->ResetState();
    flow->SelectLocation("canyon", "north");
    Step(3);
    ASSERT_EQ(flow->get_SelectedAreaId(), "north");
    // Both cameras are checked, since having the overview on is not enough if the target view is
    // on as well.
    EXPECT_TRUE(overview->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(game::TargetViewCamera::get_Instance()->get_gameObject()->get_activeSelf());
}

// The screen names the location's group, the loading panel's hunt number and
// the overview hint in shipped texts; a locked area shows both status lines.
TEST_F(ShippedFlowWiringTest, TheGroupNameHuntNumberHintAndALockedAreasStatusLinesAreShippedTexts) {
    // A text passes if it exists, is not empty, has no missing-text marker and has no unfilled {0}
    // left in it. Null is tested first, so the helper can be given any field.
    const auto shipped = [](const game::VromiText* text) {
        return text != nullptr && !text->get_Text().empty() && text->get_Text().find('[') == std::string::npos &&
               text->get_Text().find("{0}") == std::string::npos;
    };
    ASSERT_NE(flow->locationGroupText, nullptr);
    EXPECT_TRUE(shipped(flow->locationGroupText.get())) << flow->locationGroupText->get_Text();
    EXPECT_EQ(flow->locationGroupText->get_Text(), game::UiHelpers::GetText("enum_0"));
    ASSERT_NE(flow->missionNumberText, nullptr);
    ASSERT_NE(flow->hintText, nullptr);
    EXPECT_TRUE(shipped(flow->hintText.get())) << flow->hintText->get_Text();
    ASSERT_NE(flow->statusTitleText, nullptr);
    ASSERT_NE(flow->statusSubtitleText, nullptr);
    // The starting state with both lines hidden shows that they appear because of the locked area
    // and are not simply left on.
    EXPECT_FALSE(flow->statusTitleText->get_gameObject()->get_activeSelf()) << "the forest is open and on the device";
    EXPECT_FALSE(flow->statusSubtitleText->get_gameObject()->get_activeSelf());

    flow->SelectLocation("canyon", "north");
    Step(3);
    ASSERT_EQ(flow->get_SelectedAreaId(), "north");
    // The status lines are expected only because the area is locked, so this must hold for the new
    // player first.
    ASSERT_FALSE(game::PlayerProfile::get_Instance()->GetIdFlag("north"));
    EXPECT_TRUE(flow->statusTitleText->get_gameObject()->get_activeSelf());
    EXPECT_EQ(flow->statusTitleText->get_Text(), game::UiHelpers::GetText(GameFlowScreen::kAreaLockedTitle));
    EXPECT_TRUE(flow->statusSubtitleText->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(shipped(flow->statusSubtitleText.get())) << flow->statusSubtitleText->get_Text();
    // Checked again after the switch, because the new location brings its own group name.
    EXPECT_TRUE(shipped(flow->locationGroupText.get()));
    // the location scene starts loading the area: its loading panel numbers the hunt
    flow->OnAreaLoadingStarted();
    EXPECT_TRUE(flow->missionNumberText->get_gameObject()->get_activeInHierarchy());
    EXPECT_TRUE(shipped(flow->missionNumberText.get())) << flow->missionNumberText->get_Text();
    // Covers the whole test, from the boot to the loading panel: a lookup that logged an error
    // would fail here even if its text looked right.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

// The shown area's progress counts the won missions of that area, the season's
// missions (listed apart) left out; with every one won the area shows its completed badge.
TEST_F(ShippedFlowWiringTest, TheShownAreasProgressCountsItsWonMissionsAndAllWonShowTheCompletedBadge) {
    // The fixture class stands in the unnamed namespace closed above, but its name can still be
    // used anywhere later in this source file.
    ASSERT_EQ(flow->get_SelectedLocationId(), "forest");
    ASSERT_EQ(flow->get_SelectedAreaId(), "forest");
    game::MissionSession* session = root->get_MissionSession();
    game::PlayerProfile* profile = root->get_Profile();
    const game::MissionLocation* area = session->GetMissionLocation("forest");
    ASSERT_NE(area, nullptr);
    const std::vector<game::MissionDefinition*>& missions = area->get_Missions();
    // With a single mission the first win would already complete the area, and the check for a
    // hidden badge would fail.
    ASSERT_GE(missions.size(), 2U);
    EXPECT_FLOAT_EQ(session->GetLocationProgress("forest", "forest"), 0.0f);
    // A win is recorded by adding the mission's id to the profile. This one belongs to the season,
    // so the share must stay at 0.
    profile->AddId("forest_season_boar_hunt");
    EXPECT_FLOAT_EQ(session->GetLocationProgress("forest", "forest"), 0.0f) << "the season is listed apart";
    profile->AddId(missions.front()->get_Id());
    // One win out of the area's own count: with four missions the share would be 0.25.
    EXPECT_FLOAT_EQ(session->GetLocationProgress("forest", "forest"),
                    1.0f / static_cast<float>(area->get_MissionCount()));
    flow->RefreshSelection();
    ASSERT_NE(flow->completedBadge.get(), nullptr);
    EXPECT_FALSE(flow->completedBadge->get_activeSelf());
    // The first mission's id is added a second time here, and the share must still come out as
    // exactly 1.
    for (const game::MissionDefinition* mission : missions) profile->AddId(mission->get_Id());
    EXPECT_FLOAT_EQ(session->GetLocationProgress("forest", "forest"), 1.0f);
    // Wins are counted per area, so completing the forest must not move the canyon.
    EXPECT_FLOAT_EQ(session->GetLocationProgress("canyon", "canyon"), 0.0f) << "another area's missions";
    flow->RefreshSelection();
    EXPECT_TRUE(flow->completedBadge->get_activeSelf());
}

// Every objective a shipped mission shows, the labels its texts are built from,
// and the fallback texts of definitions and products are shipped texts in both
// languages, never the missing-text form of their key.
TEST_F(ShippedFlowWiringTest, ObjectiveTextsAndFallbackTextsAreShippedInBothLanguages) {
    // Looks only at the first character for the marker, so a '[' later in an objective's text is
    // allowed. An empty text counts as missing too.
    const auto missing = [](const std::string& text) { return text.empty() || text.front() == '['; };
    std::size_t shown = 0;
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        game::ContentStringTables::set_Language(language);
        for (const game::MissionDefinition* mission : game::GameDatabase::get_Instance().GetAllMissions().ToVector())
            for (std::int32_t slot = 0; slot < 4; ++slot) {
                // Each mission has its four objective slots looked at, and only those in mode 1 or
                // 2 are expected to have a text.
                const std::int32_t mode = mission->GetObjectiveMode(slot);
                if (mode != 1 && mode != 2) continue;
                ++shown;
                const std::string text = mission->GetObjectiveText(slot);
                EXPECT_FALSE(missing(text)) << mission->get_Id() << " slot " << slot << ": '" << text << "'";
            }
        // The kinds are listed one by one because the numbers have a gap: 9, 10 and 11 are not
        // among them.
        for (const std::int32_t kind : {1, 2, 3, 4, 5, 6, 7, 8, 12})
            EXPECT_FALSE(missing(game::MissionDefinition::GetObjectiveKindLabel(kind))) << "kind " << kind;
        for (std::int32_t category = 1; category <= 8; ++category)
            EXPECT_FALSE(missing(game::MissionDefinition::GetStatCategoryLabel(category))) << "category " << category;
        EXPECT_FALSE(game::UiHelpers::GetText(game::NamedDefinition::kDefaultNameKey).empty());
        EXPECT_FALSE(game::UiHelpers::GetText(game::ProductDefinition::kStoreUnavailableKey).empty());
    }
    // Reached even after a failure, as this test uses only checks that do not end it, so later
    // tests find English set again.
    game::ContentStringTables::set_Language("en");
    // Makes sure that at least one objective was really looked at; otherwise the mission loop
    // could pass without testing anything.
    EXPECT_GT(shown, 0U);
}
