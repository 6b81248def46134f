/*
 * Works the debug pages for scheduled content by pressing their options and then checks which page
 * is shown and how the dates behind it changed. Control runs from the opener to the list page, on
 * to an entry page and from there to a mission page, and the menu's current group changes with
 * each press. The fixture owns the entries and missions and shares them with the managers, so an
 * edit made on a page can be read straight from the fixture's own pointers. A manual clock decides
 * which entry is active.
 */
#include "debug/ScheduledContentDebugPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ScheduledContent.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "debug/DebugMenu.h"
#include "engine/GameObject.h"

namespace {

using game::DateTime;
using game::DebugOption;
using game::DebugOptionBool;
using game::DebugOptionGroup;
using game::ScheduledContentDebugPages;

// A menu that registers itself, as the shown one does.
class ShownMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

// Noon is the default hour, and it survives edits to other date parts. That is why a changed end
// date is still expected at 12:00.
DateTime At(int month, int day, int hour = 12) { return DateTime::FromCivil(2026, month, day, hour, 0, 0); }

class ScheduledContentDebugPagesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A plain pointer, since the component belongs to its game object and not to the fixture.
        menu = engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
        // The middle of January lies inside both the winter entry (1 to 31 January) and the fixed
        // mission dates (10 to 20 January).
        clock.Sync(At(1, 15));
        // Each test lists its own entries, not those of the shipped file.
        game::ScheduledContentManager::get_Instance()->set_Entries(std::nullopt);
        game::ScheduledMissionManager::get_Instance()->set_Records(std::nullopt);
    }
    // The whole list is handed over again on each call, so entries add up. The pointers are
    // shared, which lets a test watch its entry while a page edits it.
    void AddEntry(const std::string& id, DateTime start, DateTime end) {
        auto entry = std::make_shared<game::ScheduledContentEntry>();
        entry->set_Id(id);
        entry->set_Start(start);
        entry->set_End(end);
        entries.push_back(entry);
        game::ScheduledContentManager::get_Instance()->set_Entries(entries);
    }
    // Ties the mission to an entry by id and gives it a fixed window from midnight on the 10th to
    // midnight on the 20th. The result is returned so a test can read the edited dates.
    std::shared_ptr<game::ScheduledMissionDefinition> AddMission(const std::string& id, const std::string& entry) {
        auto mission = std::make_shared<game::ScheduledMissionDefinition>();
        mission->set_MissionId(id);
        mission->set_EntryId(entry);
        mission->SetStartDate(2026, 1, 10, 0, 0);
        mission->SetEndDate(2026, 1, 20, 0, 0);
        missions.push_back(mission);
        game::ScheduledMissionManager::get_Instance()->set_Records(missions);
        return mission;
    }
    // Returns the first option with this name. If there is none, the test is marked as failed but
    // carries on with the first option, because a reference has to be returned, so the page must
    // not be empty.
    static DebugOption& Named(DebugOptionGroup& page, const std::string& name) {
        for (int i = 0; i < page.get_Count(); ++i)
            if (page.GetOption(i).get_Name() == name) return page.GetOption(i);
        ADD_FAILURE() << "no option " << name;
        return page.GetOption(0);
    }
    // The cast is to a reference, so an option that is not a switch throws instead of being
    // skipped.
    static void Press(DebugOption& option) { dynamic_cast<DebugOptionBool&>(option).Toggle(); }
    DebugOptionGroup* Shown() const { return menu->get_CurrentGroup(); }
    void OpenList() { Press(ScheduledContentDebugPages::get_PageButton()); }

    game::DebugMenu* menu = nullptr;
    ManualTrustedClock clock;
    std::vector<std::shared_ptr<game::ScheduledContentEntry>> entries;
    std::vector<std::shared_ptr<game::ScheduledMissionDefinition>> missions;
};

TEST_F(ScheduledContentDebugPagesTest, WithoutEntriesTheOpenerShowsOnlyABackButton) {
    OpenList();
    ASSERT_NE(Shown(), nullptr);
    ASSERT_EQ(Shown()->get_Count(), 1);
    EXPECT_EQ(Shown()->GetOption(0).get_Name(), ScheduledContentDebugPages::kBackName);
    // The opener acts as a button: it is toggled on by the press and must already be off again
    // afterwards.
    EXPECT_FALSE(ScheduledContentDebugPages::get_PageButton().get_BoolValue());
}

TEST_F(ScheduledContentDebugPagesTest, EndingAnEntrySoonStopsItFiveSecondsLater) {
    AddEntry("winter", At(1, 1), At(1, 31));
    game::ScheduledContentManager& content = *game::ScheduledContentManager::get_Instance();
    ASSERT_EQ(content.GetActiveEntry()->get_Id(), "winter");
    OpenList();
    ASSERT_EQ(Shown(), ScheduledContentDebugPages::get_ListPage());
    Press(Named(*Shown(), "winter"));
    Press(Named(*Shown(), ScheduledContentDebugPages::kEndSoonName));
    // The end is moved to five seconds from now. After 4 seconds the entry is still active, and 2
    // more make 6, which is past the end.
    clock.AdvanceSeconds(4.0);
    EXPECT_NE(content.GetActiveEntry(), nullptr);
    clock.AdvanceSeconds(2.0);
    EXPECT_EQ(content.GetActiveEntry(), nullptr);
}

