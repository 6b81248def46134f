/*
 * Fills the preview of the session's current mission and acts on its buttons. Refresh, which runs
 * on each enable, rebuilds the three icons, points the shared list model at the mission, shows up
 * to two goals and picks one advice row as the recommendation. That row stays in
 * selectedRecommendation until the next Refresh, and a confirm in HandleAction either runs it or,
 * without one, announces PreviewConfirmed.
 */
#include "screens/MissionPreviewScreen.h"

#include <algorithm>
#include <vector>

#include "app/AppRoot.h"
#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveIcon.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponAdvice.h"

namespace game {

// The lambda runs when this static is initialised, so the type registers itself without an
// explicit call; the bool only gives the initialiser something to set.
const bool MissionPreviewScreen::registered = [] {
    engine::TypeRegistry::Register<MissionPreviewScreen, engine::MonoBehaviour>("MissionPreviewScreen")
        .Field("singleGoalLayout", &MissionPreviewScreen::singleGoalLayout)
        .Field("twoGoalLayout", &MissionPreviewScreen::twoGoalLayout)
        .Field("singleIconParent", &MissionPreviewScreen::singleIconParent)
        .Field("singleText", &MissionPreviewScreen::singleText)
        .Field("firstIconParent", &MissionPreviewScreen::firstIconParent)
        .Field("firstText", &MissionPreviewScreen::firstText)
        .Field("secondIconParent", &MissionPreviewScreen::secondIconParent)
        .Field("secondText", &MissionPreviewScreen::secondText)
        .Field("recommendation", &MissionPreviewScreen::recommendation)
        .Field("recommendationText", &MissionPreviewScreen::recommendationText);
    return true;
}();

namespace {

enum class PreviewAction { Idle, Close, Confirm };

// Two action strings, ClosePreview and Cancel, map to the same Close entry. The table is built on
// the first call and kept, so the returned reference stays valid.
const std::vector<std::pair<std::string, PreviewAction>>& ActionTable() {
    static const std::vector<std::pair<std::string, PreviewAction>> table = {
        {MissionPreviewScreen::IdleAction, PreviewAction::Idle},
        {MissionPreviewScreen::CloseAction, PreviewAction::Close},
        {MissionPreviewScreen::CancelAction, PreviewAction::Close},
        {MissionPreviewScreen::ConfirmAction, PreviewAction::Confirm},
    };
    return table;
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) ResourceUtils::SetActiveSafe(object, shown);
}

}  // namespace

bool MissionPreviewScreen::IsButtonPressed(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Pressed;
}

bool MissionPreviewScreen::IsButtonDisabled(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Disabled;
}

bool MissionPreviewScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    const auto& table = ActionTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == action; });
    // False tells the caller the action is not this screen's. The idle action is recognised and
    // returns true although it does nothing.
    if (found == table.end()) return false;
    switch (found->second) {
        case PreviewAction::Idle:
            break;
        case PreviewAction::Close:
            Close();
            break;
        case PreviewAction::Confirm:
            // HideOverlays goes out first, then exactly one follow-up: the selected row's own
            // action, or PreviewConfirmed when Refresh found no row.
            Close();
            if (selectedRecommendation != nullptr)
                selectedRecommendation->RunAction();
            else
                VromiActionDispatch::SendAction(ConfirmedAction, get_gameObject(), {});
            break;
    }
    return true;
}

void MissionPreviewScreen::Close() {
    VromiActionDispatch::SendAction(HideOverlaysAction, get_gameObject(), {});
}

ObjectiveIcon* MissionPreviewScreen::GetIcon(std::size_t index) const {
    return index < icons.size() ? icons[index].get() : nullptr;
}

void MissionPreviewScreen::OnEnable() {
    Refresh();
}

