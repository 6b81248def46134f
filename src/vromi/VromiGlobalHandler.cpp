/*
 * Offers a UI action to a chain of handlers and stops at the first that takes it. HandleAction
 * tries the subclass's own OnHandleAction and then the fallback lists, while HandlePriority is a
 * separate entry for the priority lists. Both kinds of list go through HandleByObjects and
 * HandleByNames, which record the taker in lastHandler. SendDirect runs the same handling and
 * reports the outcome to the action log.
 */
#include "vromi/VromiGlobalHandler.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiActionLog.h"

namespace game {

const bool VromiGlobalHandler::registered = [] {
    engine::TypeRegistry::Register<VromiGlobalHandler, engine::MonoBehaviour>("VromiGlobalHandler")
        .Field("fallbackHandlers", &VromiGlobalHandler::fallbackHandlers)
        .Field("fallbackHandlerNames", &VromiGlobalHandler::fallbackHandlerNames)
        .Field("lastHandler", &VromiGlobalHandler::lastHandler)
        .Field("priorityHandlers", &VromiGlobalHandler::priorityHandlers)
        .Field("priorityHandlerNames", &VromiGlobalHandler::priorityHandlerNames);
    return true;
}();

const bool VromiSimpleGlobalHandler::registered = [] {
    engine::TypeRegistry::Register<VromiSimpleGlobalHandler, VromiGlobalHandler>("VromiSimpleGlobalHandler");
    return true;
}();

void VromiGlobalHandler::RegisterInstance(VromiGlobalHandler* handler) {
    // A handler turned away here is not kept for later: once the serving one is destroyed, another
    // takes over only through a new call.
    if (instance.get() == nullptr) instance = handler;
}

void VromiGlobalHandler::Awake() {
    RegisterInstance(this);
}

bool VromiGlobalHandler::HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    if (OnHandleAction(action, sender, data)) {
        lastHandler = get_gameObject();
        return true;
    }
    return HandleFallback(action, sender, data);
}

bool VromiGlobalHandler::HandlePriority(const std::string& action, engine::GameObject* sender, const std::any& data) {
    // Short-circuiting keeps the order: names are looked up only after the listed objects have all
    // declined.
    return HandleByObjects(priorityHandlers, action, sender, data) ||
           HandleByNames(priorityHandlerNames, action, sender, data);
}

bool VromiGlobalHandler::HandleFallback(const std::string& action, engine::GameObject* sender, const std::any& data) {
    return HandleByObjects(fallbackHandlers, action, sender, data) ||
           HandleByNames(fallbackHandlerNames, action, sender, data);
}

bool VromiGlobalHandler::HandleByObjects(const std::vector<engine::Ref<engine::GameObject>>& objects,
                                         const std::string& action, engine::GameObject* sender, const std::any& data) {
    // A copy: a handler may edit the list it was found in.
    const std::vector<engine::Ref<engine::GameObject>> snapshot = objects;
    for (const engine::Ref<engine::GameObject>& entry : snapshot) {
        engine::GameObject* object = entry.get();
        if (object == nullptr) continue;
        for (IVromiActionHandler* handler : object->GetComponents<IVromiActionHandler>()) {
            if (handler->HandleAction(action, sender, data)) {
                // Written after the handler returns, so if that handler sent a nested action
                // through this object, the outer taker still ends up recorded.
                lastHandler = object;
                return true;
            }
        }
    }
    return false;
}

bool VromiGlobalHandler::HandleByNames(const std::vector<std::string>& names, const std::string& action,
                                       engine::GameObject* sender, const std::any& data) {
    const std::vector<std::string> snapshot = names;
    for (const std::string& name : snapshot) {
        // The lookup runs for each action, so a name follows whichever object carries it at that
        // moment.
        engine::GameObject* object = engine::GameObject::Find(name);
        if (object == nullptr) continue;
        IVromiActionHandler* handler = object->GetComponent<IVromiActionHandler>();
        if (handler != nullptr && handler->HandleAction(action, sender, data)) {
            lastHandler = object;
            return true;
        }
    }
    return false;
}

bool VromiGlobalHandler::SendDirect(const std::string& action) {
    return SendDirect(action, get_gameObject(), {});
}

bool VromiGlobalHandler::SendDirect(const std::string& action, engine::GameObject* sender, const std::any& data) {
    // Taken before any handler runs, so the log gets the name the sender had when the action was
    // sent, even if a handler renames it.
    const std::string senderName = VromiActionDispatch::GetSenderName(sender);
    if (HandleAction(action, sender, data)) {
        VromiActionLog::NotifyHandled(action, sender, senderName, this);
        return true;
    }
    // An override of HandleAction need not ask the fallback lists, so they are offered the action
    // here. A true result means a list search has just set lastHandler, which is the object
    // reported.
    if (HandleFallback(action, sender, data)) {
        VromiActionLog::NotifyHandledBy(action, sender, senderName, lastHandler.get());
        return true;
    }
    VromiActionLog::NotifyUnhandled(action, sender, senderName);
    return false;
}

}  // namespace game
