/*
 * Checks how a text payload becomes UI actions, and how an opened URL reaches that code. A payload
 * is a fixed prefix followed by a record of kind, item, location and event. Perform turns it into
 * actions, which the fixture collects in "sent" for comparison in order. The receiver tests go the
 * longer way: OpenURL puts the URL on the native message queue, Drain hands it to the receiver,
 * and the receiver performs it if the current UI state permits. The last test compares two action
 * names with the state names in the shipped boot scene.
 */
#include "analytics/ActionPayload.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analytics/UrlActionReceiver.h"
#include "app/ScheduledEventManager.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "gamedata/GameDatabase.h"
#include "platform/CustomAppController.h"
#include "screens/GameFlowScreen.h"
#include "screens/StoreDataFixture.h"
#include "services/UiStateQuery.h"

namespace {

using game::ActionPayload;
using Kind = ActionPayload::ActionKind;
using Actions = std::vector<std::string>;

std::string Payload(const std::string& record) { return ActionPayload::kPrefix + record; }

// A rifle on sale in the store (its weapon class names a weapon listing).
class ActionPayloadTest : public StoreDataFixture {
protected:
    // The three tables form a chain: listing "Rifle" points to store item "rifle", whose content
    // is the weapon "rifle". The listing id differs from the others by its capital letter, which
    // lets the tests tell which id a payload is matched against.
    void SetUp() override {
        StoreDataFixture::SetUp();
        LoadTables({{"Weapons", "WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}}}},
                    {"StoreItems", "StoreItemDefinition", {{{"id", "rifle"}, {"kind", "1"}, {"contentId", "rifle"}}}},
                    {"StoreListings",
                     "StoreListingDefinition",
                     {{{"id", "Rifle"}, {"groupKeys", "weapons"}, {"storeItemId", "rifle"}}}}});
    }
    // Empties the record of sent actions first, so the result holds just what this one payload
    // caused.
    Actions Perform(const std::string& text) {
        sent.clear();
        ActionPayload payload(text);
        payload.Perform();
        return sent;
    }

    LogCapture log;
};

TEST_F(ActionPayloadTest, TheTextIsThePrefixAndTheRecordOfTheFourKeys) {
    // A comma separates the fields, so a comma inside a value has to be escaped. Here "|c" stands
    // for it, and "a|cb" is read back as "a,b".
    const ActionPayload payload(Payload("kind=Location,item=a|cb,location=Forest,event=spring"));
    EXPECT_TRUE(payload.get_IsValid());
    EXPECT_EQ(payload.get_Kind(), Kind::Location);
    EXPECT_EQ(payload.get_ItemId(), "a,b") << "strings are escaped text, not Base64";
    EXPECT_EQ(payload.get_LocationName(), "Forest");
    EXPECT_EQ(payload.get_EventId(), "spring");

    // Text without the prefix is not an error: it is kept whole in get_Text, while the payload is
    // marked invalid and has kind None.
    const ActionPayload plain("https://shop.example/sale");
    EXPECT_FALSE(plain.get_IsValid());
    EXPECT_EQ(plain.get_Kind(), Kind::None);
    EXPECT_EQ(plain.get_Text(), "https://shop.example/sale");
    // Only a member's name reads as a kind.
    for (const char* text : {"", "Teleport", "1", "storeitem", " StoreItem"}) {
        // These cover an empty name, an unknown one, a number, the wrong letter case and a leading
        // space. All of them give None, with no trimming and no numeric conversion.
        SCOPED_TRACE(text);
        EXPECT_EQ(ActionPayload(Payload(std::string("kind=") + text)).get_Kind(), Kind::None);
    }
    // The other keys may be left out.
    EXPECT_EQ(ActionPayload(Payload("kind=Event")).get_Kind(), Kind::Event);
}

TEST_F(ActionPayloadTest, EachKindDoesItsWorkAndSendsItsActions) {
    const Actions opened{"HideOverlays", "OpenWeaponScreen", ActionPayload::kClosingAction};
    // An item that cannot be found sends nothing at all, not even the closing action, so the
    // current screen stays as it is. With no item, StoreItem and Offer fall back to opening their
    // general screens. A missing kind behaves like an unknown one. The item is matched against the
    // store item id, which is why the listing's own id "Rifle" finds nothing.
    const struct {
        const char* record;
        Actions actions;
    } cases[] = {
        {"kind=StoreItem", {ActionPayload::kOpenStoreAction, ActionPayload::kClosingAction}},
        {"kind=StoreItem,item=cannon", {}},
        {"kind=StoreItem,item=Rifle", {}},  // ids match exactly
        {"kind=StoreItem,item=rifle", opened},
        {"kind=Offer", {ActionPayload::kOpenOffersAction, ActionPayload::kClosingAction}},
        {"kind=Offer,item=cannon", {}},
        {"kind=Offer,item=rifle", opened},
        {"kind=Location", {}},
        {"kind=Screen", {ActionPayload::kOpenGameFlowAction, ActionPayload::kClosingAction}},
        {"kind=Store", {ActionPayload::kClosingAction}},  // no featured listing: a popup says so
        {"kind=Store,item=cannon", {}},
        {"kind=Store,item=rifle", opened},
        {"kind=Event,item=rifle", {ActionPayload::kEventsAction}},
        {"kind=Teleport,item=rifle", {}},
        {"item=rifle", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(Perform(Payload(c.record)), c.actions);
    }
    // The game-flow screen already open: nothing to do.
    engine::GameObject::Create("Flow")->AddComponent<game::GameFlowScreen>();
    // The flow screen has to be created after the loop, because the "kind=Screen" case in the
    // table expects it to be absent.
    ASSERT_TRUE(game::GameFlowScreen::get_Exists());
    EXPECT_EQ(Perform(Payload("kind=Screen")), Actions{});
    // A location goes there and closes.
    const Actions location = Perform(Payload("kind=Location,location=Forest"));
    // Stops the test on an empty list, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(location.empty());
    EXPECT_EQ(location.back(), ActionPayload::kClosingAction);
}

TEST_F(ActionPayloadTest, BeforeTheGameDatabaseTheStoreKindsThatNeedItDoNothing) {
    // Removes the instance that SetUp loaded. The payloads must check for a database without
    // bringing one into being, which the get_Exists check below confirms.
    game::GameDatabase::ResetInstance();
    EXPECT_EQ(Perform(Payload("kind=Store")), Actions{});
    EXPECT_EQ(Perform(Payload("kind=Offer,item=rifle")), Actions{});
    EXPECT_EQ(Perform(Payload("kind=StoreItem,item=rifle")), Actions{});
    EXPECT_FALSE(game::GameDatabase::get_Exists()) << "nothing creates it";
    // An offer without an item has nothing to look up, so it works even with no database.
    EXPECT_EQ(Perform(Payload("kind=Offer")), (Actions{ActionPayload::kOpenOffersAction, ActionPayload::kClosingAction}));
}

TEST_F(ActionPayloadTest, AnUnreadablePayloadIsLoggedAndIgnored) {
    // One record leaves a parenthesis open and the other has a stray one at the end. The second
    // starts with fields that would be readable alone, but nothing from it is kept: kind and item
    // both stay empty.
    for (const char* record : {"kind=(StoreItem", "kind=StoreItem,item=rifle)"}) {
        SCOPED_TRACE(record);
        // Cleared for each record so that the second cannot pass on the first one's error message.
        log.Clear();
        ActionPayload payload(Payload(record));
        EXPECT_FALSE(payload.get_IsValid());
        EXPECT_EQ(payload.get_Kind(), Kind::None);
        EXPECT_TRUE(payload.get_ItemId().empty());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot be read")) << log.Dump();
        sent.clear();
        payload.Perform();
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(ActionPayloadTest, TheScheduledEventIsMarkedOnlyWhenNamed) {
    // Without an event name nothing may be marked, not even the empty id.
    ActionPayload(Payload("kind=Event")).TriggerScheduledEvent();
    EXPECT_FALSE(game::ScheduledEventManager::IsSeen(""));
    ActionPayload(Payload("kind=Event,event=spring_hunt")).TriggerScheduledEvent();
    EXPECT_TRUE(game::ScheduledEventManager::IsSeen("spring_hunt"));
}

// The receiver of opened URLs in a menu that allows interruptions unless a test says otherwise.
class UrlActionReceiverTest : public ActionPayloadTest {
protected:
    void SetUp() override {
        ActionPayloadTest::SetUp();
        state.appRootExists = true;
        state.mode = game::UiStateQuery::kMenuMode;
        // The lambda reads the member at each query, so a test changes the UI state just by
        // assigning to "state".
        game::UiStateQuery::set_Source([this] { return state; });
        receiver = game::UrlActionReceiver::EnsureCreated();
        ASSERT_NE(receiver, nullptr);
    }
    void TearDown() override {
        // The source captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        game::UiStateQuery::set_Source({});
        // Messages that were never drained would otherwise be delivered during a later test.
        engine::NativeMessageQueue::Clear();
        ActionPayloadTest::TearDown();
    }
    // The URL as the native side hands it over.
    Actions Open(const std::string& url) {
        // OpenURL leaves a message on the queue, and Drain delivers it, so the actions can be read
        // as soon as this returns.
        sent.clear();
        (void)platform::CustomAppController::OpenURL(url.c_str());
        engine::NativeMessageQueue::Drain();
        return sent;
    }

    game::UiStateQuery::UiState state;
    game::UrlActionReceiver* receiver = nullptr;
};

TEST_F(UrlActionReceiverTest, TheReceiverIsMadeOnceUnderItsName) {
    EXPECT_EQ(receiver->get_gameObject()->get_name(), game::UrlActionReceiver::kObjectName);
    EXPECT_EQ(game::UrlActionReceiver::EnsureCreated(), receiver);
    EXPECT_EQ(engine::GameObject::Find(game::UrlActionReceiver::kObjectName), receiver->get_gameObject());
}

TEST_F(UrlActionReceiverTest, AnOpenedUrlRunsItsPayloadOnlyWhileInterruptionsMayShow) {
    EXPECT_EQ(Open(Payload("kind=StoreItem,item=rifle")),
              (Actions{"HideOverlays", "OpenWeaponScreen", ActionPayload::kClosingAction}));
    EXPECT_EQ(Open("https://shop.example/rifle"), Actions{}) << "not a payload";

    // While a tracked panel shows, or during a mission, the URL is dropped, not queued.
    state.anyPanelShown = true;
    EXPECT_EQ(Open(Payload("kind=Event")), Actions{});
    state.anyPanelShown = false;
    state.mode = 5;
    EXPECT_EQ(Open(Payload("kind=Event")), Actions{});
    state.mode = game::UiStateQuery::kMenuMode;
    // With the menu back and no panel shown, a URL that had been held back would run now. Draining
    // again and finding nothing shows that it is gone for good.
    sent.clear();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(sent, Actions{});
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "dropped")) << log.Dump();
}

TEST_F(UrlActionReceiverTest, AMalformedPayloadLeavesNoErrorOutOfTheHandler) {
    // Calls the receiver directly, so that an exception would surface here and not inside the
    // queue's delivery. The next line sends another malformed payload through the queue.
    EXPECT_NO_THROW(receiver->OpenURL(Payload("kind=((")));
    EXPECT_EQ(Open(Payload("kind=Store,item=rifle))")), Actions{});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot be read")) << log.Dump();
}

}  // namespace

// The screens a payload opens are screen states of the shipped boot scene.
TEST(ActionPayloadShipped, TheScreenAndEventActionsOpenShippedScreens) {
    std::ifstream in(std::string(ShippedAssetsDir()) + "/Scenes/Boot.json", std::ios::binary);
    const std::string scene{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened also reads as an empty string, so this covers a missing
    // scene as well.
    ASSERT_FALSE(scene.empty());
    // The search is for the literal JSON text, with one space after the colon. Writing the scene
    // in another layout would fail this test even if the states were still there.
    for (const char* action : {ActionPayload::kOpenGameFlowAction, ActionPayload::kEventsAction})
        EXPECT_NE(scene.find(std::string("\"stateName\": \"") + action + "\""), std::string::npos) << action;
}

