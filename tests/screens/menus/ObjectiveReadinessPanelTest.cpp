/*
 * Checks which kind object the readiness panel marks for a mission, which of its rows open, and
 * when its highlighting applies. The fixture wires up a panel on an inactive object and then
 * activates it, so the panel wakes with its row parents and kind objects in place. What it shows
 * comes from outside: the mission given to SetMission, the shared list model, the global settings
 * and the profile. The order of calls matters, because the panel keeps the game switch from its
 * first read; a test has to set the switch before anything asks about highlighting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveReadinessRow.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/ObjectiveReadinessPanel.h"
#include "weapons/WeaponAdvice.h"

namespace {

using game::ObjectiveReadinessPanel;

// The panel over the shipped game data with four row parents and the six kind objects.
class ObjectiveReadinessPanelTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        engine::GameObject* object = engine::GameObject::Create("Readiness");
        // Inactive while it is being filled, so that the panel wakes only at the activation below.
        // Woken now, it would find no parents to put its rows under.
        object->SetActive(false);
        panel = object->AddComponent<ObjectiveReadinessPanel>();
        for (int i = 0; i < ObjectiveReadinessPanel::RowCount; ++i)
            panel->rowParents.emplace_back(engine::GameObject::Create("RowParent"));
        for (std::size_t k = 0; k < ObjectiveReadinessPanel::KindCodes.size(); ++k)
            panel->kindObjects.emplace_back(engine::GameObject::Create("Kind"));
        object->SetActive(true);
    }
    static game::GlobalSettings& Settings() { return *game::GameDatabase::get_Instance().get_GlobalSettings(); }
    // Counts each object's own active flag, so the state of a parent does not enter into it.
    [[nodiscard]] int ActiveKinds() const {
        int count = 0;
        for (const auto& object : panel->kindObjects) count += object->get_activeSelf() ? 1 : 0;
        return count;
    }
    ObjectiveReadinessPanel* panel = nullptr;
};

TEST_F(ObjectiveReadinessPanelTest, OneRowUnderEachParentAndNoMissionHidesEveryKind) {
    for (int i = 0; i < ObjectiveReadinessPanel::RowCount; ++i) EXPECT_NE(panel->GetRow(i), nullptr) << i;
    panel->SetMission(nullptr);
    EXPECT_EQ(ActiveKinds(), 0);
}

TEST_F(ObjectiveReadinessPanelTest, TheMissionsFirstObjectiveKindIsMarked) {
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    panel->SetMission(mission);
    // Kind object k belongs to KindCodes[k], so the two lists have to keep the same order.
    const std::int32_t code = mission->GetObjectiveCode(0);
    for (std::size_t k = 0; k < ObjectiveReadinessPanel::KindCodes.size(); ++k)
        EXPECT_EQ(panel->kindObjects[k]->get_activeSelf(), ObjectiveReadinessPanel::KindCodes[k] == code) << k;
}

TEST_F(ObjectiveReadinessPanelTest, WithoutHighlightingNoRowOpens) {
    Profile().set_HintsEnabled(true);
    // Hints alone are not enough: the game switch is off here. This is also the panel's first
    // read, so the answer stays the same for the rest of the test.
    ASSERT_FALSE(panel->IsHighlightApplied());
    panel->SetMission(game::GameDatabase::get_Instance().GetMission("forest_deer_hunt"));
    for (int i = 0; i < ObjectiveReadinessPanel::RowCount; ++i) EXPECT_FALSE(panel->GetRow(i)->IsOpen()) << i;
}

// An advice row of a fixed state.
class StateRow : public game::ObjectiveAdvice {
public:
    explicit StateRow(std::int32_t state) : state(state) {}
    // Any two rows compare equal, so they bring no order of their own; the test counts on them
    // staying in the order they were added.
    [[nodiscard]] int CompareTo(const ObjectiveAdvice*) const override { return 0; }
    [[nodiscard]] std::string GetText() const override { return {}; }
    [[nodiscard]] std::int32_t GetState() const override { return state; }
    [[nodiscard]] std::int32_t GetKind() const override { return 0; }

private:
    std::int32_t state;
};

// Rows ready, blocked, warned and ready: with highlighting only the blocked one opens.
TEST_F(ObjectiveReadinessPanelTest, WithHighlightingOnlyTheFirstRowThatNeedsAttentionOpens) {
    const game::MissionDefinition* deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(deer, nullptr);
    // The list model is shared and outlives the test, so it is emptied on every way out, or the
    // made-up table would reach later tests.
    struct SharedModelCleared {
        ~SharedModelCleared() { game::ListModel::get_Shared().Clear(); }
    } cleared;
    game::ListModel::get_Shared().set_Source(deer);
    auto table = std::make_unique<game::WeaponAdvice>();
    // The states land on rows 0 to 3 in this order: state 2 makes row 1 the blocked one and state
    // 1 makes row 2 the warned one.
    for (const std::int32_t state : {0, 2, 1, 0}) table->AddRow(std::make_unique<StateRow>(state));
    game::ListModel::get_Shared().set_Table(std::move(table));

    // Both are set before SetMission, since the panel holds on to the switch it reads first.
    Profile().set_HintsEnabled(true);
    Settings().set_ObjectivePanelAutoExpand(true);
    panel->SetMission(deer);
    EXPECT_EQ(panel->GetBlockedRows(), std::vector<std::int32_t>{1});
    EXPECT_EQ(panel->GetWarningRows(), std::vector<std::int32_t>{2});
    // Row 2 is warned, yet it stays closed: just row 1 opens.
    for (int i = 0; i < ObjectiveReadinessPanel::RowCount; ++i) EXPECT_EQ(panel->GetRow(i)->IsOpen(), i == 1) << i;
}

TEST_F(ObjectiveReadinessPanelTest, ThePanelReadsTheGameSwitchOnce) {
    Profile().set_HintsEnabled(true);
    Settings().set_ObjectivePanelAutoExpand(true);
    EXPECT_TRUE(panel->IsHighlightApplied());
    Settings().set_ObjectivePanelAutoExpand(false);
    EXPECT_TRUE(panel->IsHighlightApplied()) << "the switch is kept from the first read";

    engine::GameObject* object = engine::GameObject::Create("Later");
    // This panel has no row parents or kind objects; the highlight question does not need them.
    auto* later = object->AddComponent<ObjectiveReadinessPanel>();
    EXPECT_FALSE(later->IsHighlightApplied()) << "a new panel reads the switch anew";
    Settings().set_ObjectivePanelAutoExpand(true);
    EXPECT_FALSE(later->IsHighlightApplied());
    engine::Object::DestroyImmediate(object);
}

TEST_F(ObjectiveReadinessPanelTest, HighlightingNeedsTheGameSwitchAndTheProfilesHintsOrFlag) {
    struct Case {
        bool setting, hints, flag;
        bool applied;
    };
    // while hints are off every profile flag reads as set
    const Case cases[] = {
        {false, true, true, false}, {false, false, false, false}, {true, true, false, true},
        {true, true, true, true},   {true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << c.hints << c.flag);
        Settings().set_ObjectivePanelAutoExpand(c.setting);
        // Each case needs a new panel, as an older one would answer with the switch of its own
        // first read.
        engine::GameObject* object = engine::GameObject::Create("Fresh");
        auto* fresh = object->AddComponent<ObjectiveReadinessPanel>();
        Profile().set_HintsEnabled(c.hints);
        // The flag is written as a number: -1 for set, 0 for clear.
        Profile().SetFlag(ObjectiveReadinessPanel::ReadinessFlagKey, c.flag ? -1 : 0);
        EXPECT_EQ(fresh->IsHighlightApplied(), c.applied);
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
