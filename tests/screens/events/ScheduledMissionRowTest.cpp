/*
 * Checks how a dated mission's row shows its state and what pressing it does. Each test puts a
 * single mission record into the manager, hands it to a row through SetItem and reads the row's
 * view. The outcome depends on three shared things: the hand-set clock, the player's profile with
 * its finished missions and open locations, and the running event's entry. Presses are judged by
 * the mission session and by the notices caught on the action dispatcher. Most rows are built by
 * hand from bare objects, and one test uses the shipped prefab to check its wiring.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ScheduledContent.h"
#include "common/ManualTrustedClock.h"
#include "core/CountdownText.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "missions/MissionSession.h"
#include "screens/EventRewardScreen.h"
#include "screens/EventRows.h"
#include "screens/menus/MenuScreenFixture.h"
#include "store/CountLabels.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::DateTime;
using game::ScheduledMissionDefinition;
using game::ScheduledMissionElement;
using game::ScheduledMissionView;

// Every date of these tests falls in March 2026, in UTC. With the hour left out it is noon, so
// At(15) is 15 March, 12:00:00.
DateTime At(int day, int hour = 12, int minute = 0) {
    return DateTime::FromCivil(2026, 3, day, hour, minute, 0, game::DateTimeKind::Utc);
}

// Notes the locked-location notices with their texts.
class NoticeWatch : public game::IVromiActionHandler {
public:
    // Returns false for the notice as well, so the watch only records and never reports an action
    // as handled. The any_cast throws std::bad_any_cast if the notice carries any other type than
    // UiActionTextData, so a changed payload fails the test.
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any& data) override {
        if (action == ScheduledMissionElement::LockedNoticeAction)
            notices.push_back(std::any_cast<game::UiActionTextData>(data));
        return false;
    }
    std::vector<game::UiActionTextData> notices;
};

// The shipped missions over the running event "spring" (day 10 to 20 of March
// 2026, trusted time on day 15): the forest is open, the canyon is locked.
class ScheduledMissionRowTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        root->get_MissionSession()->Init();
        // The unlock id is made up here and then given to the profile on the next line. The two
        // must match, or the dated content would not count as unlocked for this player.
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ScheduledContentUnlockId("unlock.schedule");
        Profile().AddId("unlock.schedule");
        Profile().OpenLocationName("forest");
        clock.Sync(At(15));
        auto entry = std::make_shared<game::ScheduledContentEntry>();
        entry->set_Id("spring");
        entry->set_Start(At(10));
        entry->set_End(At(20));
        game::ScheduledContentManager::get_Instance()->set_Entries(std::vector{entry});
        // Fixed texts with a number slot keep the expectations free of the shipped wording: the
        // forest gives "Valley 1", and the canyon "Valley 2" or "Open valley 2 first".
        game::UiHelpers::SetText("LocationLabelPrefix0", "Valley {0}");
        game::UiHelpers::SetText("LocationNoticeTextPrefix0", "Open valley {0} first");
        game::UiHelpers::SetText(ScheduledMissionView::StartFormatKey, "From {0}");
        game::VromiActionDispatch::AddFilter(&notices);
    }
    // The dispatcher was given the address of a member of this fixture, so the filter has to go
    // before the fixture does.
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&notices);
        MenuScreenFixture::TearDown();
    }
    // The only dated mission, so its location key finds it.
    ScheduledMissionDefinition* Only(const char* missionId, DateTime start, DateTime end, float warningHours = 0.0f) {
        auto record = std::make_shared<ScheduledMissionDefinition>();
        record->set_MissionId(missionId);
        record->set_EntryId("spring");
        record->SetStart(start.get_Year(), start.get_Month(), start.get_Day(), start.get_Hour(), start.get_Minute());
        record->SetEnd(end.get_Year(), end.get_Month(), end.get_Day(), end.get_Hour(), end.get_Minute());
        record->set_WarningHours(warningHours);
        game::ScheduledMissionManager::get_Instance()->set_Records(std::vector{record});
        return record.get();
    }
    // Builds a row with the view parts these tests read, each on an object of its own. They must
    // be in place before SetItem fills them in.
    ScheduledMissionElement* MakeRow() {
        auto* row = engine::GameObject::Create("Row")->AddComponent<ScheduledMissionElement>();
        ScheduledMissionView& view = row->get_Data();
        view.nameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
        view.startDateText = engine::GameObject::Create("Start")->AddComponent<game::VromiText>();
        view.locationText = engine::GameObject::Create("Location")->AddComponent<game::VromiText>();
        view.countdownElement = engine::GameObject::Create("Countdown")->AddComponent<game::CountdownTextElement>();
        // The loop runs over the addresses of the fields, so each assignment reaches the view
        // itself and not a copy.
        for (auto* mark : {&view.completedMark, &view.availableMark, &view.comingSoonMark, &view.notYetMark,
                           &view.endedMark, &view.playableMark})
            *mark = engine::GameObject::Create("Mark");
        view.widgets.emplace_back(engine::GameObject::Create("Widget")->AddComponent<game::VromiWidget>());
        return row;
    }
    // available, coming soon, not yet, ended, playable, completed
    [[nodiscard]] static std::vector<bool> Marks(const ScheduledMissionView& view) {
        // This order is the one the expected lists use, and it differs from the order in which
        // MakeRow creates the marks.
        return {view.availableMark->get_activeSelf(), view.comingSoonMark->get_activeSelf(),
                view.notYetMark->get_activeSelf(),   view.endedMark->get_activeSelf(),
                view.playableMark->get_activeSelf(), view.completedMark->get_activeSelf()};
    }

    ManualTrustedClock clock;
    NoticeWatch notices;
};

TEST_F(ScheduledMissionRowTest, TheMarksAndDisplayModeFollowTheMissionsState) {
    struct Case {
        const char* name;
        const char* mission;
        DateTime start;
        DateTime end;
        float warningHours;
        bool completed;
        std::vector<bool> marks;  // available, coming soon, not yet, ended, playable, completed
        int mode;
        bool countdown;
    };
    // The clock stands at 15 March, 12:00. A start at 13:00 is one hour away, inside the two
    // warning hours, so the mission is coming soon; a start on day 17 is 48 hours away, so it is
    // not yet. An end on day 14 has passed. Mode 1 needs an open location and a running or
    // completed mission, and the other cases give 5. Only running missions show the countdown,
    // locked or not, and completion wins over the running state.
    const Case cases[] = {
        {"running", "forest_deer_hunt", At(10), At(20), 0, false, {true, false, false, false, false, false}, 1, true},
        {"running, locked", "canyon_wolf_time_trial", At(10), At(20), 0, false,
         {true, false, false, false, true, false}, 5, true},
        {"soon", "forest_deer_hunt", At(15, 13), At(20), 2, false, {false, true, false, false, false, false}, 5, false},
        {"not yet", "forest_deer_hunt", At(17), At(20), 2, false, {false, false, true, false, false, false}, 5, false},
        {"ended", "forest_deer_hunt", At(10), At(14), 0, false, {false, false, false, true, false, false}, 5, false},
        {"completed", "forest_deer_hunt", At(10), At(20), 0, true, {false, false, false, false, false, true}, 1, false},
        {"completed, locked", "canyon_wolf_time_trial", At(10), At(20), 0, true,
         {false, false, false, false, false, true}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id stays in the profile for the rest of the loop, so the completed cases come last:
        // a forest case after them would show as completed too.
        if (c.completed) Profile().AddId(c.mission);
        ScheduledMissionDefinition* record = Only(c.mission, c.start, c.end, c.warningHours);
        ScheduledMissionElement* row = MakeRow();
        row->SetItem(std::any(record));
        const ScheduledMissionView& view = row->get_Data();
        EXPECT_EQ(Marks(view), c.marks);
        EXPECT_EQ(view.widgets[0]->get_DisplayMode(), c.mode);
        EXPECT_EQ(view.countdownElement->get_gameObject()->get_activeSelf(), c.countdown);
        // The number belongs to the location, which the first letter of the mission id tells apart
        // here: forest is 1, canyon is 2.
        EXPECT_EQ(view.locationText->get_Text(), "Valley " + std::to_string(
                                                                 c.mission[0] == 'f' ? 1 : 2));
    }
}

// The shipped row's picture follows the row's state: lit while its location is
// open, dimmed (mode 5) while it is locked.
TEST_F(ScheduledMissionRowTest, TheShippedRowDimsItsPictureWhileItsLocationIsLocked) {
    auto* prefab = dynamic_cast<engine::GameObject*>(engine::Resources::Load("UI/ScheduledMissionRow"));
    ASSERT_NE(prefab, nullptr);
    struct Case {
        const char* name;
        const char* mission;
        int mode;
    };
    const Case cases[] = {{"open location", "forest_deer_hunt", 1}, {"locked location", "canyon_wolf_time_trial", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        ASSERT_NE(clone, nullptr);
        auto* row = clone->GetComponent<ScheduledMissionElement>();
        ASSERT_NE(row, nullptr);
        const ScheduledMissionView& view = row->get_Data();
        ASSERT_FALSE(view.widgets.empty());
        // The dates enclose day 15, so both missions are running and only the lock separates the
        // two cases.
        row->SetItem(std::any(Only(c.mission, At(10), At(20))));
        for (const auto& widget : view.widgets) {
            ASSERT_NE(widget.get(), nullptr);
            // A widget under the clone's own transform proves that the reference was carried over
            // to the copy and does not still point into the prefab.
            EXPECT_EQ(widget->get_transform()->get_parent(), clone->get_transform());
            EXPECT_EQ(widget->get_DisplayMode(), c.mode);
        }
        // Despite its name, playableMark is on when the running mission's location is locked, and
        // off when it is open.
        EXPECT_EQ(view.playableMark->get_activeSelf(), c.mode == 5);
    }
}

TEST_F(ScheduledMissionRowTest, ShowingARunningRowMarksItsLocationAndCountsDownWithAMinuteMore) {
    // At 11:58:30 a mission ending at 12:00 has 90 seconds left. The countdown gets a minute and
    // 0.9 seconds on top: 90 + 60 + 0.9 = 150.9.
    clock.Sync(At(15, 11, 58).AddSeconds(30.0));
    ScheduledMissionDefinition* record = Only("forest_deer_hunt", At(10), At(15, 12, 0));
    // The running event's entry, as its counter panel makes it.
    ASSERT_NE(Profile().get_ScheduledEventProgress().GetCurrentEventEntry(), nullptr);
    // This can only be false because the entry was made just before. Without one, HasLocationKey
    // answers true and the test could not see the row set the mark.
    ASSERT_FALSE(game::ScheduledEventMarks::HasLocationKey("spring", record->GetLocationKey()));
    ScheduledMissionElement* row = MakeRow();
    row->SetItem(std::any(record));
    EXPECT_TRUE(game::ScheduledEventMarks::HasLocationKey("spring", record->GetLocationKey()));
    const ScheduledMissionView& view = row->get_Data();
    ASSERT_NE(view.get_Countdown(), nullptr);
    EXPECT_NEAR(view.get_Countdown()->get_RemainingSeconds(), 150.9, 0.05) << "90 s left and a minute more";
    EXPECT_EQ(view.countdownElement->get_Data().get_Countdown(), view.get_Countdown());
    EXPECT_EQ(view.get_Countdown()->get_RunOutText(), game::UiHelpers::Localize(ScheduledMissionView::EndedTextKey));
    EXPECT_FALSE(view.get_Countdown()->get_RunOutText().empty());
    EXPECT_EQ(view.startDateText->get_Text(), "From " + At(10).ToString());

    clock.Sync(At(15, 11, 59).AddSeconds(30.0));
    const game::CountdownText* first = view.get_Countdown().get();
    row->RefreshItem();
    // A refresh sets the time on the countdown already there, so whoever holds it keeps a live
    // object. One minute later 30 seconds are left, and 30 + 60.9 = 90.9.
    EXPECT_EQ(view.get_Countdown().get(), first);
    EXPECT_NEAR(view.get_Countdown()->get_RemainingSeconds(), 90.9, 0.05);

    // With an empty format the start date is left out, and the text of the earlier SetItem must
    // not remain.
    game::UiHelpers::SetText(ScheduledMissionView::StartFormatKey, "");
    row->SetItem(std::any(record));
    EXPECT_EQ(view.startDateText->get_Text(), "");
}

TEST_F(ScheduledMissionRowTest, ARowOfAnEventWithoutAnEntryMarksNothing) {
    clock.Sync(At(15));
    ScheduledMissionDefinition* record = Only("forest_deer_hunt", At(10), At(20));
    // GetEntry only looks the entry up, so the check itself does not create what it must find
    // absent.
    ASSERT_EQ(Profile().get_ScheduledEventProgress().GetEntry("spring"), nullptr);
    EXPECT_TRUE(game::ScheduledEventMarks::HasLocationKey("spring", record->GetLocationKey()))
        << "an event the player has no entry for has nothing to mark";
    MakeRow()->SetItem(std::any(record));
    EXPECT_EQ(Profile().get_ScheduledEventProgress().GetEntry("spring"), nullptr) << "showing the row made no entry";
}

TEST_F(ScheduledMissionRowTest, PressingARowGoesToAnOpenLocationOrTellsThatItIsLocked) {
    // A mission id is set beforehand so that the press can be seen to clear it.
    root->get_MissionSession()->set_CurrentMissionId("forest_high_score");
    ScheduledMissionElement* row = MakeRow();
    row->SetItem(std::any(Only("forest_deer_hunt", At(10), At(20))));
    EXPECT_TRUE(row->HandleAction(ScheduledMissionElement::PlayAction, nullptr, {}));
    EXPECT_EQ(root->get_MissionSession()->get_CurrentMissionId(), "");
    EXPECT_EQ(root->get_MissionSession()->get_LocationSceneName(), "forest");
    EXPECT_TRUE(notices.notices.empty());

    row->SetItem(std::any(Only("canyon_wolf_time_trial", At(10), At(20))));
    EXPECT_TRUE(row->HandleAction(ScheduledMissionElement::PlayAction, nullptr, {}));
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].key, ScheduledMissionElement::LockedTitleKey);
    EXPECT_EQ(notices.notices[0].text, "Open valley 2 first");
    // Still the forest from the first press: the locked canyon gave a notice and did not move the
    // session.
    EXPECT_EQ(root->get_MissionSession()->get_LocationSceneName(), "forest");

    // The row is not given its record again, so the press has to look at the profile as it is now
    // and not at the state it last displayed.
    Profile().AddId("canyon_wolf_time_trial");
    EXPECT_FALSE(row->HandleAction(ScheduledMissionElement::PlayAction, nullptr, {}));
    row->SetItem(std::any(Only("forest_deer_hunt", At(10), At(14))));
    // An ended mission is refused even though its location is open, and the press adds no notice.
    EXPECT_FALSE(row->HandleAction(ScheduledMissionElement::PlayAction, nullptr, {}));
    // A row that was never given a record has nothing to play.
    EXPECT_TRUE(MakeRow()->HandleAction(ScheduledMissionElement::PlayAction, nullptr, {}));
    EXPECT_FALSE(MakeRow()->HandleAction("Other", nullptr, {}));
    // Still the one notice from the locked canyon, so none of the presses after it sent another.
    EXPECT_EQ(notices.notices.size(), 1u);
}

}  // namespace
