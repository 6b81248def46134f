/*
 * Tests a mission panel that locks, counts down or disables its button depending on the mission's
 * schedule and on whether it is done. The fixture attaches a location of its own to a mission from
 * the shared game database and builds the panel's parts by hand. Tests then set the clock, the
 * schedule, the profile or the location table first and show the mission afterwards, because the
 * panel works out its look during that call. The database outlives the fixture, so the location
 * has to be detached again at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/ScheduledContent.h"
#include "app/ScheduledEventSource.h"
#include "missions/EventDataFile.h"
#include "common/ManualTrustedClock.h"
#include "core/CountdownText.h"
#include "engine/GameObject.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "engine/ScriptableObject.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/GameState.h"
#include "missions/LocationStateTable.h"
#include "missions/MissionLocation.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/TimedMissionInfoPanel.h"
#include "store/CountLabels.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiWidget.h"

namespace {

using game::TimedMissionInfoPanel;

// A timed panel for the shipped deer hunt, whose location has no schedule.
class TimedMissionInfoPanelTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        // Instance tracking is static and would otherwise carry panels over from an earlier test.
        game::MissionInfoPanel::ResetInstances();
        game::MissionDefinition* hunt = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
        ASSERT_NE(hunt, nullptr);
        record = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
        record->set_Kind(1);
        location = std::make_unique<game::MissionLocation>(record.get());
        // The mission keeps a raw pointer to a location that the fixture owns, which is why
        // TearDown has to detach it.
        hunt->AttachLocation(location.get());
        mission = hunt;
        engine::GameObject* object = engine::GameObject::Create("Timed");
        // Inactive while its fields are filled, so the panel does not start before its parts are
        // in place.
        object->SetActive(false);
        object->AddComponent<game::VromiButton>();
        panel = object->AddComponent<TimedMissionInfoPanel>();
        panel->lockedObject = engine::GameObject::Create("Locked");
        panel->pendingObject = engine::GameObject::Create("Pending");
        panel->availabilityElement = engine::GameObject::Create("Countdown")->AddComponent<game::CountdownTextElement>();
        tinted = engine::GameObject::Create("Tinted")->AddComponent<game::VromiWidget>();
        game::KeyedColourList colours;
        colours.target = tinted;
        // Green sits under the empty key and second in the list, so a test that sees green knows
        // the key was matched and not simply the first entry taken.
        colours.colours = {{"other", {1.0f, 0.0f, 0.0f, 1.0f}}, {"", {0.0f, 1.0f, 0.0f, 1.0f}}};
        panel->colourSwitches.push_back(colours);
        object->SetActive(true);
    }
    void TearDown() override {
        // Runs while the location still exists. The fixture's members are destroyed after
        // TearDown, and without this the database's mission would point at freed memory.
        game::GameDatabase::get_Instance().GetMission("forest_deer_hunt")->AttachLocation(nullptr);
        MenuScreenFixture::TearDown();
        game::MissionInfoPanel::ResetInstances();
    }
    // Declared before the location, so it is destroyed after it: the location was built on a raw
    // pointer to this record.
    std::shared_ptr<game::MissionLocationDefinition> record;
    std::unique_ptr<game::MissionLocation> location;
    const game::MissionDefinition* mission = nullptr;
    TimedMissionInfoPanel* panel = nullptr;
    game::VromiWidget* tinted = nullptr;

    // Every date falls at noon UTC, so differences are whole days: from At(15) to At(17) is
    // exactly 2 * 86400 seconds.
    static game::DateTime At(int day) { return game::DateTime::FromCivil(2026, 3, day, 12, 0, 0, game::DateTimeKind::Utc); }
    // The hunt's location dated from one day to another of March 2026, in a running schedule entry.
    void Schedule(int startDay, int endDay) const {
        auto entry = std::make_shared<game::ScheduledContentEntry>();
        entry->set_Id("spring");
        // The entry covers 1 to 28 March, around the 15th that the tests set as today. It is
        // therefore running, and the mission's own dates decide whether it is open.
        entry->set_Start(At(1));
        entry->set_End(At(28));
        game::ScheduledContentManager::get_Instance()->set_Entries(std::vector{entry});
        auto dated = std::make_shared<game::ScheduledMissionDefinition>();
        dated->set_MissionId(mission->get_Id());
        // Must match the id given to the entry above, since this is what ties the mission's dates
        // to it.
        dated->set_EntryId("spring");
        dated->SetStart(2026, 3, startDay, 12, 0);
        dated->SetEnd(2026, 3, endDay, 12, 0);
        game::ScheduledMissionManager::get_Instance()->set_Records(std::vector{dated});
    }
};

TEST_F(TimedMissionInfoPanelTest, KeyedColoursFindTheFirstOfTheKeyElseWhite) {
    const game::KeyedColourList& list = panel->colourSwitches[0];
    EXPECT_EQ(list.Find("other"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(list.Find(""), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(list.Find("none"), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Both the smallest and the largest date stand for no date at all.
    EXPECT_FALSE(TimedMissionInfoPanel::IsDateSet(game::DateTime::MinValue()));
    EXPECT_FALSE(TimedMissionInfoPanel::IsDateSet(game::DateTime::MaxValue()));
}

TEST_F(TimedMissionInfoPanelTest, AnUnscheduledOpenMissionIsNeitherLockedNorCounted) {
    panel->ShowMission(mission);
    // Green shows that this mission's colour was looked up under the empty key.
    EXPECT_EQ(tinted->get_Color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(panel->get_IsLocked());
    EXPECT_FALSE(panel->lockedObject->get_activeSelf());
    EXPECT_FALSE(panel->availabilityElement->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->get_Button()->get_Disabled());
    EXPECT_TRUE(panel->pendingObject->get_activeSelf());
}

TEST_F(TimedMissionInfoPanelTest, ADoneMissionShowsNoLockHidesItsCountdownAndDisablesItsButton) {
    // Having the mission's id in the profile is what makes it done for a location of kind 1.
    Profile().AddId(mission->get_Id());
    // Switched on by hand, so the check below proves that ShowMission hides it.
    panel->availabilityElement->get_gameObject()->SetActive(true);
    panel->ShowMission(mission);
    EXPECT_FALSE(panel->get_IsLocked());
    EXPECT_FALSE(panel->lockedObject->get_activeSelf());
    EXPECT_FALSE(panel->availabilityElement->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->get_Button()->get_Disabled());
    EXPECT_FALSE(panel->pendingObject->get_activeSelf());
}

TEST_F(TimedMissionInfoPanelTest, AScheduledMissionNotYetOpenIsLockedAndCountsDownToItsStart) {
    ManualTrustedClock clock;
    // The clock has to be set before the mission is shown, since the lock and the remaining time
    // both come from it. The 15th lies two days before the start.
    clock.Sync(At(15));
    Schedule(17, 20);
    // Registered before ShowMission because the countdown made there takes this text as its
    // run-out text.
    game::UiHelpers::SetText(TimedMissionInfoPanel::CountdownEndedText, "Open now");

    panel->ShowMission(mission);
    EXPECT_TRUE(panel->get_IsLocked());
    EXPECT_TRUE(panel->lockedObject->get_activeSelf());
    EXPECT_TRUE(panel->get_Button()->get_Disabled());
    EXPECT_TRUE(panel->availabilityElement->get_gameObject()->get_activeSelf());
    const std::shared_ptr<game::CountdownText> countdown = panel->get_Countdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->get_RunOutText(), "Open now");
    EXPECT_FALSE(countdown->get_Running()) << "the first countdown is made stopped";
    // two days to the start, less the second the panel takes off
    EXPECT_NEAR(countdown->get_Remaining().get_TotalSeconds(), 2 * 86400.0 - 1.0, 1.0);

    // The next refresh restarts the same countdown.
    panel->RefreshAvailability();
    // Compares pointers: the refresh must keep the countdown object it has and not build a second
    // one.
    EXPECT_EQ(panel->get_Countdown(), countdown);
}

// Once open, the countdown runs to the end, also past it: an ended schedule counts below zero.
TEST_F(TimedMissionInfoPanelTest, AnOpenScheduledMissionCountsDownToItsEnd) {
    // the boot's schedule source answers the location's end
    struct SourceInstalled {
        // Tied to a scope, so the source is removed even when a fatal assertion leaves the test
        // early.
        SourceInstalled() { game::EventDataFile::set_ScheduleSource(&game::ScheduledEventSource::Shared()); }
        ~SourceInstalled() { game::EventDataFile::set_ScheduleSource(nullptr); }
    } source;
    ASSERT_NE(game::EventDataFile::EnsureInstance(), nullptr);
    ManualTrustedClock clock;
    clock.Sync(At(15));
    // The start on the 10th has passed in both passes, so the mission is open. An end on the 18th
    // leaves 3 * 86400 - 1 = 259199 seconds; an end on the 13th gives -2 * 86400 - 1 = -172801,
    // and the mission still counts as open.
    for (const int endDay : {18, 13}) {
        SCOPED_TRACE(endDay);
        Schedule(10, endDay);
        panel->ShowMission(mission);
        EXPECT_FALSE(panel->get_IsLocked());
        EXPECT_FALSE(panel->get_Button()->get_Disabled());
        EXPECT_TRUE(panel->availabilityElement->get_gameObject()->get_activeSelf());
        ASSERT_NE(panel->get_Countdown(), nullptr);
        EXPECT_NEAR(panel->get_Countdown()->get_Remaining().get_TotalSeconds(), (endDay - 15) * 86400.0 - 1.0, 1.0);
    }
}

TEST_F(TimedMissionInfoPanelTest, AMissionOfAKindSixLocationIsDoneOnceTheLocationIsGranted) {
    ASSERT_NE(root->get_GameState(), nullptr);
    // Changed after the location was built, so the test relies on the location reading its kind
    // from the record and not from a copy.
    record->set_Kind(6);
    panel->doneObject = engine::GameObject::Create("Done");
    // Enough to make the mission done under kind 1, so the first check shows that kind 6 ignores
    // it.
    Profile().AddId(mission->get_Id());
    panel->SetMission(mission);
    EXPECT_FALSE(panel->doneObject->get_activeSelf()) << "the profile's ids do not count here";
    // The key has no entry that the test can count on, so one is created if needed and granted in
    // place.
    root->get_GameState()->get_Table().GetOrCreate(mission->get_LocationKey()).status = game::LocationState::kStatusGranted;
    // Shown again because the done mark is worked out when the mission is set, not when the table
    // changes.
    panel->SetMission(mission);
    EXPECT_TRUE(panel->doneObject->get_activeSelf());
    (void)root->get_GameState()->get_Table().states.Remove(mission->get_LocationKey());
}

}  // namespace
