#pragma once

namespace game {

// A completion test on a tutorial step's object: any one that is met passes an
// action step.
class ITutorialStepCondition {
public:
    virtual ~ITutorialStepCondition() = default;
    [[nodiscard]] virtual bool IsMet() = 0;
};

}  // namespace game
