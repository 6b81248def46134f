/*
 * Tests how ready a player's weapons are shown to be for a mission's objectives, from single rows
 * and their detail texts up to the drawer that stacks rows, the hint that holds two drawers, and
 * the state badge. A mission set as the source of the shared ListModel yields a table of weapon
 * advice; rows bound to an objective index take their marker and detail from it. Taps are imitated
 * by handing an action name to HandleAction. The model is shared between tests, so fixtures with
 * their own teardown empty it, and a drawer has its rows after a Step.
 */
#include <gtest/gtest.h>

#include "engine/ScriptableObject.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/FlowFixture.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveReadinessDrawer.h"
#include "screens/ObjectiveReadinessRow.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponCollection.h"
#include "vromi/VromiWidget.h"
#include "weapons/WeaponAdvice.h"

namespace {

// Derives the icon a second way, from the kind and category that the mission class reports, and
// compares it with the row's answer for the codes 0 to 300. Kinds 1 and 12 go by category:
// category 2 gives icon 3, and a category outside 1 to 8 gives 12. Kinds 2 to 11 go by kind, so
// kind 5 gives icon 9. The remaining kinds must give kNoIcon.
TEST(ObjectiveReadinessIcons, EachObjectiveKindAndCategoryHasItsIcon) {
    // Icons of kinds 1 and 12 by category (index 0 unused), of the other kinds by kind.
    const std::int32_t byCategory[] = {12, 0, 3, 2, 1, 4, 5, 0, 3};
    // Entries 0, 1 and 12 are placeholders that keep the index equal to the kind; the branches
    // below never read them.
    const std::int32_t byKind[] = {-1, -1, 7, 8, 6, 9, 10, 13, 14, 15, 11, 16, -1};
    int seen = 0;
    for (std::int32_t code = 0; code <= 300; ++code) {
        SCOPED_TRACE(code);
        const std::int32_t kind = game::MissionDefinition::GetObjectiveKind(code);
        const std::int32_t category = game::MissionDefinition::GetObjectiveCategory(code);
        std::int32_t expected = game::ObjectiveReadinessRow::kNoIcon;
        if (kind == 1 || kind == 12)
            expected = category >= 1 && category <= 8 ? byCategory[category] : 12;
        else if (kind >= 2 && kind <= 11)
            expected = byKind[kind];
        EXPECT_EQ(game::ObjectiveReadinessRow::GetIconIndex(code), expected);
        seen += expected != game::ObjectiveReadinessRow::kNoIcon ? 1 : 0;
    }
    // Guards against an empty success: if the codes came back with no usable kind, both sides
    // would agree on kNoIcon throughout. At least nine codes must have an icon.
    EXPECT_GT(seen, 8);
}

// Rows over the shared model of the forest's deer hunt.
class ObjectiveReadinessRowTest : public FlowFixture {
protected:
    // The shared model outlives the rows of a test, so it is emptied before the base teardown.
    // Clear is called besides dropping the source because one test installs its table directly
    // with set_Table, without a source.
    void TearDown() override {
        game::ListModel::get_Shared().set_Source(nullptr);
        game::ListModel::get_Shared().Clear();
        FlowFixture::TearDown();
    }

    // Builds a row by hand with separate objects for its widgets. The object stays inactive until
    // the fields are filled, so the row is never active with half of its references. The alternate
    // plain detail and both upgrade details are left unset, and the tests on fallbacks depend on
    // that.
    game::ObjectiveReadinessRow* MakeRow(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* row = object->AddComponent<game::ObjectiveReadinessRow>();
        // Seventeen objects cover the icon indexes 0 to 16; 16 is the highest in the expected
        // table, that of kind 11.
        for (int i = 0; i < 17; ++i)
            row->icons.emplace_back(engine::GameObject::Create("Icon" + std::to_string(i))->get_transform());
        row->stateWarning = engine::GameObject::Create("Warning")->get_transform();
        row->stateBlocked = engine::GameObject::Create("Blocked")->get_transform();
        row->stateReady = engine::GameObject::Create("Ready")->get_transform();
        row->plainDetailPrimary = Detail("PlainPrimary");
        row->textDetailPrimary = Detail("TextPrimary");
        row->textDetailAlternate = Detail("TextAlternate");
        row->rowButton = engine::GameObject::Create("RowButton")->AddComponent<game::VromiButton>();
        object->SetActive(true);
        return row;
    }
    // The returned detail has no text or buttons yet; tests that read these attach them before
    // calling SetObjective.
    static game::ObjectiveReadinessText* Detail(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<game::ObjectiveReadinessText>();
    }
    // Looks at the object's own active flag, so an inactive parent does not make a widget count as
    // hidden.
    static bool Shown(const engine::Component* component) { return component->get_gameObject()->get_activeSelf(); }

