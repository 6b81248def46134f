/*
 * Carries out a filter entry's reactions to an allowed or intercepted action, handing the same
 * sender and data to the callback and then to the dispatcher.
 */
#include "vromi/VromiFilterEntry.h"

#include "vromi/VromiActionDispatch.h"

namespace game {

void VromiFilterEntry::FireAllowed(const std::string& action, engine::GameObject* sender, const std::any& data) const {
    // Calling an unset std::function would throw, hence the test.
    if (onAllowed) onAllowed(action, sender, data);
    if (!allowedSendAction.empty()) (void)VromiActionDispatch::SendAction(allowedSendAction, sender, data);
}

void VromiFilterEntry::FireIntercepted(const std::string& action, engine::GameObject* sender,
                                       const std::any& data) const {
    if (onIntercepted) onIntercepted(action, sender, data);
    if (!interceptedSendAction.empty()) (void)VromiActionDispatch::SendAction(interceptedSendAction, sender, data);
}

// The callbacks, send actions and blockOthers stay set.
void VromiFilterEntry::Clear() {
    allowedActions.clear();
    interceptedActions.clear();
}

}  // namespace game
