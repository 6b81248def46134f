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
    if (mission == source) return;
    source = mission;
    Refresh();
}

void ListModel::Refresh() {
    const PlayerProfile* profile = ScreenProfile();
    table = source != nullptr && profile != nullptr ? WeaponAdviceBuilder::BuildBestAdvice(source, profile) : nullptr;
    ObjectiveReadinessRow::CollapseAll();
}

ObjectiveAdvice* ListModel::GetRow(std::int32_t index) const {
    return table ? table->GetRow(index) : nullptr;
}

bool ListModel::get_NeedsAttention() const {
    return table && !table->get_IsReady();
}

bool ListModel::get_HasProblems() const {
    return table && table->get_NeedsAction();
}

}  // namespace game
