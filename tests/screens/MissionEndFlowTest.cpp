#include <gtest/gtest.h>

#include <algorithm>

#include "common/LogCapture.h"
#include "core/InputManager.h"
#include "gamedata/MissionDefinition.h"
#include "platform/ContentPlacementClient.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/InputRig.h"
#include "screens/MissionEndFlow.h"
#include "screens/WeaponInfoPanel.h"
#include "services/ContentPlacementManager.h"
#include "services/LoadingSpinnerManager.h"
#include "vromi/VromiButton.h"

namespace {

// The briefing of the forest's deer hunt over a root in the menu.
class MissionEndFlowTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        platform::ContentPlacementClient::get_Instance().Reset();
        root->SetMode(game::AppRoot::kModeMenu);
        Session().set_CurrentMissionId("forest_deer_hunt");
        mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
        mission->set_MeterCost(2);
    }
    void TearDown() override {
        mission->set_MeterCost(0);
        game::LoadingSpinnerManager::ClearInstance();
        platform::ContentPlacementClient::get_Instance().Reset();
        FlowFixture::TearDown();
    }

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
        meter.Add(-meter.get_Value(), false);
        meter.Add(value, false);
    }

    static bool PlacementRequested(game::PlacementId id) {
        const std::string name = game::ContentPlacementManager::GetPlacementName(id);
        const auto& calls = platform::ContentPlacementClient::get_Instance().get_calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.find(name) != std::string::npos; });
    }

    game::MissionDefinition* mission = nullptr;
};

TEST_F(MissionEndFlowTest, StartWaitsForTheScreenToSettleThenRunsTheStartRoutineIntoTheMission) {
    FillMeter(5);
    game::MissionEndFlow* briefing = MakeBriefing();
    Step();
    EXPECT_TRUE(briefing->get_WeaponsSuitable());
    EXPECT_TRUE(briefing->startButton->get_Disabled());
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    EXPECT_FALSE(briefing->get_IsStarting());

    StepSeconds(0.3f);
    EXPECT_FALSE(briefing->startButton->get_Disabled());
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    EXPECT_TRUE(briefing->get_IsStarting());
    EXPECT_TRUE(Session().get_IsInitialMission());
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_NE(root->get_Shooter(), nullptr);
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 3);
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    if (game::InputManager::get_Exists()) {
        EXPECT_FALSE(game::InputManager::get_Instance()->inputBlocked);
    }
    // A second start while starting does nothing more.
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    Step(5);
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 3);
}

TEST_F(MissionEndFlowTest, AShortMeterAsksForARefillAndARetryStartsOnce) {
    FillMeter(1);
    game::MissionEndFlow* briefing = MakeBriefing();
    SentActions sent;
    StepSeconds(0.3f);
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    EXPECT_FALSE(briefing->get_IsStarting());
    EXPECT_TRUE(briefing->get_IsAwaitingRefill());
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kShowEnergyRefillAction), 1);
    EXPECT_TRUE(PlacementRequested(static_cast<game::PlacementId>(game::MissionEndFlow::kRefillPlacement)));
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 1);

    FillMeter(4);
    sent.actions.clear();
    briefing->RetryStartAfterRefill();
    briefing->RetryStartAfterRefill();
    EXPECT_EQ(sent.actions,
              (std::vector<std::string>{game::MissionEndFlow::kCloseDialogAction, game::MissionEndFlow::kStartAction}));
}

TEST_F(MissionEndFlowTest, SelectingAnotherMissionMakesItCurrentAndMarksTheChoiceChanged) {
    FillMeter(5);
    game::MissionEndFlow* briefing = MakeBriefing();
    const std::string prefix = game::MissionEndFlow::kSelectMissionPrefix;
    EXPECT_TRUE(briefing->HandleAction(prefix + "forest_deer_hunt", nullptr, {}));  // already current
    EXPECT_TRUE(briefing->HandleAction(prefix + "forest_high_score", nullptr, {}));
    EXPECT_EQ(Session().get_CurrentMissionId(), "forest_high_score");
    StepSeconds(0.3f);
    EXPECT_TRUE(briefing->HandleAction(game::MissionEndFlow::kStartAction, nullptr, {}));
    EXPECT_FALSE(Session().get_IsInitialMission());
}

TEST_F(MissionEndFlowTest, LeavingWithoutARestartReturnsToTheMenuAfterTidyingUp) {
    engine::GameObject* spawned = engine::GameObject::Create("Spawned");
    Session().get_SpawnedObjects().emplace_back(spawned);
    SentActions sent;
    game::MissionEndFlow::LeaveMission(nullptr, false, false, false);
    Step();
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 1);
    EXPECT_TRUE(Session().get_SpawnedObjects().empty());
    // Both restart flags: only the in-place restart runs (paid from the meter), and nothing goes to the menu.
    FillMeter(5);
    sent.actions.clear();
    game::MissionEndFlow::LeaveMission(nullptr, true, true, true);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
}

TEST_F(MissionEndFlowTest, AMeterThatCannotPayWhenTheStartSpendsReturnsToTheMenuInsteadOfEntering) {
    FillMeter(1);  // the cost is 2
    game::InputManager* input = MakeInputRig();
    SentActions sent;
    LogCapture log;
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(true, true));
    EXPECT_TRUE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    for (int frame = 0; frame < 60 && sent.Count(game::MissionEndFlow::kReturnToMenuAction) == 0; ++frame) Step();
    Step(30);
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMenu);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 1);
    EXPECT_EQ(root->get_Profile()->get_RefillMeter().get_Value(), 1);
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "forest_deer_hunt")) << log.Dump();
}

}  // namespace

namespace {

TEST_F(MissionEndFlowTest, TheBriefingShowsOneWeaponPanelPerSlotForAFirstSlotMission) {
    ASSERT_EQ(mission->FindObjectiveCategory(), 1);
    engine::GameObject* object = engine::GameObject::Create("Briefing");
    object->SetActive(false);
    auto* briefing = object->AddComponent<game::MissionEndFlow>();
    for (int slot = 0; slot < 3; ++slot) {
        engine::GameObject* panelObject = engine::GameObject::Create("Slot" + std::to_string(slot));
        panelObject->SetActive(false);
        briefing->weaponPanels.emplace_back(panelObject->AddComponent<game::WeaponInfoPanel>());
    }
    object->SetActive(true);
    Step();
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        game::WeaponInfoPanel* panel = briefing->weaponPanels[static_cast<std::size_t>(slot)].get();
        EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
        EXPECT_EQ(panel->get_WeaponId(), root->get_Profile()->GetEquippedWeaponId(slot));
    }
    EXPECT_TRUE(briefing->weaponPanels[0]->get_Judgement().hasWeapon);
}

}  // namespace
