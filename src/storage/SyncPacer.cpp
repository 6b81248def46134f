/*
 * Counts ticks up to a threshold that is recomputed at each grant.
 */
#include "storage/SyncPacer.h"

namespace game {

bool SyncPacer::Tick() {
    ++count;
    if (count < threshold) return false;
    ++grants;
    count = 0;
    // Grant 1 gives 0 + 20, grant 2 gives 2500 + 20.
    const float share = 1.0f - 1.0f / static_cast<float>(grants);
    threshold = static_cast<std::uint64_t>(share * 5000.0f) + 20;
    return true;
}

void SyncPacer::Reset() {
    count = 0;
    threshold = 20;
    grants = 0;
}

}  // namespace game