    game::MissionDefinition* Deer() { return game::GameDatabase::get_Instance().GetMission("forest_deer_hunt"); }
};

// Covers a used and an unused objective slot of the same mission. The marker comes from the
// model's row, while the icon comes from the mission's objective code, so the two are checked
// separately.
TEST_F(ObjectiveReadinessRowTest, ARowShowsItsObjectivesIconAndTheModelRowsState) {
    game::ListModel::get_Shared().set_Source(Deer());
    game::ObjectiveReadinessRow* row = MakeRow("Row0");
    row->Bind(Deer(), 0);
    const std::int32_t icon = game::ObjectiveReadinessRow::GetIconIndex(Deer()->GetObjectiveCode(0));
    // With a negative index the loop below would expect every icon hidden and pass without having
    // seen one shown.
    ASSERT_GE(icon, 0);
    for (std::size_t i = 0; i < row->icons.size(); ++i)
        EXPECT_EQ(Shown(row->icons[i].get()), static_cast<int>(i) == icon);
    EXPECT_TRUE(Shown(row->stateReady.get()));
    EXPECT_FALSE(Shown(row->stateBlocked.get()));
    // Binding leaves exactly one click action on the button, the row's own name; that is the
    // string HandleAction later has to recognise.
    EXPECT_EQ(row->rowButton->clickActions, std::vector<std::string>{row->get_ActionName()});
    // A ready row's detail shows the objective text alone.
    game::ObjectiveReadinessText* detail = Detail("Detail");
    detail->text = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
    detail->SetObjective(Deer(), 0, "");
    EXPECT_EQ(detail->text->get_Text(), Deer()->GetObjectiveText(0));

    // A slot the mission does not use shows nothing.
    game::ObjectiveReadinessRow* unused = MakeRow("Row3");
    unused->Bind(Deer(), 3);
    for (const auto& each : unused->icons) EXPECT_FALSE(Shown(each.get()));
    EXPECT_FALSE(Shown(unused->stateReady.get()));
}

// Both rows are bound to objective 0 and know nothing of each other through the test's setup. The
// tap is handed to the first row alone, so the second one closing shows that opening a row reaches
// the other open rows.
TEST_F(ObjectiveReadinessRowTest, ATapOpensOneRowsDetailAndClosesTheOthers) {
    game::ListModel::get_Shared().set_Source(Deer());
    game::ObjectiveReadinessRow* first = MakeRow("First");
    game::ObjectiveReadinessRow* second = MakeRow("Second");
    first->Bind(Deer(), 0);
    second->Bind(Deer(), 0);
    second->Expand();
    EXPECT_TRUE(second->IsOpen());

    EXPECT_TRUE(first->HandleAction(first->get_ActionName(), nullptr, {}));
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen());
    // A ready row has no action text: the plain detail.
    EXPECT_TRUE(Shown(first->plainDetailPrimary.get()));
    EXPECT_FALSE(Shown(first->textDetailPrimary.get()));
    // Tapped again, it closes; a differently cased name still counts for the base row.
    std::string upper = first->get_ActionName();
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(first->HandleAction(upper, nullptr, {}));
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(first->HandleAction("SomethingElse", nullptr, {}));
    // A new table closes every open row; the same mission again builds none.
    first->Expand();
    // Refresh builds a new table for the same mission, and that alone closes the row. The steps
    // after it reopen the row to separate two cases: setting the same mission keeps it open,
    // setting another mission closes it.
    game::ListModel::get_Shared().Refresh();
    EXPECT_FALSE(first->IsOpen());
    first->Expand();
    game::ListModel::get_Shared().set_Source(Deer());
    EXPECT_TRUE(first->IsOpen());
    const game::WeaponAdvice* deerTable = game::ListModel::get_Shared().get_Table();
    game::ListModel::get_Shared().set_Source(game::GameDatabase::get_Instance().GetMission("forest_high_score"));
    EXPECT_NE(game::ListModel::get_Shared().get_Table(), deerTable);
    EXPECT_FALSE(first->IsOpen());
}