TEST_F(ScheduledContentDebugPagesTest, DatePartsMoveTheEndAndAnImpossibleDateLeavesItAlone) {
    AddEntry("winter", At(1, 1), At(1, 31));
    OpenList();
    Press(Named(*Shown(), "winter"));
    DebugOptionGroup& page = *Shown();
    LogCapture log;
    // The day is still 31, so February gives no valid date and the edit must be dropped as a
    // whole.
    Named(page, "Entry end month").SetValue(2.0f);
    EXPECT_EQ(entries[0]->get_End(), At(1, 31)) << "31 February does not exist";
    // The fraction is cut off and not rounded, so 2016.9 gives 2016 instead of 2017.
    Named(page, "Entry end year").SetValue(2016.9f);
    EXPECT_EQ(entries[0]->get_End().get_Year(), 2016);
    // Month and hour come from the stored end, so the result is 10 January at noon. Had the
    // rejected February been remembered, it would show up here.
    Named(page, "Entry end day").SetValue(10.0f);
    EXPECT_EQ(entries[0]->get_End(), DateTime::FromCivil(2016, 1, 10, 12, 0, 0));
    // In January 2026 the end in 2016 is long past, so the entry is no longer active.
    clock.Sync(At(1, 15));
    EXPECT_EQ(game::ScheduledContentManager::get_Instance()->GetActiveEntry(), nullptr);
}

TEST_F(ScheduledContentDebugPagesTest, AMissionPageEditsItsDatesAndLeadsBackToTheList) {
    AddEntry("winter", At(1, 1), At(1, 31));
    AddEntry("spring", At(3, 1), At(3, 31));
    const auto mission = AddMission("m_snow", "winter");
    (void)AddMission("m_rain", "spring");
    OpenList();
    Press(Named(*Shown(), "winter"));
    DebugOptionGroup& entryPage = *Shown();
    // The second mission belongs to the other entry and must not appear here, which leaves a
    // single mission button.
    EXPECT_EQ(entryPage.get_Count(), 2 + 5 + 1) << "back, end soon, five date parts, one mission";
    Press(Named(entryPage, "m_snow"));
    DebugOptionGroup& missionPage = *Shown();
    // Each option replaces one part of one date: the start moves from the 10th to the 12th, and
    // the end keeps its day while its hour goes from 0 to 6.
    Named(missionPage, "Mission start day").SetValue(12.0f);
    Named(missionPage, "Mission end hour").SetValue(6.0f);
    EXPECT_EQ(mission->get_Start(), DateTime::FromCivil(2026, 1, 12, 0, 0, 0));
    EXPECT_EQ(mission->get_End(), DateTime::FromCivil(2026, 1, 20, 6, 0, 0));
    // The label names the entry, but the button leads to the list page and not to the page of that
    // entry.
    Press(Named(missionPage, std::string(ScheduledContentDebugPages::kMissionBackPrefix) + "winter"));
    EXPECT_EQ(Shown(), ScheduledContentDebugPages::get_ListPage());
    // The back button and the two entries.
    EXPECT_EQ(Shown()->get_Count(), 3);
}

TEST_F(ScheduledContentDebugPagesTest, TheFifteenDateOptionsEachHaveTheirOwnName) {
    AddEntry("winter", At(1, 1), At(1, 31));
    (void)AddMission("m_snow", "winter");
    OpenList();
    Press(Named(*Shown(), "winter"));
    DebugOptionGroup& entryPage = *Shown();
    std::vector<std::string> names;
    // Date options are recognised by not being switches, which leaves out the back, end soon and
    // mission buttons.
    const auto collect = [&names](DebugOptionGroup& page) {
        for (int i = 0; i < page.get_Count(); ++i)
            if (dynamic_cast<DebugOptionBool*>(&page.GetOption(i)) == nullptr)
                names.push_back(page.GetOption(i).get_Name());
    };
    // Collected before the next press, because that press replaces the shown page.
    collect(entryPage);
    Press(Named(entryPage, "m_snow"));
    collect(*Shown());
    // Five parts for the end of the entry, then five each for the start and the end of the
    // mission.
    ASSERT_EQ(names.size(), 15u);
    // Sorting puts equal names side by side, which is what the search for adjacent duplicates
    // needs. Lookup by name returns the first match, so a repeated name would hide an option.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a date option name is used twice";
}

TEST_F(ScheduledContentDebugPagesTest, TheListPageStaysUntilItsBuildIsDroppedAndIsThenForgotten) {
    AddEntry("winter", At(1, 1), At(1, 31));
    OpenList();
    DebugOptionGroup* list = ScheduledContentDebugPages::get_ListPage();
    ASSERT_NE(list, nullptr);
    game::ScheduledContentManager::get_Instance()->set_Entries(std::nullopt);
    // The first opening after the entries are gone still leaves the old page in place, with its
    // back button and the winter entry.
    OpenList();
    EXPECT_EQ(ScheduledContentDebugPages::get_ListPage(), list) << "kept while the last build lives";
    EXPECT_EQ(list->get_Count(), 2);
    // The second opening drops that page. From here on the saved pointer may only be compared, not
    // followed.
    OpenList();
    EXPECT_EQ(ScheduledContentDebugPages::get_ListPage(), nullptr) << "its build is gone";
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->get_Count(), 1);
}

}  // namespace
