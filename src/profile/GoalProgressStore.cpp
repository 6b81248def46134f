/*
 * Reads and writes goal progress in the inherited map; a read scans the entries in order and adds
 * none.
 */
#include "profile/GoalProgressStore.h"

namespace game {

std::int32_t GoalProgressStore::GetGoalProgress(std::string_view goalId) const {
    for (const auto& [key, progress] : get_Items())
        if (key == goalId) return progress;
    return 0;
}

void GoalProgressStore::SetGoalProgress(const std::string& goalId, std::int32_t progress) {
    if (goalId.empty()) return;
    Set(goalId, progress);
}

}  // namespace game
