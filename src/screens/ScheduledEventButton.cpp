/*
 * Opens the running scheduled event or, failing that, a default one; with a manager present, Start
 * looks in the same two places as the tap and disables the button when both are empty.
 */
#include "screens/ScheduledEventButton.h"

#include "app/ScheduledEventManager.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

const bool ScheduledEventButton::registered = [] {
    engine::TypeRegistry::Register<ScheduledEventButton, engine::MonoBehaviour>("ScheduledEventButton")
        .Field("transition", &ScheduledEventButton::transition)
        .Field("button", &ScheduledEventButton::button);
    return true;
}();

namespace {

// A manager that is switched off counts as having no running event, yet the default event can
// still be found by its id.
ScheduledEventDefinition* RunningEvent(ScheduledEventManager& manager) {
    return manager.get_IsEnabled() ? manager.GetCurrentEvent(ScheduledEventButton::kAnyEventKind, false) : nullptr;
}

}  // namespace

ScheduledEventDefinition* ScheduledEventButton::FindEventToOpen() {
    if (!ScheduledEventManager::get_Exists()) return nullptr;
    ScheduledEventManager& manager = *ScheduledEventManager::get_Instance();
    if (ScheduledEventDefinition* running = RunningEvent(manager)) return running;
    return manager.FindById(DefaultScheduledEventId);
}

void ScheduledEventButton::Start() {
    if (transition != nullptr) {
        // The flag is spent by the first Start that has a transition; later ones jump straight to
        // its end.
        if (firstShow) firstShow = false;
        else transition->JumpToEnd();
    }
    if (!ScheduledEventManager::get_Exists() || button == nullptr) return;
    ScheduledEventManager& manager = *ScheduledEventManager::get_Instance();
    if (RunningEvent(manager) != nullptr) button->set_Disabled(false);
    else button->set_Disabled(manager.FindById(DefaultScheduledEventId) == nullptr);
}

bool ScheduledEventButton::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                        const std::any& /*data*/) {
    if (action != OpenScheduledEventAction) return false;
    // A found event implies that the manager exists, so the instance needs no check here. The
    // action counts as handled even if nothing was found.
    if (ScheduledEventDefinition* event = FindEventToOpen()) ScheduledEventManager::get_Instance()->ShowEvent(event, true);
    return true;
}

}  // namespace game
