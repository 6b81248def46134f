#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/SerializableList.h"

namespace game {

// The goals the goals screen has shown as completed. One class-wide list that
// the player profile saves and reads back with its own fields, and trims when
// a goal is reset.
class SeenGoalRegistry {
public:
    [[nodiscard]] static Ser::SerializableList<std::string>& get_List();
    [[nodiscard]] static const std::vector<std::string>& get_SeenGoals() { return get_List().get_Items(); }
    [[nodiscard]] static bool IsSeen(std::string_view goalId);
    // Adds the id once and marks the profile changed; nothing for an empty id.
    static void MarkSeen(const std::string& goalId);
    static void Forget(std::string_view goalId);
    static void Clear() { get_List().get_Items().clear(); }
    // Kept for the screens that ask whether the list is being refreshed; it never is.
    [[nodiscard]] static bool IsRefreshing() { return false; }

    SeenGoalRegistry() = delete;
};

}  // namespace game
