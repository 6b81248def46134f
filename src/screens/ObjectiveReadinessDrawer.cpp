/*
 * Shows how ready a mission's objectives are through drawers of rows, a hint that holds two
 * drawers, and a separate badge switched by kind and flag. A drawer builds its rows in Start from
 * the shared ListModel, and a Show that comes earlier is only remembered. The hint activates its
 * drawers by state, opening or closing them at once, and toggles them by action. The highest row
 * state, recomputed each frame, picks the drawer's indicator.
 */
#include "screens/ObjectiveReadinessDrawer.h"

#include <algorithm>

#include "core/ResourceUtils.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveReadinessRow.h"
#include "screens/PrefabInstance.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool ObjectiveReadinessDrawer::registered = [] {
    engine::TypeRegistry::Register<ObjectiveReadinessDrawer, engine::MonoBehaviour>("ObjectiveReadinessDrawer")
        .Field("indicatorWarning", &ObjectiveReadinessDrawer::indicatorWarning)
        .Field("indicatorBlocked", &ObjectiveReadinessDrawer::indicatorBlocked)
        .Field("indicatorReady", &ObjectiveReadinessDrawer::indicatorReady)
        .Field("titleText", &ObjectiveReadinessDrawer::titleText)
        .Field("anchors", &ObjectiveReadinessDrawer::anchors)
        .Field("animation", &ObjectiveReadinessDrawer::animation)
        .Field("showClip", &ObjectiveReadinessDrawer::showClip)
        .Field("hideClip", &ObjectiveReadinessDrawer::hideClip)
        .Field("reverseOrder", &ObjectiveReadinessDrawer::reverseOrder);
    return true;
}();

const bool ObjectiveReadinessHint::registered = [] {
    engine::TypeRegistry::Register<ObjectiveReadinessHint, engine::MonoBehaviour>("ObjectiveReadinessHint")
        .Field("firstPanel", &ObjectiveReadinessHint::firstPanel)
        .Field("secondPanel", &ObjectiveReadinessHint::secondPanel);
    return true;
}();

const bool ObjectiveStateBadge::registered = [] {
    engine::TypeRegistry::Register<ObjectiveStateBadge, engine::MonoBehaviour>("ObjectiveStateBadge")
        .Field("kind0", &ObjectiveStateBadge::kind0)
        .Field("kind4", &ObjectiveStateBadge::kind4)
        .Field("kind7", &ObjectiveStateBadge::kind7)
        .Field("kind8", &ObjectiveStateBadge::kind8)
        .Field("kind9", &ObjectiveStateBadge::kind9)
        .Field("kind10", &ObjectiveStateBadge::kind10)
        .Field("flagObject", &ObjectiveStateBadge::flagObject);
    return true;
}();

namespace {

// The global settings of game data that exists; null otherwise.
const GlobalSettings* CurrentSettings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

}  // namespace

bool ObjectiveReadinessDrawer::AutoExpands() {
    // A separate flag marks the read, because false is a valid setting. Missing settings count as
    // false, and that answer is kept too.
    if (!autoExpandRead) {
        const GlobalSettings* settings = CurrentSettings();
        autoExpand = settings != nullptr && settings->get_ObjectivePanelAutoExpand();
        autoExpandRead = true;
    }
    return autoExpand;
}

