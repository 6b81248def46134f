#pragma once

namespace game {

// The game pause a tutorial step or aid holds while it shows. Pausing notes
// whether the game was paused already; unpausing resumes only a pause this
// holder made: a pause found in place is left to its owner, who may also have
// lifted it meanwhile. Nothing happens without the time-scale controller.
class TutorialPause {
public:
    void Set(bool pause);
    // The game was paused when this holder last paused it.
    [[nodiscard]] bool get_WasPaused() const { return wasPaused; }
    // This holder paused a running game and has not resumed it yet.
    [[nodiscard]] bool get_PausedByMe() const { return pausedByMe; }

private:
    bool wasPaused = false;
    bool pausedByMe = false;
};

}  // namespace game
