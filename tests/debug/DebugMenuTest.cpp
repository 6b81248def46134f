#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionGroup.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace {

using game::DebugMenu;
using game::DebugOptionGroup;

// A menu that comes up the way a drawing menu would.
class ShownMenu : public DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

using DebugMenuTest = EngineFixture;

TEST_F(DebugMenuTest, NoMenuIsRegisteredUntilOneRegistersItself) {
    engine::GameObject* holder = engine::GameObject::Create("menu");
    DebugMenu* plain = holder->AddComponent<DebugMenu>();
    plain->set_Open(true);
    EXPECT_EQ(DebugMenu::get_Instance(), nullptr);
    EXPECT_EQ(DebugMenu::get_Current(), nullptr);
    EXPECT_FALSE(DebugMenu::get_Exists());
    EXPECT_FALSE(DebugMenu::get_IsOpen());
}

TEST_F(DebugMenuTest, IsOpenFollowsTheRegisteredMenuAndDestructionClearsIt) {
    engine::GameObject* holder = engine::GameObject::Create("menu");
    ShownMenu* menu = holder->AddComponent<ShownMenu>();
    EXPECT_EQ(DebugMenu::get_Instance(), menu);
    EXPECT_EQ(DebugMenu::get_Current(), menu);
    EXPECT_TRUE(DebugMenu::get_Exists());
    EXPECT_FALSE(DebugMenu::get_IsOpen());
    menu->set_Open(true);
    EXPECT_TRUE(DebugMenu::get_IsOpen());

    // Another menu going away leaves the registration alone.
    engine::Object::DestroyImmediate(holder->AddComponent<DebugMenu>());
    EXPECT_EQ(DebugMenu::get_Instance(), menu);

    engine::Object::DestroyImmediate(holder);
    EXPECT_EQ(DebugMenu::get_Instance(), nullptr);
    EXPECT_FALSE(DebugMenu::get_Exists());
    EXPECT_FALSE(DebugMenu::get_IsOpen());
}

TEST_F(DebugMenuTest, HandlersNavigatePagesAndAskToClose) {
    DebugMenu* menu = engine::GameObject::Create("menu")->AddComponent<DebugMenu>();
    DebugOptionGroup& root = DebugOptionGroup::get_Default();
    EXPECT_EQ(menu->get_CurrentGroup(), &root);
    DebugOptionGroup page;
    menu->ShowGroup(&page);
    EXPECT_EQ(menu->get_CurrentGroup(), &page);
    menu->ResetView();
    EXPECT_EQ(menu->get_CurrentGroup(), &page);
    menu->ShowRootGroup();
    EXPECT_EQ(menu->get_CurrentGroup(), &root);

    EXPECT_FALSE(menu->get_CloseRequested());
    menu->RequestClose();
    EXPECT_TRUE(menu->get_CloseRequested());
    EXPECT_FALSE(menu->get_Open()) << "closing is the drawing menu's business";
}

}  // namespace