// The preference chooses between the two widgets of a pair; it does not change which pair is used.
// The text alternate exists here, yet it must stay hidden, because a row without action text uses
// the plain pair.
TEST_F(ObjectiveReadinessRowTest, WithTheAlternateDetailPreferredItIsUsedAndThePrimaryWhenItIsMissing) {
    game::ListModel::get_Shared().set_Source(Deer());
    game::ObjectiveReadinessRow* row = MakeRow("Row");
    row->Bind(Deer(), 0);
    row->set_UsePrimaryDetail(false);
    row->Expand();
    // The model row is ready, without an action text: the plain pair, whose alternate is missing.
    EXPECT_TRUE(Shown(row->plainDetailPrimary.get()));
    EXPECT_FALSE(Shown(row->textDetailAlternate.get()));
}

// Removes widgets step by step to walk the fallback order of an upgrade row: upgrade detail, then
// text detail, then plain detail. The mission's objective is changed for this, so its old code and
// value are kept and put back at the end.
TEST_F(ObjectiveReadinessRowTest, AnUpgradeRowOpensItsUpgradeDetailElseTheTextDetailElseThePlainOne) {
    // The marksman rifle owned but not equipped meets the hunt's damage objective: an upgrade row with a text.
    (void)root->get_Profile()->get_OwnedWeapons().AddWeapon("rifle_marksman");
    game::MissionDefinition* deer = Deer();
    const std::int32_t code = deer->GetObjectiveCode(0);
    const std::string value = deer->GetObjectiveValueText(0);
    deer->SetObjective(0, 6, "3", deer->GetObjectiveMode(0));
    game::ListModel::get_Shared().set_Source(deer);
    // Confirms the setup before the widgets are judged: a weapon that is owned but not equipped
    // must give this advice type, otherwise the row would have no upgrade detail to choose.
    ASSERT_NE(dynamic_cast<const game::OwnedWeaponAdvice*>(game::ListModel::get_Shared().GetRow(0)), nullptr);
    game::ObjectiveReadinessRow* row = MakeRow("Row");
    // Just the alternate of the upgrade pair is set, although the row prefers the primary by
    // default, so the first case also tests the fallback within a pair.
    row->upgradeDetailAlternate = Detail("UpgradeAlternate");
    row->Bind(deer, 0);
    EXPECT_TRUE(row->HasUpgradeDetail());

    struct Case {
        const char* name;
        bool upgradeWidget;
        bool textWidgets;
        const char* shown;
    };
    // The order matters, because a widget dropped in one case is not restored for the next. The
    // second case has lost the upgrade widget, and the third has lost the text widgets as well.
    const Case cases[] = {{"upgrade widget", true, true, "UpgradeAlternate"},
                          {"no upgrade widget", false, true, "TextPrimary"},
                          {"neither", false, false, "PlainPrimary"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.upgradeWidget) row->upgradeDetailAlternate = nullptr;
        if (!c.textWidgets) {
            row->textDetailPrimary = nullptr;
            row->textDetailAlternate = nullptr;
        }
        // The detail is chosen when the row opens, so it is closed and opened again after the
        // fields change.
        row->Collapse();
        row->Expand();
        // Collecting the names of the visible details checks two things in one comparison: that
        // the right one is open and that no second one is open beside it.
        std::vector<std::string> open;
        for (const auto* detail : {row->plainDetailPrimary.get(), row->textDetailPrimary.get(),
                                   row->textDetailAlternate.get(), row->upgradeDetailAlternate.get()})
            if (detail != nullptr && Shown(detail)) open.push_back(detail->get_gameObject()->get_name());
        // The only upgrade widget is the alternate one: it serves though the primary is preferred.
        EXPECT_EQ(open, std::vector<std::string>{c.shown});
    }
    // The model drops its source before the objective is put back, so it keeps no table built from
    // the changed values.
    game::ListModel::get_Shared().set_Source(nullptr);
    deer->SetObjective(0, code, value, deer->GetObjectiveMode(0));
}

