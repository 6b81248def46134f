#include "vromi/VromiActionDispatch.h"

#include <algorithm>
#include <list>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionLog.h"
#include "vromi/VromiGlobalHandler.h"

namespace game {

namespace {

std::list<IVromiActionHandler*>& Filters() {
    static std::list<IVromiActionHandler*> filters;
    return filters;
}

VromiActionDispatch::Handler& FallbackFunction() {
    static VromiActionDispatch::Handler handler;
    return handler;
}

}  // namespace

bool VromiActionDispatch::SendAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    if (action.empty()) return true;

    // A snapshot: a filter may remove itself (a finished tutorial step) while it runs.
    const std::vector<IVromiActionHandler*> filters(Filters().begin(), Filters().end());
    for (IVromiActionHandler* filter : filters)
        if (filter->HandleAction(action, sender, data)) return true;

    if (sender != nullptr && !sender->IsAlive()) sender = nullptr;
    const std::string senderName = GetSenderName(sender);

    VromiGlobalHandler* global = VromiGlobalHandler::get_Instance();
    bool handledByGlobal = global != nullptr && global->HandlePriority(action, sender, data);

    if (!handledByGlobal && sender != nullptr) {
        for (engine::Transform* level = sender->get_transform(); level != nullptr;) {
            const std::vector<IVromiActionHandler*> handlers =
                level->get_gameObject()->GetComponents<IVromiActionHandler>();
            level = level->get_parent();
            bool taken = false;
            // Every handler of the level is asked, also after one took the action.
            for (IVromiActionHandler* handler : handlers) {
                if (handler->HandleAction(action, sender, data)) {
                    taken = true;
                    VromiActionLog::NotifyHandled(action, sender, senderName, handler);
                }
            }
            if (taken) return true;
        }
    }

    if (!handledByGlobal) {
        global = VromiGlobalHandler::get_Instance();  // a handler may have destroyed it
        if (global == nullptr) {
            const Handler function = FallbackFunction();  // a copy: it may replace itself
            if (function && function(action, sender, data)) {
                VromiActionLog::NotifyHandled(action, sender, senderName, nullptr);
                return true;
            }
            VromiActionLog::NotifyUnhandled(action, sender, senderName);
            return false;
        }
        if (!global->HandleAction(action, sender, data)) {
            VromiActionLog::NotifyUnhandled(action, sender, senderName);
            return false;
        }
    }

    // A subclass that took the action without naming the object is reported as itself.
    if (engine::GameObject* handlerObject = global->lastHandler.get())
        VromiActionLog::NotifyHandledBy(action, sender, senderName, handlerObject);
    else
        VromiActionLog::NotifyHandled(action, sender, senderName, global);
    return true;
}

void VromiActionDispatch::AddFilter(IVromiActionHandler* filter) {
    Filters().push_back(filter);
}

bool VromiActionDispatch::RemoveFilter(IVromiActionHandler* filter) {
    auto& filters = Filters();
    const auto found = std::find(filters.begin(), filters.end(), filter);
    if (found == filters.end()) return false;
    filters.erase(found);
    return true;
}

void VromiActionDispatch::set_GlobalHandler(Handler handler) {
    FallbackFunction() = std::move(handler);
}

std::string VromiActionDispatch::GetSenderName(const engine::GameObject* sender) {
    return sender != nullptr && sender->IsAlive() ? sender->get_name() : std::string(kNoSenderName);
}

}  // namespace game
