#include <gtest/gtest.h>

#include "gamedata/MissionDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/ListModel.h"
#include "weapons/WeaponStatTable.h"

namespace {

using ListModelTest = FlowFixture;

TEST_F(ListModelTest, RowsAreRatedAgainstThePlayersEquippedWeapon) {
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    struct Case {
        const char* name;
        bool armed;
        bool problems;
        std::int32_t firstState;
    };
    const Case cases[] = {
        {"an equipped gun meets the objective", true, false, 0},
        {"no gun in any slot blocks it", false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerProfile unarmed;
        const game::PlayerProfile* profile = c.armed ? root->get_Profile() : &unarmed;
        const std::unique_ptr<game::WeaponStatTable> table =
            game::WeaponStatBuilder::BuildPlayerTables(mission, profile);
        ASSERT_NE(table, nullptr);
        ASSERT_GE(table->get_RowCount(), 1);
        EXPECT_EQ(table->HasProblems(), c.problems);
        EXPECT_EQ(table->AllRowsSatisfied(), !c.problems);
        EXPECT_EQ(table->GetRow(0)->GetState(), c.firstState);
        EXPECT_EQ(table->GetRow(table->get_RowCount()), nullptr);
    }
    EXPECT_EQ(game::WeaponStatBuilder::BuildPlayerTables(nullptr, root->get_Profile()), nullptr);
}

TEST_F(ListModelTest, ASourceBuildsItsTableOnceAndAModelWithoutOneHasNoProblems) {
    game::ListModel model;
    EXPECT_FALSE(model.get_HasProblems());
    EXPECT_FALSE(model.get_NeedsAttention());
    EXPECT_EQ(model.GetRow(0), nullptr);
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    model.set_Source(mission);
    game::WeaponStatTable* table = model.get_Table();
    ASSERT_NE(table, nullptr);
    model.set_Source(mission);  // the same mission keeps its table
    EXPECT_EQ(model.get_Table(), table);
    EXPECT_FALSE(model.get_HasProblems());
    EXPECT_NE(model.GetRow(0), nullptr);
}

}  // namespace
