/*
 * Runs one shipped event from end to end: its lists, name label, mission counter, a mission row
 * and the reward screen. All of them read the same content managers, profile and hand-set clock,
 * so the test moves the clock or the profile and then looks at the views. The order matters,
 * because showing a row changes the profile that the counter reads afterwards.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/ScheduledContent.h"
#include "common/ManualTrustedClock.h"
#include "engine/GameObject.h"
#include "gamedata/ScheduledContentRecords.h"
#include "missions/MissionSession.h"
#include "screens/EventItemViews.h"
#include "screens/EventRewardScreen.h"
#include "screens/EventRows.h"
#include "screens/menus/MenuScreenFixture.h"
#include "store/CountLabels.h"
#include "vromi/VromiText.h"

namespace {

using game::DateTime;

// The shipped spring hunt: three rewards and two dated missions, running in
// the first two weeks of April 2030, for a player past the first mission.
class SampleEventTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        root->get_MissionSession()->Init();
        Profile().AddId("forest_deer_hunt");
        // The boot makes the dated-content holders; each reads its shipped file.
        (void)game::ScheduledContentManager::EnsureInstance();
        (void)game::ScheduledRewardManager::EnsureInstance();
        (void)game::ScheduledMissionManager::EnsureInstance();
        // Noon on 3 April lies after the start of the forest mission and before that of the canyon
        // mission.
        clock.Sync(DateTime::FromCivil(2030, 4, 3, 12, 0, 0, game::DateTimeKind::Utc));
    }
    ManualTrustedClock clock;
};

TEST_F(SampleEventTest, TheShippedEventRunsWithItsRewardsAndMissionsAndGrantsTheFirstReward) {
    const game::ScheduledContentManager& content = *game::ScheduledContentManager::get_Instance();
    ASSERT_FALSE(content.IsInactive()) << log.Dump();
    EXPECT_EQ(content.GetActiveEntry()->get_Id(), "spring_hunt");
    std::vector<std::any> rewards;
    ASSERT_EQ(game::EventItemListSource::GetItems(rewards).size(), 3u);
    std::vector<std::any> missions;
    ASSERT_EQ(game::EventEntryListSource::GetItems(missions).size(), 2u);

    auto* label = engine::GameObject::Create("Name")->AddComponent<game::EventNameLabel>();
    label->text = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
    engine::GameObject* counterObject = engine::GameObject::Create("Counter");
    // The object is inactive while the counter is added, so countText is already assigned when the
    // counter first becomes active.
    counterObject->SetActive(false);
    auto* counter = counterObject->AddComponent<game::EventCounterPanel>();
    counter->countText = engine::GameObject::Create("Count")->AddComponent<game::VromiText>();
    counterObject->SetActive(true);
    Step();
    EXPECT_EQ(label->text->get_Text(), "Spring hunt");
    EXPECT_EQ(counter->countText->get_Text(), "1") << "the canyon mission has not started";

    // Showing the running forest mission's row marks it; the canyon's opens later.
    auto* row = engine::GameObject::Create("Row")->AddComponent<game::ScheduledMissionElement>();
    row->get_Data().nameText = engine::GameObject::Create("MissionName")->AddComponent<game::VromiText>();
    row->SetItem(missions[0]);
    EXPECT_EQ(row->get_Data().nameText->get_Text(), "Meadow deer");
    // The count is the started missions less the marked ones. On 3 April that was 1 - 0 = 1, the
    // row just shown makes it 1 - 1 = 0, and on 9 April it is 2 - 1 = 1.
    counter->Refresh();
    EXPECT_EQ(counter->countText->get_Text(), "0");
    clock.Sync(DateTime::FromCivil(2030, 4, 9, 12, 0, 0, game::DateTimeKind::Utc));
    counter->Refresh();
    EXPECT_EQ(counter->countText->get_Text(), "1") << "the canyon mission has started";
    // Back to the first date, so the reward part does not depend on the canyon mission having
    // started.
    clock.Sync(DateTime::FromCivil(2030, 4, 3, 12, 0, 0, game::DateTimeKind::Utc));

    // A count of 1 is enough for the first reward, and it has to be in the profile before the
    // screen looks for a pending one.
    Profile().AddScheduledEventCount("spring_hunt", 1);
    // Read before the screen exists: no action is sent to the screen, so creating it must be
    // enough to raise the balance.
    const std::int64_t coins = Profile().get_Wallet().GetBalance("coins");
    auto* screen = engine::GameObject::Create("EventReward")->AddComponent<game::EventRewardScreen>();
    ASSERT_NE(screen->get_PendingReward(), nullptr);
    EXPECT_EQ(screen->get_PendingReward()->get_Id(), "spring_coins");
    EXPECT_GT(Profile().get_Wallet().GetBalance("coins"), coins);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
