#include "vromi/VromiTweenTrigger.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiTweenTrigger::registered = [] {
    engine::TypeRegistry::Register<VromiTweenTrigger, VromiComponent>("VromiTweenTrigger")
        .Field("triggerMode", &VromiTweenTrigger::triggerMode);
    return true;
}();

VromiTweenTrigger::Reaction VromiTweenTrigger::GetReaction(int direction) const {
    if (direction != 0 && direction != 1) return {};
    const bool show = direction == 1;
    switch (triggerMode) {
        case 0: return show ? Reaction{1, true} : Reaction{};
        case 1: return show ? Reaction{} : Reaction{1, true};
        case 2: return show ? Reaction{1, true} : Reaction{1, false};
        case 3: return show ? Reaction{1, true} : Reaction{2, true};
        default: return {};
    }
}

}  // namespace game
