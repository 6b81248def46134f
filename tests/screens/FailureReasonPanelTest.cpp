/*
 * Checks which sub-panel a failed mission's reason brings up, and how the counts in its label are
 * worked out and formatted. The fixture loads a small database, makes the deer mission current and
 * builds a panel with its sub-panels by hand. Each test fills a MissionProgress, passes it to Show
 * and reads back active flags and texts. Show works on the same panel each time, so what one call
 * turned on is still there at the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MissionRootFixture.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/FailureReasonPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

using game::FailureReasonPanel;
using game::MissionProgress;

// A mission that asks for 3 deer, and a panel whose sub-panels are all hidden.
class FailureReasonPanelTest : public MissionRootFixture {
protected:
    // The tables are loaded before the root boots. The required count of 3 is never put into a
    // MissionProgress; it comes from the mission made current on the session.
    void SetUp() override {
        MissionRootFixture::SetUp();
        LoadDatabase({{"Missions", "MissionDefinition", {{{"id", "m_deer"}, {"targetId", "deer"}, {"targetCount", "3"}}}},
                      {"Animals", "AnimalDefinition", {{{"id", "deer"}, {"kind", "1"}, {"health", "90"}}}},
                      {"Items", "ItemDefinition", {{{"id", "coins"}}}}});
        BootRoot();
        root->get_MissionSession()->set_CurrentMissionId("m_deer");
        game::UiHelpers::SetText(FailureReasonPanel::RemainingTargetsKey, "{0} of {1} left");
        game::UiHelpers::SetText(FailureReasonPanel::KillCountKey, "{0}/{1}");
        panel = engine::GameObject::Create("Failure")->AddComponent<FailureReasonPanel>();
        // The toggles start hidden, so an active root later proves that Show turned it on.
        for (game::LabelledToggle* toggle : {&panel->reasonsThreeToFive, &panel->reasonTwo, &panel->reasonEight,
                                             &panel->remainingTargets, &panel->killCount}) {
            toggle->root = engine::GameObject::Create("Sub");
            toggle->root->SetActive(false);
            toggle->textA = engine::GameObject::Create("A")->AddComponent<game::VromiText>();
        }
    }
    // The texts are held statically, so those set in SetUp or in a test would otherwise stay for
    // the next one.
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        MissionRootFixture::TearDown();
    }
    // The first argument runs from 1 to count, so each record in a batch differs: a count of 5
    // adds records 1 to 5.
    void Kill(MissionProgress& progress, int count) {
        const game::AnimalDefinition* deer = game::GameDatabase::get_Instance().GetAnimal("deer");
        for (int i = 0; i < count; ++i) progress.AddKillRecord(game::TargetHitRecord(i + 1, deer, 0, {}, true));
    }

    FailureReasonPanel* panel = nullptr;
};

TEST_F(FailureReasonPanelTest, EachReasonShowsItsSubPanel) {
    struct Case {
        int reason;
        bool panelShown;
        // A pointer to member lets the table name a sub-panel before the panel is known; null
        // means that none is expected.
        game::LabelledToggle FailureReasonPanel::*shown;
    };
    // Reason 1 comes first and hides the whole panel, so reason 2 must also bring it back. Reason
    // 4 stands for the range three to five.
    const Case cases[] = {{1, false, nullptr},
                          {2, true, &FailureReasonPanel::reasonTwo},
                          {4, true, &FailureReasonPanel::reasonsThreeToFive},
                          {8, true, &FailureReasonPanel::reasonEight},
                          {7, true, &FailureReasonPanel::killCount}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        MissionProgress progress;
        progress.set_FailureReason(c.reason);
        panel->Show(&progress);
        EXPECT_EQ(panel->get_gameObject()->get_activeSelf(), c.panelShown);
        if (c.shown != nullptr) {
            EXPECT_TRUE((panel->*c.shown).root->get_activeSelf());
        }
    }
    // The progress of the last case holds no kills, so {0} is 0 and {1} is the mission's 3.
    EXPECT_EQ(panel->killCount.textA->get_Text(), "0/3");
    EXPECT_TRUE(panel->reasonTwo.root->get_activeSelf());  // never hidden again
}

TEST_F(FailureReasonPanelTest, MoreKillsThanRequiredLeaveNoneRemaining) {
    MissionProgress progress;
    // Five kills against three required would leave 3 - 5 = -2; the label must stop at 0.
    Kill(progress, 5);
    progress.set_FailureReason(6);
    panel->Show(&progress);
    EXPECT_TRUE(panel->remainingTargets.root->get_activeSelf());
    EXPECT_EQ(panel->remainingTargets.textA->get_Text(), "0 of 3 left");

    // a succeeded mission hides the panel whatever its reason
    progress.success = true;
    panel->Show(&progress);
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
}

// Only an empty key localizes to an empty text (a key without a translation
// gives the missing-text form): that keeps what the label showed. A filled
// text shows its pattern with the arguments, or as it is without any.
TEST_F(FailureReasonPanelTest, AnEmptyTextLeavesTheLabelAsItWas) {
    game::LabelledToggle& toggle = panel->killCount;
    toggle.textA->set_Text("earlier");
    toggle.SetTextA("", {1, 2});
    EXPECT_EQ(toggle.textA->get_Text(), "earlier");
    game::UiHelpers::SetText("plain_key", "Out of time {0}");
    toggle.SetTextA("plain_key");
    EXPECT_EQ(toggle.textA->get_Text(), "Out of time {0}");
    toggle.SetTextA("plain_key", {7});
    EXPECT_EQ(toggle.textA->get_Text(), "Out of time 7");
}

}  // namespace
