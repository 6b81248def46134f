#include "profile/GoalProgressStore.h"

namespace game {

std::int32_t GoalProgressStore::GetGoalProgress(std::string_view goalId) const {
    const std::int32_t* progress = progressById.Find(goalId);
    return progress == nullptr ? 0 : *progress;
}

void GoalProgressStore::SetGoalProgress(const std::string& goalId, std::int32_t progress) {
    if (goalId.empty()) return;
    progressById.Set(goalId, progress);
}

}  // namespace game
