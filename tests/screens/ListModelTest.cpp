/*
 * Checks how a mission's objectives are rated against a player's guns, first through the advice
 * builder directly and then through the list model that holds the built table. The tests work on
 * the database's "forest_deer_hunt" mission; the advice fixture rewrites its first objective to
 * force a wanted rating and puts it back on teardown. Row states run from 0 (met as equipped)
 * through 1 (met after a step by the player) to 2 (not met by a gun at hand). The last test
 * follows the advice into a mission start, which equips the named gun.
 */
#include <gtest/gtest.h>

#include "gamedata/MissionDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/ListModel.h"
#include "screens/MissionStartPanel.h"
#include "weapons/WeaponCollection.h"
#include "gamedata/WeaponDefinition.h"
#include "weapons/WeaponAdvice.h"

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
        // A new profile for each case, with no gun in its slots. The armed case ignores it and
        // uses the fixture's profile instead.
        game::PlayerProfile unarmed;
        const game::PlayerProfile* profile = c.armed ? root->get_Profile() : &unarmed;
        const std::unique_ptr<game::WeaponAdvice> table = game::WeaponAdviceBuilder::BuildBestAdvice(mission, profile);
        ASSERT_NE(table, nullptr);
        ASSERT_GE(table->get_RowCount(), 1);
        EXPECT_EQ(table->get_NeedsAction(), c.problems);
        EXPECT_EQ(table->get_IsReady(), !c.problems);
        EXPECT_EQ(table->GetRow(0)->GetState(), c.firstState);
        // Rows run from 0 to the count minus one, so the count itself is the first index past the
        // end and must give null, not the last row again.
        EXPECT_EQ(table->GetRow(table->get_RowCount()), nullptr);
    }
    // Without a mission there is no table at all. An unarmed player differs: he gets a table, and
    // its first row carries state 2.
    EXPECT_EQ(game::WeaponAdviceBuilder::BuildBestAdvice(nullptr, root->get_Profile()), nullptr);
}

TEST_F(ListModelTest, ASourceBuildsItsTableOnceAndAModelWithoutOneHasNoProblems) {
    game::ListModel model;
    // Before a source is set there is no table to ask, so both flags read false and a row look-up
    // gives null. Callers may therefore query a new model.
    EXPECT_FALSE(model.get_HasProblems());
    EXPECT_FALSE(model.get_NeedsAttention());
    EXPECT_EQ(model.GetRow(0), nullptr);
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    model.set_Source(mission);
    game::WeaponAdvice* table = model.get_Table();
    ASSERT_NE(table, nullptr);
    model.set_Source(mission);  // the same mission keeps its table
    // Compares addresses, so a second table with equal contents would not pass.
    EXPECT_EQ(model.get_Table(), table);
    EXPECT_FALSE(model.get_HasProblems());
    EXPECT_NE(model.GetRow(0), nullptr);
}

// The deer hunt's first objective changed: met by the equipped rifle, met after
// a part upgrade, met by no gun.
class ListModelAdviceTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, which is
        // why TearDown checks the pointer again.
        ASSERT_NE(deer, nullptr);
        code = deer->GetObjectiveCode(0);
        // Copied into a string of the fixture's own, because Demand replaces the text held in the
        // mission.
        value = deer->GetObjectiveValueText(0);
    }
    void TearDown() override {
        // Only code and value need saving: Demand passes the current mode straight back, so the
        // mode read here is still the first one. The mission is restored before the base fixture
        // tears down.
        if (deer != nullptr) deer->SetObjective(0, code, value, deer->GetObjectiveMode(0));
        FlowFixture::TearDown();
    }
    void Demand(std::int32_t objectiveCode, const char* demand) {
        deer->SetObjective(0, objectiveCode, demand, deer->GetObjectiveMode(0));
    }
    // A rifle objective of the zoom: code 9 (kind 2, category 1).
    static constexpr std::int32_t kRifleZoomCode = 9;
    // A marksman rifle objective of the damage: code 6 (kind 1, category 6).
    static constexpr std::int32_t kMarksmanDamageCode = 6;

    game::MissionDefinition* deer = nullptr;
    std::int32_t code = 0;
    std::string value;
};

TEST_F(ListModelAdviceTest, TheModelShowsTheBestAdviceOfThePlayersGunsForTheMission) {
    struct Case {
        const char* name;
        bool zoom;
        const char* demand;
        std::int32_t state;
        bool attention;
        bool problems;
    } cases[] = {{"the equipped rifle's damage meets it", false, "3", 0, false, false},
                 {"the next scope brings the rifle's zoom there", true, "6", 1, true, true},
                 {"no gun has that damage", false, "1000", 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without zoom the objective keeps the code saved in SetUp and only the demanded value
        // changes: 3 is met, 1000 is out of reach. The zoom case also switches the code to 9.
        Demand(c.zoom ? kRifleZoomCode : code, c.demand);
        // Each case needs its own model. The mission pointer is the same throughout, and a model
        // given the same mission keeps its old table, so a reused one could show the previous
        // demand.
        game::ListModel model;
        model.set_Source(deer);
        ASSERT_NE(model.GetRow(0), nullptr);
        EXPECT_EQ(model.GetRow(0)->GetState(), c.state);
        EXPECT_EQ(model.get_NeedsAttention(), c.attention);
        EXPECT_EQ(model.get_HasProblems(), c.problems);
    }
    Demand(kRifleZoomCode, "6");
    game::ListModel model;
    model.set_Source(deer);
    // State 1 is shared by a part upgrade and by an owned gun that is not equipped. The cast tells
    // which advice the row really is.
    const auto* upgrade = dynamic_cast<const game::PartUpgradeAdvice*>(model.GetRow(0));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_LE(upgrade->GetShortfall(), 0.0f) << "the named upgrade meets the demand";
}

TEST_F(ListModelAdviceTest, AnOwnedGunThatIsNotEquippedIsAdvisedAndTheStartEquipsIt) {
    game::PlayerProfile* profile = root->get_Profile();
    // The gun must be absent first and still not equipped after being added; otherwise the row
    // would not have to advise it, and the equip check at the end would prove nothing.
    ASSERT_FALSE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    (void)profile->get_OwnedWeapons().AddWeapon("rifle_marksman");
    ASSERT_FALSE(profile->IsWeaponEquipped("rifle_marksman"));
    Demand(kMarksmanDamageCode, "3");
    game::ListModel model;
    model.set_Source(deer);
    const auto* owned = dynamic_cast<const game::OwnedWeaponAdvice*>(model.GetRow(0));
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->get_Weapon()->get_Id(), "rifle_marksman");
    EXPECT_EQ(owned->GetState(), 1);
    // The two flags part here. Both this row and the scope upgrade have state 1, but the upgrade
    // raises attention as well, while a gun already owned raises only the problem flag.
    EXPECT_FALSE(model.get_NeedsAttention()) << "a gun the player holds is ready to go";
    EXPECT_TRUE(model.get_HasProblems()) << "but it asks to be equipped";

    engine::GameObject* object = engine::GameObject::Create("StartPanel");
    auto* panel = object->AddComponent<game::MissionStartPanel>();
    // The panel is handed the mission alone, not the model above, so equipping the gun does not
    // depend on the caller passing on the advice.
    panel->StartMission(deer);
    EXPECT_TRUE(panel->get_MissionStarted());
    EXPECT_TRUE(profile->IsWeaponEquipped("rifle_marksman")) << "the start equips the advised gun";
}

}  // namespace
