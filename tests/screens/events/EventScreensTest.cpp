/*
 * Checks the event screens from the profile and the schedule through to what is shown, granted and
 * sent: the reward screen with its timed reveal, the counter panel with its countdown, the badge
 * marks and the reward element. Two kinds of time are at work. Stepping the world moves a reveal
 * forward, while syncing the trusted clock decides whether the event is running. Tests that need
 * their own profile make it the shared instance before they create a screen and put the fixture's
 * profile back before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "core/CountdownText.h"
#include "platform/ContentPlacementClient.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "analytics/AnalyticsReporter.h"
#include "platform/KontagentClient.h"
#include "analytics/AnalyticsEventSender.h"
#include "common/AnalyticsSpool.h"
#include "core/Singleton.h"
#include "services/ReachabilityRelay.h"
#include "screens/EventItemViews.h"
#include "screens/EventRewardScreen.h"
#include "screens/events/EventScreenFixture.h"
#include "store/CountLabels.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::EventCounterPanel;
using game::EventItemBadge;
using game::EventRewardScreen;

class EventScreensTest : public EventScreenFixture {
protected:
    // The object is inactive while its fields are assigned, since activating it already looks for
    // an earned reward, grants it and starts the reveal; the tests read the pending reward
    // straight after this call. Both panels start hidden, so the one found visible later was
    // opened by the screen.
    EventRewardScreen* MakeRewardScreen() {
        engine::GameObject* object = engine::GameObject::Create("EventReward");
        object->SetActive(false);
        auto* screen = object->AddComponent<EventRewardScreen>();
        screen->celebration = engine::GameObject::Create("Celebration")->get_transform();
        screen->introPanel = engine::GameObject::Create("Intro");
        screen->mainPanel = engine::GameObject::Create("Main");
        screen->introPanel->SetActive(false);
        screen->mainPanel->SetActive(false);
        object->SetActive(true);
        return screen;
    }
    [[nodiscard]] static bool Celebrating(const EventRewardScreen* screen) {
        return screen->celebration->get_gameObject()->get_activeSelf();
    }
    [[nodiscard]] std::int64_t Coins() { return profile.get_Wallet().GetBalance("coins"); }
    // The reward actions sent, each with its sender.
    [[nodiscard]] std::vector<std::pair<std::string, engine::GameObject*>> RewardActions() const {
        std::vector<std::pair<std::string, engine::GameObject*>> found;
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (sent[i] == EventRewardScreen::RewardAction || sent[i] == EventRewardScreen::WeaponRewardAction)
                found.emplace_back(sent[i], senders[i]);
        return found;
    }
};

TEST_F(EventScreensTest, WithNothingEarnedTheRewardScreenCelebratesNothing) {
    // Takes the one reward that needs no points. The next needs 10 and the profile has none, so
    // nothing is left to grant.
    Claim(0);
    EventRewardScreen* screen = MakeRewardScreen();
    EXPECT_EQ(screen->get_PendingReward(), nullptr);
    EXPECT_TRUE(screen->introPanel->get_activeSelf());
    // Longer than the three seconds of a reveal, so a late action or celebration would have shown
    // up too.
    StepSeconds(4.0f);
    EXPECT_FALSE(Celebrating(screen));
    EXPECT_TRUE(RewardActions().empty());
    EXPECT_EQ(Coins(), 0);

    EXPECT_TRUE(screen->HandleAction(EventRewardScreen::ContinueAction, nullptr, {}));
    EXPECT_TRUE(screen->mainPanel->get_activeSelf());
    EXPECT_FALSE(screen->introPanel->get_activeSelf());
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
}

TEST_F(EventScreensTest, TheEarnedRewardIsGrantedOnceAndRevealedOverThreeSeconds) {
    EventRewardScreen* screen = MakeRewardScreen();
    // The grant comes at once, before any frame: the claim and the coins are there while the
    // reveal is just starting.
    EXPECT_EQ(screen->get_PendingReward(), rewards[0].get());
    EXPECT_TRUE(profile.HasScheduledEventProgress("spring", "first"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Celebrating(screen));

    // The checks close in on two moments. At 1.9 seconds nothing is sent and by 2.1 the action is
    // out and the celebration over, so that change lies near 2 seconds. At 2.9 the reward is still
    // pending and by 3.1 it is not, so the reveal ends near 3.
    StepSeconds(1.9f);
    EXPECT_TRUE(RewardActions().empty());
    StepSeconds(0.2f);
    const std::vector<std::pair<std::string, engine::GameObject*>> expected{
        {EventRewardScreen::RewardAction, screen->get_gameObject()}};
    EXPECT_EQ(RewardActions(), expected);
    EXPECT_FALSE(Celebrating(screen));
    StepSeconds(0.8f);
    EXPECT_EQ(screen->get_PendingReward(), rewards[0].get());
    StepSeconds(0.2f);
    EXPECT_EQ(screen->get_PendingReward(), nullptr);

    // A second screen finds the first reward claimed and too few points for the next, so it grants
    // nothing and the coins stay at 100.
    engine::Object::Destroy(screen->get_gameObject());
    world->Step();
    EXPECT_EQ(MakeRewardScreen()->get_PendingReward(), nullptr);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(EventScreensTest, ARewardWhoseBundleHoldsAGunSendsTheWeaponReward) {
    Claim(0);
    // Exactly the 10 points that the second reward requires, so reaching the number is enough.
    profile.AddScheduledEventCount("spring", 10);
    EventRewardScreen* screen = MakeRewardScreen();
    ASSERT_EQ(screen->get_PendingReward(), rewards[1].get());
    // Just past the moment at 2 seconds when the action is sent.
    StepSeconds(2.1f);
    ASSERT_EQ(RewardActions().size(), 1u);
    EXPECT_EQ(RewardActions()[0].first, EventRewardScreen::WeaponRewardAction);
}

// Holds a counter panel whose object is never activated, so the tests call its refresh methods and
// actions directly and no frame does it for them. The widgets sit on objects of their own, whose
// active flags can still be read.
class EventCounterPanelTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Counter");
        object->SetActive(false);
        panel = object->AddComponent<EventCounterPanel>();
        panel->badge = engine::GameObject::Create("Badge");
        panel->countText = engine::GameObject::Create("Count")->AddComponent<game::VromiText>();
        panel->openButton = engine::GameObject::Create("Open")->AddComponent<game::VromiButton>();
        panel->endedPanel = engine::GameObject::Create("Ended");
        panel->countdownWidget = engine::GameObject::Create("Countdown")->AddComponent<game::CountdownTextElement>();
    }
    EventCounterPanel* panel = nullptr;
};

TEST_F(EventCounterPanelTest, TheCountAndBadgeShowOnlyWhileTheScheduleRuns) {
    struct Case {
        const char* name;
        bool earned;
        int marked;
        const char* count;
        bool badge;
    };
    // The two missions have one location key between them, so the running case counts 1 and not 2.
    // For the same reason marking the key of the first mission covers both and brings the count to
    // 0, which also hides the badge.
    const Case cases[] = {{"not earned", false, 0, "", false},
                          {"running: both missions share one location, counted once", true, 0, "1", true},
                          {"every mission marked", true, 2, "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerProfile fresh;
        // The instance points to a local object, so it has to be set back at the end of the loop
        // body, before that object is destroyed. The checks in between are EXPECT, which carry on
        // after a failure; an ASSERT would return and leave a dangling pointer behind.
        game::PlayerProfile::SetInstance(&fresh);
        if (c.earned) fresh.AddId("unlock.schedule");
        if (c.marked > 0) game::ScheduledEventMarks::AddLocationKey("spring", missions[0]->GetLocationKey());
        // Shown on purpose, so the check below proves that Refresh hides it.
        panel->endedPanel->SetActive(true);
        panel->Refresh();
        EXPECT_EQ(panel->countText->get_Text(), c.count);
        EXPECT_EQ(panel->badge->get_activeSelf(), c.badge);
        EXPECT_FALSE(panel->endedPanel->get_activeSelf());
        EXPECT_EQ(panel->openButton->get_Disabled(), !c.earned);
        game::PlayerProfile::SetInstance(&profile);
    }
}

TEST_F(EventCounterPanelTest, TheCountdownRunsToTheEndPlusAMinuteAndIsMadeOnce) {
    // With 30 seconds to the end, the extra minute gives 90, and the check expects 0.9 on top. At
    // 10 seconds to the end the same sum gives 70.9.
    clock.Sync(At(20).AddSeconds(-30.0));
    panel->Refresh();
    ASSERT_NE(panel->get_Countdown(), nullptr);
    EXPECT_TRUE(panel->countdownWidget->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(panel->get_Countdown()->get_RemainingSeconds(), 90.9, 0.05);
    EXPECT_EQ(panel->countdownWidget->get_Data().get_Countdown(), panel->get_Countdown());
    EXPECT_EQ(panel->get_Countdown()->get_RunOutText(),
              game::UiHelpers::Localize(game::ScheduledEventMarks::EndedTextKey));
    // Needed beside the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(panel->get_Countdown()->get_RunOutText().empty());
    const game::CountdownText* first = panel->get_Countdown().get();
    clock.Sync(At(20).AddSeconds(-10.0));
    panel->RefreshCountdown();
    // The same object is retimed, not replaced, so the widget bound to it keeps showing the right
    // countdown.
    EXPECT_EQ(panel->get_Countdown().get(), first);
    EXPECT_NEAR(panel->get_Countdown()->get_RemainingSeconds(), 70.9, 0.05);

    // A day past the end is beyond the extra minute as well, so the widget is hidden.
    clock.Sync(At(21));
    panel->RefreshCountdown();
    EXPECT_FALSE(panel->countdownWidget->get_gameObject()->get_activeSelf());
}

TEST_F(EventCounterPanelTest, OpeningTheEventTravelsOnWhileItRunsAndShowsTheEndedNoticeAfter) {
    // Analytics started over fresh services, without a root of their own (the fixture's profile stays).
    game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    // Drops the calls recorded so far, so the list read below holds just those made by opening the
    // event.
    platform::KontagentClient::Reset();
    panel->endedPanel->SetActive(false);
    // False means not handled, which lets the action travel on to whoever opens the event. After
    // the end the same action returns true and stops here with the notice.
    EXPECT_FALSE(panel->HandleAction(EventCounterPanel::OpenEventAction, nullptr, {}));
    EXPECT_FALSE(panel->endedPanel->get_activeSelf());
    // The opening is reported as the running entry's popup of kind 0, named by the menu screen text.
    std::vector<std::string> reported;
    for (const auto& call : platform::KontagentClient::Calls())
        reported.push_back(call.name + "/" + platform::KontagentParam(call.params, "st2") + "/" +
                           platform::KontagentParam(call.params, "v"));
    EXPECT_EQ(reported, (std::vector<std::string>{std::string(game::AnalyticsReporter::ScreenText3) + "/" +
                                                  game::AnalyticsReporter::PopupSubtype + "/-1"}));
    ResetAnalyticsServices();
    clock.Sync(At(21));
    EXPECT_TRUE(panel->HandleAction(EventCounterPanel::OpenEventAction, nullptr, {}));
    EXPECT_TRUE(panel->endedPanel->get_activeSelf());
    EXPECT_TRUE(panel->HandleAction(EventCounterPanel::InfoCloseAction, nullptr, {}));
    EXPECT_FALSE(panel->endedPanel->get_activeSelf());
    EXPECT_FALSE(panel->HandleAction("Other", nullptr, {}));
}

// During a reveal the badges lag one step behind the profile. The reward is already claimed, yet
// its badge still shows it as next, and the one after it still as new. Once the reveal is over
// both move on: collected and next. A reward further ahead stays new throughout, and without a
// reveal nothing changes between the two readings.
TEST_F(EventScreensTest, BadgeMarksFollowTheTrackAndWaitForAReveal) {
    struct Marks {
        bool collected, next, fresh;
    };
    struct Case {
        const char* name;
        bool revealing;  // the screen reveals the first reward
        int reward;
        // Expected after one frame, with a reveal still running if there is one.
        Marks soon;
        // Expected a little over three seconds later, when a reveal has ended.
        Marks later;
    };
    const Case cases[] = {
        {"claimed", false, 0, {true, false, false}, {true, false, false}},
        {"next", false, 1, {false, true, false}, {false, true, false}},
        {"ahead", false, 2, {false, false, true}, {false, false, true}},
        {"being revealed", true, 0, {false, true, false}, {true, false, false}},
        {"next after the reveal", true, 1, {false, false, true}, {false, true, false}},
        {"ahead during a reveal", true, 2, {false, false, true}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerProfile fresh;
        fresh.AddId("unlock.schedule");
        // Must come before the screen is made, because the screen grants the first reward to the
        // current profile. Without a screen the claim is entered by hand, so both branches end
        // with the first reward claimed.
        game::PlayerProfile::SetInstance(&fresh);
        EventRewardScreen* screen = nullptr;
        if (c.revealing)
            screen = MakeRewardScreen();
        else
            fresh.AddScheduledEventProgress("spring", "first");
        auto* badge = engine::GameObject::Create("Badge")->AddComponent<EventItemBadge>();
        badge->collectedMark = engine::GameObject::Create("Collected");
        badge->nextMark = engine::GameObject::Create("Next");
        badge->newMark = engine::GameObject::Create("New");
        badge->Show(rewards[static_cast<std::size_t>(c.reward)].get());
        const auto read = [badge] {
            return Marks{badge->collectedMark->get_activeSelf(), badge->nextMark->get_activeSelf(),
                         badge->newMark->get_activeSelf()};
        };
        world->Step();
        Marks soon = read();
        EXPECT_EQ(soon.collected, c.soon.collected);
        EXPECT_EQ(soon.next, c.soon.next);
        EXPECT_EQ(soon.fresh, c.soon.fresh);
        StepSeconds(3.1f);
        Marks later = read();
        EXPECT_EQ(later.collected, c.later.collected);
        EXPECT_EQ(later.next, c.later.next);
        EXPECT_EQ(later.fresh, c.later.fresh);
        // Screen and badge are destroyed, and the frame is stepped, while this case's profile is
        // still the instance, so neither lives on into the next case or outlasts the profile.
        if (screen != nullptr) engine::Object::Destroy(screen->get_gameObject());
        engine::Object::Destroy(badge->get_gameObject());
        world->Step();
        game::PlayerProfile::SetInstance(&profile);
    }
}

}  // namespace

namespace {

using game::EventItemElement;

// Holds a reward element with its widgets and gives each label key a different text, so the text
// shown tells which label was chosen. The texts are set before an item is, and the base fixture
// clears them afterwards.
class EventItemElementTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        game::UiHelpers::SetText(EventItemElement::NameFormatKey, "Reward {0}");
        game::UiHelpers::SetText(EventItemElement::GrantedLabelKey, "claimed");
        game::UiHelpers::SetText(EventItemElement::BundleLabelKey, "bundle");
        game::UiHelpers::SetText(EventItemElement::SingleLabelKey, "single");
        engine::GameObject* object = engine::GameObject::Create("Element");
        element = object->AddComponent<EventItemElement>();
        element->nameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
        element->priceLabels.emplace_back(engine::GameObject::Create("Price")->AddComponent<game::VromiText>());
        element->openMark = engine::GameObject::Create("Open");
        element->grantedMark = engine::GameObject::Create("Granted");
        element->pendingMark = engine::GameObject::Create("Pending");
    }
    [[nodiscard]] std::vector<bool> Marks() const {
        return {element->openMark->get_activeSelf(), element->grantedMark->get_activeSelf(),
                element->pendingMark->get_activeSelf()};
    }
    EventItemElement* element = nullptr;
};

TEST_F(EventItemElementTest, TheElementShowsTheRewardsStateAndLabel) {
    Claim(0);
    struct Case {
        int reward;
        const char* label;
        std::vector<bool> marks;  // open, granted, pending
    };
    // Claimed comes before the kind of item: the first reward is a single item too but shows the
    // claimed label. The other two are open although their points are not reached.
    const Case cases[] = {
        {0, "claimed", {false, true, false}}, {1, "bundle", {true, false, false}}, {2, "single", {true, false, false}}};
    for (const Case& c : cases) {
        element->SetItem(std::any(rewards[static_cast<std::size_t>(c.reward)].get()));
        EXPECT_EQ(element->priceLabels[0]->get_Text(), c.label) << c.reward;
        EXPECT_EQ(Marks(), c.marks) << c.reward;
    }
    // An item of another type empties the element's item but leaves the marks as the last reward
    // set them.
    element->SetItem(std::any(std::string("other")));
    EXPECT_EQ(element->get_Item(), nullptr);
    EXPECT_EQ(Marks(), cases[2].marks);
}

TEST_F(EventItemElementTest, ANamelessRewardIsNamedByItsPlaceWhenTheFormatHasOne) {
    // Without a store item the reward has no name of its own, so the format is filled with its
    // place: index 2 plus 1 gives "Reward 3". A format without a placeholder could not tell the
    // rewards apart, and the name stays empty.
    rewards[2]->set_StoreItemId("");
    element->SetItem(std::any(rewards[2].get()));
    EXPECT_EQ(element->nameText->get_Text(), "Reward 3");
    game::UiHelpers::SetText(EventItemElement::NameFormatKey, "Reward");
    element->SetItem(std::any(rewards[2].get()));
    EXPECT_EQ(element->nameText->get_Text(), "");
}

TEST_F(EventItemElementTest, ClaimingThePendingRewardRequestsItsPlacementOnceAndClosesTheDialog) {
    // The screen has to come first: it makes the first reward the pending one, which the element
    // then shows by its third mark in place of the open or granted one.
    MakeRewardScreen();
    element->SetItem(std::any(rewards[0].get()));
    ASSERT_TRUE(element->get_IsPendingReward());
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    // The client is a shared instance that keeps its calls, so the test compares with the count
    // before and not with a fixed number.
    const std::size_t before = platform::ContentPlacementClient::get_Instance().get_calls().size();
    sent.clear();
    // The two claim actions share one request: the second adds no call but still asks for the
    // dialog to close. Both return false, so the claim travels on, unlike the preview action,
    // which is handled here.
    EXPECT_FALSE(element->HandleAction(EventItemElement::ClaimAction, nullptr, {}));
    EXPECT_FALSE(element->HandleAction(EventItemElement::ClaimAltAction, nullptr, {}));
    EXPECT_EQ(platform::ContentPlacementClient::get_Instance().get_calls().size(), before + 1);
    EXPECT_EQ(sent, (std::vector<std::string>{EventItemElement::CloseDialogAction, EventItemElement::CloseDialogAction}));
    EXPECT_TRUE(element->HandleAction(EventItemElement::PreviewAction, nullptr, {}));
}

}  // namespace
