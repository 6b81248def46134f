#include "vromi/VromiProcessBase.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiProcessBase::registered = [] {
    engine::TypeRegistry::Register<VromiProcessBase, engine::MonoBehaviour>("VromiProcessBase");
    return true;
}();

const bool VromiSinglePhaseProcess::registered = [] {
    engine::TypeRegistry::Register<VromiSinglePhaseProcess, VromiProcessBase>("VromiSinglePhaseProcess")
        .Field("phase", &VromiSinglePhaseProcess::phase);
    return true;
}();

const bool VromiInOutProcess::registered = [] {
    engine::TypeRegistry::Register<VromiInOutProcess, VromiProcessBase>("VromiInOutProcess");
    return true;
}();

void VromiProcessBase::RaiseCompleted() {
    // The listeners are dropped before they run: one that starts this process
    // again subscribes afresh and must not be cleared by this completion.
    MulticastEvent<VromiProcessBase*> listeners = std::exchange(completed, MulticastEvent<VromiProcessBase*>());
    listeners.Invoke(this);
}

}  // namespace game
