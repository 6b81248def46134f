/*
 * Follows a push notification from its raw fields to what the player gets: a popup, an opened
 * link, a performed action payload, content opened in the client, or nothing. The record tests
 * check how the fields become a message, and the blocking test checks the interface rules alone.
 * The gate tests feed notifications to the manager, change the shared interface state and step
 * time so that its poll decides again. One pending message is held between these steps, so the
 * order of receiving, changing the state, stepping and pausing decides each result.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "analytics/ActionPayload.h"
#include "app/ScheduledEventManager.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "platform/CustomAppController.h"
#include "platform/ContentPlacementClient.h"
#include "platform/LocalNotifications.h"
#include "profile/PlayerProfile.h"
#include "services/ContentPlacementManager.h"
#include "services/LocalNotificationInfo.h"
#include "services/PushMessage.h"
#include "services/UiStateQuery.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::ContentPlacementManager;
using game::PushMessage;
using game::UiStateQuery;
using Native = platform::RemoteNotifications::Notification;

// Builds a notification the way the platform delivers it, with the ids as text in the user info.
// An empty argument leaves its key out altogether, so the tests cover an absent field, not one
// that is present but empty.
game::RemoteNotificationInfo Notification(const std::string& body, const std::string& messageId,
                                          const std::string& contentUnit, const std::string& action) {
    auto native = std::make_shared<Native>();
    native->alertBody = body;
    if (!messageId.empty()) native->userInfo["mi"] = messageId;
    if (!contentUnit.empty()) native->userInfo[PushMessage::kContentUnitIdKey] = contentUnit;
    if (!action.empty()) native->userInfo[PushMessage::kActionKey] = action;
    return game::RemoteNotificationInfo(native);
}

// The interface state the push gate reads, the UI actions sent, the client's
// calls and the URLs opened, all fresh per test. The state starts in the menu
// with nothing in the way.
class PushGate : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentPlacementManager::Reset();
        platform::ContentPlacementClient::get_Instance().Reset();
        state.appRootExists = true;
        state.mode = UiStateQuery::kMenuMode;
        // The source is called on each query and returns the current value of the member, so a
        // test can change the state in the middle and the next poll sees it.
        UiStateQuery::set_Source([this] { return state; });
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any& data) {
                actions.push_back(action);
                // The pointer form of any_cast gives null when the data is of another type.
                // Actions without a message are therefore recorded by name only, and popups holds
                // just the messages that were sent for display.
                if (const auto* message = std::any_cast<std::shared_ptr<PushMessage>>(&data)) popups.push_back(*message);
                return true;
            });
    }
    void TearDown() override {
        // Both callbacks capture this fixture, so they are removed before it goes away; the
        // manager and client are then reset so that no pending message or recorded call reaches
        // the next test.
        game::VromiActionDispatch::set_GlobalHandler({});
        UiStateQuery::set_Source({});
        ContentPlacementManager::Reset();
        platform::ContentPlacementClient::get_Instance().Reset();
        EngineFixture::TearDown();
    }
    void Receive(const std::string& body, const std::string& messageId, const std::string& contentUnit,
                 const std::string& action) {
        // The notification lives only for this call, while tests read the pending message
        // afterwards, so the message has to stand on its own once the call returns.
        const game::RemoteNotificationInfo info = Notification(body, messageId, contentUnit, action);
        ContentPlacementManager::OnPushNotificationReceived(&info);
    }
    [[nodiscard]] static const std::vector<std::string>& ClientCalls() {
        return platform::ContentPlacementClient::get_Instance().get_calls();
    }

    UiStateQuery::UiState state;
    std::vector<std::string> actions;
    std::vector<std::shared_ptr<PushMessage>> popups;
    LogCapture log;
};

TEST(PushMessageRecord, BuildsFromTheNotificationOrYieldsNone) {
    struct Case {
        const char* name;
        const char* body;
        const char* messageId;
        const char* contentUnit;
        const char* action;
        bool exists;
        int expectedMessageId;
        int expectedContentUnit;
        bool popup;
        bool hasAction;
    };
    // A message exists when it has text or a content unit; an id or a link alone is not enough. In
    // these cases it becomes a popup when it has text and a message id other than 0. For example
    // "12" with text gives id 12 and a popup, while "1.5" reads as 0 and gives a message without
    // one.
    const Case cases[] = {
        {"text only", "Hi", "", "", "", true, 0, 0, false, false},
        {"message id, no content unit", "Hi", "12", "", "", true, 12, 0, true, false},
        {"content unit, no text", "", "12", "7", "", true, 12, 7, false, false},
        {"neither text nor content unit", "", "12", "", "https://x.example", false, 0, 0, false, false},
        {"ids that are not whole numbers read as 0", "Hi", "1.5", "abc", "", true, 0, 0, false, false},
        {"link action", "Hi", "3", "", "https://x.example", true, 3, 0, true, true},
        {"action payload of kind None is no action", "Hi", "3", "", "marksman://action/kind=None", true, 3, 0, true,
         false},
        {"action payload without a kind is no action", "Hi", "3", "", "marksman://action/", true, 3, 0, true, false},
        {"action payload of an offer", "Hi", "3", "", "marksman://action/kind=Offer", true, 3, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::RemoteNotificationInfo info = Notification(c.body, c.messageId, c.contentUnit, c.action);
        const std::shared_ptr<PushMessage> message = PushMessage::FromRemoteNotification(&info);
        // Existence is compared first and ends the test on a mismatch, so the fields below are
        // read only from a message that is there.
        ASSERT_EQ(message != nullptr, c.exists);
        if (!message) continue;
        EXPECT_EQ(message->messageId, c.expectedMessageId);
        EXPECT_EQ(message->contentUnitId, c.expectedContentUnit);
        EXPECT_EQ(message->showAsPopup, c.popup);
        EXPECT_EQ(message->get_HasAction(), c.hasAction);
    }
    EXPECT_EQ(PushMessage::FromRemoteNotification(nullptr), nullptr);
}

TEST(PushMessageRecord, TheLaunchingNotificationIsNotAPopupUntilThePauseRule) {
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    platform::CustomAppController::LaunchOptions launch;
    // The launch options carry the id as the number 44 and the notification carries it as the text
    // "44"; the two must still be recognised as the same message. Text with a nonzero id would
    // otherwise make it a popup.
    launch.remoteNotification = nlohmann::json{{"mi", 44}};
    platform::CustomAppController::DidFinishLaunching(launch);
    const game::RemoteNotificationInfo info = Notification("Hi", "44", "", "https://x.example");
    const std::shared_ptr<PushMessage> message = PushMessage::FromRemoteNotification(&info);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->showAsPopup);
    message->MarkForPopup();
    EXPECT_TRUE(message->showAsPopup);
    // The launch options are kept outside the test, so they are cleared here to keep id 44 from
    // counting as the launching message later.
    platform::CustomAppController::Reset();
}

TEST(UiStateQueryBlocking, AnyOfTheFiveRulesBlocks) {
    const std::vector<std::string> excluded{"Briefing", "Results"};
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each applies one change to a state that otherwise does not block.
        void (*change)(UiStateQuery::UiState&);
        bool blocking;
    };
    const Case cases[] = {
        {"menu, nothing in the way", [](UiStateQuery::UiState&) {}, false},
        {"not in the menu", [](UiStateQuery::UiState& s) { s.mode = 5; }, true},
        {"first state busy", [](UiStateQuery::UiState& s) { s.firstStateBusy = true; }, true},
        {"second state busy", [](UiStateQuery::UiState& s) { s.secondStateBusy = true; }, true},
        {"screen not ready", [](UiStateQuery::UiState& s) { s.screenReady = false; }, true},
        {"excluded screen", [](UiStateQuery::UiState& s) { s.thirdContentName = "Results"; }, true},
        {"other screen", [](UiStateQuery::UiState& s) { s.thirdContentName = "Armory"; }, false},
        {"popup open", [](UiStateQuery::UiState& s) { s.popupShowing = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case keeps one rule's change from hiding whether the next rule
        // blocks by itself.
        UiStateQuery::UiState state;
        state.appRootExists = true;
        state.mode = UiStateQuery::kMenuMode;
        c.change(state);
        // This source captures a copy, so the change has to be applied before it is installed.
        UiStateQuery::set_Source([state] { return state; });
        EXPECT_EQ(UiStateQuery::IsBlockingUiState(&excluded), c.blocking);
    }
    UiStateQuery::set_Source({});
    EXPECT_TRUE(UiStateQuery::IsBlockingUiState(&excluded));  // no application root: not the menu
}

TEST_F(PushGate, AMessageArrivingWhileAllowedIsShownAsAPopupAtOnce) {
    // With a listener present the manager announces the arrival first and then sends the popup,
    // which is why two actions are expected in this order.
    state.messageListenerPresent = true;
    Receive("Sale today", "5", "", "https://shop.example/sale");
    EXPECT_EQ(actions, (std::vector<std::string>{ContentPlacementManager::kPushReceivedAction,
                                                 ContentPlacementManager::kMessagePopupAction}));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->alertBody, "Sale today");
    EXPECT_TRUE(popups[0]->shown);
    // The popup opens the link when the player follows it; showing it runs nothing.
    EXPECT_EQ(popups[0]->action->get_PerformCount(), 0);
    EXPECT_TRUE(engine::Application::get_openedURLs().empty());
}

TEST_F(PushGate, AMessageWaitsWhileBlockedAndIsShownByThePollOnceAllowed) {
    state.popupShowing = true;
    Receive("Come back", "5", "", "https://x.example");
    EXPECT_TRUE(ContentPlacementManager::get_IsWaitingToShow());
    EXPECT_TRUE(ContentPlacementManager::HasUnshownPendingMessage());
    // The poll runs at least once in this span, as half of it is enough below to show the message.
    // The empty list therefore means that the poll looked and held the message back.
    StepSeconds(1.2f);
    EXPECT_TRUE(popups.empty());

    state.popupShowing = false;
    StepSeconds(0.6f);
    ASSERT_EQ(popups.size(), 1u);
    // Showing the message also ends the wait, so the poll has nothing left to show a second time.
    EXPECT_FALSE(ContentPlacementManager::get_IsWaitingToShow());
    EXPECT_FALSE(ContentPlacementManager::HasUnshownPendingMessage());
}

TEST_F(PushGate, TheConsentAndPanelsOfThePlayerAlsoGateMessages) {
    struct Case {
        const char* name;
        bool appRoot;
        bool consent;
        bool panel;
        bool allowed;
    };
    // The first case allows messages and each of the others changes one condition, so a false
    // answer points to that condition alone.
    const Case cases[] = {{"all clear", true, true, false, true},
                          {"no application root", false, true, false, false},
                          {"no consent", true, false, false, false},
                          {"a panel is shown", true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are set for every case because the state carries over from one pass of
        // the loop to the next.
        state.appRootExists = c.appRoot;
        state.profileAllowsInterruptions = c.consent;
        state.anyPanelShown = c.panel;
        EXPECT_EQ(ContentPlacementManager::IsMessageAllowedNow(), c.allowed);
    }
}

TEST_F(PushGate, AContentUnitMessageIsOpenedInTheClientNeverAsPopupOrLink) {
    state.mode = 5;  // in a mission: waits
    Receive("Watch this", "9", "31", "https://x.example");
    // The content unit does not get round the gate: outside the menu the client is told that there
    // is nothing to show.
    EXPECT_FALSE(ContentPlacementManager::ShouldShowPushContent());
    state.mode = UiStateQuery::kMenuMode;
    // Allowed now, but a content unit waits for the client to ask...
    EXPECT_TRUE(ContentPlacementManager::ShouldShowPushContent());
    // A true answer also marks the message as shown, so asking the question changes the state and
    // is not a mere lookup.
    EXPECT_TRUE(ContentPlacementManager::get_PendingMessage()->shown);
    EXPECT_FALSE(ContentPlacementManager::ShowPendingMessage());

    // ...or the waiting poll opens it in the client.
    Receive("Watch again", "10", "32", "");
    StepSeconds(0.6f);
    // Only unit 32 was opened by the manager. Unit 31 was handed over through the query above, and
    // neither the popup nor the link of the first message was used.
    EXPECT_EQ(ClientCalls(), (std::vector<std::string>{"OpenPushContent 32"}));
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(engine::Application::get_openedURLs().empty());
}

TEST_F(PushGate, OnlyLinksOfTheHandledSchemesAreOpened) {
    struct Case {
        const char* action;
        bool opened;
    };
    const Case cases[] = {{"https://shop.example/sale", true},
                          {"HTTP://shop.example", true},
                          {"itms-apps://itunes.apple.com/app/id1", true},
                          {"javascript://alert(1)", false},
                          {"file:///etc/passwd", false},
                          {"tel://5551234", false},
                          {"https://", false},
                          {"https://bad link", false},
                          {"action:4", false},
                          {"just some text", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Opened links pile up over the loop, so each case compares with the count before it: one
        // more for an accepted link, the same count for a refused one.
        const std::size_t before = engine::Application::get_openedURLs().size();
        // Without this a warning from an earlier refused link would still be found in the cases
        // that follow.
        log.Clear();
        // Message id 0: never a popup, so the action is what is shown.
        Receive("Open me", "", "", c.action);
        const auto opened = engine::Application::get_openedURLs();
        EXPECT_EQ(opened.size(), before + (c.opened ? 1 : 0));
        if (c.opened) {
            // The link is opened as it was received; the capitals in "HTTP" are not rewritten.
            EXPECT_EQ(opened.back(), c.action);
        }
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "not a link the game opens"), !c.opened);
    }
    EXPECT_TRUE(popups.empty());
}

TEST_F(PushGate, PauseDropsShownMessagesAndOffersUnshownOnesAsPopups) {
    // Id 0 rules out a popup and the gate is open, so the message counts as shown on arrival. It
    // stays pending until the pause drops it.
    Receive("Shown at once", "", "", "https://x.example");
    ASSERT_NE(ContentPlacementManager::get_PendingMessage(), nullptr);
    ContentPlacementManager::OnApplicationPause(true);
    EXPECT_EQ(ContentPlacementManager::get_PendingMessage(), nullptr);

    state.mode = 5;
    Receive("First", "", "", "https://x.example/1");
    Receive("Second", "", "", "https://x.example/2");  // replaces the first, unshown
    ASSERT_EQ(ContentPlacementManager::get_PendingMessage()->alertBody, "Second");
    // Both messages have id 0 and so start without a popup; the pause is what turns the waiting
    // one into a popup.
    EXPECT_FALSE(ContentPlacementManager::get_PendingMessage()->showAsPopup);
    ContentPlacementManager::OnApplicationPause(true);
    EXPECT_TRUE(ContentPlacementManager::get_PendingMessage()->showAsPopup);
    EXPECT_FALSE(ContentPlacementManager::IsPendingMessageSeen());

    state.mode = UiStateQuery::kMenuMode;
    StepSeconds(0.6f);
    // Just one popup appears, for "Second". A newer message takes the single pending place, so
    // "First" is never shown.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->alertBody, "Second");
}

}  // namespace

namespace {

TEST_F(PushGate, AMessagesActionPayloadMarksItsEventAndRunsWhenShownWithoutAPopup) {
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    // Message id 0: never a popup, so the payload runs as the message shows.
    Receive("Spring hunt", "", "", std::string(game::ActionPayload::kPrefix) + "kind=Event,event=spring_hunt");
    EXPECT_TRUE(game::ScheduledEventManager::IsSeen("spring_hunt"));
    // The payload sends its own action and nothing else: there is no popup and, with no listener
    // present, no announcement of the arrival.
    EXPECT_EQ(actions, std::vector<std::string>{game::ActionPayload::kEventsAction});
    EXPECT_TRUE(engine::Application::get_openedURLs().empty());
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "not a link the game opens")) << log.Dump();
    // The profile is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    game::PlayerProfile::SetInstance(nullptr);
}

TEST_F(PushGate, AKeptPayloadMarksItsEventOnlyWhenShownAndAPopupLeavesTheActionToThePlayer) {
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    state.mode = 5;  // in a mission: the message waits
    Receive("Autumn hunt", "5", "", std::string(game::ActionPayload::kPrefix) + "kind=Event,event=autumn_hunt");
    ASSERT_NE(ContentPlacementManager::get_PendingMessage(), nullptr);
    // Receiving the message is not enough to mark the event as seen, as the player has had no
    // chance to see it yet.
    EXPECT_FALSE(game::ScheduledEventManager::IsSeen("autumn_hunt"));

    state.mode = UiStateQuery::kMenuMode;
    StepSeconds(0.6f);
    ASSERT_EQ(popups.size(), 1u);
    // The event is marked by the display itself, although the payload's action has not been
    // performed.
    EXPECT_TRUE(game::ScheduledEventManager::IsSeen("autumn_hunt"));
    // Shown as a popup: the action waits for the player, it is not run twice.
    EXPECT_EQ(popups[0]->action->get_PerformCount(), 0);
    EXPECT_EQ(actions, std::vector<std::string>{ContentPlacementManager::kMessagePopupAction});
    game::PlayerProfile::SetInstance(nullptr);
}

TEST_F(PushGate, TheContentPlacementsSwitchIgnoresAndDropsMessages) {
    game::GameSettings& settings = *game::GameSettings::get_Instance();
    // Settings are loaded as "key=value" text. Loading the key with 1 turns placements off, and
    // loading an empty text later turns them on again.
    settings.LoadText(std::string(game::GameSettingsData::kContentPlacementsOffKey) + "=1");
    state.messageListenerPresent = true;
    Receive("Ignored", "5", "", "https://x.example");
    EXPECT_EQ(ContentPlacementManager::get_PendingMessage(), nullptr);
    // The listener is present, so an accepted message would have been announced; the switch stops
    // it before that step.
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(ContentPlacementManager::get_IsWaitingToShow());

    // A message kept before the switch went on is dropped when it would show, and at the pause.
    settings.LoadText("");
    state.mode = 5;
    Receive("Kept", "5", "", "https://x.example");
    ASSERT_NE(ContentPlacementManager::get_PendingMessage(), nullptr);
    settings.LoadText(std::string(game::GameSettingsData::kContentPlacementsOffKey) + "=1");
    // The state allows messages again, so only the switch can be the reason that the message is
    // not shown.
    state.mode = UiStateQuery::kMenuMode;
    EXPECT_FALSE(ContentPlacementManager::ShowPendingMessage());
    EXPECT_EQ(ContentPlacementManager::get_PendingMessage(), nullptr);

    settings.LoadText("");
    state.mode = 5;
    Receive("Kept again", "5", "", "https://x.example");
    settings.LoadText(std::string(game::GameSettingsData::kContentPlacementsOffKey) + "=1");
    // Without the switch a pause keeps an unshown message and offers it as a popup; with it on,
    // the pause drops the message instead.
    ContentPlacementManager::OnApplicationPause(true);
    EXPECT_EQ(ContentPlacementManager::get_PendingMessage(), nullptr);
    // One more poll period confirms that nothing dropped above comes back later.
    StepSeconds(0.6f);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(engine::Application::get_openedURLs().empty());
}

}  // namespace