// Separates the two conditions for a marker. The table has a ready row at index 0, but the bound
// objective is of kind 0 and has no icon, and then the markers stay hidden too.
TEST_F(ObjectiveReadinessRowTest, AnObjectiveOfKindZeroShowsNoIconAndNoMarkerThoughTheTableHasARow) {
    const auto blank = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
    ASSERT_EQ(game::MissionDefinition::GetObjectiveKind(blank->GetObjectiveCode(0)), 0);
    auto table = std::make_unique<game::WeaponAdvice>();
    table->AddRow(std::make_unique<game::EquippedWeaponAdvice>(nullptr));
    // The model takes ownership of the table here, so the test reads the row back through GetRow
    // and not through its own pointer, which is empty after the move.
    game::ListModel::get_Shared().set_Table(std::move(table));
    ASSERT_NE(game::ListModel::get_Shared().GetRow(0), nullptr);

    game::ObjectiveReadinessRow* row = MakeRow("Row");
    row->Bind(blank.get(), 0);
    for (const auto& icon : row->icons) EXPECT_FALSE(Shown(icon.get()));
    EXPECT_FALSE(Shown(row->stateReady.get())) << "the row is ready, but its objective has no icon";
    EXPECT_FALSE(Shown(row->stateWarning.get()));
    EXPECT_FALSE(Shown(row->stateBlocked.get()));
}

// The counterpart to the upper-case tap on the base row: the same change of case must be refused
// here and the exact name accepted. It needs no table, since matching the name depends on the
// binding alone.
TEST_F(ObjectiveReadinessRowTest, TheUnlockRowTakesOnlyItsExactName) {
    engine::GameObject* object = engine::GameObject::Create("Unlock");
    auto* row = object->AddComponent<game::ObjectiveUnlockRow>();
    row->rowButton = engine::GameObject::Create("RowButton")->AddComponent<game::VromiButton>();
    row->Bind(Deer(), 0);
    std::string upper = row->get_ActionName();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(row->HandleAction(upper, nullptr, {}));
    EXPECT_TRUE(row->HandleAction(row->get_ActionName(), nullptr, {}));
}

