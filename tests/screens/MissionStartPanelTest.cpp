#include <gtest/gtest.h>

#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionRewardCard.h"
#include "screens/MissionStartPanel.h"
#include "screens/WeaponInfoPanel.h"
#include "services/LoadingSpinnerManager.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponAdvice.h"

namespace {

class MissionStartPanelTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        root->SetMode(game::AppRoot::kModeMenu);
        deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    }
    void TearDown() override {
        deer->set_MeterCost(0);
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ClassBoundMissions("");
        game::LoadingSpinnerManager::ClearInstance();
        FlowFixture::TearDown();
    }

    // A panel with every indicator object, all hidden.
    game::WeaponInfoPanel* MakeInfoPanel() {
        engine::GameObject* object = engine::GameObject::Create("WeaponInfo");
        auto* panel = object->AddComponent<game::WeaponInfoPanel>();
        const auto make = [](const char* name) {
            engine::GameObject* indicator = engine::GameObject::Create(name);
            indicator->SetActive(false);
            return engine::Ref<engine::GameObject>(indicator);
        };
        panel->suitableObject = make("Suitable");
        panel->kindOneFailObject = make("KindOneFail");
        panel->noWeaponWarnObject = make("NoWeaponWarn");
        panel->noWeaponFailObject = make("NoWeaponFail");
        panel->noWeaponOkObject = make("NoWeaponOk");
        panel->wrongClassObject = make("WrongClass");
        panel->outOfRangeObject = make("OutOfRange");
        panel->weaponOkObject = make("WeaponOk");
        return panel;
    }

    static std::vector<std::string> Shown(const game::WeaponInfoPanel& panel) {
        std::vector<std::string> shown;
        for (const engine::Ref<engine::GameObject>* object :
             {&panel.suitableObject, &panel.kindOneFailObject, &panel.noWeaponWarnObject, &panel.noWeaponFailObject,
              &panel.noWeaponOkObject, &panel.wrongClassObject, &panel.outOfRangeObject, &panel.weaponOkObject})
            if ((*object)->get_activeSelf()) shown.push_back((*object)->get_name());
        return shown;
    }

    game::MissionDefinition* deer = nullptr;
};

TEST_F(MissionStartPanelTest, TheWeaponInfoPanelsIndicatorsJudgeAWeaponAgainstTheMission) {
    // The deer hunt asks for a first-slot (class 1) weapon; the new player holds one there.
    ASSERT_EQ(deer->FindObjectiveCategory(), 1);
    ASSERT_FALSE(root->get_Profile()->GetEquippedWeaponId(0).empty());
    // A slot of another class that holds nothing.
    const int other = root->get_Profile()->GetEquippedWeaponId(1).empty() ? 1 : 2;
    ASSERT_TRUE(root->get_Profile()->GetEquippedWeaponId(other).empty());
    struct Case {
        const char* name;
        int slot;
        bool classBound;
        bool emptyFirstSlot;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"the gun of the mission's class suits it", 0, false, false, {"Suitable", "WeaponOk"}},
        {"an empty slot of another class warns", other, false, false, {"NoWeaponWarn"}},
        {"an empty slot of another class on a class-bound mission", other, true, false, {"WrongClass"}},
        {"an empty slot of the mission's class cannot be judged", 0, false, true, {"NoWeaponFail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ClassBoundMissions(c.classBound ? deer->get_Id()
                                                                                                     : "");
        // Emptying a slot moves its gun to a free slot.
        if (c.emptyFirstSlot) (void)root->get_Profile()->SetEquipped(-1, 0);
        ASSERT_EQ(root->get_Profile()->GetEquippedWeaponId(c.slot).empty(), c.slot != 0 || c.emptyFirstSlot);
        game::WeaponInfoPanel* panel = MakeInfoPanel();
        panel->ShowEquipped(c.slot, deer);
        EXPECT_EQ(Shown(*panel), c.shown);
    }
}

