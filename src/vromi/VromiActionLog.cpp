/*
 * Routes the static reports of the action dispatch to the one log component held in a shared
 * reference, which Awake sets, and drops a report when that reference reads null.
 */
#include "vromi/VromiActionLog.h"

#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

const bool VromiActionLog::registered = [] {
    engine::TypeRegistry::Register<VromiActionLog, VromiLogBase>("VromiActionLog");
    return true;
}();

void VromiActionLog::NotifyHandled(const std::string& action, engine::GameObject* sender, const std::string& senderName,
                                   IVromiActionHandler* handler) {
    if (VromiActionLog* log = instance.get()) log->LogHandled(action, sender, senderName, handler);
}

void VromiActionLog::NotifyHandledBy(const std::string& action, engine::GameObject* sender,
                                     const std::string& senderName, engine::GameObject* handlerObject) {
    // This test comes before the log is looked up in NotifyHandled, so a null object throws even
    // while no log is listening.
    if (handlerObject == nullptr) throw engine::NullReferenceException("The action log needs the handler's object");
    NotifyHandled(action, sender, senderName, handlerObject->GetComponent<IVromiActionHandler>());
}

void VromiActionLog::NotifyUnhandled(const std::string& action, engine::GameObject* sender,
                                     const std::string& senderName) {
    if (VromiActionLog* log = instance.get()) log->LogUnhandled(action, sender, senderName);
}

void VromiActionLog::Awake() {
    // The latest log to wake replaces an earlier one, which then gets no reports even if it
    // outlives this one.
    instance = this;
}

void VromiActionLog::LogHandled(const std::string&, engine::GameObject*, const std::string&, IVromiActionHandler*) {}

void VromiActionLog::LogUnhandled(const std::string&, engine::GameObject*, const std::string&) {}

}  // namespace game