// Follows an owned weapon's detail from its text and labels to what its buttons do. The objective
// is changed to one that the added rifle meets, and restored at the end.
TEST_F(ObjectiveReadinessRowTest, AnOwnedGunsDetailLabelsItsTwoChoicesAndItsButtonsEquipOrOpenTheClass) {
    // The marksman rifle owned but not equipped; the hunt asks for a marksman rifle's damage (code 6).
    game::PlayerProfile* profile = root->get_Profile();
    (void)profile->get_OwnedWeapons().AddWeapon("rifle_marksman");
    game::MissionDefinition* deer = Deer();
    const std::int32_t code = deer->GetObjectiveCode(0);
    const std::string value = deer->GetObjectiveValueText(0);
    deer->SetObjective(0, 6, "3", deer->GetObjectiveMode(0));
    // Setting a mission that the model already holds builds no new table. Going through null makes
    // sure that the table reflects the objective just changed.
    game::ListModel::get_Shared().set_Source(nullptr);
    game::ListModel::get_Shared().set_Source(deer);
    ASSERT_NE(dynamic_cast<const game::OwnedWeaponAdvice*>(game::ListModel::get_Shared().GetRow(0)), nullptr);

    game::ObjectiveReadinessText* detail = Detail("Detail");
    // Puts the label on a child object, because the tests read it with GetComponentInChildren. The
    // button is added last, when its label is already in place.
    const auto button = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->get_transform()->SetParent(object->get_transform(), false);
        label->AddComponent<game::VromiText>();
        return object->AddComponent<game::VromiButton>();
    };
    detail->actionButton = button("Action");
    detail->upgradeButton = button("Equip");
    detail->upgradeAltButton = button("Listing");
    detail->text = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
    detail->SetObjective(deer, 0, "");
    // The owned gun's detail adds the upgrade note below the objective.
    const std::string note = game::UiHelpers::Localize(game::ObjectiveReadinessText::kUpgradeNoteKey);
    // If the key had no localized text, the comparison below could pass with the bare key on both
    // sides; this rules that out.
    EXPECT_NE(note, game::ObjectiveReadinessText::kUpgradeNoteKey);
    EXPECT_EQ(detail->text->get_Text(), deer->GetObjectiveText(0) + "\n" + note);
    const auto label = [](const game::VromiButton* b) {
        return b->get_gameObject()->GetComponentInChildren<game::VromiText>(true)->get_Text();
    };
    EXPECT_EQ(label(detail->actionButton.get()), game::UiHelpers::Localize(game::OwnedWeaponAdvice::kTextKey));
    EXPECT_EQ(label(detail->upgradeButton.get()), game::UiHelpers::Localize(game::OwnedWeaponAdvice::kEquipLabelKey));
    EXPECT_EQ(label(detail->upgradeAltButton.get()),
              game::UiHelpers::Localize(game::OwnedWeaponAdvice::kListingLabelKey));
    // Each time the detail shows, its labels are read from the row again.
    for (game::VromiButton* each : {detail->actionButton.get(), detail->upgradeButton.get()})
        each->get_gameObject()->GetComponentInChildren<game::VromiText>(true)->set_Text("stale");
    detail->get_gameObject()->SetActive(false);
    // Hiding the detail must not touch the labels. The stale text still being there shows that it
    // is the next activation that replaces it.
    EXPECT_EQ(label(detail->actionButton.get()), "stale");
    detail->get_gameObject()->SetActive(true);
    EXPECT_EQ(label(detail->actionButton.get()), game::UiHelpers::Localize(game::OwnedWeaponAdvice::kTextKey));
    EXPECT_EQ(label(detail->upgradeButton.get()), game::UiHelpers::Localize(game::OwnedWeaponAdvice::kEquipLabelKey));

    SentActions sent;
    // The listing button is pressed first so that the check after it means something: opening the
    // class list must leave the rifle unequipped. Had the equip button come first, the rifle would
    // already be equipped and the two effects could not be told apart. Using at(0) makes a button
    // without an action fail with an exception.
    EXPECT_TRUE(detail->HandleAction(detail->upgradeAltButton->clickActions.at(0), nullptr, {}));
    EXPECT_EQ(sent.Count(game::OwnedWeaponAdvice::kClassListingAction), 1);
    EXPECT_FALSE(profile->IsWeaponEquipped("rifle_marksman"));
    EXPECT_TRUE(detail->HandleAction(detail->upgradeButton->clickActions.at(0), nullptr, {}));
    EXPECT_TRUE(profile->IsWeaponEquipped("rifle_marksman"));
    deer->SetObjective(0, code, value, deer->GetObjectiveMode(0));
}

}  // namespace