TEST_F(MissionStartPanelTest, TheStartActionWithAMissionEntersItAfterTheRefillCheck) {
    deer->set_MeterCost(3);
    game::TimedRefillMeter& meter = root->get_Profile()->get_RefillMeter();
    meter.Add(-meter.get_Value(), false);
    meter.Add(1, false);
    engine::GameObject* object = engine::GameObject::Create("StartPanel");
    auto* panel = object->AddComponent<game::MissionStartPanel>();
    auto* card = object->AddComponent<game::MissionRewardCard>();
    card->missionButton = engine::GameObject::Create("Play")->AddComponent<game::VromiButton>();
    card->costText = engine::GameObject::Create("Cost")->AddComponent<game::VromiText>();
    card->Show("", deer);
    EXPECT_EQ(card->costText->get_Text(), "3");
    ASSERT_TRUE(card->missionButton->get_ActionDataGetter());
    const std::any data = card->missionButton->get_ActionDataGetter()();

    Session().set_CurrentMissionId("");
    SentActions sent;
    EXPECT_FALSE(panel->HandleAction("Other", nullptr, data));
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr, std::any(42)));  // no mission: nothing
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr, data));
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kShowEnergyRefillAction), 1);
    EXPECT_FALSE(panel->get_MissionStarted());
    EXPECT_EQ(Session().get_CurrentMissionId(), "");  // set only by a real start

    meter.Add(5, false);
    EXPECT_TRUE(panel->HandleAction(game::MissionEndFlow::kStartAction, nullptr, data));
    EXPECT_TRUE(panel->get_MissionStarted());
    EXPECT_EQ(Session().get_CurrentMissionId(), "forest_deer_hunt");
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_EQ(meter.get_Value(), 3);
}

TEST_F(MissionStartPanelTest, EachSlotShowsTheFirstOpenMissionOfItsCategoryOrHides) {
    auto* area =
        dynamic_cast<game::MissionLocationDefinition*>(game::GameDatabase::get_Instance().GetLocationRecord("forest"));
    ASSERT_NE(area, nullptr);
    area->set_Kind(8);
    UnlockArea("forest");
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    engine::GameObject* object = engine::GameObject::Create("StartPanel");
    object->SetActive(false);
    auto* panel = object->AddComponent<game::MissionStartPanel>();
    panel->firstSlotPanel = MakeInfoPanel();
    panel->secondSlotPanel = MakeInfoPanel();
    panel->thirdSlotPanel = MakeInfoPanel();
    object->SetActive(true);
    Step();
    area->set_Kind(1);
    const std::int32_t deerCategory = game::MissionDefinition::GetObjectiveCategory(deer->GetObjectiveCode(0));
    for (auto [slotPanel, category] :
         {std::pair{panel->firstSlotPanel.get(), 1}, std::pair{panel->secondSlotPanel.get(), 3},
          std::pair{panel->thirdSlotPanel.get(), 2}}) {
        SCOPED_TRACE(category);
        const bool hasMission =
            category == deerCategory ||
            category == game::MissionDefinition::GetObjectiveCategory(
                            game::GameDatabase::get_Instance().GetMission("forest_high_score")->GetObjectiveCode(0));
        EXPECT_EQ(slotPanel->get_gameObject()->get_activeSelf(), hasMission);
    }
}

TEST_F(MissionStartPanelTest, AMissionNoGunCanMeetIsNotStartedAndAnUpgradableOneIs) {
    const std::int32_t code = deer->GetObjectiveCode(0);
    const std::string demand = deer->GetObjectiveValueText(0);
    const auto start = [&](std::int32_t objectiveCode, const char* value) {
        deer->SetObjective(0, objectiveCode, value, deer->GetObjectiveMode(0));
        engine::GameObject* object = engine::GameObject::Create("StartPanel");
        auto* panel = object->AddComponent<game::MissionStartPanel>();
        Session().set_CurrentMissionId("");
        panel->StartMission(deer);
        return panel->get_MissionStarted() && Session().get_CurrentMissionId() == deer->get_Id();
    };
    SentActions sent;
    EXPECT_FALSE(start(code, "1000")) << "no gun of the player reaches the damage";
    EXPECT_EQ(sent.Count(game::MissingWeaponAdvice::kStoreAction), 1) << "the missing gun's row sends the player shopping";
    EXPECT_TRUE(start(9, "6")) << "a scope upgrade of the equipped rifle would do: the start goes on";
    deer->SetObjective(0, code, demand, deer->GetObjectiveMode(0));
}

TEST_F(MissionStartPanelTest, AGunThatCannotMeetAModeTwoObjectiveFailsTheFirstKind) {
    const std::string demand = deer->GetObjectiveValueText(0);
    ASSERT_EQ(deer->GetObjectiveMode(0), 2);
    deer->SetObjective(0, deer->GetObjectiveCode(0), "1000", 2);
    game::WeaponInfoPanel* panel = MakeInfoPanel();
    panel->ShowEquipped(0, deer);
    EXPECT_EQ(Shown(*panel), std::vector<std::string>{"KindOneFail"});
    deer->SetObjective(0, deer->GetObjectiveCode(0), demand, 2);
}

}  // namespace
