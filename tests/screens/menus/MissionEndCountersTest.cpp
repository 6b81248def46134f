/*
 * Checks the counters shown at the end of a mission against a session whose progress is filled by
 * hand. Each test picks a mission, adjusts the progress, and builds the counters on an inactive
 * object, which it then activates, so the component starts with its lists already filled. The last
 * test reads the same values from the shipped end screens instead, which proves the wiring inside
 * those prefabs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/CurrencyDisplay.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/MissionEndCounters.h"
#include "vromi/VromiText.h"

namespace {

using game::MissionEndCounters;

// The counters on their own object over the shipped game data; the session's
// progress holds three records, two of them last hit with kind 2.
class MissionEndCountersTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion in the base SetUp returns only from that function. Without this
        // wrapper the code below would go on with a root that may still be null.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        session = root->get_MissionSession();
        const game::AnimalDefinition* deer = game::GameDatabase::get_Instance().GetAnimal("deer");
        ASSERT_NE(deer, nullptr);
        auto progress = std::make_unique<game::MissionProgress>();
        // The kinds 2, 1, 2 give three records, two of them of kind 2. Each record takes the
        // current count plus one as its number, so they are numbered 1, 2 and 3.
        for (int code : {2, 1, 2}) {
            game::HitValue hit;
            hit.killCode = code;
            progress->AddKillRecord(game::TargetHitRecord(progress->get_RecordCount() + 1, deer, 0, hit, true));
        }
        // The streak is set by hand to 4 rather than following from the three records. With 17, 3,
        // 4 and 2 all different, a value written to the wrong text list shows up as a failure.
        progress->bestStreak = 4;
        (void)progress->AddToCounter(17);
        // The session takes ownership here and the local pointer is empty afterwards, so tests
        // reach the progress through the session.
        session->set_Progress(std::move(progress));
    }

    MissionEndCounters* MakeCounters() {
        engine::GameObject* object = engine::GameObject::Create("Counters");
        // The object must be inactive before the component is added; otherwise the component could
        // start while its lists are still empty. Tests use the same pause to insert null entries.
        object->SetActive(false);
        auto* counters = object->AddComponent<MissionEndCounters>();
        counters->countedModeObject = engine::GameObject::Create("Counted");
        counters->normalModeObject = engine::GameObject::Create("Normal");
        counters->failureObject = engine::GameObject::Create("Failure");
        counters->successObject = engine::GameObject::Create("Success");
        counters->newBestObjects.emplace_back(engine::GameObject::Create("NewBest"));
        for (auto* list : {&counters->counterTexts, &counters->counterTextsAlt, &counters->recordCountTexts,
                           &counters->peakCountTexts, &counters->hitKind2Texts})
            list->emplace_back(engine::GameObject::Create("Text")->AddComponent<game::VromiText>());
        counters->rewardRows.emplace_back(engine::GameObject::Create("Reward")->AddComponent<game::CurrencyBasic>());
        counters->rewardRows[0]->get_Data().text =
            engine::GameObject::Create("RewardText")->AddComponent<game::VromiText>();
        // The row is set to follow the wallet, so a reward that stays put must come from the
        // counters suspending its refresh.
        counters->rewardRows[0]->get_Data().UseWalletBalance = true;
        return counters;
    }
    // Activating the object lets the component start, so the lists must be complete by now; the
    // tests then step a frame before reading results.
    static void Start(MissionEndCounters* counters) { counters->get_gameObject()->SetActive(true); }

    game::MissionSession* session = nullptr;
};

TEST_F(MissionEndCountersTest, AFailedCountedModeMissionShowsItsVariantAndCounts) {
    session->set_CurrentMissionId("canyon_endless_hunt");
    // The mission comes from the shipped data, so this confirms that it is still a counted one
    // before the variant objects are checked.
    ASSERT_TRUE(session->get_CurrentDefinition()->get_IsCountedMode());
    session->get_Progress()->success = false;
    session->get_Progress()->newBest = true;
    MissionEndCounters* counters = MakeCounters();
    Start(counters);
    Step(1);
    EXPECT_TRUE(counters->countedModeObject->get_activeSelf());
    EXPECT_FALSE(counters->normalModeObject->get_activeSelf());
    EXPECT_TRUE(counters->failureObject->get_activeSelf());
    EXPECT_FALSE(counters->successObject->get_activeSelf());
    EXPECT_TRUE(counters->newBestObjects[0]->get_activeSelf());
    EXPECT_EQ(counters->counterTexts[0]->get_Text(), "17");
    EXPECT_EQ(counters->counterTextsAlt[0]->get_Text(), "17");
    EXPECT_EQ(counters->recordCountTexts[0]->get_Text(), "3");
    EXPECT_EQ(counters->peakCountTexts[0]->get_Text(), "4");
    EXPECT_EQ(counters->hitKind2Texts[0]->get_Text(), "2");
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "MissionEndCounters"));
}

TEST_F(MissionEndCountersTest, TheRewardRowsKeepTheRewardWhenTheWalletChanges) {
    session->set_CurrentMissionId("forest_deer_hunt");
    session->get_Progress()->success = true;
    const game::MissionDefinition* mission = session->get_CurrentDefinition();
    const std::string reward = std::to_string(session->get_Progress()->ComputeReward(mission));
    // A reward of zero could not be told apart from a row that was never filled.
    ASSERT_NE(reward, "0");
    MissionEndCounters* counters = MakeCounters();
    Start(counters);
    Step(1);
    game::CurrencyDisplayData& row = counters->rewardRows[0]->get_Data();
    EXPECT_TRUE(row.get_SuspendRefresh());
    EXPECT_EQ(row.CurrencyId, mission->GetRewardCurrency());
    EXPECT_EQ(row.text->get_Text(), reward);
    // The amount goes into the very currency the row shows, and the 90 frames after it give a
    // refresh ample time to overwrite the reward.
    Profile().get_Wallet().AddWithReason(row.CurrencyId, 999, 0, 0);
    Step(90);
    EXPECT_EQ(row.text->get_Text(), reward);
    EXPECT_TRUE(counters->normalModeObject->get_activeSelf());
    EXPECT_TRUE(counters->successObject->get_activeSelf());
}

TEST_F(MissionEndCountersTest, ANullEntryIsLoggedAndTheOtherEntriesStillFilled) {
    session->set_CurrentMissionId("forest_deer_hunt");
    MissionEndCounters* counters = MakeCounters();
    // The nulls go in at the front, so the valid entries move to index 1 and are filled only if
    // the loop carries on past the null. peakCountTexts is left alone and keeps its entry at index
    // 0.
    counters->recordCountTexts.insert(counters->recordCountTexts.begin(), nullptr);
    counters->counterTexts.insert(counters->counterTexts.begin(), nullptr);
    counters->rewardRows.insert(counters->rewardRows.begin(), nullptr);
    Start(counters);
    Step(1);
    EXPECT_EQ(counters->recordCountTexts[1]->get_Text(), "3");
    EXPECT_EQ(counters->peakCountTexts[0]->get_Text(), "4");
    EXPECT_TRUE(counters->rewardRows[1]->get_Data().get_SuspendRefresh());
    // the counter's own list skips a null entry quietly
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "counterTexts holds"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "recordCountTexts holds a missing text"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "rewardRows holds a missing row"));
}

TEST_F(MissionEndCountersTest, WithoutAProgressOnlyTheCounterIsShownAsZero) {
    session->set_CurrentMissionId("forest_deer_hunt");
    session->set_Progress(nullptr);
    MissionEndCounters* counters = MakeCounters();
    // The marker tells a text that was left untouched from one that was written: the record count
    // keeps "x", while the counter is set to 0.
    counters->recordCountTexts[0]->set_Text("x");
    Start(counters);
    Step(1);
    EXPECT_EQ(counters->counterTexts[0]->get_Text(), "0");
    EXPECT_EQ(counters->recordCountTexts[0]->get_Text(), "x");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no mission progress"));
}

TEST_F(MissionEndCountersTest, TheShippedEndScreensShowTheMissionsCounts) {
    session->set_CurrentMissionId("forest_deer_hunt");
    session->get_Progress()->success = true;
    const game::MissionDefinition* mission = session->get_CurrentDefinition();
    const std::int64_t reward = session->get_Progress()->ComputeReward(mission);
    ASSERT_GT(reward, 0);
    // Both prefabs are shown for the same won mission. Even the fail screen must then show its
    // Success object, because the variant follows the progress and not the screen it sits on.
    for (const char* prefabPath : {"UI/MissionResultsScreen", "UI/MissionFailScreen"}) {
        SCOPED_TRACE(prefabPath);
        auto* prefab = engine::Resources::Load<engine::GameObject>(prefabPath);
        ASSERT_NE(prefab, nullptr);
        auto* screen = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        Step(2);
        engine::Transform* counters = screen->get_transform()->Find("EndCounters");
        ASSERT_NE(counters, nullptr);
        ASSERT_NE(counters->get_gameObject()->GetComponent<MissionEndCounters>(), nullptr);
        // A missing child yields a readable string such as "(no HitKind2Text)", so the comparison
        // fails with the name in its message instead of calling through a null pointer.
        const auto text = [counters](const char* name) -> std::string {
            engine::Transform* child = counters->Find(name);
            if (child == nullptr) return "(no " + std::string(name) + ")";
            return child->get_gameObject()->GetComponent<game::VromiText>()->get_Text();
        };
        EXPECT_EQ(text("RecordCountText"), "3");
        EXPECT_EQ(text("HitKind2Text"), "2");
        EXPECT_EQ(text("CounterTextAlt"), "17");
        // the outcome's variant and the mission's reward, held back from the wallet
        ASSERT_NE(counters->Find("Success"), nullptr);
        ASSERT_NE(counters->Find("Failure"), nullptr);
        EXPECT_TRUE(counters->Find("Success")->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(counters->Find("Failure")->get_gameObject()->get_activeSelf());
        engine::Transform* rewardRow = counters->Find("RewardText");
        ASSERT_NE(rewardRow, nullptr);
        // The RewardText object carries both the currency row and the text it writes to, so the
        // stored amount and the displayed string are checked on the same object.
        auto* row = rewardRow->get_gameObject()->GetComponent<game::CurrencyBasic>();
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->get_Data().get_SuspendRefresh());
        EXPECT_EQ(row->get_Data().CurrencyId, mission->GetRewardCurrency());
        EXPECT_EQ(row->get_Data().Amount, reward);
        EXPECT_EQ(rewardRow->get_gameObject()->GetComponent<game::VromiText>()->get_Text(), std::to_string(reward));
        // The screen is removed at once, so the next prefab is not tested with the previous one
        // still in the scene.
        engine::Object::DestroyImmediate(screen);
    }
}

}  // namespace
