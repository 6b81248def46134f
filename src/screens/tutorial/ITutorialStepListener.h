#pragma once

namespace game {

// A companion of a tutorial step on the step's object: told when the step is
// shown and when it is hidden, in component order.
class ITutorialStepListener {
public:
    virtual ~ITutorialStepListener() = default;
    virtual void OnStepStarted() = 0;
    virtual void OnStepEnded() = 0;
};

}  // namespace game
