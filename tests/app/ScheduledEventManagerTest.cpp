#include "app/ScheduledEventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/ScheduledEventFixture.h"
#include "debug/DebugMenu.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "storage/DateTime.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::DateTime;
using game::ScheduledEventDefinition;
using game::ScheduledEventManager;

struct EventRow {
    EventRow(std::string id_, int kind_, int priority_, int startDay_ = 1, int endDay_ = 28,
              std::string missionId_ = "", int outcome_ = 0)
        : id(std::move(id_)), kind(kind_), priority(priority_), startDay(startDay_), endDay(endDay_),
          missionId(std::move(missionId_)), outcome(outcome_) {}
    std::string id;
    int kind;
    int priority;
    int startDay;
    int endDay;
    std::string missionId;
    int outcome;
};

std::shared_ptr<ScheduledEventDefinition> MakeEvent(const EventRow& row) {
    auto event = std::make_shared<ScheduledEventDefinition>();
    event->set_Id(row.id);
    event->set_Kind(row.kind);
    event->set_Priority(row.priority);
    event->set_Start(ScheduledEventFixture::At(row.startDay));
    event->set_End(ScheduledEventFixture::At(row.endDay));
    event->set_MissionId(row.missionId);
    event->set_Outcome(row.outcome);
    event->set_StoreItemId("item." + row.id);  // shown without an image
    return event;
}

class ScheduledEventManagerTest : public ScheduledEventFixture {
protected:
    ScheduledEventManager& Events(const std::vector<EventRow>& rows) {
        ScheduledEventManager& manager = *ScheduledEventManager::get_Instance();
        std::vector<std::shared_ptr<ScheduledEventDefinition>> events;
        for (const EventRow& row : rows) events.push_back(MakeEvent(row));
        manager.set_Records(std::move(events));
        return manager;
    }
    static std::string IdOf(const ScheduledEventDefinition* event) { return event ? event->get_Id() : "(none)"; }
};

TEST_F(ScheduledEventManagerTest, TheCurrentEventIsChosenByKindWindowAndPriority) {
    ScheduledEventManager& events = Events({
        {"past", 2, 9, 1, 10},
        {"low", 2, 1, 10, 20},
        {"high-late", 2, 3, 10, 25},
        {"high-soon", 2, 3, 12, 20},
        {"other-kind", 1, 7, 1, 28},
        {"future", 2, 9, 16, 28},
    });
    struct Case {
        int kind;
        const char* expected;
    } cases[] = {{2, "high-soon"}, {1, "other-kind"}, {5, "other-kind"}, {3, "(none)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(IdOf(events.GetCurrentEvent(c.kind, true)), c.expected);
    }
    clock.Sync(At(21));
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, true)), "future");  // starts on day 16, priority 9
    game::TrustedClock::ResetSync();
    EXPECT_EQ(events.GetCurrentEvent(5, false), nullptr);
}

TEST_F(ScheduledEventManagerTest, SeenEventsAreSkippedOnlyWhenAskedAndTheSeenStateIsSavedAndReset) {
    ScheduledEventManager& events = Events({{"first", 2, 5}, {"second", 2, 1}});
    ScheduledEventManager::MarkSeen("first", true);
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_TRUE(events.FindById("first")->get_Seen());
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, true)), "second");
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, false)), "first");

    profile.set_IsDirty(false);
    ScheduledEventManager::MarkSeen("first", true);
    EXPECT_FALSE(profile.get_IsDirty()) << "an id already seen does not dirty the profile";

    const std::string saved = profile.WriteText(false);
    game::PlayerProfile reloaded;
    reloaded.ReadText(saved);
    EXPECT_EQ(reloaded.get_ListRecord().get_Items(), (std::vector<std::string>{"first"}));

    events.ResetSeen();
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_FALSE(ScheduledEventManager::IsSeen("first"));
    EXPECT_FALSE(events.FindById("first")->get_Seen());
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, true)), "first");
}

TEST_F(ScheduledEventManagerTest, MissionEventsMatchTheMissionAndAnOutcomeOfZeroMatchesEither) {
    ScheduledEventManager& events = Events({
        {"m2-win", 4, 0, 1, 28, "m2", 1},
        {"m1-any", 4, 0, 1, 28, "m1", 0},
        {"m1-win", 4, 0, 1, 28, "m1", 1},
        {"m1-lose", 4, 0, 1, 28, "m1", 2},
        {"m3-lose-kind1", 1, 0, 1, 28, "m3", 2},
    });
    EXPECT_EQ(IdOf(events.FindMissionEvent("m1", 1, 4)), "m1-any");
    EXPECT_EQ(IdOf(events.FindMissionEvent("m2", 2, 4)), "(none)");
    EXPECT_EQ(IdOf(events.FindMissionEvent("m3", 2, 4)), "(none)");
    EXPECT_EQ(IdOf(events.FindMissionEvent("m3", 2, 5)), "m3-lose-kind1");
}

