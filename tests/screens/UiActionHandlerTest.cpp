/*
 * Runs the menu's action handler against the shipped game data and checks the effect of each
 * action: features shown, popups, opened links, sign-in, support, purchase restore and offer
 * walls. Tests mostly call HandleAction directly and then read the state that the static services
 * recorded; watchers added as dispatch filters catch the actions sent on the way. Since those
 * services outlive a test, SetUp, TearDown and ResetFeatureGate put them back to a known state.
 * HandleAction returning true means the action was recognised, not that something opened.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "app/EventScheduler.h"
#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/FeatureAvailability.h"
#include "core/VideoAdZones.h"
#include "debug/GameSettings.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"
#include "profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"
#include "engine/Social.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ObjectPair.h"
#include "screens/GameFlowScreen.h"
#include "screens/PopupStack.h"
#include "screens/UiFrame.h"
#include "screens/UiActionHandler.h"
#include "vromi/VromiButton.h"
#include "services/DeviceInfo.h"
#include "services/OfferWallManager.h"
#include "platform/OfferWallClient.h"
#include "services/StoreController.h"
#include "storage/ConfigKeys.h"
#include "store/UiHelpers.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "services/SupportManager.h"

using game::UiActionHandler;

namespace {

// The menu scene's handler over the shipped game data (features of kinds 0 and 2).
class UiActionHandlerTest : public EngineFixture {
protected:
    // Replaces the base set-up instead of calling it, so the data folder and engine are created
    // here. The order matters: old resources and tables go first, the content loader starts before
    // the tables are loaded, and the handler comes last, when everything it may ask for is in
    // place.
    void SetUp() override {
        // EngineFixture's set-up, over the shipped assets.
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PopupStack::ClearInstance();
        // The static instance points at a member of this fixture, so TearDown sets it back to null
        // before the member is destroyed.
        game::PlayerProfile::SetInstance(&profile);
        ResetFeatureGate();
        engine::Social::Reset();
        game::ConfigKeys::Reset();
        game::SupportManager::Reset();  // a new launch: no support desk installed by an earlier test
        game::UiHelpers::SetText(UiActionHandler::NoConnectionText, "No connection");
        game::UiHelpers::SetText(UiActionHandler::FeatureUnavailableText, "Not available");
        handler = engine::GameObject::Create("Menu")->AddComponent<UiActionHandler>();
    }
    // Clears the static services the tests touch. The base tear-down runs in the middle, so the
    // database, loader and resources are reset after it.
    void TearDown() override {
        game::OfferWallManager::Reset();
        platform::OfferWallClient::get_calls().clear();
        game::FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        game::PlayerProfile::SetInstance(nullptr);
        game::UiHelpers::ClearTexts();
        game::PopupStack::ClearInstance();
        game::StoreController::Shutdown();
        game::ConfigKeys::Reset();
        game::ContentStore::Shutdown();
        EngineFixture::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        engine::Resources::UnloadAll();
        engine::Social::Reset();
        engine::Application::Reset();
    }

    // A feature gate whose videos of kinds 0 and 1 are ready on the stand-in
    // client, with the shipped switches of those kinds turned on.
    void ResetFeatureGate() {
        // Tests call this again for each case, so that features shown in one case do not appear in
        // the list of the next.
        game::FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        // The zone names here must match those given to the kinds below, or those kinds would have
        // no ready video.
        platform::DeviceProfile::Parse(R"({"services": {"videoAds": {"zones": {
            "z0": {"rewarded": true, "amount": 1}, "z1": {"rewarded": true, "amount": 1}}}}})",
                                       "video zones")
            .ApplyToEngine();
        // These are "off" switches, so 0 turns a kind on.
        game::GameSettings::get_Instance()->LoadText("featureKind0Off=0,featureKind1Off=0");
        game::VideoAdZones::Zones zones;
        zones.Set(0, "z0");
        zones.Set(1, "z1");
        game::FeatureAvailability::InitializeWith(std::move(zones));
        // Gives the profile one of the feature that the pair case in the feature test opens.
        profile.SetCount("loose_feature", 1);
    }

    // Returns the popups' message texts. A stack that does not exist counts as having no popups.
    [[nodiscard]] std::vector<std::string> PopupTitles() const {
        std::vector<std::string> titles;
        if (game::PopupStack::get_Exists())
            for (const auto& popup : game::PopupStack::get_Instance().get_Popups()) titles.push_back(popup.message);
        return titles;
    }

    LogCapture log;
    UiActionHandler* handler = nullptr;
    game::PlayerProfile profile;
};

// Sees the restore announcement as the dispatch's first filter.
class RestoreWatch : public game::IVromiActionHandler {
public:
    // Notes how many restores had been requested at the moment of the announcement. The existence
    // check comes first, so a store controller that is not there yet reads as 0.
    bool HandleAction(const std::string& action, engine::GameObject* from, const std::any&) override {
        if (action != UiActionHandler::RestorePurchasesStarted) return false;
        sender = from;
        restoresWhenAnnounced =
            game::StoreController::get_Exists() ? game::StoreController::get_Instance()->get_RestoreRequests() : 0;
        return true;
    }
    // Stays at -1 if the announcement never comes, which keeps that case apart from a count of 0.
    int restoresWhenAnnounced = -1;
    engine::GameObject* sender = nullptr;
};

// Every action the dispatch is offered, in order.
class ActionWatch : public game::IVromiActionHandler {
public:
    // Answers true to every action, so each one is reported as handled.
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        actions.push_back(action);
        return true;
    }
    std::vector<std::string> actions;
};

}  // namespace

TEST_F(UiActionHandlerTest, GoingToALocationHandsItToTheFlowScreenAndClosesTheOverlays) {
    ActionWatch watch;
    game::VromiActionDispatch::AddFilter(&watch);
    engine::GameObject* frameObject = engine::GameObject::Create("Frame");
    auto* frame = frameObject->AddComponent<game::UiFrame>();
    frame->firstButton = engine::GameObject::Create("FrameButton")->AddComponent<game::VromiButton>();
    // Switched off beforehand, so that finding it active later proves that the navigation turned
    // it on.
    frame->firstButton->get_gameObject()->SetActive(false);
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    rootObject->AddComponent<game::AppRoot>()->get_MissionSession()->Init();
    auto* flow = engine::GameObject::Create("Flow")->AddComponent<game::GameFlowScreen>();

    // The area is optional: this call names one, and the one for the unknown location passes none.
    game::UiHelpers::GoToLocation("canyon", std::string("north"));
    EXPECT_EQ(flow->get_SelectedLocationId(), "canyon");
    EXPECT_EQ(flow->get_SelectedAreaId(), "north");
    EXPECT_TRUE(frame->firstButton->get_gameObject()->get_activeSelf());

    game::UiHelpers::GoToLocation("atlantis", std::nullopt);  // no such location
    EXPECT_EQ(flow->get_SelectedLocationId(), "canyon");
    (void)game::VromiActionDispatch::RemoveFilter(&watch);
    // Two entries: the unknown location changed no selection, yet its call still asked for the
    // overlays to be hidden.
    EXPECT_EQ(watch.actions, (std::vector<std::string>{"HideOverlays", "HideOverlays"}));
}

TEST_F(UiActionHandlerTest, FeatureActionsOpenTheirKindOrSayWhyNot) {
    // Keeps the record alive for the whole test, since the pair in the table receives just the raw
    // pointer.
    const auto owned = engine::ScriptableObject::CreateInstance<game::FeatureDefinition>();
    game::FeatureDefinition* unowned = owned.get();
    unowned->set_Key("loose_feature");
    // The feature action takes its record from a pair, and anything else in the data, or nothing,
    // leads to kind 0. A pair whose record is null is different: it shows nothing and does not
    // fall back.
    const struct {
        const char* name;
        std::string action;
        std::any data;
        bool offline;
        std::vector<std::string> shown;
        std::vector<std::string> popups;
    } cases[] = {
        {"kind 1", UiActionHandler::OpenFeatureKind1, {}, false, {"free_ammo_refill"}, {}},
        {"a kind without a record", UiActionHandler::OpenFeatureKind4, {}, false, {}, {}},
        {"feature without data falls back to kind 0", UiActionHandler::OpenFeature, {}, false, {"double_coins"}, {}},
        {"feature with other data falls back to kind 0", UiActionHandler::OpenFeature, std::string("x"), false,
         {"double_coins"}, {}},
        {"feature of a pair", UiActionHandler::OpenFeature, game::ObjectPair(unowned, nullptr), false,
         {"loose_feature"}, {}},
        {"a pair without a record", UiActionHandler::OpenFeature, game::ObjectPair(nullptr, nullptr), false, {}, {}},
        {"offline, the connection popup first", UiActionHandler::OpenFeatureKind1, {}, true, {}, {"No connection"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFeatureGate();
        game::PopupStack::ClearInstance();
        // Set for every case, so the offline case cannot affect one that follows it.
        engine::Application::set_internetReachability(c.offline ? engine::NetworkReachability::NotReachable
                                                                 : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // True is expected in every row, including those where no feature is shown.
        EXPECT_TRUE(handler->HandleAction(c.action, nullptr, c.data));
        EXPECT_EQ(game::FeatureAvailability::get_Shown(), c.shown);
        EXPECT_EQ(PopupTitles(), c.popups);
    }
    // A closed feature: no record gets through the gate.
    engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // An unknown name is the contrast: the handler returns false, leaving the action to others.
    EXPECT_FALSE(handler->HandleAction("NotAnAction", nullptr, {}));
}

TEST_F(UiActionHandlerTest, LinksOpenTheirConfiguredAddressAndNothingWithoutOne) {
    // No content store is set up yet, so there is no address. The action is still handled, and the
    // warning names it.
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::OpenLinkUrl1, nullptr, {}));
    EXPECT_TRUE(engine::Application::get_openedURLs().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, UiActionHandler::OpenLinkUrl1));

    // The addresses are the configuration's three action links.
    game::ContentStore::InitializeWith(
        {{"Links", "<Configuration><Entry name=\"Actions.Url2\">https://example.com/news</Entry>"
                   "<Entry name=\"Actions.Url3\"></Entry></Configuration>"}});
    // Confirms that the configuration is readable before the handler is asked, so a failure
    // further down points at the handler. The keys were already consulted above without content,
    // and must now return the new value.
    ASSERT_EQ(game::ConfigKeys::get_ActionUrl2(), "https://example.com/news");
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::OpenLinkUrl2, nullptr, {}));
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::OpenLinkUrl3, nullptr, {}));
    EXPECT_EQ(engine::Application::get_openedURLs(), std::vector<std::string>{"https://example.com/news"});
}

// Walks through four stages: no local user, a user without a service host, a first press with a
// host, and a second press.
TEST_F(UiActionHandlerTest, GameCentreSignsInOnlyThroughAnExistingServiceHost) {
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::OpenGameCentre, nullptr, {}));  // no local user
    engine::Social::SetLocalUser(true);
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::OpenGameCentre, nullptr, {}));
    EXPECT_EQ(engine::Social::get_localUser()->authenticateCalls, 0);
    // Asks with get_Exists because get_Instance creates the host. The handler must not have
    // brought it into being as a side effect.
    EXPECT_FALSE(game::DeviceInfo::get_Exists());

    // This call creates the host, which is what allows the next action to sign in.
    ASSERT_NE(game::DeviceInfo::get_Instance(), nullptr);
    ASSERT_TRUE(game::DeviceInfo::get_Exists());
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::OpenGameCentre, nullptr, {}));
    EXPECT_EQ(engine::Social::get_localUser()->authenticateCalls, 1);
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::OpenGameCentre, nullptr, {}));
    // Still one sign-in: the second press opens the achievements view instead of authenticating
    // again.
    EXPECT_EQ(engine::Social::get_localUser()->authenticateCalls, 1);
    EXPECT_EQ(engine::Social::get_AchievementViews(), 1);
}

TEST_F(UiActionHandlerTest, SupportClearsTheBadgeAndRestoreAnnouncesItselfFirst) {
    // Starts at 3 so that the 0 afterwards shows a real change.
    game::DeviceInfo::get_Instance()->set_UnreadSupportCount(3);
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::ContactSupport, nullptr, {}));
    EXPECT_EQ(game::DeviceInfo::get_Instance()->get_UnreadSupportCount(), 0);
    // OfferWallManager::Init has not been called in this test, and the wall actions are
    // nevertheless accepted.
    for (const char* wall : {UiActionHandler::OpenOfferWallA, UiActionHandler::OpenOfferWallD})
        EXPECT_TRUE(handler->HandleAction(wall, nullptr, {}));

    RestoreWatch watch;
    game::VromiActionDispatch::AddFilter(&watch);
    EXPECT_TRUE(handler->HandleAction(UiActionHandler::StartRestorePurchases, nullptr, {}));
    (void)game::VromiActionDispatch::RemoveFilter(&watch);
    // Zero means that the announcement was seen and came before the request. A 1 would mean the
    // wrong order, and -1 no announcement at all.
    EXPECT_EQ(watch.restoresWhenAnnounced, 0);
    EXPECT_EQ(watch.sender, handler->get_gameObject());
    EXPECT_EQ(game::StoreController::get_Instance()->get_RestoreRequests(), 1);
}

namespace {

// Counts recorded client calls that begin with the launch name. rfind with position 0 is a prefix
// test, so any text after the name is accepted and other calls, such as those made during
// initialisation, are left out.
std::size_t OfferWallLaunches() {
    std::size_t launches = 0;
    for (const std::string& call : platform::OfferWallClient::get_calls())
        if (call.rfind("LaunchOfferWall", 0) == 0) ++launches;
    return launches;
}

}  // namespace

TEST_F(UiActionHandlerTest, OfferWallsOpenTheWallAndEarnOffersPrefersTheKindZeroFeature) {
    // The wall actions launch once and send nothing on. Earning offers sends the kind 0 screen
    // action without a launch while that feature is available, and falls back to one wall launch
    // when it is not.
    const struct {
        const char* name;
        const char* action;
        bool kindZeroOff;
        std::size_t launches;
        std::vector<std::string> sent;
    } cases[] = {
        {"offer wall A", UiActionHandler::OpenOfferWallA, false, 1, {}},
        {"offer wall B", UiActionHandler::OpenOfferWallB, false, 1, {}},
        {"offer wall C", UiActionHandler::OpenOfferWallC, false, 1, {}},
        {"offer wall D", UiActionHandler::OpenOfferWallD, false, 1, {}},
        {"earn offers with the kind 0 feature available", UiActionHandler::OpenEarnOffers, false, 0,
         {UiActionHandler::OpenFeatureKind0Screen}},
        {"earn offers without it", UiActionHandler::OpenEarnOffers, true, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFeatureGate();
        // Has to follow ResetFeatureGate, which turns the switch on again. The gate is already
        // initialised by then, so the switch must be looked up when the action runs.
        if (c.kindZeroOff) game::GameSettings::get_Instance()->LoadText("featureKind0Off=1,featureKind1Off=0");
        // The manager is reset and the call list emptied before Init, so the count covers this
        // case alone.
        game::OfferWallManager::Reset();
        platform::OfferWallClient::get_calls().clear();
        game::OfferWallManager::Init("app", "user", "token", false);
        // Created inside the loop, so each case starts with an empty list of actions.
        ActionWatch watch;
        game::VromiActionDispatch::AddFilter(&watch);
        EXPECT_TRUE(handler->HandleAction(c.action, nullptr, {}));
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        EXPECT_EQ(OfferWallLaunches(), c.launches);
        EXPECT_EQ(watch.actions, c.sent);
    }
}