namespace {

// Fixture for drawers, which make their rows themselves from the shared model. Setting the source
// to null in the teardown leaves the next test without this one's table.
class ObjectiveReadinessDrawerTest : public FlowFixture {
protected:
    void TearDown() override {
        game::ListModel::get_Shared().set_Source(nullptr);
        FlowFixture::TearDown();
    }
    // Gives the drawer one anchor for each row it may make, and keeps the object inactive until
    // the fields are set. The rows do not exist on return: they are made when the drawer starts,
    // so callers run Step before reading them.
    game::ObjectiveReadinessDrawer* MakeDrawer(int anchorCount, bool reverse) {
        engine::GameObject* object = engine::GameObject::Create("Drawer");
        object->SetActive(false);
        auto* drawer = object->AddComponent<game::ObjectiveReadinessDrawer>();
        for (int i = 0; i < anchorCount; ++i) drawer->anchors.emplace_back(engine::GameObject::Create("Anchor"));
        drawer->reverseOrder = reverse;
        drawer->indicatorReady = engine::GameObject::Create("IndicatorReady")->get_transform();
        drawer->indicatorBlocked = engine::GameObject::Create("IndicatorBlocked")->get_transform();
        object->SetActive(true);
        return drawer;
    }
    static game::MissionDefinition* Deer() { return game::GameDatabase::get_Instance().GetMission("forest_deer_hunt"); }
};

// Six anchors are offered to show the cap of four rows. Show is called before the drawer has
// started, so get_Shown stays false at first; the request is kept and takes effect in the Step
// that starts it.
TEST_F(ObjectiveReadinessDrawerTest, AtMostFourRowsAreMadeAndAShowBeforeStartWaitsForIt) {
    game::ListModel::get_Shared().set_Source(Deer());
    game::ObjectiveReadinessDrawer* drawer = MakeDrawer(6, false);
    drawer->Show(false);
    EXPECT_FALSE(drawer->get_Shown());
    Step();
    ASSERT_EQ(drawer->get_Rows().size(), 4u);
    for (const auto& row : drawer->get_Rows()) EXPECT_NE(row.get(), nullptr);
    EXPECT_TRUE(drawer->get_Shown());
    // Overall state 0 is the ready state here, matched by the ready indicator being on and the
    // blocked one off.
    EXPECT_EQ(drawer->GetOverallState(), 0);
    EXPECT_TRUE(drawer->indicatorReady->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(drawer->indicatorBlocked->get_gameObject()->get_activeSelf());
    drawer->Toggle();
    EXPECT_FALSE(drawer->get_Shown());
}

// The hunt has one table row but the drawer makes four rows. In reverse order, table row 0 goes to
// the last position, index 3, and positions 0 to 2 are left with index -1, which shows in their
// action names.
TEST_F(ObjectiveReadinessDrawerTest, ReverseOrderFillsFromTheBottomWithTheTablesRows) {
    game::ListModel& model = game::ListModel::get_Shared();
    model.set_Source(Deer());
    // The expected names hold for a table of one row; a second one would take position 2 and
    // change its name from -1 to 1.
    ASSERT_EQ(model.get_Table()->get_RowCount(), 1);
    game::ObjectiveReadinessDrawer* drawer = MakeDrawer(4, true);
    Step();
    ASSERT_EQ(drawer->get_Rows().size(), 4u);
    EXPECT_EQ(drawer->get_Rows()[3]->get_ActionName(), std::string(game::ObjectiveReadinessRow::kActionPrefix) + "0");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(drawer->get_Rows()[static_cast<std::size_t>(k)]->get_ActionName(),
                  std::string(game::ObjectiveReadinessRow::kActionPrefix) + "-1");
}

// The missing table is noticed when the drawer starts, so the object goes inactive during Step and
// not at creation.
TEST_F(ObjectiveReadinessDrawerTest, APanelWithoutATableHidesItself) {
    game::ListModel::get_Shared().set_Source(nullptr);
    game::ObjectiveReadinessDrawer* drawer = MakeDrawer(2, false);
    Step();
    EXPECT_FALSE(drawer->get_gameObject()->get_activeSelf());
}

}  // namespace

namespace {

using ObjectiveReadinessHintTest = FlowFixture;

// State 1 shows the first drawer, 2 the second, 3 both, and other values none.
TEST_F(ObjectiveReadinessHintTest, TheStateChoosesTheDrawersAndCollapsingTravelsOn) {
    auto* hint = engine::GameObject::Create("Hint")->AddComponent<game::ObjectiveReadinessHint>();
    hint->firstPanel = engine::GameObject::Create("First")->AddComponent<game::ObjectiveReadinessDrawer>();
    hint->secondPanel = engine::GameObject::Create("Second")->AddComponent<game::ObjectiveReadinessDrawer>();
    struct Case {
        std::int32_t state;
        bool first;
        bool second;
    };
    // The value 7 shows that the state is compared as a whole and not read as bits: as a bit mask
    // it would contain both 1 and 2 and show both drawers.
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{0, false, false},
                          Case{7, false, false}}) {
        SCOPED_TRACE(c.state);
        hint->SetState(c.state);
        EXPECT_EQ(hint->firstPanel->get_gameObject()->get_activeSelf(), c.first);
        EXPECT_EQ(hint->secondPanel->get_gameObject()->get_activeSelf(), c.second);
    }
    // The return value says whether the action was used up. Toggling is, while collapsing returns
    // false so that other handlers get it too, as does an unknown name.
    EXPECT_TRUE(hint->HandleAction(game::ObjectiveReadinessHint::kToggleFirstAction, nullptr, {}));
    EXPECT_FALSE(hint->HandleAction(game::ObjectiveReadinessHint::kCollapseAction, nullptr, {}));
    EXPECT_FALSE(hint->HandleAction("Other", nullptr, {}));
}

