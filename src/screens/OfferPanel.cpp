/*
 * Dismisses a shown panel by sending its close action and then its dismissed action.
 */
#include "screens/OfferPanel.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool OfferPanel::registered = [] {
    engine::TypeRegistry::Register<OfferPanel, engine::MonoBehaviour>("OfferPanel")
        .Field("closeAction", &OfferPanel::closeAction)
        .Field("dismissedAction", &OfferPanel::dismissedAction)
        .Field("shown", &OfferPanel::shown);
    return true;
}();

void OfferPanel::DismissIfShown() {
    if (!shown) return;
    // Cleared before sending, so a handler that calls back here finds nothing left to dismiss.
    shown = false;
    (void)VromiActionDispatch::SendAction(closeAction, get_gameObject(), {});
    (void)VromiActionDispatch::SendAction(dismissedAction, get_gameObject(), {});
}

}  // namespace game
