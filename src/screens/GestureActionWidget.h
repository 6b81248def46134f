#pragma once

#include <string>

#include "vromi/VromiWidget.h"

namespace game {

// Turns touches and gestures on its widget into UI actions: a touch down, the
// two swipe kinds and two more gestures, each with its own action and sound. A kind whose action is empty is taken and
// does nothing.
class GestureActionWidget : public VromiWidget {
public:
    // The event kinds taken.
    static constexpr int kTapKind = 2;
    static constexpr int kSwipeKind = 16;
    static constexpr int kSwipeOtherKind = 32;
    static constexpr int kGestureAKind = 65536;
    static constexpr int kGestureBKind = 131072;

    std::string tapAction;
    std::string swipeAction;
    std::string gestureAAction;
    std::string gestureBAction;
    std::string tapSound;
    std::string swipeSound;
    std::string gestureASound;
    std::string gestureBSound;

    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

    // messages
    // Also forgets the gestures under way on the input manager and restarts
    // its tap recogniser's run.
    void OnDisable() override;

private:
    static const bool registered;
};

}  // namespace game
