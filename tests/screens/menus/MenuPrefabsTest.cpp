/*
 * Opens menu screens from their shipped prefabs and checks that they come up. The first test goes
 * through the UI state machine, where an action name selects a state and the state loads its
 * prefab; the second instantiates a prefab directly, with no states involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/SettingsReportScreen.h"
#include "screens/menus/WeaponShopScreen.h"
#include "vromi/VromiStateMachine.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiText.h"

namespace {

using MenuPrefabsTest = MenuScreenFixture;

TEST_F(MenuPrefabsTest, TheNewMenusOpenFromTheirActionsWithoutErrors) {
    game::LoadoutScreen::CurrentSlot = 0;
    // UiStates derives each path from the state's name, which does not match these prefabs, so the
    // paths are replaced before the first frame and before any action is handled.
    game::VromiStateMachine* states = UiStates({"ShowLoadout", "OpenWeaponShop", "ShowSettingsReport"});
    // the states as the boot scene names them
    for (const auto& [state, path] : {std::pair{"ShowLoadout", "UI/LoadoutScreen"}, std::pair{"OpenWeaponShop", "UI/WeaponShopScreen"},
                                      std::pair{"ShowSettingsReport", "UI/SettingsReport"}})
        engine::GameObject::Find(state)->GetComponent<game::VromiStateResource>()->resourcePath = path;
    Step(1);
    (void)states->HandleAction("ShowLoadout", nullptr, {});
    // The content is looked up only after frames have run, since Shown gives null while a state
    // has no instance.
    Step(2);
    EXPECT_NE(Shown<game::LoadoutScreen>("ShowLoadout"), nullptr);
    (void)states->HandleAction("OpenWeaponShop", nullptr, {});
    Step(2);
    EXPECT_NE(Shown<game::WeaponShopScreen>("OpenWeaponShop"), nullptr);
    (void)states->HandleAction("ShowSettingsReport", nullptr, {});
    Step(2);
    EXPECT_NE(Shown<game::SettingsReportScreen>("ShowSettingsReport"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(MenuPrefabsTest, TheSettingsReportShowsItsText) {
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/SettingsReport");
    ASSERT_NE(prefab, nullptr);
    auto* screen = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    Step(1);
    const auto* report = screen->GetComponent<game::SettingsReportScreen>();
    ASSERT_NE(report, nullptr);
    // Only one label is searched for, so the rest of the report may change freely.
    EXPECT_NE(report->reportText->get_Text().find("Free disk minimum"), std::string::npos);
}

}  // namespace
