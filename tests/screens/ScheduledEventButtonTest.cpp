/*
 * Drives ScheduledEventButton against event schedules built in memory, checking which event its
 * action opens, when it is disabled and which button plays its transition. A test fills the
 * manager through Events(), builds a button with MakeButton(), calls Start() by hand and compares
 * the fixture's `shown` list with the event ids it expects. The first-show flag is static and the
 * force option sits on the manager, so both are put back between tests.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ScheduledEventManager.h"
#include "common/ScheduledEventFixture.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"
#include "screens/ScheduledEventButton.h"
#include "storage/DateTime.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using game::ScheduledEventButton;
using game::ScheduledEventDefinition;
using game::ScheduledEventManager;

// Events running on day 15 of March unless said otherwise; the schedule is
// off unless forced on.
class ScheduledEventButtonTest : public ScheduledEventFixture {
protected:
    void SetUp() override {
        ScheduledEventFixture::SetUp();
        // The flag is shared by all buttons: left over from an earlier test, it would make this
        // test's first button count as a later one.
        ScheduledEventButton::ResetFirstShow();
    }
    void TearDown() override {
        // The manager is asked for only if it exists, as a test may end without one.
        if (ScheduledEventManager::get_Exists()) ScheduledEventManager::get_Instance()->get_ForceOption().SetValue(false, false);
        ScheduledEventButton::ResetFirstShow();
        ScheduledEventFixture::TearDown();
    }
    // Events by id, running from day `start` on.
    void Events(const std::vector<std::pair<std::string, int>>& rows, bool scheduleOn) {
        ScheduledEventManager& manager = *ScheduledEventManager::get_Instance();
        std::vector<std::shared_ptr<ScheduledEventDefinition>> events;
        for (const auto& [id, start] : rows) {
            auto event = std::make_shared<ScheduledEventDefinition>();
            event->set_Id(id);
            event->set_Kind(2);
            event->set_Start(At(start));
            // Every event ends on day 28, so the start alone decides: on day 15 an event with
            // start 1 is running and one with start 20 is still to come.
            event->set_End(At(28));
            event->set_StoreItemId("item." + id);
            events.push_back(std::move(event));
        }
        manager.set_Records(std::move(events));
        manager.get_ForceOption().SetValue(scheduleOn, false);
    }
    ScheduledEventButton* MakeButton(bool withTransition = false) {
        auto* made = engine::GameObject::Create("EventButton")->AddComponent<ScheduledEventButton>();
        made->button = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
        if (withTransition)
            made->transition = engine::GameObject::Create("Transition")->AddComponent<game::VromiTransitionTweener>();
        return made;
    }
};

TEST_F(ScheduledEventButtonTest, TheButtonOpensTheRunningEventElseTheDefaultOne) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, int>> events;
        bool scheduleOn;
        bool disabled;
        std::vector<std::string> opened;
    } cases[] = {
        {"schedule off, no default event", {{"spring", 1}}, false, true, {}},
        {"schedule off, a default event", {{"spring", 1}, {ScheduledEventButton::DefaultScheduledEventId, 20}}, false,
         false, {ScheduledEventButton::DefaultScheduledEventId}},
        {"schedule on, a running event wins over the default",
         {{ScheduledEventButton::DefaultScheduledEventId, 20}, {"spring", 1}}, true, false, {"spring"}},
        {"schedule on, nothing running, no default", {{"summer", 20}}, true, true, {}},
    };
    // With the schedule off, the running "spring" is passed over and the default opens although
    // its start, day 20, lies ahead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events(c.events, c.scheduleOn);
        shown.clear();
        ScheduledEventButton* button = MakeButton();
        // Preset to the opposite of the expected value, so the check below holds only if Start()
        // writes the flag.
        button->button->set_Disabled(!c.disabled);
        button->Start();
        EXPECT_EQ(button->button->get_Disabled(), c.disabled);
        EXPECT_TRUE(button->HandleAction(ScheduledEventButton::OpenScheduledEventAction, nullptr, {}))
            << "handled with or without an event";
        EXPECT_EQ(shown, c.opened);
        EXPECT_FALSE(button->HandleAction("Other", nullptr, {}));
    }
}

TEST_F(ScheduledEventButtonTest, OnlyTheFirstButtonPlaysItsTransition) {
    Events({{"spring", 1}}, true);
    ScheduledEventButton* first = MakeButton(true);
    first->Start();
    EXPECT_FALSE(ScheduledEventButton::get_FirstShow());
    (void)first->transition->PlayForward();
    EXPECT_FALSE(first->transition->get_IsIdle()) << "the first one plays";

    ScheduledEventButton* second = MakeButton(true);
    (void)second->transition->PlayForward();
    // This tween is already moving when Start() runs, so being idle afterwards means that Start()
    // ended it.
    second->Start();
    EXPECT_TRUE(second->transition->get_IsIdle()) << "the second starts at the end";
}

}  // namespace