void MissionPreviewScreen::ReplaceIcons() {
    // Same order as the icons array: index 0 is the single layout, 1 and 2 the two-goal layout.
    // The loop pairs the arrays by index, so they must keep equal lengths.
    const std::array<engine::GameObject*, 3> parents = {singleIconParent.get(), firstIconParent.get(),
                                                        secondIconParent.get()};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Destroyed at once, so that the old icon does not share the parent with its replacement.
        if (ObjectiveIcon* old = icons[i].get()) engine::Object::DestroyImmediate(old->get_gameObject());
        ObjectiveIcon* icon = ObjectiveIcon::Create(parents[i]);
        // Icons that Refresh gives no goal stay in this state. A failed creation is stored as
        // null, which the users of the array check for.
        if (icon != nullptr) icon->set_State(0);
        icons[i] = icon;
    }
}

void MissionPreviewScreen::Refresh() {
    ReplaceIcons();
    MissionSession* session = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_MissionSession() : nullptr;
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // The goals panel's entries would only mirror the shared list model's rows
    // (one per goal of the mission that has advice, in goal order), so the goals
    // of each kind are read from the model itself: this game has no separate
    // goals panel. The model follows the previewed mission.
    ListModel& model = ListModel::get_Shared();
    if (mission != nullptr) model.set_Source(mission);
    const std::vector<std::int32_t> unlockGoals = model.GetRowIndicesOfKind(kUnlockGoalKind);
    const std::vector<std::int32_t> upgradeGoals = model.GetRowIndicesOfKind(kUpgradeGoalKind);
    // Counts all goals of both kinds, not just those shown. With one unlock and two upgrade goals
    // the total is 3: the two-goal layout shows the unlock goal first, then the first upgrade
    // goal, and the last is dropped. A total of 0 also selects the two-goal layout.
    const std::size_t total = unlockGoals.size() + upgradeGoals.size();
    Show(singleGoalLayout.get(), total == 1);
    Show(twoGoalLayout.get(), total != 1);

    std::vector<std::int32_t> shownUnlock;
    std::vector<std::int32_t> shownUpgrade;
    std::size_t shown = 0;
    // Fills the next free place and advances shown. In the two-goal layout shown 0 uses icon 1 and
    // shown 1 uses icon 2; a further call would index past the array, so both loops stop at
    // kMaxShownGoals.
    auto showGoal = [&](std::int32_t goal) {
        ObjectiveIcon* icon = total == 1 ? icons[0].get() : icons[1 + shown].get();
        VromiText* text = total == 1 ? singleText.get() : (shown == 0 ? firstText.get() : secondText.get());
        if (icon != nullptr) icon->ShowGoal(mission, goal);
        if (text != nullptr) text->set_Text(mission != nullptr ? mission->GetObjectiveText(goal) : std::string());
        ++shown;
    };
    for (std::int32_t goal : unlockGoals) {
        if (shown == kMaxShownGoals) break;
        showGoal(goal);
        shownUnlock.push_back(goal);
    }
    for (std::int32_t goal : upgradeGoals) {
        if (shown == kMaxShownGoals) break;
        showGoal(goal);
        shownUpgrade.push_back(goal);
    }

    // Only goals on display can supply the recommendation. Upgrade rows are considered only if no
    // shown unlock goal has a row; GetRow may give null for a goal.
    std::vector<ObjectiveAdvice*> collected;
    for (std::int32_t goal : shownUnlock)
        if (ObjectiveAdvice* row = model.GetRow(goal)) collected.push_back(row);
    if (collected.empty())
        for (std::int32_t goal : shownUpgrade)
            if (ObjectiveAdvice* row = model.GetRow(goal)) collected.push_back(row);
    // The last row in RowBefore order wins. As the sort is stable, among rows that compare equal
    // the one collected last is taken.
    std::stable_sort(collected.begin(), collected.end(), ListModel::RowBefore);
    selectedRecommendation = collected.empty() ? nullptr : collected.back();
    if (recommendationText)
        recommendationText->set_Text(selectedRecommendation != nullptr ? selectedRecommendation->GetText()
                                                                       : std::string());
    // Visible only when the mission has no unlock goals. An unlock row can still be selected while
    // this is hidden, and a confirm then runs it.
    if (recommendation) Show(recommendation->get_gameObject(), unlockGoals.empty());
}

}  // namespace game
