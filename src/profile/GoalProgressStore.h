#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/SerializableMap.h"

namespace game {

// The player's stored progress of counted goals, by goal id; saved with the
// profile.
class GoalProgressStore : public Ser::SerializableMap<std::int32_t> {
public:
    // 0 for an id without stored progress.
    [[nodiscard]] std::int32_t GetGoalProgress(std::string_view goalId) const;
    // Stores the progress under the id; the empty id is ignored.
    void SetGoalProgress(const std::string& goalId, std::int32_t progress);
};

}  // namespace game
