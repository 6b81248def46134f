/*
 * Registers the component class during static initialization, and sets the mark before calling
 * Refresh so that a subclass's clearing of it lasts.
 */
#include "content/RefreshOnChangeBehaviour.h"

#include "engine/TypeRegistry.h"

namespace game {

namespace {
const bool registered = [] {
    engine::TypeRegistry::Register<RefreshOnChangeBehaviour, engine::MonoBehaviour>("RefreshOnChangeBehaviour");
    return true;
}();
}  // namespace

void RefreshOnChangeBehaviour::MarkChanged() {
    changed = true;
    if (get_enabled()) Refresh();
}

}  // namespace game
