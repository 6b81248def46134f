#pragma once

namespace game {

// The player's shot counters that the shot routine keeps: shots and hits with
// the first slot's gun and with the others, and whether a shot was fired in
// focus. The profile record takes them over once it carries these fields.
struct ShotStatistics {
    int shotsFirstSlot = 0;
    int hitsFirstSlot = 0;
    int shotsOtherSlots = 0;
    int hitsOtherSlots = 0;
    bool firedDuringFocus = false;

    static ShotStatistics& get_Instance() {
        static ShotStatistics instance;
        return instance;
    }
    static void Reset() { get_Instance() = ShotStatistics(); }
};

}  // namespace game
