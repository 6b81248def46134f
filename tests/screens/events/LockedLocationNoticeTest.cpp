/*
 * Presses play on a list row whose mission lies in a locked location and checks what the player
 * then gets. The mission record comes from the shipped data and the row from the shipped prefab,
 * so the text keys and references they carry are tested along with the code. The press must leave
 * the session outside the canyon and bring up one advisor panel with the notice. That panel's own
 * button is pressed last, and the session's location must be the same before and after it.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/ScheduledContent.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "screens/DatedGameFlowFixture.h"
#include "screens/EventRows.h"
#include "store/AdvisorPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

using game::AdvisorPanel;
using game::ScheduledMissionElement;

// The shipped game at its game flow screen in the week of the spring hunt's
// canyon mission, while the canyon is still locked.
class LockedLocationNoticeTest : public DatedGameFlowFixture<2030, 4, 10> {};

TEST_F(LockedLocationNoticeTest, PressingTheRowOfALockedLocationsMissionShowsTheNoticeOnTheAdvisorPanel) {
    ASSERT_TRUE(game::ScheduledMissionManager::get_Exists());
    // Stays null when no mission of the entry has this id, and the assertion after the loop then
    // fails with the log.
    game::ScheduledMissionDefinition* canyon = nullptr;
    for (game::ScheduledMissionDefinition* record :
         game::ScheduledMissionManager::get_Instance()->GetMissionsForEntry("spring_hunt"))
        if (record->get_MissionId() == "canyon_wolf_time_trial") canyon = record;
    ASSERT_NE(canyon, nullptr) << "the shipped dated missions are read at start-up\n" << log.Dump();

    const auto* prefab = engine::Resources::Load<engine::GameObject>("UI/ScheduledMissionRow");
    ASSERT_NE(prefab, nullptr);
    auto* row = engine::Object::Instantiate(prefab)->GetComponent<ScheduledMissionElement>();
    ASSERT_NE(row, nullptr);
    // The any holds a plain ScheduledMissionDefinition pointer. std::any matches types exactly, so
    // a pointer to const would be a different payload.
    row->SetItem(std::any(canyon));
    // No panel may exist yet, so the single one found after the press must come from the press.
    ASSERT_TRUE(engine::Object::FindObjectsOfType<AdvisorPanel>().empty());

    ASSERT_TRUE(row->HandleAction(ScheduledMissionElement::PlayAction, nullptr, {}));
    EXPECT_NE(root->get_MissionSession()->get_LocationSceneName(), "canyon") << "a locked location is not entered";
    const std::vector<AdvisorPanel*> panels = engine::Object::FindObjectsOfType<AdvisorPanel>();
    ASSERT_EQ(panels.size(), 1u) << log.Dump();
    AdvisorPanel& panel = *panels.front();
    EXPECT_TRUE(panel.get_gameObject()->get_activeInHierarchy());
    ASSERT_NE(panel.get_CurrentEntry(), nullptr) << "the notice's key names a shipped entry";
    EXPECT_EQ(panel.get_CurrentEntry()->key, ScheduledMissionElement::LockedTitleKey);
    ASSERT_NE(panel.titleText, nullptr);
    EXPECT_EQ(panel.titleText->get_Text(), game::UiHelpers::Localize(ScheduledMissionElement::LockedTitleKey));
    ASSERT_NE(panel.bodyText, nullptr);
    const std::string notice = game::ScheduledMissionView::LocationText(
        ScheduledMissionElement::NoticeTextPrefix,
        *game::GameDatabase::get_Instance().FindLocation(canyon->GetMission()->get_LocationSceneName()));
    EXPECT_EQ(panel.bodyText->get_Text(), notice);
    // The comparison above would also pass if both sides carried the same wrong text, so the
    // notice itself is searched for an opening bracket.
    EXPECT_EQ(notice.find('['), std::string::npos) << notice;
    ASSERT_NE(panel.buttonLabel, nullptr);
    EXPECT_TRUE(panel.buttonLabel->get_gameObject()->get_activeSelf());

    // Its button only closes the notice.
    const std::string scene = root->get_MissionSession()->get_LocationSceneName();
    EXPECT_TRUE(panel.HandleAction(AdvisorPanel::kGoButtonAction, nullptr, {}));
    Step();
    EXPECT_EQ(root->get_MissionSession()->get_LocationSceneName(), scene);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
