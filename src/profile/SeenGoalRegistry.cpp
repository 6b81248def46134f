/*
 * Holds the ids of seen goals in one list shared by the whole program, without duplicates when
 * they are added through MarkSeen.
 */
#include "profile/SeenGoalRegistry.h"

#include <algorithm>

#include "profile/PlayerProfile.h"

namespace game {

// Built on first use, so other static code can call it early.
Ser::SerializableList<std::string>& SeenGoalRegistry::get_List() {
    static Ser::SerializableList<std::string> list;
    return list;
}

bool SeenGoalRegistry::IsSeen(std::string_view goalId) {
    const std::vector<std::string>& seen = get_SeenGoals();
    return std::find(seen.begin(), seen.end(), goalId) != seen.end();
}

void SeenGoalRegistry::MarkSeen(const std::string& goalId) {
    if (goalId.empty() || IsSeen(goalId)) return;
    get_List().get_Items().push_back(goalId);
    PlayerProfile::MarkCurrentDirty();
}

// Unlike MarkSeen, this does not mark the profile changed; an unknown id changes nothing.
void SeenGoalRegistry::Forget(std::string_view goalId) {
    std::vector<std::string>& seen = get_List().get_Items();
    seen.erase(std::remove(seen.begin(), seen.end(), goalId), seen.end());
}

}  // namespace game