// Checks first that the setting can suppress the hint although the model needs attention, then
// that the open and expand settings are taken over once and survive later changes.
TEST_F(ObjectiveReadinessHintTest, TheGameDatasSettingsDecideTheHintAndOpenAndExpandItsDrawersOnce) {
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->get_ReadinessHintEnabled());
    EXPECT_FALSE(settings->get_ReadinessHintAutoOpen());
    EXPECT_FALSE(settings->get_ObjectivePanelAutoExpand());
    // A hunt no gun can play: its row is blocked and the model needs attention.
    game::MissionDefinition* deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    // An amount of 1000 is beyond what the guns reach, so the advice row becomes blocked. The
    // source is set afterwards because the table is built from the objective at that moment.
    deer->SetObjective(0, deer->GetObjectiveCode(0), "1000", deer->GetObjectiveMode(0));
    game::ListModel::get_Shared().set_Source(deer);
    ASSERT_TRUE(game::ListModel::get_Shared().get_NeedsAttention());
    EXPECT_TRUE(game::ObjectiveReadinessHint::ShouldShow());
    settings->set_ReadinessHintEnabled(false);
    EXPECT_FALSE(game::ObjectiveReadinessHint::ShouldShow());
    EXPECT_EQ(game::ObjectiveReadinessHint::Create(nullptr), nullptr);
    settings->set_ReadinessHintEnabled(true);

    // Leaves the drawer inactive on purpose. SetState(1) activates it, and the following Step
    // starts it. The single anchor limits it to one row.
    const auto drawer = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* made = object->AddComponent<game::ObjectiveReadinessDrawer>();
        made->anchors.emplace_back(engine::GameObject::Create("Anchor"));
        return made;
    };
    struct Case {
        bool autoOpen;
        bool autoExpand;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "open " << c.autoOpen << " expand " << c.autoExpand);
        settings->set_ReadinessHintAutoOpen(c.autoOpen);
        settings->set_ObjectivePanelAutoExpand(c.autoExpand);
        auto* hint = engine::GameObject::Create("Hint")->AddComponent<game::ObjectiveReadinessHint>();
        hint->firstPanel = drawer("First");
        // By the time this returns, the hint must have read the auto-open setting, since the next
        // line reverses it. The expand setting is reversed after Step, because the drawer may read
        // it as late as its start.
        hint->SetState(1);
        // Settings changed later do not reach a hint or drawer that read them.
        settings->set_ReadinessHintAutoOpen(!c.autoOpen);
        Step();
        settings->set_ObjectivePanelAutoExpand(!c.autoExpand);
        game::ObjectiveReadinessDrawer* first = hint->firstPanel.get();
        ASSERT_EQ(first->get_Rows().size(), 1u);
        EXPECT_EQ(first->get_Shown(), c.autoOpen);
        // Whether the row is expanded is checked just for a drawer that opened by itself; a closed
        // one makes no promise about its rows here.
        if (c.autoOpen) {
            EXPECT_EQ(first->get_Rows()[0]->IsOpen(), c.autoExpand);
        }
        // Hiding and showing the drawer again must not apply the settings a second time. In the
        // first case both are true by now, yet the drawer has to remain closed.
        hint->SetState(0);
        hint->SetState(1);
        EXPECT_EQ(first->get_Shown(), c.autoOpen);
        if (c.autoOpen) {
            EXPECT_EQ(first->get_Rows()[0]->IsOpen(), c.autoExpand);
        }
    }
}

