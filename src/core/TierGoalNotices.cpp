/*
 * Keeps one shared queue of reached tier goals, where Enqueue adds at the back and TryDequeue
 * takes from the front.
 */
#include "core/TierGoalNotices.h"

namespace game {

namespace {

constexpr std::int32_t kTierCount = 3;

}  // namespace

TierGoalReachedNotice::TierGoalReachedNotice(TierSetDefinition* record_, std::int32_t tier_) {
    // A rejected pair leaves both members at their defaults, null and -1, never half filled.
    if (record_ == nullptr || tier_ < 0 || tier_ >= kTierCount) return;
    record = record_;
    tier = tier_;
}

std::deque<TierGoalReachedNotice>& TierGoalNotices::Queue() {
    static std::deque<TierGoalReachedNotice> queue;
    return queue;
}

void TierGoalNotices::Enqueue(const TierGoalReachedNotice& notice) { Queue().push_back(notice); }

bool TierGoalNotices::TryDequeue(TierGoalReachedNotice& notice) {
    std::deque<TierGoalReachedNotice>& queue = Queue();
    // The caller's notice stays untouched here.
    if (queue.empty()) return false;
    notice = queue.front();
    queue.pop_front();
    return true;
}

}  // namespace game