void ObjectiveReadinessDrawer::Start() {
    ListModel& model = ListModel::get_Shared();
    // Without a table the drawer hides itself with rowsBuilt still false, so Update does nothing
    // and Show only sets pendingShow.
    if (model.get_Table() == nullptr) {
        get_gameObject()->SetActive(false);
        return;
    }
    const MissionDefinition* mission = model.get_Source();
    if (mission != nullptr)
        if (VromiText* title = titleText.get()) title->set_Text(mission->GetTitle());
    const std::size_t count = std::min(kMaxRows, anchors.size());
    rows.clear();
    for (std::size_t i = 0; i < count; ++i) rows.emplace_back(ObjectiveReadinessRow::Create(anchors[i].get()));
    rowsBuilt = true;
    if (!reverseOrder) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (ObjectiveReadinessRow* row = rows[i].get()) {
                row->set_UsePrimaryDetail(true);
                row->Bind(mission, static_cast<std::int32_t>(i));
            }
        }
    } else {
        // Filled bottom-up with the table's rows in descending order.
        std::int32_t next = static_cast<std::int32_t>(rows.size());
        // Each pass looks for the next lower index that has a table row. With four rows and table
        // rows 0 to 2, rows[3] gets 2, rows[2] gets 1, rows[1] gets 0 and rows[0] gets -1. Once
        // next is -1 it stays there for the rows that remain.
        for (std::int32_t k = next - 1; k >= 0; --k) {
            std::int32_t below = next - 1;
            while (below >= 0 && model.GetRow(below) == nullptr) --below;
            next = below < 0 ? -1 : below;
            if (ObjectiveReadinessRow* row = rows[static_cast<std::size_t>(k)].get()) {
                row->set_UsePrimaryDetail(false);
                row->Bind(mission, next);
            }
        }
    }
    UpdateIndicator();
    // rowsBuilt is true by now, so this Show goes through. It jumps to the end of the clip even if
    // the remembered call asked for the animation.
    if (pendingShow) {
        pendingShow = false;
        Show(true);
    }
}

void ObjectiveReadinessDrawer::Update() {
    // Polled every frame, so the indicator follows row states that change after Start.
    if (rowsBuilt) UpdateIndicator();
}

std::int32_t ObjectiveReadinessDrawer::GetOverallState() const {
    std::int32_t state = 0;
    // Rows in states 0, 2 and 1 give 2. Rows whose reference no longer resolves are skipped.
    for (const engine::Ref<ObjectiveReadinessRow>& row : rows)
        if (const ObjectiveReadinessRow* alive = row.get()) state = std::max(state, alive->GetState());
    return state;
}

void ObjectiveReadinessDrawer::UpdateIndicator() {
    // States 0, 1 and 2 select one indicator each; a higher state would select none.
    const std::int32_t state = GetOverallState();
    const auto set = [](engine::Component* indicator, bool shown) {
        if (indicator != nullptr) ResourceUtils::SetActiveSafe(indicator->get_gameObject(), shown);
    };
    set(indicatorReady.get(), state == 0);
    set(indicatorWarning.get(), state == 1);
    set(indicatorBlocked.get(), state == 2);
}

void ObjectiveReadinessDrawer::PlayClip(const std::string& clip, bool instant) {
    engine::Animation* player = animation.get();
    // An instant change still plays the clip, then moves it to its end: a clip of 0.5 seconds is
    // set to 0.5, so the final pose appears without the motion. A clip that does not start is left
    // alone.
    if (player == nullptr || !player->Play(clip) || !instant) return;
    if (engine::AnimationState* state = player->GetState(clip)) state->set_time(state->get_length());
}

void ObjectiveReadinessDrawer::Show(bool instant) {
    if (!rowsBuilt) {
        pendingShow = true;
        return;
    }
    if (shown) return;
    for (const engine::Ref<ObjectiveReadinessRow>& row : rows)
        if (ObjectiveReadinessRow* alive = row.get()) alive->set_Visible(true);
    PlayClip(showClip, instant);
    // Only the first row that is not ready expands: with states 0, 1, 2 that is the second row.
    if (AutoExpands()) {
        for (const engine::Ref<ObjectiveReadinessRow>& row : rows) {
            ObjectiveReadinessRow* alive = row.get();
            if (alive != nullptr && alive->GetState() != 0) {
                alive->Expand();
                break;
            }
        }
    }
    shown = true;
}

