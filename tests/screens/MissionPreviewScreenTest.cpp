/*
 * Checks the mission preview against goal ratings made by hand. SetRows points the shared
 * ListModel at the forest_deer_hunt definition and then hands it a table of CountingRow objects;
 * Open instantiates the screen, which fills itself from that model. Rows therefore have to be set
 * before the screen opens, or be followed by Refresh on a screen that is already open. The rows
 * report their runs through one counter in the fixture, which is how the confirm test sees that a
 * recommendation was carried out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/GameObject.h"
#include "gamedata/MissionDefinition.h"
#include "screens/ListModel.h"
#include "screens/MissionPreviewScreen.h"
#include "screens/ObjectiveIcon.h"
#include "screens/PrefabInstance.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponAdvice.h"

namespace {

using game::MissionPreviewScreen;
using game::ObjectiveAdvice;

// A row of a given kind that ranks by its state and counts the runs of its action.
class CountingRow : public ObjectiveAdvice {
public:
    // The counter behind runs is borrowed: RunAction writes through the pointer, so the int must
    // outlive any run of the row. The rows of a test share one counter, which tells how many ran
    // but not which.
    CountingRow(std::int32_t kind, std::int32_t state, std::string text, int* runs)
        : kind(kind), state(state), text(std::move(text)), runs(runs) {}
    // A lower state gives a negative result and equal states give 0, so state 0 against state 2
    // yields -2.
    [[nodiscard]] int CompareTo(const ObjectiveAdvice* other) const override { return state - other->GetState(); }
    [[nodiscard]] std::string GetText() const override { return text; }
    void RunAction() override { ++*runs; }
    [[nodiscard]] std::int32_t GetState() const override { return state; }
    [[nodiscard]] std::int32_t GetKind() const override { return kind; }

private:
    std::int32_t kind;
    std::int32_t state;
    std::string text;
    int* runs;
};

struct RowSpec {
    std::int32_t kind;
    std::int32_t state;
};

// The preview over the forest's deer hunt, its goals rated by rows a test gives.
class MissionPreviewScreenTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Session().set_CurrentMissionId("forest_deer_hunt");
        mission = Session().get_CurrentDefinition();
        ASSERT_NE(mission, nullptr);
    }
    void TearDown() override {
        // The list model is shared beyond this test, so its source is cleared before the base
        // fixture tears down.
        game::ListModel::get_Shared().set_Source(nullptr);
        FlowFixture::TearDown();
    }

    // A row's place in specs serves as its goal index and also names its text: specs[1] becomes
    // goal 1 with the text "row1", which the expected values in the tests rely on. The table is
    // filled completely before it is moved into the model.
    void SetRows(const std::vector<RowSpec>& specs) {
        game::ListModel::get_Shared().set_Source(mission);
        auto table = std::make_unique<game::WeaponAdvice>();
        for (std::size_t i = 0; i < specs.size(); ++i)
            table->AddRow(std::make_unique<CountingRow>(specs[i].kind, specs[i].state, "row" + std::to_string(i), &runs));
        game::ListModel::get_Shared().set_Table(std::move(table));
    }
    // Returns null both when the prefab can't be made and when it lacks the screen component, so
    // callers assert on the result before using it.
    MissionPreviewScreen* Open() {
        engine::GameObject* object = game::InstantiatePrefab("UI/MissionPreviewScreen", nullptr);
        return object != nullptr ? object->GetComponent<MissionPreviewScreen>() : nullptr;
    }
    static bool Shown(const engine::GameObject* object) { return object->get_activeSelf(); }
    static std::string Text(const game::VromiText* text) { return text->get_Text(); }

    const game::MissionDefinition* mission = nullptr;
    // Not reset by SetRows, so runs add up across the tables of one test.
    int runs = 0;
};

TEST_F(MissionPreviewScreenTest, GoalsAndTheRecommendationComeFromTheListModel) {
    struct Case {
        const char* name;
        std::vector<RowSpec> rows;
        bool single;
        std::vector<std::int32_t> shown;  // goal indices in icon order
        const char* recommended;          // null: none
        bool recommendationShown;
    };
    // Kind 2 is an unlock goal and kind 1 an upgrade; kinds 0 and 3 count as no goal. In the
    // second case rows 1, 2 and 3 are unlock goals with states 2, 0 and 1, yet goals 1 and 2 are
    // shown, so the icons follow row order and not state. In the fourth case goal 1 comes first
    // although its state is 0 against 2, because kind decides before state. The recommendation is
    // hidden for an unlock goal and shown otherwise, even with nothing to recommend.
    const Case cases[] = {
        {"one unlock goal", {{2, 0}, {0, 0}}, true, {0}, "row0", false},
        {"three unlock goals, the first two shown", {{1, 2}, {2, 2}, {2, 0}, {2, 1}}, false, {1, 2}, "row1", false},
        {"upgrade goals only", {{1, 1}, {0, 2}, {1, 0}}, false, {0, 2}, "row0", true},
        {"unlock goals rank before upgrades", {{1, 2}, {2, 0}}, false, {1, 0}, "row1", false},
        {"no goals", {{0, 1}, {3, 2}}, false, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRows(c.rows);
        MissionPreviewScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Shown(screen->singleGoalLayout.get()), c.single);
        EXPECT_EQ(Shown(screen->twoGoalLayout.get()), !c.single);
        std::vector<std::int32_t> shown;
        // An icon without a goal has a negative index and is skipped. With no goals at all, the
        // three icons still exist and the collected list stays empty.
        for (std::size_t i = 0; i < 3; ++i) {
            game::ObjectiveIcon* icon = screen->GetIcon(i);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->get_State(), 0);
            if (icon->get_GoalIndex() >= 0) shown.push_back(icon->get_GoalIndex());
        }
        EXPECT_EQ(shown, c.shown);
        const std::vector<game::VromiText*> texts =
            c.single ? std::vector<game::VromiText*>{screen->singleText.get()}
                     : std::vector<game::VromiText*>{screen->firstText.get(), screen->secondText.get()};
        for (std::size_t k = 0; k < c.shown.size(); ++k)
            EXPECT_EQ(Text(texts[k]), mission->GetObjectiveText(c.shown[k]));
        const ObjectiveAdvice* selected = screen->get_SelectedRecommendation();
        // A missing recommendation becomes "none" on both sides, so a null pointer is never read
        // and a mismatch prints as text.
        EXPECT_EQ(selected != nullptr ? selected->GetText() : std::string("none"),
                  c.recommended != nullptr ? c.recommended : "none");
        EXPECT_EQ(Text(screen->recommendationText.get()), c.recommended != nullptr ? c.recommended : "");
        EXPECT_EQ(Shown(screen->recommendation->get_gameObject()), c.recommendationShown);
        // Destroyed at once, so the next case opens its own screen with this one already gone.
        engine::Object::DestroyImmediate(screen->get_gameObject());
    }
}

TEST_F(MissionPreviewScreenTest, ARefreshReplacesTheGoalIcons) {
    SetRows({{2, 0}, {2, 1}});
    MissionPreviewScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Opening has already filled the icons, so these are the second and third fill. Icons left
    // over from an earlier fill would push the count above three.
    screen->Refresh();
    screen->Refresh();
    EXPECT_EQ(screen->get_gameObject()->GetComponentsInChildren<game::ObjectiveIcon>(true).size(), 3u);
    // With two goals the icons at 1 and 2 carry goals 0 and 1, so icon position and goal index
    // differ by one.
    EXPECT_EQ(screen->GetIcon(1)->get_GoalIndex(), 0);
    EXPECT_EQ(screen->GetIcon(2)->get_GoalIndex(), 1);
}

TEST_F(MissionPreviewScreenTest, ConfirmRunsTheRecommendationOrReportsTheConfirmation) {
    SentActions sent;
    // Both rows are upgrades, so there is something to recommend: confirming runs exactly one of
    // them and does not send PreviewConfirmed.
    SetRows({{1, 0}, {1, 2}});
    MissionPreviewScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->HandleAction(MissionPreviewScreen::ConfirmAction, nullptr, {}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sent.actions, std::vector<std::string>{"HideOverlays"});

    sent.actions.clear();
    SetRows({{0, 0}});
    // The screen stays open while its rows are replaced, so Refresh has it choose again. The new
    // row is no goal, so nothing runs, the counter stays at 1 and the confirmation is reported
    // after the overlays are hidden.
    screen->Refresh();
    EXPECT_TRUE(screen->HandleAction(MissionPreviewScreen::ConfirmAction, nullptr, {}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sent.actions, (std::vector<std::string>{"HideOverlays", "PreviewConfirmed"}));

    sent.actions.clear();
    // Cancel, Close and Idle are all claimed with true, but just two HideOverlays go out in total.
    // An unknown action returns false and adds nothing.
    EXPECT_TRUE(screen->HandleAction(MissionPreviewScreen::CancelAction, nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(MissionPreviewScreen::CloseAction, nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(MissionPreviewScreen::IdleAction, nullptr, {}));
    EXPECT_FALSE(screen->HandleAction("SomethingElse", nullptr, {}));
    EXPECT_EQ(sent.actions, (std::vector<std::string>{"HideOverlays", "HideOverlays"}));
}

TEST_F(MissionPreviewScreenTest, AButtonIsPressedOrDisabledByItsVisualState) {
    // Both checks accept null and answer false.
    EXPECT_FALSE(MissionPreviewScreen::IsButtonPressed(nullptr));
    EXPECT_FALSE(MissionPreviewScreen::IsButtonDisabled(nullptr));
    auto* button = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
    EXPECT_FALSE(MissionPreviewScreen::IsButtonPressed(button));
    button->set_PressState(1);
    EXPECT_TRUE(MissionPreviewScreen::IsButtonPressed(button));
    EXPECT_FALSE(MissionPreviewScreen::IsButtonDisabled(button));
    // The test leaves the press state at 1, which shows that a disabled button no longer counts as
    // pressed.
    button->set_Disabled(true);
    EXPECT_TRUE(MissionPreviewScreen::IsButtonDisabled(button));
    EXPECT_FALSE(MissionPreviewScreen::IsButtonPressed(button));
}

}  // namespace
