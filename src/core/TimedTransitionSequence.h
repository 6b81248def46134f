#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiTransitionTweener;

// One step of a timed sequence: the tweeners to play and the direction they get.
struct TimedTransitionEntry {
    // Seconds from the sequence's first update.
    float time = 0.0f;
    // 1 show, 0 hide, 2 toggle the tweener's last direction.
    int direction = 2;
    std::vector<engine::Ref<VromiTransitionTweener>> targets;
};

// Plays UI transition tweeners at set times after it starts, each entry once,
// in time order, counting scaled frame time.
class TimedTransitionSequence : public engine::MonoBehaviour {
public:
    std::vector<TimedTransitionEntry> entries;

    void Start() override;
    void Update() override;
    [[nodiscard]] static bool CompareByTime(const TimedTransitionEntry& a, const TimedTransitionEntry& b) {
        return a.time < b.time;
    }
    [[nodiscard]] float get_Elapsed() const { return elapsed; }
    [[nodiscard]] std::size_t get_PendingCount() const { return pending.size(); }

private:
    static const bool registered;
    float elapsed = 0.0f;
    std::vector<TimedTransitionEntry> pending;
};

}  // namespace game
