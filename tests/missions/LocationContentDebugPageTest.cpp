/*
 * Checks the debug page that lists a session's location contents as switches, and the root button
 * that opens it. One test builds the page directly from a session; the other sets the root button
 * and lets it open the page. Both read the result through the page's options and the menu's
 * current group, so an engine and a registered menu must exist before the page is used.
 */
#include "missions/LocationContentDebugPage.h"

#include <any>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "missions/LocationContent.h"
#include "missions/MissionSession.h"

namespace {

using Page = game::LocationContentDebugPage;

class RegisteredMenu : public game::DebugMenu {
public:
    // Replaces the base Awake without calling it, so registering the instance is all that happens
    // on waking.
    void Awake() override { RegisterInstance(); }
};

// A session over the fixture's three locations (forest, canyon, ridge) and a debug menu.
class LocationContentDebugPageTest : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        LoadDatabase({{{"id", "hunt"}}});
        world = std::make_unique<engine::Engine>();
        // The object is created after the engine, and the raw pointer is kept only to look at the
        // menu; the fixture never deletes it.
        menu = engine::GameObject::Create("Menu")->AddComponent<RegisteredMenu>();
        session.Init();
    }
    void TearDown() override {
        world.reset();
        MissionDatabaseFixture::TearDown();
    }
    // Casting to a reference throws std::bad_cast when the option is not a switch, so a wrong
    // option type fails the test instead of giving null.
    static game::DebugOptionBool& Option(game::DebugOptionGroup& page, int index) {
        return dynamic_cast<game::DebugOptionBool&>(page.GetOption(index));
    }

    std::unique_ptr<engine::Engine> world;
    game::DebugMenu* menu = nullptr;
    game::MissionSession session;
};

TEST_F(LocationContentDebugPageTest, ThePageListsEveryLocationContentByIdAfterItsBackButton) {
    game::DebugOptionGroup* page = Page::BuildPage(&session);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Page::get_Page(), page);
    // One back button at index 0 plus three locations, which is why the loop runs from 1 to 3.
    ASSERT_EQ(page->get_Count(), 4);
    EXPECT_EQ(Option(*page, 0).get_Name(), Page::kBackName);
    for (int i = 1; i < 4; ++i) {
        const std::string id = Option(*page, i).get_Name();
        SCOPED_TRACE(id);
        // The pointer form of any_cast gives null when another type is stored, so the next line
        // can test for it. The result points at the stored pointer, hence the second dereference
        // below.
        game::LocationContent* const* held = std::any_cast<game::LocationContent*>(&Option(*page, i).get_UserData());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(*held, session.GetLocationContent(id));
        EXPECT_NE(*held, nullptr);
        // Switching a location only lists it: it stays on and the menu stays on the page.
        menu->ShowGroup(page);
        Option(*page, i).SetValue(true);
        EXPECT_TRUE(Option(*page, i).get_BoolValue());
        EXPECT_EQ(menu->get_CurrentGroup(), page);
        EXPECT_EQ(Page::get_Page(), page);
    }
    // The order is by id, not the fixture's forest, canyon, ridge: canyon comes first and ridge
    // last.
    EXPECT_EQ(Option(*page, 1).get_Name(), "canyon");
    EXPECT_EQ(Option(*page, 3).get_Name(), "ridge");
}

TEST_F(LocationContentDebugPageTest, TheRootButtonOpensThePageAndBackReturnsToTheRoot) {
    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    bool onRoot = false;
    for (int i = 0; i < root.get_Count(); ++i) onRoot = onRoot || &root.GetOption(i) == &Page::get_PageButton();
    EXPECT_TRUE(onRoot) << "the page button joins the debug menu's root page";
    // Setting the switch acts as the press. The test never calls BuildPage, yet afterwards a page
    // exists and is the menu's current group.
    Page::get_PageButton().SetValue(true);
    EXPECT_FALSE(Page::get_PageButton().get_BoolValue()) << "the button goes off again";
    game::DebugOptionGroup* page = Page::get_Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menu->get_CurrentGroup(), page);
    // Without an application root there is no session to list.
    EXPECT_EQ(page->get_Count(), 1);
    Option(*page, 0).SetValue(true);
    EXPECT_FALSE(Option(*page, 0).get_BoolValue());
    EXPECT_NE(menu->get_CurrentGroup(), page);
}

}  // namespace
