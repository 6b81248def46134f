/*
 * Opens a scheduled event panel on hand-made widgets, then checks what it shows, which actions it
 * sends and what it gives back when it goes. One fixture hands the panel an event and records the
 * sent actions in order. The other boots a root with a small database and a camera, so that the
 * event can sell a gun with a turning model. The panel's object stays inactive until its widgets
 * and data are set; activating it and taking a step then brings it up. Panels get raw event
 * pointers, so the fixtures must keep the events alive.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "common/LogCapture.h"
#include "common/ScheduledEventFixture.h"
#include "content/ContentLoader.h"
#include "core/CountdownText.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ScriptableObject.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "gamedata/ScheduledEventDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiSprite.h"
#include "vromi/VromiText.h"

namespace {

using game::ScheduledEventDefinition;
using game::ScheduledEventPanel;
using EventPtr = std::shared_ptr<ScheduledEventDefinition>;

// A panel with both layouts, a countdown, an action button and a fallback
// button; every action sent is recorded.
class ScheduledEventPanelTest : public ScheduledEventFixture {
protected:
    void SetUp() override {
        ScheduledEventFixture::SetUp();
        // The countdown cases recognise a finished countdown by reading this word from the widget,
        // so the text must be in place before a panel opens.
        game::UiHelpers::SetText(ScheduledEventPanel::CountdownEndedText, "Ended");
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*,
                                                            const std::any&) {
            sent.push_back(action);
            return true;
        });
    }
    void TearDown() override {
        // The handler records into this fixture: it goes with it.
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        // The texts are set through static calls and would otherwise stay for the tests that
        // follow.
        game::UiHelpers::ClearTexts();
        ScheduledEventFixture::TearDown();
    }
    // Makes an event that runs from At(10) to At(20). The argument is the action kind, which
    // decides what the button does; it is separate from the event's own kind, fixed at 2 here,
    // which decides whether opening marks the event as seen.
    EventPtr MakeEvent(int actionKind) {
        auto event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
        event->set_Id("spring_hunt");
        event->set_Kind(2);
        event->set_Start(At(10));
        event->set_End(At(20));
        event->set_ActionKind(actionKind);
        // The panel is handed only a raw pointer. This list holds the event until the fixture
        // goes, so a test may write Open(MakeEvent(5).get()) although the returned pointer is a
        // temporary.
        events.push_back(event);
        return event;
    }
    // Builds the panel on an inactive object, fills in its widgets and data, and only then
    // activates it, so that it comes up with everything in place. A null event leaves the data
    // unset, which is how the test without an event gets its panel. The widgets are objects of
    // their own and not children of the panel's object.
    ScheduledEventPanel* Open(ScheduledEventDefinition* event) {
        auto* object = engine::GameObject::Create("EventPanel");
        object->SetActive(false);
        auto* panel = object->AddComponent<ScheduledEventPanel>();
        panel->eventImage = engine::GameObject::Create("Image")->AddComponent<game::VromiSprite>();
        panel->countdownText = engine::GameObject::Create("Countdown")->AddComponent<game::VromiText>();
        panel->actionLabel = engine::GameObject::Create("Label")->AddComponent<game::VromiText>();
        panel->textureView = engine::GameObject::Create("TextureView");
        panel->storeItemView = engine::GameObject::Create("StoreItemView");
        panel->countdownGroup = engine::GameObject::Create("CountdownGroup");
        panel->actionButton = engine::GameObject::Create("Action");
        // A place away from the origin on both axes. The fallback button is left where it was
        // created, so a fallback found at 40, -20 must have been moved there by the panel.
        panel->actionButton->get_transform()->set_position(engine::Vector3(40.0f, -20.0f, 0.0f));
        panel->fallbackButton = engine::GameObject::Create("Fallback");
        // std::any gives a value back only as the exact type put in, here a
        // ScheduledEventDefinition pointer. A shared pointer put in instead would be a different
        // type to the reader.
        if (event != nullptr) panel->set_Data(std::any(event));
        object->SetActive(true);
        Step();
        return panel;
    }

    std::vector<EventPtr> events;
    // Opening a panel may send actions too, so tests clear this list just before the call they
    // want to check.
    std::vector<std::string> sent;
};

TEST_F(ScheduledEventPanelTest, APictureWinsOverTheStoreItemWhichShowsOnlyWithoutOne) {
    // The texture lives on the stack and is handed over by address, so the panel showing it is
    // destroyed before the test ends.
    engine::Texture2D picture(2, 2);
    const EventPtr withPicture = MakeEvent(0);
    // The event carries both a store item and a picture, so the test shows which of the two wins
    // and not merely that a picture can be shown.
    withPicture->set_StoreItemId("store_rifle");
    withPicture->set_Texture(&picture);
    ScheduledEventPanel* panel = Open(withPicture.get());
    EXPECT_TRUE(panel->textureView->get_activeSelf());
    EXPECT_FALSE(panel->storeItemView->get_activeSelf());
    EXPECT_EQ(panel->eventImage->get_Texture(), &picture);
    engine::Object::DestroyImmediate(panel->get_gameObject());

    const EventPtr itemOnly = MakeEvent(0);
    itemOnly->set_StoreItemId("store_rifle");
    panel = Open(itemOnly.get());
    // With no picture the two views swap. The item view opens even though its id finds no item,
    // and only the model preview stays away.
    EXPECT_FALSE(panel->textureView->get_activeSelf());
    EXPECT_TRUE(panel->storeItemView->get_activeSelf());
    EXPECT_FALSE(panel->get_PreviewShown()) << "the item is not in the game data";
}

// The countdown has three outcomes: running, ended but still shown, and absent. Ten days past the
// end it still reads "Ended", while ninety days past it there is neither a group nor a countdown
// object. The exact limit between the two is not pinned down here.
TEST_F(ScheduledEventPanelTest, TheCountdownRunsToTheEndAndAnEndLongPastMeansNone) {
    struct Case {
        const char* name;
        double endDaysFromNow;
        bool shown;
        const char* text;
    };
    // Days are counted from At(15). A null text on a shown case means that the widget may hold
    // anything but "Ended".
    const Case cases[] = {
        {"ends in two days", 2.0, true, nullptr},
        {"ended ten days ago", -10.0, true, "Ended"},
        {"ended ninety days ago", -90.0, false, nullptr},
        {"unset", -1.0e6, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventPtr event = MakeEvent(0);
        // A value below -1.0e5 is a marker for an end that was never set and becomes
        // DateTime::MinValue. Other values are turned from days into seconds: 2.0 gives 172800
        // seconds after At(15), which is At(17).
        event->set_End(c.endDaysFromNow < -1.0e5 ? game::DateTime::MinValue()
                                                 : At(15).AddSeconds(c.endDaysFromNow * 24.0 * 3600.0));
        ScheduledEventPanel* panel = Open(event.get());
        // The visible group and the countdown object must agree: a group without a countdown would
        // show a stale text, and a countdown without its group would run unseen.
        EXPECT_EQ(panel->countdownGroup->get_activeSelf(), c.shown);
        EXPECT_EQ(panel->get_Countdown() != nullptr, c.shown);
        if (c.text != nullptr) {
            EXPECT_EQ(panel->countdownText->get_Text(), c.text);
        } else if (c.shown) {
            EXPECT_NE(panel->countdownText->get_Text(), "Ended");
        }
        engine::Object::DestroyImmediate(panel->get_gameObject());
    }
}

// Checks two things together, because the second follows from the first: whether the action button
// is shown, and whether the fallback button has taken over its position when it is not.
TEST_F(ScheduledEventPanelTest, TheActionButtonFollowsTheActionKindAndAHiddenOneGivesItsPlaceAway) {
    struct Case {
        const char* name;
        int kind;
        int locationGroup;
        const char* url;
        bool visible;
    };
    // Kinds 3 and 4 depend on their target: a location of group 2 or one that is not found hides
    // the button, and so does an empty web address. A kind the panel does not know keeps the
    // button visible, so hiding is the exception and not the default.
    const Case cases[] = {
        {"no action", 0, 0, "", false},
        {"store item", 1, 0, "", true},
        {"location group 2", 3, 2, "", false},
        {"location not in the data", 3, 0, "", false},
        {"web address missing", 4, 0, "", false},
        {"web address", 4, 0, "https://example.com/spring", true},
        {"further action", 5, 0, "", true},
        {"unknown kind", 9, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventPtr event = MakeEvent(c.kind);
        event->set_LocationGroup(c.locationGroup);
        event->set_LocationIndex(1);
        event->set_Url(c.url);
        ScheduledEventPanel* panel = Open(event.get());
        EXPECT_EQ(panel->actionButton->get_activeSelf(), c.visible);
        const engine::Vector3 fallback = panel->fallbackButton->get_transform()->get_position();
        // Plain equality is enough for these floats, since the position is taken over whole and 40
        // and -20 are exact. A visible action button leaves the fallback at the origin.
        EXPECT_EQ(fallback.x, c.visible ? 0.0f : 40.0f);
        EXPECT_EQ(fallback.y, c.visible ? 0.0f : -20.0f);
        engine::Object::DestroyImmediate(panel->get_gameObject());
    }
}

// Compares whole lists, so an extra action or a changed order fails as well as a missing one.
TEST_F(ScheduledEventPanelTest, ClosingAndActingSendTheirActionsInOrder) {
    const EventPtr web = MakeEvent(4);
    web->set_Url("https://example.com/spring");
    ScheduledEventPanel* panel = Open(web.get());
    sent.clear();
    EXPECT_TRUE(panel->HandleAction(ScheduledEventPanel::CloseAction, nullptr, {}));
    // Closing switches the default overlay on first and goes back to the results second.
    EXPECT_EQ(sent, (std::vector<std::string>{"DefaultOverlayOn", "ResultsBack"}));

    // The same panel takes the go action after it was closed, so the list is emptied to keep the
    // two runs apart.
    sent.clear();
    EXPECT_TRUE(panel->HandleAction(ScheduledEventPanel::GoAction, nullptr, {}));
    EXPECT_EQ(sent, (std::vector<std::string>{"DefaultOverlayOn"}));
    // Calling back() on an empty list is undefined, so the test must stop here if no address was
    // opened.
    ASSERT_FALSE(engine::Application::get_openedURLs().empty());
    EXPECT_EQ(engine::Application::get_openedURLs().back(), "https://example.com/spring");
    // An action that is not the panel's own must return false, so that the caller can tell it was
    // not taken.
    EXPECT_FALSE(panel->HandleAction("Other", nullptr, {}));
    engine::Object::DestroyImmediate(panel->get_gameObject());

    panel = Open(MakeEvent(5).get());
    sent.clear();
    EXPECT_TRUE(panel->HandleAction(ScheduledEventPanel::GoAction, nullptr, {}));
    // The further action goes out before the panel's two closing actions. The web address above
    // sends only the overlay action, as the address is opened through the application.
    EXPECT_EQ(sent, (std::vector<std::string>{"EventKind5Action", "MenuOverlayClosed", "DefaultOverlayOn"}));
}

// The events here have no store item, location or address set, so the cases show what remains for
// an action kind when its target is missing.
TEST_F(ScheduledEventPanelTest, EachActionKindSendsItsActionsWithoutAStoreItem) {
    struct Case {
        const char* name;
        int kind;
        // The expected actions; the fixture's list of the same name holds those that really came.
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"loadout", 1, {"ShowLoadout", "MenuOverlayClosed", "DefaultOverlayOn"}},
        {"store group", 2, {"OpenStoreGroup", "MenuOverlayClosed", "DefaultOverlayOn"}},
        // The travel closes the overlays itself; the panel adds only its own close.
        {"location", 3, {game::UiHelpers::kCloseAction, "MenuOverlayClosed"}},
        {"no scheduled content", 6, {"DefaultOverlayOn"}},
        {"unknown kind", 9, {"MenuOverlayClosed", "DefaultOverlayOn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduledEventPanel* panel = Open(MakeEvent(c.kind).get());
        // Drops whatever opening the panel sent, so that the comparison holds only the answer to
        // the go action.
        sent.clear();
        EXPECT_TRUE(panel->HandleAction(ScheduledEventPanel::GoAction, nullptr, {}));
        EXPECT_EQ(sent, c.sent);
        engine::Object::DestroyImmediate(panel->get_gameObject());
    }
}

// This is about the event's own kind, not its action kind, which stays 0 throughout. Kind 2 is the
// counterexample that must remain unseen.
TEST_F(ScheduledEventPanelTest, AHandedOverEventOfKindZeroOneOrFourIsMarkedSeen) {
    for (const int kind : {0, 1, 2, 4}) {
        SCOPED_TRACE(kind);
        const EventPtr event = MakeEvent(0);
        event->set_Kind(kind);
        // Without an unseen start the check after opening would prove nothing.
        ASSERT_FALSE(event->get_Seen());
        ScheduledEventPanel* panel = Open(event.get());
        EXPECT_EQ(event->get_Seen(), kind != 2);
        engine::Object::DestroyImmediate(panel->get_gameObject());
    }
}

// The event ends at At(20), so the panel opens with five days left. The clock then moves to
// At(19), which leaves one day: a different text, but not yet an ended one.
TEST_F(ScheduledEventPanelTest, AResumedApplicationReadsTheCountdownAgainFromTheTrustedClock) {
    ScheduledEventPanel* panel = Open(MakeEvent(0).get());
    ASSERT_NE(panel->get_Countdown(), nullptr);
    const std::string fiveDays = panel->countdownText->get_Text();
    // Moving the clock does not touch the panel. No step is taken from here on, so a changed text
    // can only come from the resume call.
    clock.Sync(At(19));
    panel->OnApplicationPause(true);
    EXPECT_EQ(panel->countdownText->get_Text(), fiveDays) << "a pause alone changes nothing";
    panel->OnApplicationPause(false);
    EXPECT_NE(panel->countdownText->get_Text(), fiveDays);
    EXPECT_NE(panel->countdownText->get_Text(), "Ended");
}

// A panel activated without data must not stay up with nothing to show. It reports an error,
// starts closing and still answers its button without an event to read.
TEST_F(ScheduledEventPanelTest, WithoutAnyEventThePanelLogsAndClosesItself) {
    // Must exist before the panel opens, since the error is logged while it opens.
    LogCapture log;
    ScheduledEventPanel* panel = Open(nullptr);
    EXPECT_TRUE(panel->get_Closing());
    EXPECT_EQ(sent, (std::vector<std::string>{"DefaultOverlayOn"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "without an event"));
    // Either half is enough: the group may be active as long as no countdown exists, and the other
    // way round.
    EXPECT_FALSE(panel->countdownGroup->get_activeSelf() && panel->get_Countdown() != nullptr);
    sent.clear();
    EXPECT_TRUE(panel->HandleAction(ScheduledEventPanel::GoAction, nullptr, {}));
    // The same two actions as for an unknown action kind: with no event to follow, only the
    // closing remains.
    EXPECT_EQ(sent, (std::vector<std::string>{"MenuOverlayClosed", "DefaultOverlayOn"}));
}

// An event that sells a gun, over a booted root whose camera carries the
// overlay child that the turning gun must not be hidden behind.
class ScheduledEventItemPanelTest : public MissionRootFixture {
protected:
    // The order counts. The camera with its overlay child and the database are made before the
    // root boots, so that the boot finds them; the store item "gun" leads to the weapon "rifle"
    // through its contentId.
    void SetUp() override {
        MissionRootFixture::SetUp();
        camera = engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
        // A depth set on purpose, to be looked for again once the panel has gone.
        camera->set_depth(-1.0f);
        overlay = engine::GameObject::Create(ScheduledEventPanel::CameraOverlayChildName);
        overlay->get_transform()->SetParent(camera->get_transform(), false);
        LoadDatabase({{"Weapons", "WeaponDefinition", {{{"id", "rifle"}}}},
                      {"StoreItems", "StoreItemDefinition", {{{"id", "gun"}, {"kind", "1"}, {"contentId", "rifle"}}}}});
        BootRoot();
        event = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
        event->set_Id("rifle_week");
        event->set_Kind(2);
        event->set_StoreItemId("gun");
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* overlay = nullptr;
    EventPtr event;
};

TEST_F(ScheduledEventItemPanelTest, TheSoldGunTurnsWithItsNameAndBadgeAndTheCameraIsGivenBackOnClose) {
    // Only the difference is checked later, so it does not matter what the boot itself has
    // counted.
    const int blocksBefore = root->get_UiBlockCount();
    engine::GameObject* object = engine::GameObject::Create("EventPanel");
    object->SetActive(false);
    auto* panel = object->AddComponent<ScheduledEventPanel>();
    panel->textureView = engine::GameObject::Create("TextureView");
    panel->storeItemView = engine::GameObject::Create("StoreItemView");
    panel->itemNameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
    panel->saleBadge = engine::GameObject::Create("Sale");
    panel->noSaleBadge = engine::GameObject::Create("NoSale");
    // Starts switched off, so finding it active later shows that the panel chose it.
    panel->noSaleBadge->SetActive(false);
    panel->itemPreview.preview = engine::GameObject::Create("Preview")->AddComponent<game::WeaponPreview>();
    panel->set_Data(std::any(event.get()));
    object->SetActive(true);
    EXPECT_EQ(root->get_UiBlockCount(), blocksBefore + 1) << "the panel counts while it is up";
    // The block is counted as soon as the object is active; the views, the model and the camera
    // are checked only after this step.
    Step();

    EXPECT_TRUE(panel->storeItemView->get_activeSelf());
    EXPECT_FALSE(panel->textureView->get_activeSelf());
    EXPECT_TRUE(panel->get_PreviewShown());
    EXPECT_EQ(panel->itemPreview.preview->get_ShownWeaponId(), "rifle");
    EXPECT_TRUE(panel->itemPreview.get_FitEnabled());
    // While the model turns, the camera is drawn at the preview's depth and its overlay child is
    // off. Both are borrowed and must come back.
    EXPECT_FLOAT_EQ(camera->get_depth(), game::StoreItemPreview::ModelCameraDepth);
    EXPECT_FALSE(overlay->get_activeSelf());
    const game::WeaponDefinition* rifle = game::GameDatabase::get_Instance().GetWeaponDefinition("rifle");
    ASSERT_NE(rifle, nullptr);
    // The name comes from the weapon definition that the store item points to, so it is read from
    // the database and not written out here.
    EXPECT_EQ(panel->itemNameText->get_Text(), rifle->GetDisplayName());
    EXPECT_FALSE(panel->saleBadge->get_activeSelf()) << "the gun has no running sale";
    EXPECT_TRUE(panel->noSaleBadge->get_activeSelf());

    // Nobody asks the panel to close first. Destroying its object alone must restore the overlay,
    // the depth of -1 and the block count.
    engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(overlay->get_activeSelf());
    EXPECT_FLOAT_EQ(camera->get_depth(), -1.0f);
    EXPECT_EQ(root->get_UiBlockCount(), blocksBefore);
}

// The panel's prefab sets the preview's fields in the panel's own entry.
TEST_F(ScheduledEventItemPanelTest, APrefabSetsTheItemPreviewInsideThePanel) {
    // The numbers under "ref" are ids from the same prefab: 11 is the preview component, 21 the
    // renderer on "Frame" and 30 the object "Layered". The four frame fields share 21, so that one
    // object is enough. The panel and the preview are inactive, so loading does not bring them up.
    assets->Write("Resources/UI/TestEventPanel.prefab.json",
                  R"({"objects": [{"id": 1, "name": "EventPanel", "active": false,
      "components": [{"id": 2, "type": "ScheduledEventPanel", "fields": {"itemPreview": {"preview": {"ref": 11},
        "spinSpeed": 4, "frameLeft": {"ref": 21}, "frameRight": {"ref": 21}, "frameBottom": {"ref": 21}, "frameTop": {"ref": 21},
        "layerObjects": [{"ref": 30}]}}}],
      "children": [
        {"id": 10, "name": "Preview", "active": false, "components": [{"id": 11, "type": "WeaponPreview"}]},
        {"id": 20, "name": "Frame", "active": true, "components": [{"id": 21, "type": "engine.MeshRenderer"}]},
        {"id": 30, "name": "Layered", "active": true}]}]})");
    engine::GameObject* prefab =
        game::ContentLoader::LoadGameObject("UI/TestEventPanel", game::ContentLoader::kBuiltInResources);
    ASSERT_NE(prefab, nullptr);
    auto* made = engine::Object::Instantiate<engine::GameObject>(prefab);
    const auto* panel = made->GetComponent<ScheduledEventPanel>();
    ASSERT_NE(panel, nullptr);
    const game::StoreItemPreview& preview = panel->itemPreview;
    ASSERT_NE(preview.preview.get(), nullptr);
    // The copy must refer to its own child. A reference still pointing into the prefab would have
    // another parent.
    EXPECT_EQ(preview.preview->get_transform()->get_parent(), made->get_transform());
    EXPECT_FLOAT_EQ(preview.spinSpeed, 4.0f);
    ASSERT_NE(preview.frameLeft.get(), nullptr);
    EXPECT_EQ(preview.frameLeft->get_gameObject()->get_name(), "Frame");
    // One id used twice must lead to one object, not to two copies of it.
    EXPECT_EQ(preview.frameTop.get(), preview.frameLeft.get());
    ASSERT_EQ(preview.layerObjects.size(), 1u);
    EXPECT_EQ(preview.layerObjects[0]->get_name(), "Layered");
    engine::Object::DestroyImmediate(made);
}

}  // namespace
