/*
 * Start copies the configured entries into a pending list sorted by time, and Update adds up frame
 * time and plays whatever has come due, removing each entry as it goes.
 */
#include "core/TimedTransitionSequence.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

const bool TimedTransitionSequence::registered = [] {
    engine::TypeRegistry::Register<TimedTransitionEntry>("TimedTransitionEntry")
        .Field("time", &TimedTransitionEntry::time)
        .Field("direction", &TimedTransitionEntry::direction)
        .Field("targets", &TimedTransitionEntry::targets);
    engine::TypeRegistry::Register<TimedTransitionSequence, engine::MonoBehaviour>("TimedTransitionSequence")
        .Field("entries", &TimedTransitionSequence::entries);
    return true;
}();

void TimedTransitionSequence::Start() {
    pending = entries;
    // A stable sort keeps entries with equal times in their configured order.
    std::stable_sort(pending.begin(), pending.end(), CompareByTime);
}

void TimedTransitionSequence::Update() {
    elapsed += engine::Time::get_deltaTime();
    // The index stays put after an erase because the next entry slides into its place; at elapsed
    // 2.5, entries timed 1 and 2 both play in one frame.
    for (std::size_t i = 0; i < pending.size();) {
        if (pending[i].time > elapsed) {
            ++i;
            continue;
        }
        const TimedTransitionEntry entry = std::move(pending[i]);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        for (const auto& target : entry.targets)
            if (VromiTransitionTweener* tweener = target.get()) (void)tweener->Play(entry.direction, false);
    }
}

}  // namespace game
