#pragma once

namespace game {

// One yes-or-no question about the game state, asked of a component on a tutorial sequence's object.
// A sequence starts only when every condition on its object is met.
class IUiCondition {
public:
    virtual ~IUiCondition() = default;
    [[nodiscard]] virtual bool IsMet() = 0;
};

}  // namespace game
