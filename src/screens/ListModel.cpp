/*
 * Keeps one mission and the weapon advice built for it from the current profile. A new source goes
 * through Refresh, which replaces the table, and the row queries then read that table, treating a
 * missing one as having no rows.
 */
#include "screens/ListModel.h"

#include "screens/ObjectiveReadinessRow.h"
#include "screens/ScreenContext.h"
#include "weapons/WeaponAdvice.h"

namespace game {

ListModel::ListModel() = default;
ListModel::~ListModel() = default;

ListModel& ListModel::get_Shared() {
    static ListModel shared;
    return shared;
}

void ListModel::set_Source(const MissionDefinition* mission) {
    // The same mission again does nothing, so a changed profile needs a direct Refresh; after
    // Clear the same mission is built anew.
    if (mission == source) return;
    source = mission;
    Refresh();
}

void ListModel::Clear() {
    source = nullptr;
    table.reset();
}

void ListModel::Refresh() {
    const PlayerProfile* profile = ScreenProfile();
    table = source != nullptr && profile != nullptr ? WeaponAdviceBuilder::BuildBestAdvice(source, profile) : nullptr;
    // Rows are collapsed even when the advice came out null.
    ObjectiveReadinessRow::CollapseAll();
}

ObjectiveAdvice* ListModel::GetRow(std::int32_t index) const {
    return table ? table->GetRow(index) : nullptr;
}

void ListModel::set_Table(std::unique_ptr<WeaponAdvice> value) { table = std::move(value); }

std::vector<std::int32_t> ListModel::GetRowIndicesOfKind(std::int32_t kind) const {
    std::vector<std::int32_t> indices;
    if (!table) return indices;
    for (std::int32_t i = 0; i < table->get_RowCount(); ++i)
        if (const ObjectiveAdvice* row = table->GetRow(i); row != nullptr && row->GetKind() == kind) indices.push_back(i);
    return indices;
}

bool ListModel::RowBefore(const ObjectiveAdvice* a, const ObjectiveAdvice* b) { return a->CompareTo(b) < 0; }

// Without advice this is false, the same answer as for guns that are ready.
bool ListModel::get_NeedsAttention() const {
    return table && !table->get_IsReady();
}

bool ListModel::get_HasProblems() const {
    return table && table->get_NeedsAction();
}

}  // namespace game
