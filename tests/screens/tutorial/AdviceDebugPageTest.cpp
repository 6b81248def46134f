/*
 * Checks the debug page that fires advice actions, first in isolation and then in the running
 * game. The first fixture registers a filter with the action dispatch, so a pressed option is
 * judged by the sender and key that arrive there. The second loads level 0, waits for the menu and
 * looks at the advisor panel that a press brings up. Options are addressed by index throughout, so
 * the tests depend on the order in which BuildPage adds them.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "common/ShippedGameFixture.h"
#include "debug/DebugOptionGroup.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "presentation/ImpactEffects.h"
#include "screens/tutorial/AdviceDebugPage.h"
#include "store/AdvisorPanel.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::AdviceDebugPage;

// Casts by reference, so an option of another type throws std::bad_cast and fails the test instead
// of yielding null.
game::DebugOptionBool& Option(game::DebugOptionGroup& page, int index) {
    return dynamic_cast<game::DebugOptionBool&>(page.GetOption(index));
}

// The advice actions the dispatch sees, with their sender and data.
class AdviceWatch : public game::IVromiActionHandler {
public:
    // Returns false for other actions and true for the advice action once it is recorded. The
    // payload must hold exactly a std::string, as std::any_cast throws on another type.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override {
        if (action != AdviceDebugPage::kShowAdviceAction) return false;
        senders.push_back(sender);
        keys.push_back(std::any_cast<std::string>(data));
        return true;
    }
    std::vector<engine::GameObject*> senders;
    std::vector<std::string> keys;
};

// Over the shipped assets, whose advisor panel prefab has five entries.
class AdviceDebugPageTest : public EngineFixture {
protected:
    // Builds the world itself over the shipped assets and does not call EngineFixture::SetUp. The
    // resources are unloaded so that assets cached by an earlier test are not found again.
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        engine::Resources::UnloadAll();
        game::VromiActionDispatch::AddFilter(&watch);
    }
    // Takes the filter out first, since the dispatch was given the address of a member that dies
    // with the fixture.
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        EngineFixture::TearDown();
        engine::Resources::UnloadAll();
    }

    AdviceWatch watch;
    LogCapture log;
};

TEST_F(AdviceDebugPageTest, ThePageListsThePanelsEntriesAndEachSendsItsKeyFromTheRoot) {
    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    bool onRoot = false;
    for (int i = 0; i < root.get_Count(); ++i) onRoot = onRoot || &root.GetOption(i) == &AdviceDebugPage::get_PageButton();
    EXPECT_TRUE(onRoot) << "the page button joins the debug menu's root page";
    game::DebugOptionGroup* page = AdviceDebugPage::BuildPage();
    ASSERT_EQ(page->get_Count(), 7);
    EXPECT_EQ(Option(*page, 0).get_Name(), AdviceDebugPage::kBackName);
    EXPECT_EQ(Option(*page, 1).get_Name(), "advice_upgrade");
    EXPECT_EQ(Option(*page, 5).get_Name(), "advice_canyon");
    EXPECT_EQ(Option(*page, 6).get_Name(), "LockedLocationTitle");

    Option(*page, 5).SetValue(true);  // no application root: nothing is sent
    EXPECT_TRUE(watch.keys.empty());
    // The option works as a push button: its value reads false again after a press, even one that
    // sent nothing.
    EXPECT_FALSE(Option(*page, 5).get_BoolValue());

    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    rootObject->AddComponent<game::AppRoot>();
    // The page was built before this root existed, so the sender must be looked up at the press.
    Option(*page, 5).SetValue(true);
    EXPECT_EQ(watch.keys, std::vector<std::string>{"advice_canyon"});
    EXPECT_EQ(watch.senders, std::vector<engine::GameObject*>{rootObject});
}

TEST_F(AdviceDebugPageTest, WithoutTheAdvisorPrefabThePageHasTheBackButtonAndOneRedEntry) {
    TempAssets empty;
    // Drops what was loaded from the shipped assets, so that BuildPage has to look for the prefab
    // among the empty ones.
    engine::Resources::UnloadAll();
    game::DebugOptionGroup* page = AdviceDebugPage::BuildPage();
    ASSERT_EQ(page->get_Count(), 2);
    EXPECT_EQ(Option(*page, 0).get_Name(), AdviceDebugPage::kBackName);
    const engine::Color red = Option(*page, 1).get_Colour();
    EXPECT_EQ(Option(*page, 1).get_Name(), AdviceDebugPage::kNoPanelName);
    EXPECT_EQ(red.r, 1.0f);  // red, as the menu lightens dark colours
    EXPECT_LT(red.g, 0.5f);
    EXPECT_EQ(red.g, red.b);
    EXPECT_EQ(Option(*page, 0).get_Colour().g, 1.0f);  // the back button is white
    Option(*page, 1).SetValue(true);                   // no callback: nothing happens
    EXPECT_TRUE(watch.keys.empty());
}

// The shipped game in its menu: the page's entries open the advisor panel,
// made once under the UI root, at the entry pressed.
class AdviceDebugPageGameTest : public ShippedGameFixture {
protected:
    LogCapture log;
};

TEST_F(AdviceDebugPageGameTest, AnEntryOpensTheAdvisorPanelUnderTheUiRootAndTheNextReusesIt) {
    engine::SceneManager::LoadLevel(0);
    game::AppRoot* root = game::AppRoot::get_Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
    ASSERT_FALSE(root->uiRoots.empty());
    ASSERT_NE(root->uiRoots.front(), nullptr);
    // No panel may exist yet, or the count of one below would not prove that the press made it.
    ASSERT_TRUE(engine::Object::FindObjectsOfType<game::AdvisorPanel>().empty());

    game::DebugOptionGroup* page = AdviceDebugPage::BuildPage();
    ASSERT_EQ(page->get_Count(), 7);
    Option(*page, 5).SetValue(true);
    const std::vector<game::AdvisorPanel*> panels = engine::Object::FindObjectsOfType<game::AdvisorPanel>();
    ASSERT_EQ(panels.size(), 1u) << log.Dump();
    game::AdvisorPanel* panel = panels.front();
    EXPECT_TRUE(panel->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(panel->get_transform()->get_parent(), root->uiRoots.front()->get_transform());
    ASSERT_NE(panel->get_CurrentEntry(), nullptr);
    EXPECT_EQ(panel->get_CurrentEntry()->key, "advice_canyon");

    Option(*page, 1).SetValue(true);
    // Compares pointers, so a second panel or a replaced one would both fail.
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::AdvisorPanel>(), panels);
    ASSERT_NE(panel->get_CurrentEntry(), nullptr);
    EXPECT_EQ(panel->get_CurrentEntry()->key, "advice_upgrade");
    // One frame lets the panel run before errors are counted. The log has been capturing since
    // before SetUp, so errors of the start count as well.
    Step();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
