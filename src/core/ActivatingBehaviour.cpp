/*
 * Calls OnActivated from Start and from later enables; an enable before Start is ignored, so the
 * first activation does not happen twice.
 */
#include "core/ActivatingBehaviour.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ActivatingBehaviour::registered = [] {
    engine::TypeRegistry::Register<ActivatingBehaviour, engine::MonoBehaviour>("ActivatingBehaviour");
    return true;
}();

void ActivatingBehaviour::Start() {
    started = true;
    if (get_enabled()) OnActivated();
}

void ActivatingBehaviour::OnEnable() {
    if (started) OnActivated();
}

}  // namespace game
