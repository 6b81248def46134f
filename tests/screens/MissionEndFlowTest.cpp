/*
 * Exercises MissionEndFlow, which both runs the briefing screen before a mission and decides where
 * the player goes after one. Actions such as select, start and show details go into HandleAction.
 * A start then passes into StartMissionRoutine, a coroutine that pays from the refill meter and
 * ends with the root in mission mode, while LeaveMission chooses between a restart and the menu.
 * The tests share the root, the session and the database's own mission records, so a changed
 * record has to be put back. Most waits are loops that step frames until the mode changes, with a
 * limit for starts that fail.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/MissionObjectivePanel.h"
#include "common/LogCapture.h"
#include "core/InputManager.h"
#include "core/ProfileGatedSequence.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionLocation.h"
#include "platform/ContentPlacementClient.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/InputRig.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/LabelHolder.h"
#include "screens/MissionCostLabel.h"
#include "core/CompositeFormat.h"
#include "store/UiHelpers.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionHudController.h"
#include "screens/ObjectiveReadinessRow.h"
#include "screens/ListModel.h"
#include "screens/WeaponInfoPanel.h"
#include "services/ContentPlacementManager.h"
#include "services/LoadingSpinnerManager.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

// The briefing of the forest's deer hunt over a root in the menu.
class MissionEndFlowTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        platform::ContentPlacementClient::get_Instance().Reset();
        root->SetMode(game::AppRoot::kModeMenu);
        Session().set_CurrentMissionId("forest_deer_hunt");
        // Points at the database's record and not at a copy, so changes made through it would
        // reach later tests. TearDown restores the meter cost and the kind; a test that changes
        // another field has to restore it itself.
        mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
        // The cost of 2 is behind the meter values checked in the tests below.
        mission->set_MeterCost(2);
        missionKind = mission->get_Kind();
    }
    void TearDown() override {
        mission->set_MeterCost(0);
        mission->set_Kind(missionKind);
        Session().set_IsRefillFree(false);
        game::LoadingSpinnerManager::ClearInstance();
        platform::ContentPlacementClient::get_Instance().Reset();
        FlowFixture::TearDown();
    }

    // The briefing is built on an inactive object so that its start button is in place when it
    // first becomes active. Tests that need more parts repeat this pattern by hand.
    game::MissionEndFlow* MakeBriefing() {
        engine::GameObject* object = engine::GameObject::Create("Briefing");
        object->SetActive(false);
        auto* briefing = object->AddComponent<game::MissionEndFlow>();
        briefing->startButton = engine::GameObject::Create("Start")->AddComponent<game::VromiButton>();
        object->SetActive(true);
        return briefing;
    }

    void FillMeter(std::int32_t value) {
        game::TimedRefillMeter& meter = root->get_Profile()->get_RefillMeter();
        // The meter is changed by amounts here, so it is first brought to zero. Going from 5 to 1
        // adds -5 and then 1.
        meter.Add(-meter.get_Value(), false);
        meter.Add(value, false);
    }

    static bool PlacementRequested(game::PlacementId id) {
        const std::string name = game::ContentPlacementManager::GetPlacementName(id);
        const auto& calls = platform::ContentPlacementClient::get_Instance().get_calls();
        // A substring search, as a recorded call may hold more than the placement's name.
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.find(name) != std::string::npos; });
    }

    game::MissionDefinition* mission = nullptr;
    std::int32_t missionKind = 0;
};

TEST_F(MissionEndFlowTest, StartWaitsForTheScreenToSettleThenRunsTheStartRoutineIntoTheMission) {
    FillMeter(5);
    game::MissionEndFlow* briefing = MakeBriefing();
    Step();
    EXPECT_TRUE(briefing->get_WeaponsSuitable());
    EXPECT_TRUE(briefing->startButton->get_Disabled());
    // The action counts as handled although nothing starts, since the button is still disabled.
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    EXPECT_FALSE(briefing->get_IsStarting());

    // Long enough for the screen to settle, which is when the button is enabled and the same
    // action takes effect.
    StepSeconds(0.3f);
    EXPECT_FALSE(briefing->startButton->get_Disabled());
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    EXPECT_TRUE(briefing->get_IsStarting());
    EXPECT_TRUE(Session().get_IsInitialMission());
    // The routine spreads over several frames, so the test steps until the mission mode is reached
    // and gives up after 120.
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_NE(root->get_Shooter(), nullptr);
    // 5 in the meter less the cost of 2. The second start below must leave this at 3, or the
    // player would pay twice.
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 3);
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    if (game::InputManager::get_Exists()) {
        // Input must not stay blocked once the mission has begun, or the player could do nothing
        // in it.
        EXPECT_FALSE(game::InputManager::get_Instance()->inputBlocked);
    }
    // A second start while starting does nothing more.
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    Step(5);
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 3);
    // With the shooter there, a restart in place re-equips it and loads no weapons.
    LogCapture log;
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(false, false));
    // The mode is already that of a mission and cannot show progress, so the spinner on slot 0 is
    // watched instead.
    for (int frame = 0; frame < 10 && game::LoadingSpinnerManager::get_Instance().IsShown(0); ++frame) Step();
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    // A restart is paid for too: 3 less 2.
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 1);
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "weapons are loaded while a shooter exists"));
}

TEST_F(MissionEndFlowTest, AShortMeterAsksForARefillAndARetryStartsOnce) {
    // One short of the cost of 2, so the briefing has to ask for a refill instead of starting.
    FillMeter(1);
    game::MissionEndFlow* briefing = MakeBriefing();
    SentActions sent;
    StepSeconds(0.3f);
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    EXPECT_FALSE(briefing->get_IsStarting());
    EXPECT_TRUE(briefing->get_IsAwaitingRefill());
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kShowEnergyRefillAction), 1);
    EXPECT_TRUE(PlacementRequested(static_cast<game::PlacementId>(game::MissionEndFlow::kRefillPlacement)));
    // A refused start takes nothing, not even the part that the meter could pay.
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 1);

    FillMeter(4);
    sent.actions.clear();
    briefing->RetryStartAfterRefill();
    // The first retry uses up the waiting state, so the second must send nothing. The whole list
    // is compared, which also fixes the order: the dialog closes before the start is sent.
    briefing->RetryStartAfterRefill();
    EXPECT_EQ(sent.actions,
              (std::vector<std::string>{game::MissionEndFlow::kCloseDialogAction, game::MissionEndFlow::kStartAction}));
}

TEST_F(MissionEndFlowTest, TheDetailsLandTheScreensTransitionAtOnceAndTheLabelShowsTheMission) {
    engine::GameObject* labelObject = engine::GameObject::Create("Labels");
    labelObject->SetActive(false);
    auto* labels = labelObject->AddComponent<game::LabelHolder>();
    labels->freeLabel = engine::GameObject::Create("Free")->AddComponent<game::VromiText>();
    labelObject->SetActive(true);
    game::MissionEndFlow* briefing = MakeBriefing();
    // These panels are attached after the briefing has become active, so their state below comes
    // from the details action.
    briefing->introPanel = engine::GameObject::Create("Intro");
    briefing->mainPanel = engine::GameObject::Create("Main");
    briefing->mainPanel->SetActive(false);
    auto* tweener = engine::GameObject::Create("Transition")->AddComponent<game::VromiTransitionTweener>();
    tweener->transition1.duration = 0.5f;
    std::vector<int> reached;
    tweener->finished.Add([&reached](int state) { reached.push_back(state); });
    // Brings the transition to state 1 before the briefing gets it, so there is something to run
    // back to state 0.
    ASSERT_TRUE(tweener->PlayForward());
    tweener->JumpToEnd();
    ASSERT_EQ(tweener->get_CurrentState(), 1);
    briefing->transitionTweener = tweener;
    Step();
    EXPECT_EQ(labels->GetLabelText(), "forest_deer_hunt");

    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kShowDetailsAction, nullptr, {}));
    EXPECT_FALSE(briefing->introPanel->get_activeSelf());
    EXPECT_TRUE(briefing->mainPanel->get_activeSelf());
    // No Step lies between the action and this check, so the transition must have been finished by
    // force.
    EXPECT_TRUE(tweener->get_IsIdle()) << "no frame passed";
    EXPECT_EQ(tweener->get_CurrentState(), 0);
    // The listener must hear of both arrivals: 1 from the preparation above and 0 from the details
    // action. A jump that skipped the callback would leave only the 1.
    EXPECT_EQ(reached, (std::vector<int>{1, 0}));

    (void)briefing->HandleAction(game::MissionEndFlow::kSelectMissionPrefix + std::string("forest_high_score"),
                                 nullptr, {});
    Step();
    EXPECT_EQ(labels->GetLabelText(), "forest_high_score");
    engine::Object::DestroyImmediate(labelObject);
}

TEST_F(MissionEndFlowTest, SelectingAnotherMissionMakesItCurrentAndMarksTheChoiceChanged) {
    FillMeter(5);
    game::MissionEndFlow* briefing = MakeBriefing();
    const std::string prefix = game::MissionEndFlow::kSelectMissionPrefix;
    // Choosing the mission that is already current is still reported as handled.
    EXPECT_TRUE(briefing->HandleAction(prefix + "forest_deer_hunt", nullptr, {}));  // already current
    EXPECT_TRUE(briefing->HandleAction(prefix + "forest_high_score", nullptr, {}));
    EXPECT_EQ(Session().get_CurrentMissionId(), "forest_high_score");
    StepSeconds(0.3f);
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    // Where the first start test sees true with an untouched choice, this one must see false,
    // because another mission was selected before the start.
    EXPECT_FALSE(Session().get_IsInitialMission());
}

TEST_F(MissionEndFlowTest, ChoosingAnotherKnownMissionOfAKindOneLocationQueuesTheSelectSound) {
    game::MissionEndFlow* briefing = MakeBriefing();
    // Counts the select sounds still waiting in the root's queue. The lambda reads the queue anew
    // on each call, and since the test steps no frames the numbers are running totals.
    const auto selectSounds = [this] {
        const auto& pending = root->GetHelperComponent()->get_Pending();
        return std::count_if(pending.begin(), pending.end(), [](const game::SoundEventQueue::QueuedSoundEvent& event) {
            return event.EventName == game::MissionEndFlow::kMissionSelectSound;
        });
    };
    const std::string prefix = game::MissionEndFlow::kSelectMissionPrefix;
    // The sound depends on the kind of the mission's location, so the test first makes sure that
    // the data still fits.
    ASSERT_TRUE(game::GameDatabase::get_Instance().GetMission("forest_high_score")->get_IsLocationKind1());
    EXPECT_TRUE(briefing->HandleAction(prefix + "forest_deer_hunt", nullptr, {}));
    EXPECT_EQ(selectSounds(), 0) << "the current mission again changes nothing";
    EXPECT_TRUE(briefing->HandleAction(prefix + "no_such_mission", nullptr, {}));
    EXPECT_EQ(Session().get_CurrentMissionId(), "no_such_mission");
    EXPECT_EQ(selectSounds(), 0) << "an unknown mission still becomes current, silently";
    EXPECT_TRUE(briefing->HandleAction(prefix + "forest_high_score", nullptr, {}));
    EXPECT_EQ(selectSounds(), 1);
}

TEST_F(MissionEndFlowTest, LeavingWithoutARestartReturnsToTheMenuAfterTidyingUp) {
    engine::GameObject* spawned = engine::GameObject::Create("Spawned");
    Session().get_SpawnedObjects().emplace_back(spawned);
    SentActions sent;
    ASSERT_NE(game::MusicManager::get_Instance(), nullptr);
    LogCapture log;
    // With the three flags false and a mission kind that is not counted, the way leads to the
    // menu.
    game::MissionEndFlow::LeaveMission(nullptr, false, false, false);
    Step();
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 1);
    // The list of spawned objects must be emptied on leaving, or the next mission would begin with
    // entries from this one.
    EXPECT_TRUE(Session().get_SpawnedObjects().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: channel 0 stops"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: channel 1 stops"));
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Music: channel 2 stops")) << "the third track plays on";
    // Both restart flags: only the in-place restart runs (paid from the meter), and nothing goes to the menu.
    FillMeter(5);
    // Drops the menu action recorded above, so the zero expected below speaks only of the restart.
    sent.actions.clear();
    game::MissionEndFlow::LeaveMission(nullptr, true, true, true);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_FALSE(game::MissionHudController::get_Exists()) << "an in-place restart shows no overlay";
}

TEST_F(MissionEndFlowTest, LeavingACountedMissionStartsItAfreshEvenWithoutARestart) {
    // This kind makes the mission a counted one, and leaving it must start a new round. TearDown
    // puts the old kind back.
    mission->set_Kind(12);
    FillMeter(5);
    SentActions sent;
    game::MissionEndFlow::LeaveMission(nullptr, false, false, false);
    // Checked before any frame is stepped, so the routine must have run up to its first wait
    // inside LeaveMission.
    EXPECT_TRUE(game::LoadingSpinnerManager::get_Instance().IsShown(0)) << "the start routine runs at once";
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
    // The new round costs as much as a start from the briefing: 5 less 2.
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 3);
    EXPECT_TRUE(game::MissionHudController::get_Exists()) << "a fresh start shows the overlay";
}

TEST_F(MissionEndFlowTest, AMissionFreeOfTheRefillCostStartsWithoutSpendingFromTheMeter) {
    FillMeter(0);  // the cost is 2
    // The session's flag lifts the cost for this start, so a meter of 0 is enough. The flag lives
    // in the session and not in the mission, which is why TearDown clears it.
    Session().set_IsRefillFree(true);
    SentActions sent;
    // Starts the routine directly, so the briefing's own check of the meter plays no part here.
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(true, true));
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 0);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
}

TEST_F(MissionEndFlowTest, TheStartPlaysTheScenesGatedSequenceUntilTheProfileHoldsItsId) {
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    ASSERT_NE(settings, nullptr);
    settings->set_GatedSequenceId("gate_seen");
    game::PlayerProfile* profile = root->get_Profile();
    // ShouldStart takes no profile, so the test first makes sure that the shared instance is the
    // one it is about to change.
    ASSERT_EQ(profile, game::PlayerProfile::get_Instance());
    EXPECT_TRUE(game::ProfileGatedSequence::ShouldStart());
    profile->AddId("gate_other");
    EXPECT_TRUE(game::ProfileGatedSequence::ShouldStart()) << "another id does not count";

    FillMeter(5);
    // Placed in the scene before the start, so the routine can find it on its way into the
    // mission.
    auto* sequence = engine::GameObject::Create("Sequence")->AddComponent<game::ProfileGatedSequence>();
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(true, true));
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    ASSERT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    Step();
    EXPECT_EQ(sequence->get_State(), game::ProfileGatedSequence::kPlaying);

    profile->AddId("gate_seen");
    EXPECT_FALSE(game::ProfileGatedSequence::ShouldStart());
    // The root keeps its profile during this; only the shared instance is taken away, and it is
    // put back right after the check.
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_FALSE(game::ProfileGatedSequence::ShouldStart()) << "no profile, no sequence";
    game::PlayerProfile::SetInstance(profile);
    // The settings belong to the database, so the id is emptied again for the tests that follow.
    settings->set_GatedSequenceId("");
}

TEST_F(MissionEndFlowTest, AMeterThatCannotPayWhenTheStartSpendsDoesNotStopTheStart) {
    FillMeter(1);  // the cost is 2
    // The rig supplies a real input manager, so the check at the end can see whether input was
    // released after the start.
    game::InputManager* input = MakeInputRig();
    SentActions sent;
    // The briefing would have asked for a refill at this point. Once the routine is running there
    // is no such question: with 1 against a cost of 2 it takes nothing and carries on.
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(true, true));
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 1) << "what it cannot pay is not taken";
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    EXPECT_FALSE(input->inputBlocked);
}

}  // namespace

namespace {

TEST_F(MissionEndFlowTest, TheBriefingShowsOneWeaponPanelPerSlotForAFirstSlotMission) {
    // The panels for all slots are expected only for this objective category, so a change in the
    // data fails here and not further down.
    ASSERT_EQ(mission->FindObjectiveCategory(), 1);
    engine::GameObject* object = engine::GameObject::Create("Briefing");
    object->SetActive(false);
    auto* briefing = object->AddComponent<game::MissionEndFlow>();
    for (int slot = 0; slot < 3; ++slot) {
        engine::GameObject* panelObject = engine::GameObject::Create("Slot" + std::to_string(slot));
        // The panels start hidden, so finding them active proves that the briefing showed them.
        panelObject->SetActive(false);
        briefing->weaponPanels.emplace_back(panelObject->AddComponent<game::WeaponInfoPanel>());
    }
    object->SetActive(true);
    Step();
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        game::WeaponInfoPanel* panel = briefing->weaponPanels[static_cast<std::size_t>(slot)].get();
        EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
        // The position in weaponPanels is the slot number, so panel 1 must show the weapon
        // equipped in slot 1.
        EXPECT_EQ(panel->get_WeaponId(), root->get_Profile()->GetEquippedWeaponId(slot));
    }
    EXPECT_TRUE(briefing->weaponPanels[0]->get_Judgement().hasWeapon);
}

}  // namespace

namespace {

// The briefing's objective panel, cost label and sound for the shipped deer
// hunt (kill type 1, a meter cost of 2).
TEST_F(MissionEndFlowTest, TheBriefingShowsTheObjectivePanelTheCostAndQueuesTheMissionsSound) {
    engine::GameObject* object = engine::GameObject::Create("Briefing");
    object->SetActive(false);
    auto* briefing = object->AddComponent<game::MissionEndFlow>();
    briefing->objectivePrefab = engine::Resources::Load<engine::GameObject>("UI/MissionObjectivePanel");
    // The same prefab serves both kill types, so the panel's parent alone tells which way the
    // briefing chose.
    briefing->objectivePrefabAlt = briefing->objectivePrefab;
    briefing->objectiveParent = engine::GameObject::Create("ObjectiveParent");
    briefing->objectiveHiddenObject = engine::GameObject::Create("AltObjectiveParent");
    auto* cost = engine::GameObject::Create("Cost")->AddComponent<game::MissionCostLabel>();
    cost->costText = engine::GameObject::Create("CostText")->AddComponent<game::VromiText>();
    briefing->missionCostLabel = cost;
    object->SetActive(true);
    Step();

    // The hunt counts any kill type: its panel goes under the second parent.
    ASSERT_EQ(mission->get_KillType(), game::MissionDefinition::kAnyKillType);
    const game::MissionObjectivePanel* panel = briefing->get_ObjectivePanel();
    ASSERT_NE(panel, nullptr);
    engine::Transform* used = briefing->objectiveHiddenObject->get_transform();
    EXPECT_EQ(panel->get_transform()->get_parent(), used);
    // Only one of the two parents may be visible, or the screen would show an empty place beside
    // the panel.
    EXPECT_FALSE(briefing->objectiveParent->get_activeSelf()) << "the other kill type's parent is hidden";
    EXPECT_EQ(cost->costText->get_Text(), "2");
    EXPECT_TRUE(cost->costText->get_gameObject()->get_activeSelf());

    // Refreshing by hand queues the sound again, and the queue is read before another frame can
    // work through it.
    briefing->Refresh();
    const auto& pending = root->GetHelperComponent()->get_Pending();
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [](const game::SoundEventQueue::QueuedSoundEvent& event) {
        return event.EventName == std::string(game::MissionEndFlow::kMissionBriefingSoundPrefix) + "forest_deer_hunt";
    }));
    // A frame passes before the children are counted, which gives the first panel time to go.
    Step();
    EXPECT_EQ(used->get_childCount(), 1) << "a second refresh replaces the panel";
}

// The reward panel shows the mission's reward amount as a wallet item (no
// mission: no item); the preview container gets the mission's preview in
// place of what it held.
TEST_F(MissionEndFlowTest, TheBriefingShowsTheRewardAndLoadsTheMissionsPreview) {
    engine::GameObject* object = engine::GameObject::Create("Briefing");
    object->SetActive(false);
    auto* briefing = object->AddComponent<game::MissionEndFlow>();
    auto* reward = engine::GameObject::Create("Reward")->AddComponent<game::ItemShowcasePanel>();
    reward->itemObject = engine::GameObject::Create("Item");
    reward->noItemObject = engine::GameObject::Create("NoItem");
    briefing->rewardPanel = reward;
    briefing->previewContainer = engine::GameObject::Create("Preview")->get_transform();
    // Put into the container before the briefing becomes active, to stand for a preview that an
    // earlier mission left. The Ref turns false once it is destroyed.
    const engine::Ref<engine::GameObject> old(engine::GameObject::Create("OldPreview"));
    old->get_transform()->SetParent(briefing->previewContainer.get(), false);
    mission->set_SecondAssetName("Previews/LocationPreview_Shared");
    object->SetActive(true);
    Step(2);

    // The reward is a plain currency amount, so the briefing makes a store item for it that the
    // showcase panel can display: the currency is its content id and the amount its count.
    const game::StoreItemDefinition* item = briefing->get_RewardItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->get_Kind(), game::StoreItemDefinition::kKindWalletItem);
    EXPECT_EQ(item->get_ContentId(), mission->GetRewardCurrency());
    EXPECT_EQ(item->get_Count(), mission->get_Reward());
    EXPECT_TRUE(reward->itemObject->get_activeSelf());
    EXPECT_FALSE(reward->noItemObject->get_activeSelf());
    EXPECT_FALSE(old) << "the earlier preview goes";
    ASSERT_EQ(briefing->previewContainer->get_childCount(), 1);
    // The preview must sit at the container's origin, whatever position its prefab was saved with.
    EXPECT_EQ(briefing->previewContainer->GetChild(0)->get_localPosition(), engine::Vector3());

    // An unknown id leaves the briefing without a mission, and the reward of the last one must not
    // stay on show.
    Session().set_CurrentMissionId("no_such_mission");
    briefing->Refresh();
    EXPECT_EQ(briefing->get_RewardItem(), nullptr);
    EXPECT_FALSE(reward->itemObject->get_activeSelf());
    EXPECT_TRUE(reward->noItemObject->get_activeSelf());
    // Emptied here because TearDown does not restore this field.
    mission->set_SecondAssetName({});
}

// A mission of a location of kind 6 shows its cost only while its location's flag is set.
TEST_F(MissionEndFlowTest, TheCostOfAFlaggedLocationsMissionShowsWithItsFlagOnly) {
    auto* cost = engine::GameObject::Create("Cost")->AddComponent<game::MissionCostLabel>();
    cost->costText = engine::GameObject::Create("CostText")->AddComponent<game::VromiText>();
    ASSERT_NE(mission->get_Location(), nullptr);
    // The mission gives its location through a runtime object, so the record that can be changed
    // is looked up in the database by id.
    auto* location = dynamic_cast<game::MissionLocationDefinition*>(
        game::GameDatabase::get_Instance().GetLocationRecord(mission->get_Location()->get_Definition()->get_Id()));
    ASSERT_NE(location, nullptr);
    const std::int32_t kind = location->get_Kind();
    cost->Show(mission);
    EXPECT_TRUE(cost->costText->get_gameObject()->get_activeSelf()) << "other location kinds always show it";
    // Only the kind changes between these two calls to Show, so the cost disappears because of the
    // kind alone.
    location->set_Kind(game::MissionCostLabel::kFlaggedLocationKind);
    cost->Show(mission);
    EXPECT_FALSE(cost->costText->get_gameObject()->get_activeSelf());
    // The flag is kept in the game state under the location's scene name and not in the record.
    // GetOrCreate covers a location that has no entry yet.
    game::GameState::get_Instance().get_Table().GetOrCreate(mission->get_LocationSceneName()).flagA = true;
    cost->Show(mission);
    EXPECT_TRUE(cost->costText->get_gameObject()->get_activeSelf());
    EXPECT_EQ(cost->costText->get_Text(), "2");
    // Both the record and the game state outlive the test, so each is put back.
    location->set_Kind(kind);
    game::GameState::get_Instance().Reset();
}

}  // namespace

namespace {

// The start routine begins the mission flow, which holds the root's alerts and
// events back; leaving the mission ends it.
TEST_F(MissionEndFlowTest, TheStartRoutineBeginsTheMissionFlowAndLeavingEndsIt) {
    FillMeter(5);
    ASSERT_FALSE(root->IsMissionFlowActive());
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(true, true));
    // StartCoroutine runs the routine up to its first wait, so the flow must be active before any
    // frame is stepped. Begun later, it would leave a gap in which an alert could open over the
    // start.
    EXPECT_TRUE(root->IsMissionFlowActive()) << "set before the refill and weapon waits";
    EXPECT_FALSE(root->IsUiFree());
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    ASSERT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    // Reaching the mission does not end the flow; it covers the whole time until the player
    // leaves.
    EXPECT_TRUE(root->IsMissionFlowActive());
    root->EndMission();
    SentActions sent;
    game::MissionEndFlow::LeaveMission(nullptr, false, false, false);
    EXPECT_FALSE(root->IsMissionFlowActive());
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 1);
}

TEST_F(MissionEndFlowTest, AStartTheMeterCannotPayKeepsTheMissionFlowItBegan) {
    FillMeter(1);  // the cost is 2
    SentActions sent;
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(true, true));
    EXPECT_TRUE(root->IsMissionFlowActive());
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
    // Failing to pay must not drop the flow, because the start goes on and the mission is entered
    // all the same.
    EXPECT_TRUE(root->IsMissionFlowActive());
}

// The briefing's own weapon check does not touch the readiness rows the player opened.
TEST_F(MissionEndFlowTest, ARefreshOfTheBriefingLeavesAnOpenReadinessRowOpen) {
    // The readiness rows work from a shared list model, which the test fills here and clears at
    // the end.
    game::ListModel::get_Shared().set_Source(mission);
    engine::GameObject* object = engine::GameObject::Create("Row");
    object->SetActive(false);
    auto* row = object->AddComponent<game::ObjectiveReadinessRow>();
    row->plainDetailPrimary = engine::GameObject::Create("Detail")->AddComponent<game::ObjectiveReadinessText>();
    // As with the briefing, the row gets its detail text before it first becomes active.
    object->SetActive(true);
    row->Bind(mission, 0);
    row->Expand();
    ASSERT_TRUE(row->IsOpen());

    game::MissionEndFlow* briefing = MakeBriefing();
    Step();
    // Runs the briefing's weapon check for another mission while the row is open. Had the check
    // gone through the shared list, the row could have closed.
    briefing->SelectMission("canyon_boar_hunt");
    EXPECT_TRUE(briefing->get_WeaponsSuitable());
    EXPECT_TRUE(row->IsOpen());
    game::ListModel::get_Shared().Clear();
}

// The briefing's weapon check follows the mission chosen on the screen.
TEST_F(MissionEndFlowTest, EachRefreshChecksTheChosenMissionsObjectiveAgainstTheEquippedGun) {
    engine::GameObject* object = engine::GameObject::Create("Briefing");
    object->SetActive(false);
    auto* briefing = object->AddComponent<game::MissionEndFlow>();
    auto* check = engine::GameObject::Create("Check")->AddComponent<game::ObjectiveWeaponCheck>();
    check->amountTexts.emplace_back(engine::GameObject::Create("Amount")->AddComponent<game::VromiText>());
    check->metObject = engine::GameObject::Create("Met");
    check->notMetObject = engine::GameObject::Create("NotMet");
    briefing->objectiveWeaponCheck = check;
    object->SetActive(true);
    Step();
    // Spoils the results of the first refresh. A value that the next refresh forgets to write then
    // shows up as "stale" text or as two hidden objects.
    check->amountTexts[0]->set_Text("stale");
    check->metObject->SetActive(false);
    check->notMetObject->SetActive(false);

    const game::MissionDefinition* other = game::GameDatabase::get_Instance().GetMission("canyon_boar_hunt");
    ASSERT_NE(other, nullptr);
    briefing->SelectMission("canyon_boar_hunt");
    // Formats the expected amount with the game's own formatter, so the test does not depend on
    // how a number is written out.
    EXPECT_EQ(check->amountTexts[0]->get_Text(), game::FormatArg(other->GetObjectiveAmount()).ToText());
    // Worked out from the gun that is equipped and not written down as true or false, so the test
    // holds whatever the new player carries. Exactly one of the two objects may be on.
    const bool met =
        game::ObjectiveWeaponCheck::GetEquippedStat(other->FindObjectiveCategory()) >= other->GetObjectiveAmount();
    EXPECT_EQ(check->metObject->get_activeSelf(), met);
    EXPECT_EQ(check->notMetObject->get_activeSelf(), !met);
}

// A mission with a brief text opens on it; a store screen's request skips it once.
TEST_F(MissionEndFlowTest, TheBriefTextShowsAsTheIntroUnlessAStoreScreenSkipsItOnce) {
    engine::GameObject* object = engine::GameObject::Create("Briefing");
    object->SetActive(false);
    auto* briefing = object->AddComponent<game::MissionEndFlow>();
    briefing->introPanel = engine::GameObject::Create("Intro");
    briefing->mainPanel = engine::GameObject::Create("Main");
    briefing->introText = engine::GameObject::Create("IntroText")->AddComponent<game::VromiText>();
    object->SetActive(true);
    Step();
    EXPECT_FALSE(briefing->introPanel->get_activeSelf()) << "the shipped hunt has no brief text";
    EXPECT_TRUE(briefing->mainPanel->get_activeSelf());

    // Texts are looked up by a fixed prefix and the mission's id, so adding this entry gives the
    // hunt a brief text without touching its record.
    game::UiHelpers::SetText(std::string(game::MissionDefinition::kPrefixedText1Prefix) + "forest_deer_hunt",
                             "Deer graze at the edge of the wood.");
    struct Case {
        bool skip;
        bool intro;
    };
    // The third case repeats the first. It shows that the skip lasted for one refresh only and
    // that the intro comes back by itself.
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, true}}) {
        game::MissionEndFlow::SkipIntroOnce = c.skip;
        briefing->Refresh();
        EXPECT_EQ(briefing->introPanel->get_activeSelf(), c.intro);
        EXPECT_EQ(briefing->mainPanel->get_activeSelf(), !c.intro);
        // Holds in each case: a refresh uses the request up, so a later briefing is not skipped by
        // accident.
        EXPECT_FALSE(game::MissionEndFlow::SkipIntroOnce);
    }
    EXPECT_EQ(briefing->introText->get_Text(), "Deer graze at the edge of the wood.");
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kShowDetailsAction, nullptr, {}));
    EXPECT_FALSE(briefing->introPanel->get_activeSelf());
    EXPECT_TRUE(briefing->mainPanel->get_activeSelf());
    // Removes the text added above, since other tests rely on the hunt having none.
    game::UiHelpers::ClearTexts();
}

}  // namespace

namespace {

// More than one target takes the plural text, none (a counted mission) the
// singular; a hint that is only the missing mark shows empty.
TEST_F(MissionEndFlowTest, TheTargetCountTakesThePluralTextAboveOneAndTheMissingHintShowsEmpty) {
    game::MissionEndFlow* briefing = MakeBriefing();
    briefing->targetCountText = engine::GameObject::Create("Targets")->AddComponent<game::VromiText>();
    briefing->hintText = engine::GameObject::Create("Hint")->AddComponent<game::VromiText>();
    // The second case uses the same mission as the first and changes only its kind, so the drop
    // from 3 targets to 0, and from plural to singular, comes from counting alone.
    const struct {
        const char* missionId;
        bool counted;
        const char* targets;
        const char* hint;
    } cases[] = {
        {"forest_deer_hunt", false, "Targets: 3", "Aim for the chest and squeeze slowly."},
        {"forest_deer_hunt", true, "Target: 0", "Aim for the chest and squeeze slowly."},
        {"range_targets", false, "Targets: 4", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.missionId) + (c.counted ? " counted" : ""));
        game::MissionDefinition* shown = game::GameDatabase::get_Instance().GetMission(c.missionId);
        ASSERT_NE(shown, nullptr);
        const std::int32_t kind = shown->get_Kind();
        // Changes the record before the refresh that reads it. The record may belong to a mission
        // other than the fixture's own, which TearDown does not restore.
        if (c.counted) shown->set_Kind(12);
        Session().set_CurrentMissionId(c.missionId);
        briefing->Refresh();
        // Restored right after the refresh and before the checks, as the texts are already set and
        // the next case may use the same record.
        shown->set_Kind(kind);
        EXPECT_EQ(briefing->targetCountText->get_Text(), c.targets);
        EXPECT_EQ(briefing->hintText->get_Text(), c.hint);
    }
}

}  // namespace
