/*
 * These tests drive AdvisorPanel the way the game does: ShowAdvice picks an entry by key and fills
 * the texts, then the go button's action closes the panel and carries out that entry's go action.
 * Results are read from the panel's texts, the mission session, static screen state and the
 * actions that reach filters on VromiActionDispatch. The fixtures differ in the world around the
 * panel: three plain locations, a rifle with affordable parts, a finished mission with a sale
 * offer, and the shipped assets. In each hand-built world the data files are written before the
 * database loads, and the panel is created after that. Dispatch, database, loader, theme and texts
 * are global, so every fixture undoes what it changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "common/TempAssets.h"
#include "analytics/AnalyticsReporter.h"
#include "gamedata/WeaponDefinition.h"
#include "common/ManualTrustedClock.h"
#include "gamedata/SaleOfferDefinition.h"
#include "screens/ItemLinkRouter.h"
#include "screens/flow/OfferConditions.h"
#include "screens/flow/RifleOfferFixture.h"
#include "screens/tutorial/ConditionFixture.h"
#include "store/StoreActionHandler.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "missions/GameState.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "presentation/MusicManager.h"
#include "profile/PlayerProfile.h"
#include "screens/ActionWatch.h"
#include "store/AdvisorPanel.h"
#include "store/CarrouselScreen.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"
#include "weapons/PlayerShooter.h"

namespace {

using game::AdvisorPanel;
using Entry = AdvisorPanel::AdvisorEntry;

// A panel with its three texts, an extra object, a portrait anchor and an
// alternative layout, over game data with three locations in group 0.
class AdvisorPanelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The temporary assets must exist before the documents are written, and the database is
        // reset and loaded only after that, so LoadAllTables reads this index and these three
        // locations.
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Locations", "Locations"}}));
        // Row order matters. The travel tests count locations of group 0 from 1, so "2" means
        // canyon and "3" means marsh.
        assets->WriteResource("GameData/Locations",
                              DataAssetDocument("LocationDefinition", {{{"id", "forest"}, {"group", "0"}},
                                                                       {{"id", "canyon"}, {"group", "0"}},
                                                                       {{"id", "marsh"}, {"group", "0"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        // The singleton now points at a member of this fixture, so TearDown has to clear it before
        // the fixture is destroyed.
        game::PlayerProfile::SetInstance(&profile);
        game::UiHelpers::SetText("advice.title", "A tip");
        game::UiHelpers::SetText("advice.body", "Plain advice");
        game::UiHelpers::SetText("advice.go", "Take me there");
        game::VromiActionDispatch::AddFilter(&watch);

        engine::GameObject* object = engine::GameObject::Create("Advisor");
        // The object stays inactive while its fields are wired, so that activation at the end of
        // SetUp finds the texts, anchors and entries in place.
        object->SetActive(false);
        panel = object->AddComponent<AdvisorPanel>();
        // Child parents the new object to the panel, so panel must be assigned before the first
        // call.
        panel->titleText = Child<game::VromiText>("Title");
        panel->bodyText = Child<game::VromiText>("Body");
        panel->buttonLabel = Child<game::VromiText>("GoLabel");
        panel->extraObject = engine::GameObject::Create("Extra");
        panel->portraitAnchor = engine::GameObject::Create("Portrait")->get_transform();
        panel->alternativeLayout = engine::GameObject::Create("Alternative")->get_transform();
        // Tests address these entries by index and change them in place: 0 has neither button
        // label nor go action, 1 moves to a location, 2 sends an ordinary action. Reordering them
        // would redirect those edits.
        panel->entries = {
            Make("plain", ""),
            Make("travel", "advice.go", AdvisorPanel::kGoLocation, "3"),
            Make("shop", "advice.go", "OpenShop", "rifles"),
        };
        object->SetActive(true);
    }
    // The filter and the profile are members of this fixture, so the globals drop them here while
    // they still exist. The assets go last, after the database and loader that read from them have
    // been reset.
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        game::UiHelpers::ClearTexts();
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
        // The portrait test sets the theme on a global GameState. Clearing it keeps later tests on
        // the default portrait.
        game::GameState::get_Instance().set_ThemeName("");
        assets.reset();
    }

    // Every entry shares one title and body key, so tests tell entries apart by key, label and go
    // action. It stays in the scene by default, so pressing go does not need an AppRoot unless a
    // test turns that off.
    static Entry Make(std::string key, std::string buttonKey, std::string goAction = "", std::string parameter = "") {
        Entry entry;
        entry.key = std::move(key);
        entry.titleKey = "advice.title";
        entry.bodyKey = "advice.body";
        entry.buttonKey = std::move(buttonKey);
        entry.goAction = std::move(goAction);
        entry.goParameter = std::move(parameter);
        entry.stayInScene = true;
        return entry;
    }
    template <class T>
    T* Child(const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->get_transform()->SetParent(panel->get_transform(), false);
        return child->AddComponent<T>();
    }
    // The application root with a mission session, whose location a location move sets.
    game::MissionSession* MakeSession() {
        engine::GameObject* rootObject = engine::GameObject::Create("Root");
        // The scheduler and the effects are put on the object first, so both are present when
        // AppRoot is added. The session is initialised before a test gets it.
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        game::MissionSession* session = rootObject->AddComponent<game::AppRoot>()->get_MissionSession();
        session->Init();
        return session;
    }
    // The action is handed straight to the panel, not sent through the dispatch, so the watch
    // records only what the panel itself sends. True is expected even when no entry is current.
    void PressGo() { EXPECT_TRUE(panel->HandleAction(AdvisorPanel::kGoButtonAction, nullptr, {})); }

    std::unique_ptr<TempAssets> assets;
    LogCapture log;
    game::PlayerProfile profile;
    ActionWatch watch;
    AdvisorPanel* panel = nullptr;
};

TEST_F(AdvisorPanelTest, AReadyTextIsShownAsTheBodyAsItIs) {
    // The body arrives ready made beside the key, so its {0} must survive, while the title still
    // comes from the entry's text key.
    panel->ShowAdvice(AdvisorPanel::UiActionTextData{"shop", "Buy {0} now"});
    ASSERT_NE(panel->get_CurrentEntry(), nullptr);
    EXPECT_EQ(panel->get_CurrentEntry()->key, "shop");
    EXPECT_EQ(panel->bodyText->get_Text(), "Buy {0} now");
    EXPECT_EQ(panel->titleText->get_Text(), "A tip");
    // Comparing the whole list also proves that showing advice sends this one action and nothing
    // else.
    EXPECT_EQ(watch.actions, std::vector<std::string>{AdvisorPanel::kAdviceShownAction});

    panel->ShowAdvice(std::string("plain"));  // a key alone: the body from its text key
    EXPECT_EQ(panel->bodyText->get_Text(), "Plain advice");
}

TEST_F(AdvisorPanelTest, AnUnknownKeyClosesAndTheGoButtonThenOnlyCloses) {
    // A known entry is shown first, so the null entry below proves that the unknown key cleared it
    // and not that none was ever set.
    panel->ShowAdvice(std::string("shop"));
    watch.actions.clear();
    panel->ShowAdvice(std::string("no_such_advice"));
    EXPECT_EQ(panel->get_CurrentEntry(), nullptr);
    EXPECT_EQ(watch.actions, std::vector<std::string>{game::UiHelpers::kCloseAction});

    watch.actions.clear();
    PressGo();
    // The earlier shop entry would have sent OpenShop as well. Close alone shows that its go
    // action was dropped along with the entry.
    EXPECT_EQ(watch.actions, std::vector<std::string>{game::UiHelpers::kCloseAction});
    // False tells the caller that the panel did not handle the action.
    EXPECT_FALSE(panel->HandleAction("SomethingElse", nullptr, {}));

    // An empty key shows the current entry again, or closes without one.
    watch.actions.clear();
    // An empty std::any and an empty string both count as no key. Here no entry is current, so the
    // panel closes; further down, "plain" is current and is announced again.
    panel->ShowAdvice(std::any());
    EXPECT_EQ(watch.actions, std::vector<std::string>{game::UiHelpers::kCloseAction});
    panel->ShowAdvice(std::string("plain"));
    watch.actions.clear();
    panel->ShowAdvice(std::string());
    ASSERT_NE(panel->get_CurrentEntry(), nullptr);
    EXPECT_EQ(panel->get_CurrentEntry()->key, "plain");
    EXPECT_EQ(watch.actions, std::vector<std::string>{AdvisorPanel::kAdviceShownAction});
}

TEST_F(AdvisorPanelTest, AButtonLabelHiddenForAnEntryWithoutItsKeyShowsForOneWithIt) {
    // The order is the point: the label is hidden first and must come back for the next entry,
    // unlike the extra object, which stays hidden once an entry has hidden it.
    panel->ShowAdvice(std::string("plain"));
    EXPECT_FALSE(panel->buttonLabel->get_gameObject()->get_activeSelf());
    panel->ShowAdvice(std::string("shop"));
    EXPECT_TRUE(panel->buttonLabel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(panel->buttonLabel->get_Text(), "Take me there");
}

TEST_F(AdvisorPanelTest, TheLocationActionGoesToTheNumberedLocationOfGroupZero) {
    game::MissionSession* session = MakeSession();
    // Starting at forest makes the first case a real move, since none of the cases expects forest.
    session->SetLocationSceneName("forest");
    const struct {
        const char* parameter;
        const char* selected;  // the session's location afterwards
    } cases[] = {{"3", "marsh"}, {"2", "canyon"}, {"x3", "canyon"}, {"4", "canyon"}, {"0", "canyon"}};
    // The session is not reset between passes, so a rejected parameter shows up as the previous
    // location. "3" selects marsh and "2" canyon; then "x3" is not a number, "4" is past the three
    // locations and "0" is below the first, so canyon remains three times.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        panel->entries[1].goParameter = c.parameter;
        panel->ShowAdvice(std::string("travel"));
        PressGo();
        EXPECT_EQ(session->get_LocationSceneName(), c.selected);
    }
}

TEST_F(AdvisorPanelTest, AnyOtherGoActionIsSentWithItsParameter) {
    panel->ShowAdvice(std::string("shop"));
    std::vector<std::any> data;
    // ActionWatch is compared by action names, so this filter keeps the data. It stores only
    // OpenShop's, because the close action passes through too, and returns false so that the
    // action is not consumed.
    struct Keep : game::IVromiActionHandler {
        std::vector<std::any>* data;
        bool HandleAction(const std::string& action, engine::GameObject*, const std::any& value) override {
            if (action == "OpenShop") data->push_back(value);
            return false;
        }
    } keep;
    keep.data = &data;
    game::VromiActionDispatch::AddFilter(&keep);
    watch.actions.clear();
    PressGo();
    (void)game::VromiActionDispatch::RemoveFilter(&keep);
    // The panel closes before it sends the go action, and the comparison fixes that order.
    EXPECT_EQ(watch.actions, (std::vector<std::string>{game::UiHelpers::kCloseAction, "OpenShop"}));
    ASSERT_EQ(data.size(), 1u);
    // any_cast throws when the held type differs, so this also checks that the parameter travels
    // as a std::string.
    EXPECT_EQ(std::any_cast<std::string>(data[0]), "rifles");
}

TEST_F(AdvisorPanelTest, AnEntryThatLeavesTheSceneReturnsToTheMenuBeforeItsGoActionRuns) {
    // The music manager is made only while the engine plays (the assets folder reset that).
    engine::Application::SetPlaying(true);
    (void)MakeSession();
    game::AppRoot* root = game::AppRoot::get_Instance();
    ASSERT_NE(root, nullptr);
    // State is sampled inside the dispatch, at the moment OpenShop is sent. Looking after PressGo
    // returns could not show whether the scene was left before or after the go action.
    struct AtGo : game::IVromiActionHandler {
        game::AppRoot* root = nullptr;
        std::vector<bool> shooterThere;
        std::vector<std::string> music;
        bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
            if (action != "OpenShop") return false;
            shooterThere.push_back(root->get_Shooter() != nullptr);
            const game::MusicManager* manager = game::MusicManager::get_Instance();
            // A missing manager is recorded as text, which keeps the comparison valid and makes a
            // failure readable.
            music.push_back(manager != nullptr ? manager->get_LastRequestedPath() : "no music manager");
            return false;
        }
    } atGo;
    atGo.root = root;
    game::VromiActionDispatch::AddFilter(&atGo);
    // Staying runs first. Leaving requests the menu music, and the staying pass expects the last
    // requested path to be something else.
    for (const bool stay : {true, false}) {
        SCOPED_TRACE(stay ? "stays in the scene" : "leaves the scene");
        // Each pass needs its own shooter, because leaving the scene takes the previous one off
        // the root.
        auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        root->set_Shooter(shooter);
        panel->entries[2].stayInScene = stay;
        panel->ShowAdvice(std::string("shop"));
        PressGo();
        // Calling back() on an empty vector is undefined, so the test stops here if the go action
        // never arrived.
        ASSERT_FALSE(atGo.shooterThere.empty());
        EXPECT_EQ(atGo.shooterThere.back(), stay) << "the shooter is gone by the time the go action is sent";
        EXPECT_EQ(atGo.music.back() == game::ContentStore::MakePath(game::AppRoot::kMusicFolder,
                                                                    game::AppRoot::kMenuMusicName),
                  !stay)
            << atGo.music.back();
        EXPECT_EQ(root->get_Shooter() != nullptr, stay);
        root->set_Shooter(nullptr);
    }
    (void)game::VromiActionDispatch::RemoveFilter(&atGo);
    // One OpenShop for each of the two passes; a repeated send would make this three or more.
    EXPECT_EQ(atGo.shooterThere.size(), 2u);
}

TEST_F(AdvisorPanelTest, AnEntryResetsTheAdviceCounterHidesTheExtraObjectForGoodAndPicksItsLayout) {
    // Starting from 4 makes the zero below a visible reset and not a default.
    profile.set_AdviceCounter(4);
    panel->entries[0].resetAdviceCounter = true;
    // Layout 1 shows the alternative layout and hides the portrait anchor. The shop entry keeps
    // its default layout, which swaps them back.
    panel->entries[0].layout = 1;
    // The shop entry asks for the extra object, yet stays without it, because "plain" is shown
    // first and has already hidden it. Showing shop first would not test that.
    panel->entries[2].showExtraObject = true;
    panel->ShowAdvice(std::string("plain"));
    EXPECT_EQ(profile.get_AdviceCounter(), 0);
    EXPECT_FALSE(panel->extraObject->get_activeSelf());
    EXPECT_FALSE(panel->portraitAnchor->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->alternativeLayout->get_gameObject()->get_activeSelf());

    panel->ShowAdvice(std::string("shop"));
    EXPECT_FALSE(panel->extraObject->get_activeSelf());  // never shown again here
    EXPECT_TRUE(panel->portraitAnchor->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->alternativeLayout->get_gameObject()->get_activeSelf());
}

}  // namespace

namespace {

TEST_F(AdvisorPanelTest, PlaceholdersThatDoNotFitTheLiveDataLeaveTheTextUnfilled) {
    // Without a mission the advised location index is 0: the text shows location 1.
    const struct {
        // Filling is all or nothing. {0} becomes index 0 plus 1, so "1"; a {1} with no second
        // value, or a brace left open, keeps the whole text as written, including a {0} that could
        // have been filled.
        const char* body;
        const char* shown;
    } cases[] = {{"Try location {0}", "Try location 1"},
                 {"Location {0} of {1}", "Location {0} of {1}"},
                 {"Broken {0", "Broken {0"}};
    // This action and parameter pair is what makes the body take a location number, so the plain
    // entry borrows it.
    panel->entries[0].goAction = AdvisorPanel::kGoFilteredList;
    panel->entries[0].goParameter = AdvisorPanel::kParameterEquippedClass;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The text is replaced under the same key before each ShowAdvice, which looks it up again
        // when it shows the entry.
        game::UiHelpers::SetText("advice.body", c.body);
        panel->ShowAdvice(std::string("plain"));
        EXPECT_EQ(panel->bodyText->get_Text(), c.shown);
    }
}

TEST_F(AdvisorPanelTest, GoingToAnUpgradeOrOfferThatIsNotThereOnlyClosesAndLogs) {
    const char* actions[] = {AdvisorPanel::kGoCarrousel, AdvisorPanel::kGoMissionSale, AdvisorPanel::kGoLocationSale};
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        panel->entries[2].goAction = action;
        panel->entries[2].goParameter = AdvisorPanel::kParameterUpgrade;
        panel->ShowAdvice(std::string("shop"));
        // Showing the entry sends an action of its own, so the watch and the log are emptied after
        // it and the checks below cover the press alone.
        watch.actions.clear();
        log.Clear();
        PressGo();
        // With no target the go action itself is held back: only the close is sent, together with
        // exactly one warning.
        EXPECT_EQ(watch.actions, std::vector<std::string>{game::UiHelpers::kCloseAction});
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
    }
    // The pending request is static. A carousel advice without an upgrade must not leave one
    // behind for the next screen to open on.
    EXPECT_FALSE(game::CarrouselScreen::get_PendingRequest().has_value());
}

TEST_F(AdvisorPanelTest, TheCarrouselWithoutAParameterOpensAtTheEquippedWeaponsFirstSlot) {
    panel->entries[2].goAction = AdvisorPanel::kGoCarrousel;
    panel->entries[2].goParameter = "";
    panel->ShowAdvice(std::string("shop"));
    watch.actions.clear();
    PressGo();
    // The press leaves its target in CarrouselScreen's static request. With an empty parameter
    // that is the weapon in equipment place 0, slot 1, marked as a default and not as a slot the
    // advice chose.
    const std::optional<game::CarrouselRequest> request = game::CarrouselScreen::TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->weaponId, profile.GetEquippedWeaponId(0));
    EXPECT_EQ(request->slotId, 1);
    EXPECT_TRUE(request->slotIsDefault);
    EXPECT_EQ(watch.actions, (std::vector<std::string>{game::UiHelpers::kCloseAction, AdvisorPanel::kGoCarrousel}));
}

}  // namespace

namespace {

TEST_F(AdvisorPanelTest, ThePortraitOfTheThemeIsMadeUnderTheAnchorElseTheDefaultOne) {
    // The prefab is written inactive, so the active check at the end proves that the panel
    // switches the portrait on. %s takes the name that tells the two portraits apart.
    constexpr const char* kPortrait = R"({"objects": [{"id": 1, "name": "%s", "active": false, "components": [
      {"id": 2, "type": "engine.Transform"}]}]})";
    // The filled template stays well under 256 characters. A much longer one would be cut off by
    // snprintf and leave broken JSON.
    char winter[256];
    std::snprintf(winter, sizeof winter, kPortrait, "WinterAdvisor");
    char plain[256];
    std::snprintf(plain, sizeof plain, kPortrait, "PlainAdvisor");
    // The theme name is part of the file name, so "winter" finds this file, while "summer" and the
    // empty theme find none and fall back to the default portrait.
    assets->Write(std::string("Resources/") + AdvisorPanel::kPortraitPrefix + "winter.prefab.json", winter);
    assets->Write(
        std::string("Resources/") + AdvisorPanel::kPortraitPrefix + AdvisorPanel::kDefaultPortraitName + ".prefab.json",
        plain);
    // The portraits are written under Resources, so the loader is switched to read from there.
    // TearDown resets the mode.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    const struct {
        const char* theme;
        const char* portrait;
    } cases[] = {{"winter", "WinterAdvisor"}, {"summer", "PlainAdvisor"}, {"", "PlainAdvisor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        game::GameState::get_Instance().set_ThemeName(c.theme);
        // A fresh anchor for each pass keeps the child count at 1, because portraits made earlier
        // stay under their own anchors.
        engine::Transform* anchor = engine::GameObject::Create("Anchor")->get_transform();
        panel->portraitAnchor = anchor;
        // Start is called by hand to build the portrait again for the new theme and anchor.
        panel->Start();
        ASSERT_EQ(anchor->get_childCount(), 1);
        engine::GameObject* made = anchor->GetChild(0)->get_gameObject();
        // rfind with position 0 matches only at the beginning, so the made object may carry a
        // suffix after the prefab's name.
        EXPECT_EQ(made->get_name().rfind(c.portrait, 0), 0u) << made->get_name();
        EXPECT_TRUE(made->get_activeSelf());
    }
}

TEST_F(AdvisorPanelTest, OpeningWithoutThePrefabMakesNothingAndLogs) {
    // The fixture already has a panel of its own, so the count is compared with this value and not
    // with zero.
    const std::size_t before = engine::Object::FindObjectsOfType<AdvisorPanel>().size();
    log.Clear();
    EXPECT_EQ(AdvisorPanel::Open(std::string("plain")), nullptr);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AdvisorPanel>().size(), before);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
}

// The condition fixture's small game (a rifle with scope and grip parts, the
// canyon's mission asking for class 3) with weapon categories and a class
// listing, and a panel whose body is filled from the live data.
class AdvisorPlaceholderTest : public ConditionFixture {
protected:
    void SetUp() override {
        ConditionFixture::SetUp();
        // ConditionFixture::SetUp creates the assets behind assetsHolder, so it has to run before
        // this reference is taken.
        TempAssets& assets = *assetsHolder;
        WriteDataIndex({"WeaponCategories", "StoreListings"});
        // A category is found by the number of the upgrade's slot: slot 12 leads to cat_grip and
        // so to "Grips".
        assets.WriteResource("GameData/WeaponCategories",
                             DataAssetDocument("WeaponCategoryDefinition",
                                               {{{"id", "cat_scope"}, {"categoryNumber", "4"}, {"nameKey", "cat.scope"}},
                                                {{"id", "cat_grip"}, {"categoryNumber", "12"}, {"nameKey", "cat.grip"}}}));
        // The listing's id is the enum text of class 3, which is how a weapon class leads to its
        // listing. No other class gets one here, and the go button test relies on that.
        assets.WriteResource("GameData/StoreListings",
                             DataAssetDocument("StoreListingDefinition",
                                               {{{"id", game::WeaponDefinition::GetEnumText(3)},
                                                 {"nameKey", "listing.class3"}}}));
        // The index changed: a new database reads it afresh.
        TempAssets::ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::UiHelpers::SetText("cat.scope", "Scopes");
        game::UiHelpers::SetText("cat.grip", "Grips");
        game::UiHelpers::SetText("listing.class3", "Sidearms");
        engine::GameObject* object = engine::GameObject::Create("Advisor");
        panel = object->AddComponent<AdvisorPanel>();
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->get_transform()->SetParent(object->get_transform(), false);
        // Only the body text is wired. Title, button label, extra object and anchors stay unset,
        // and ShowAdvice has to work without them.
        panel->bodyText = body->AddComponent<game::VromiText>();
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        // Showing advice writes the key and the screen context into static analytics state, which
        // would otherwise carry over into the next test.
        game::AnalyticsReporter::set_AdviceKey("");
        game::AnalyticsReporter::ResetScreenContext();
        ConditionFixture::TearDown();
    }
    // The body shown for an entry with that body text, go action and parameter.
    std::string Body(const char* text, const char* goAction, const char* parameter) {
        game::UiHelpers::SetText("advice.body", text);
        Entry entry;
        entry.key = std::string("advice_") + parameter;
        entry.bodyKey = "advice.body";
        entry.goAction = goAction;
        entry.goParameter = parameter;
        entry.stayInScene = true;
        panel->entries = {entry};
        panel->ShowAdvice(entry.key);
        EXPECT_EQ(game::AnalyticsReporter::get_AdviceKey(), entry.key);
        return panel->bodyText->get_Text();
    }

    AdvisorPanel* panel = nullptr;
};

TEST_F(AdvisorPlaceholderTest, TheBodyNamesTheAffordableUpgradesCategoryAndTheMissingClassesListing) {
    Equip({"rifle"});
    // The coins are what make the grip affordable. Spending the same 100 further down removes
    // every affordable upgrade and leaves {0} in place.
    profile.get_Wallet().AddWithReason("coins", 100, 3, 0);
    // The dearest affordable upgrade is the grip, in slot 12.
    EXPECT_EQ(Body("Fit better {0}", AdvisorPanel::kGoCarrousel, AdvisorPanel::kParameterUpgrade), "Fit better Grips");
    EXPECT_EQ(game::AnalyticsReporter::get_ScreenContext(), game::ScreenContext::Advice);
    EXPECT_EQ(Body("No {0} in sight", AdvisorPanel::kGoCarrousel, "other"), "No {0} in sight")
        << "another parameter leaves the text";
    // The canyon's mission asks for class 3, which the rifle is not.
    EnterMission("m_canyon");
    EXPECT_EQ(Body("Take one of the {0}", AdvisorPanel::kGoFilteredList, AdvisorPanel::kParameterMissingStat),
              "Take one of the Sidearms");
    EXPECT_EQ(Body("Try area {0}", AdvisorPanel::kGoFilteredList, AdvisorPanel::kParameterEquippedClass),
              "Try area 2")
        << "the rifle reaches from location index 1";
    // With nothing to upgrade or nothing missing the text stays as it is.
    ASSERT_TRUE(profile.get_Wallet().Spend("coins", 100));
    EXPECT_EQ(Body("Fit better {0}", AdvisorPanel::kGoCarrousel, AdvisorPanel::kParameterUpgrade), "Fit better {0}");
    // The forest mission asks for nothing the rifle lacks, so there is no missing class to name.
    EnterMission("m_forest");
    EXPECT_EQ(Body("Take one of the {0}", AdvisorPanel::kGoFilteredList, AdvisorPanel::kParameterMissingStat),
              "Take one of the {0}");
}

TEST_F(AdvisorPlaceholderTest, TheGoButtonOpensTheUpgradesSlotAndTheListingOfTheMissingOrEquippedClass) {
    Equip({"rifle"});
    profile.get_Wallet().AddWithReason("coins", 100, 3, 0);
    // Only sends whose data is UiActionOptions are kept. The pointer form of any_cast gives null
    // for other types, so the close and carousel actions pass by unrecorded and the count of three
    // below covers the list presses alone.
    struct Options : game::IVromiActionHandler {
        std::vector<std::pair<std::string, game::UiActionOptions>> sent;
        bool HandleAction(const std::string& action, engine::GameObject*, const std::any& data) override {
            if (const auto* options = std::any_cast<game::UiActionOptions>(&data)) sent.emplace_back(action, *options);
            return false;
        }
    } options;
    game::VromiActionDispatch::AddFilter(&options);
    // Body makes the entry current, and the press then acts on it. The text has no placeholder, so
    // only the go action matters here.
    const auto go = [this](const char* goAction, const char* parameter) {
        (void)Body("Go", goAction, parameter);
        EXPECT_TRUE(panel->HandleAction(AdvisorPanel::kGoButtonAction, nullptr, {}));
    };
    // The carousel opens on the upgrade's gun and slot, not the default slot.
    go(AdvisorPanel::kGoCarrousel, AdvisorPanel::kParameterUpgrade);
    const std::optional<game::CarrouselRequest> request = game::CarrouselScreen::TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->weaponId, "rifle");
    // 12 is the grip's slot, the same upgrade the placeholder test names "Grips".
    EXPECT_EQ(request->slotId, 12);
    EXPECT_FALSE(request->slotIsDefault);
    // The filtered list is opened for the listing of the missing class, or of the first equipped gun's class.
    EnterMission("m_canyon");
    // The order of these three presses fixes the indexes used below: 0 is the missing class, 1 the
    // equipped class, 2 a plain parameter.
    go(AdvisorPanel::kGoFilteredList, AdvisorPanel::kParameterMissingStat);
    go(AdvisorPanel::kGoFilteredList, AdvisorPanel::kParameterEquippedClass);
    go(AdvisorPanel::kGoFilteredList, "rifles");
    (void)game::VromiActionDispatch::RemoveFilter(&options);
    ASSERT_EQ(options.sent.size(), 3u);
    for (const auto& [action, sent] : options.sent) EXPECT_EQ(action, AdvisorPanel::kGoFilteredList);
    EXPECT_EQ(options.sent[0].second.TargetKey, std::optional<std::string>(game::WeaponDefinition::GetEnumText(3)));
    // FlagOne separates the cases: it is off for both class parameters, even when no listing was
    // found, and on when the parameter is an ordinary one.
    EXPECT_FALSE(options.sent[0].second.FlagOne);
    EXPECT_TRUE(options.sent[0].second.FlagThree);
    EXPECT_FALSE(options.sent[0].second.FlagFour);
    // The rifle's class has no listing here: the parameter stays the data.
    EXPECT_EQ(options.sent[1].second.TargetKey, std::optional<std::string>(AdvisorPanel::kParameterEquippedClass));
    EXPECT_FALSE(options.sent[1].second.FlagOne);
    EXPECT_EQ(options.sent[2].second.TargetKey, std::optional<std::string>("rifles"));
    EXPECT_TRUE(options.sent[2].second.FlagOne) << "any other parameter";
}

// A root after mission_2, whose sale offer sells a badge listed in the store's
// badge group; a panel with the mission-offer advice.
class AdvisorMissionOfferTest : public RifleOfferFixture {
protected:
    void SetUp() override {
        RifleOfferFixture::SetUp();
        // A fixed time is set before the data loads and the game boots, so the result does not
        // depend on the machine's clock.
        clock.Sync(game::DateTime::FromCivil(2026, 3, 15, 12, 0, 0, game::DateTimeKind::Utc));
        std::vector<Table> tables =
            RifleStoreTables({{{"key", "mission_offer"}, {"missionId", "mission_2"}, {"storeItemId", "store_badge"},
                               {"missionFirstMin", "1"}, {"missionSecondMin", "1"}, {"missionTotalMin", "1"}}});
        // The shared rifle tables are edited by reference before LoadDatabase reads them. A row is
        // recognised by its id cell: store_badge gains the name used in the status text, and
        // listing_badge the group that the link must report.
        for (Table& table : tables)
            for (DataAssetRow& row : table.rows) {
                const bool badge = std::find(row.begin(), row.end(), std::pair<std::string, std::string>{"id", "store_badge"}) != row.end();
                if (badge) row.push_back({"nameKey", "badge.name"});
                if (std::find(row.begin(), row.end(), std::pair<std::string, std::string>{"id", "listing_badge"}) != row.end())
                    row.push_back({"groupKeys", "Badges"});
            }
        LoadDatabase(tables);
        BootIntoAftermath();
        game::UiHelpers::SetText("badge.name", "Gold Badge");
        // The status text takes the item's name for {0}, so with the name set above it reads
        // "Another go for the Gold Badge".
        game::UiHelpers::SetText(game::SaleOfferDefinition::kSecondStatusKey, "Another go for the {0}");
        game::UiHelpers::SetText("advice.body", "Plain advice");
        engine::GameObject* object = engine::GameObject::Create("Advisor");
        panel = object->AddComponent<AdvisorPanel>();
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->get_transform()->SetParent(object->get_transform(), false);
        panel->bodyText = body->AddComponent<game::VromiText>();
        Entry entry;
        entry.key = "offer";
        entry.bodyKey = "advice.body";
        entry.goAction = AdvisorPanel::kGoMissionSale;
        entry.stayInScene = true;
        panel->entries = {entry};
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        game::AnalyticsReporter::set_AdviceKey("");
        RifleOfferFixture::TearDown();
    }

    ManualTrustedClock clock;
    AdvisorPanel* panel = nullptr;
};

TEST_F(AdvisorMissionOfferTest, TheMissionOfferAdviceShowsTheOffersStatusAndItsGoActivatesItAndOpensItsItem) {
    // The fixture has already booted into the state after mission_2, so its offer is available
    // here without playing the mission.
    game::SaleOfferDefinition* offer = game::CurrentMissionEntries::GetLastSorted();
    ASSERT_NE(offer, nullptr);
    panel->ShowAdvice(std::string("offer"));
    EXPECT_EQ(panel->bodyText->get_Text(), "Another go for the Gold Badge") << "the status replaces the body";

    // All action names are kept, but only item links are kept as data. That shows both that the
    // link was sent and that the entry's own go action was not.
    struct Links : game::IVromiActionHandler {
        std::vector<std::string> actions;
        std::vector<std::shared_ptr<game::ItemLinkData>> links;
        bool HandleAction(const std::string& action, engine::GameObject*, const std::any& data) override {
            actions.push_back(action);
            if (const auto* link = std::any_cast<std::shared_ptr<game::ItemLinkData>>(&data)) links.push_back(*link);
            return false;
        }
    } links;
    game::VromiActionDispatch::AddFilter(&links);
    // Checked after the advice has been shown: showing the offer must not activate it, only the
    // press may.
    EXPECT_FALSE(offer->get_Activated());
    EXPECT_TRUE(panel->HandleAction(AdvisorPanel::kGoButtonAction, nullptr, {}));
    (void)game::VromiActionDispatch::RemoveFilter(&links);
    EXPECT_TRUE(offer->get_Activated());
    ASSERT_EQ(links.links.size(), 1u);
    EXPECT_EQ(links.links[0]->get_GroupKey(), "Badges");
    // Pointer equality: the link refers to the database's own store item and not to a copy.
    EXPECT_EQ(links.links[0]->get_Item(), game::GameDatabase::get_Instance().GetStoreItem("store_badge"));
    EXPECT_TRUE(links.links[0]->get_FromSaleOffer());
    EXPECT_EQ(std::count(links.actions.begin(), links.actions.end(), AdvisorPanel::kGoMissionSale), 0)
        << "the offer's go action itself is not sent";
}

}  // namespace

namespace {

// The shipped advisor panel over the shipped assets.
class ShippedAdvisorPanelTest : public ShippedGameFixture {
protected:
    // The loading mode and the theme are global and are changed by the test below, so they are
    // restored before the base fixture shuts down.
    void TearDown() override {
        game::ContentLoader::ResetLoadingMode();
        game::GameState::get_Instance().set_ThemeName("");
        ShippedGameFixture::TearDown();
    }
};

TEST_F(ShippedAdvisorPanelTest, TheShippedPanelShowsTheDefaultPortraitUnderItsAnchorForAnyTheme) {
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    // A theme without a portrait of its own falls back to the default one.
    game::GameState::get_Instance().set_ThemeName("no_such_theme");
    AdvisorPanel* panel = AdvisorPanel::Open(std::string("advice_upgrade"));
    ASSERT_NE(panel, nullptr);
    // The portrait is made when the panel starts, so one step has to pass before the anchor has a
    // child.
    Step();
    const engine::Transform* anchor = panel->portraitAnchor.get();
    ASSERT_NE(anchor, nullptr);
    ASSERT_EQ(anchor->get_childCount(), 1);
    const engine::GameObject* portrait = anchor->GetChild(0)->get_gameObject();
    EXPECT_EQ(portrait->get_name().rfind("AdvisorPortrait", 0), 0u) << portrait->get_name();
    // This is stricter than the object's own flag, since it also needs the anchor and everything
    // above it to be active.
    EXPECT_TRUE(portrait->get_activeInHierarchy());
}

}  // namespace
