#pragma once

#include "vromi/VromiComponent.h"

namespace game {

// Turns a requested direction (1 = show, 0 = hide) into the kind of transition
// to play (0 = none, 1 or 2) and whether to play it forwards.
class VromiTweenTrigger : public VromiComponent {
public:
    int triggerMode = 2;

    struct Reaction {
        int kind = 0;
        bool forward = true;
    };
    [[nodiscard]] virtual Reaction GetReaction(int direction) const;

protected:
    VromiTweenTrigger() = default;

private:
    static const bool registered;
};

}  // namespace game