// The shipped hint, made under a screen's parent for a hunt no gun can play:
// its first drawer builds its rows from the shipped row and shows the blocked state.
TEST_F(ObjectiveReadinessHintTest, TheShippedHintShowsItsFirstDrawersRowsForAHuntThatNeedsAttention) {
    game::MissionDefinition* deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    deer->SetObjective(0, deer->GetObjectiveCode(0), "1000", deer->GetObjectiveMode(0));
    game::ListModel::get_Shared().set_Source(deer);
    ASSERT_TRUE(game::ListModel::get_Shared().get_NeedsAttention());
    engine::GameObject* parent = engine::GameObject::Create("SlotPanelParent");
    game::ObjectiveReadinessHint* hint = game::ObjectiveReadinessHint::Create(parent->get_transform());
    ASSERT_NE(hint, nullptr);
    // The hint must hang under the given parent, and its two drawers must be distinct objects, or
    // a state that shows one would show the other.
    EXPECT_EQ(hint->get_transform()->get_parent(), parent->get_transform());
    ASSERT_NE(hint->firstPanel.get(), nullptr);
    ASSERT_NE(hint->secondPanel.get(), nullptr);
    EXPECT_NE(hint->firstPanel.get(), hint->secondPanel.get());
    hint->SetState(1);
    // The rows are built when the activated drawer starts, so the row checks below have to come
    // after this step.
    Step();
    game::ObjectiveReadinessDrawer* first = hint->firstPanel.get();
    EXPECT_TRUE(first->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(hint->secondPanel->get_gameObject()->get_activeSelf());
    ASSERT_EQ(first->get_Rows().size(), 4u);
    ASSERT_NE(first->get_Rows()[0].get(), nullptr);
    // State 2 is the blocked state. One blocked row is enough to give the whole drawer that state,
    // although the hunt fills just one of its four rows.
    EXPECT_EQ(first->get_Rows()[0]->GetState(), 2);
    EXPECT_EQ(first->GetOverallState(), 2);
    EXPECT_TRUE(first->indicatorBlocked->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(first->indicatorReady->get_gameObject()->get_activeSelf());
    EXPECT_EQ(first->titleText->get_Text(), deer->GetTitle());
    EXPECT_FALSE(first->get_Shown()) << "the shipped settings do not open it by themselves";
    // The drawer was active but closed until now; the toggle action sent to the hint is what opens
    // it.
    EXPECT_TRUE(hint->HandleAction(game::ObjectiveReadinessHint::kToggleFirstAction, nullptr, {}));
    EXPECT_TRUE(first->get_Shown());
}

// The two calls change the kind and the flag together. The widget of kind 4 must be in display
// mode 5 after the first call and back in mode 1 after the second, so a badge that changes its
// state also has to reset the widget it leaves.
TEST_F(ObjectiveReadinessHintTest, TheStateBadgeShowsItsKindsObjectAndTheFlag) {
    auto* badge = engine::GameObject::Create("Badge")->AddComponent<game::ObjectiveStateBadge>();
    badge->kind0 = engine::GameObject::Create("K0")->AddComponent<game::VromiWidget>();
    badge->kind4 = engine::GameObject::Create("K4")->AddComponent<game::VromiWidget>();
    badge->kind7 = engine::GameObject::Create("K7")->AddComponent<game::VromiWidget>();
    badge->flagObject = engine::GameObject::Create("Flag");
    badge->SetState(4, true);
    EXPECT_FALSE(badge->kind0->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(badge->kind4->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(badge->kind7->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(badge->flagObject->get_activeSelf());
    EXPECT_EQ(badge->kind4->get_DisplayMode(), 5);
    badge->SetState(7, false);
    EXPECT_TRUE(badge->kind7->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(badge->flagObject->get_activeSelf());
    EXPECT_EQ(badge->kind4->get_DisplayMode(), 1);
}

}  // namespace