TEST_F(ScheduledEventManagerTest, AnEventIsShownOnceTheFeatureIsEarnedAndNotAgainOnceSeen) {
    ScheduledEventManager& events = Events({{"spring", 0, 1}});
    events.ShowEventIfAny(0);
    EXPECT_TRUE(shown.empty()) << "not earned";
    events.get_ForceOption().SetValue(true, false);
    events.ShowEventIfAny(0);
    EXPECT_EQ(shown, (std::vector<std::string>{"spring"}));
    events.get_ForceOption().SetValue(false, false);
    profile.AddId("unlock.events");
    ScheduledEventManager::MarkSeen("spring", true);
    events.ShowEventIfAny(0);
    EXPECT_EQ(shown.size(), 1u) << "seen";
    events.get_DisableOption().SetValue(true, false);
    EXPECT_FALSE(events.get_IsEnabled());
}

TEST_F(ScheduledEventManagerTest, NoEventIsShownWhileTheEventPanelIsOpen) {
    ScheduledEventManager& events = Events({{"spring", 0, 3}, {"summer", 0, 1}});
    events.get_ForceOption().SetValue(true, false);
    EXPECT_FALSE(ScheduledEventManager::get_EventScreenOpen());
    engine::GameObject* panel = engine::GameObject::Create("EventPanel");
    panel->AddComponent<game::ScheduledEventPanel>();
    EXPECT_TRUE(ScheduledEventManager::get_EventScreenOpen());
    events.ShowEventIfAny(0);
    events.ActivateById("summer");
    EXPECT_TRUE(shown.empty());
    engine::Object::DestroyImmediate(panel);
    EXPECT_FALSE(ScheduledEventManager::get_EventScreenOpen());
    events.ActivateById("summer");
    events.ShowEventIfAny(0);
    EXPECT_EQ(shown, (std::vector<std::string>{"summer", "spring"}));
    events.get_ForceOption().SetValue(false, false);
}

TEST_F(ScheduledEventManagerTest, AnAlreadyReadEventOfTheAskedKindIsShownAtOnce) {
    ScheduledEventManager& events = Events({{"shop", 2, 1}, {"spring", 0, 5}});
    events.get_ForceOption().SetValue(true, false);
    events.ShowEventWhenLoaded(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"shop"}));
    events.get_ForceOption().SetValue(false, false);
}

TEST_F(ScheduledEventManagerTest, TheDebugPageListsEveryEventAndShowsTheChosenOne) {
    ScheduledEventManager& events = Events({{"spring", 0, 1}, {"autumn", 0, 1}});
    events.RebuildPage();
    ASSERT_NE(events.get_PageEntryOption(), nullptr);
    game::DebugOptionGroup& page = events.get_EventsPage();
    ASSERT_EQ(page.get_Count(), 3);  // back and two events
    game::DebugOption* autumn = nullptr;
    for (int i = 0; i < page.get_Count(); ++i)
        if (page.GetOption(i).get_Name().rfind("autumn", 0) == 0) autumn = &page.GetOption(i);
    ASSERT_NE(autumn, nullptr);
    dynamic_cast<game::DebugOptionBool&>(*autumn).Toggle();
    EXPECT_EQ(shown, (std::vector<std::string>{"autumn"}));
    EXPECT_FALSE(dynamic_cast<game::DebugOptionBool&>(*autumn).get_BoolValue());
}

TEST_F(ScheduledEventManagerTest, TheStatusTextFollowsTheDeviceClock) {
    ScheduledEventDefinition event;
    const DateTime now = DateTime::get_UtcNow();
    event.set_Start(now.AddMinutes(1));
    event.set_End(now.AddMinutes(5));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kNotStartedText);
    event.set_Start(now.AddMinutes(-5));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kRunningText);
    event.set_Start(now.AddMinutes(-10));
    event.set_End(now.AddMinutes(-5));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kEndedText);
    event.set_Start(DateTime::MinValue());
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kNotStartedText);
}

}  // namespace