void ObjectiveReadinessDrawer::Hide(bool instant) {
    // Without this check a drawer that was never opened would play its closing clip, since the
    // hint's SetState also calls Hide on drawers it has just activated.
    if (!shown) return;
    PlayClip(hideClip, instant);
    for (const engine::Ref<ObjectiveReadinessRow>& row : rows) {
        if (ObjectiveReadinessRow* alive = row.get()) {
            alive->Collapse();
            alive->set_Visible(false);
        }
    }
    shown = false;
}

void ObjectiveReadinessDrawer::Toggle() {
    if (shown)
        Hide(false);
    else
        Show(false);
}

bool ObjectiveReadinessHint::ShouldShow() {
    const GlobalSettings* settings = CurrentSettings();
    return settings != nullptr && settings->get_ReadinessHintEnabled() && ListModel::get_Shared().get_NeedsAttention();
}

bool ObjectiveReadinessHint::AutoOpens() {
    if (!autoOpenRead) {
        const GlobalSettings* settings = CurrentSettings();
        autoOpen = settings != nullptr && settings->get_ReadinessHintAutoOpen();
        autoOpenRead = true;
    }
    return autoOpen;
}

ObjectiveReadinessHint* ObjectiveReadinessHint::Create(engine::Transform* parent) {
    // Null therefore has three causes: the hint is not wanted, the prefab could not be made, or it
    // lacks the component.
    if (!ShouldShow()) return nullptr;
    engine::GameObject* instance = InstantiatePrefab(kPrefabPath, parent);
    return instance != nullptr ? instance->GetComponent<ObjectiveReadinessHint>() : nullptr;
}

void ObjectiveReadinessHint::SetState(std::int32_t state) {
    const auto apply = [this](ObjectiveReadinessDrawer* panel, bool wanted) {
        // A drawer already in the wanted state is left alone, so repeating a state does not undo a
        // toggle.
        if (panel == nullptr || panel->get_gameObject()->get_activeSelf() == wanted) return;
        panel->get_gameObject()->SetActive(wanted);
        // A drawer whose Start has not run yet keeps this Show as pending and opens once its rows
        // are built. Hide serves both a deactivated drawer and one that should appear closed, so
        // shown does not stay true from an earlier opening.
        if (wanted && AutoOpens())
            panel->Show(true);
        else
            panel->Hide(true);
    };
    // Going from 1 to 2 closes the first drawer and brings in the second; going from 1 to 3
    // changes only the second.
    apply(firstPanel.get(), state == 1 || state == 3);
    apply(secondPanel.get(), state == 2 || state == 3);
}

bool ObjectiveReadinessHint::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == kToggleFirstAction) {
        if (ObjectiveReadinessDrawer* panel = firstPanel.get()) panel->Toggle();
        return true;
    }
    if (action == kToggleSecondAction) {
        if (ObjectiveReadinessDrawer* panel = secondPanel.get()) panel->Toggle();
        return true;
    }
    // Collapsing is also for the screens above the hint.
    if (action == kCollapseAction) ObjectiveReadinessRow::CollapseAll();
    return false;
}

void ObjectiveStateBadge::SetState(std::int32_t kind, bool flag) {
    const std::pair<VromiWidget*, std::int32_t> widgets[] = {{kind0.get(), 0}, {kind4.get(), 4}, {kind7.get(), 7},
                                                             {kind8.get(), 8}, {kind9.get(), 9}, {kind10.get(), 10}};
    // Kind 4 shows kind4 and hides the other five; a code outside the list, such as 5, hides all
    // six.
    for (const auto& [widget, code] : widgets) {
        if (widget == nullptr) continue;
        ResourceUtils::SetActiveSafe(widget->get_gameObject(), kind == code);
        // The mode follows the flag on hidden widgets too; kind7 is the exception and keeps the
        // mode it has.
        if (code != 7) UiHelpers::SetDisplayMode(widget, flag ? 5 : 1);
    }
    ResourceUtils::SetActiveSafe(flagObject.get(), flag);
}

}  // namespace game
