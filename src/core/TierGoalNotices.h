#pragma once

#include <cstdint>
#include <deque>

namespace game {

class TierSetDefinition;

// A tier goal that was reached and waits for its screen: the tier set and the
// tier. Both stay empty unless the record exists and the tier is valid (0 to 2).
class TierGoalReachedNotice {
public:
    TierGoalReachedNotice() = default;
    TierGoalReachedNotice(TierSetDefinition* record, std::int32_t tier);

    [[nodiscard]] TierSetDefinition* get_Record() const { return record; }
    [[nodiscard]] std::int32_t get_Tier() const { return tier; }

private:
    TierSetDefinition* record = nullptr;
    std::int32_t tier = -1;
};

// The game's first-in, first-out queue of reached tier goals; the screens take
// the notices from it. Main thread only.
class TierGoalNotices {
public:
    static void Enqueue(const TierGoalReachedNotice& notice);
    // The oldest notice, taken off the queue; false when the queue is empty.
    static bool TryDequeue(TierGoalReachedNotice& notice);
    [[nodiscard]] static std::int32_t get_Count() { return static_cast<std::int32_t>(Queue().size()); }
    // The waiting notices, oldest first.
    [[nodiscard]] static const std::deque<TierGoalReachedNotice>& get_Notices() { return Queue(); }
    // Drops every notice (their records belong to the game data that is going).
    static void Clear() { Queue().clear(); }

    TierGoalNotices() = delete;

private:
    static std::deque<TierGoalReachedNotice>& Queue();
};

}  // namespace game
