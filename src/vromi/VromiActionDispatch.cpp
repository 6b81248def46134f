#include "vromi/VromiActionDispatch.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionLog.h"
#include "vromi/VromiGlobalHandler.h"

namespace game {

namespace {

// One place in the filter list. An entry removed while a walk runs is emptied
// in place (the walk may stand on it); emptied entries and destroyed engine
// objects are erased when the outermost walk ends.
struct FilterEntry {
    IVromiActionHandler* filter = nullptr;
    // Set when the filter is an engine object: it reads as destroyed without
    // touching the filter.
    engine::Ref<engine::Object> object;

    [[nodiscard]] IVromiActionHandler* Live() const {
        return filter != nullptr && !object.IsMissing() ? filter : nullptr;
    }
};

std::list<FilterEntry>& Filters() {
    static std::list<FilterEntry> filters;
    return filters;
}

int& WalkDepth() {
    static int depth = 0;
    return depth;
}

// Marks a walk over the filter list (walks nest with nested dispatches).
class FilterWalk {
public:
    FilterWalk() { ++WalkDepth(); }
    ~FilterWalk() {
        if (--WalkDepth() == 0)
            Filters().remove_if([](const FilterEntry& entry) { return entry.Live() == nullptr; });
    }
    FilterWalk(const FilterWalk&) = delete;
    FilterWalk& operator=(const FilterWalk&) = delete;
};

// Asks the filters in list order, at the first taker stops. Each is looked at
// when its turn comes, so a filter that an earlier one removed or destroyed is
// not asked; filters added meanwhile wait for the next action.
bool OfferToFilters(const std::string& action, engine::GameObject* sender, const std::any& data) {
    FilterWalk walk;
    std::list<FilterEntry>& filters = Filters();
    if (filters.empty()) return false;
    const auto last = std::prev(filters.end());
    for (auto entry = filters.begin();; ++entry) {
        if (IVromiActionHandler* filter = entry->Live(); filter != nullptr && filter->HandleAction(action, sender, data))
            return true;
        if (entry == last) return false;
    }
}

VromiActionDispatch::Handler& FallbackFunction() {
    static VromiActionDispatch::Handler handler;
    return handler;
}

}  // namespace

bool VromiActionDispatch::SendAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    if (action.empty()) return true;

    if (OfferToFilters(action, sender, data)) return true;

    if (sender != nullptr && !sender->IsAlive()) sender = nullptr;
    const std::string senderName = GetSenderName(sender);

    VromiGlobalHandler* global = VromiGlobalHandler::get_Instance();
    bool handledByGlobal = global != nullptr && global->HandlePriority(action, sender, data);

    if (!handledByGlobal && sender != nullptr) {
        // Handles: a handler may destroy other handlers of its level, or the level above.
        for (engine::Ref<engine::Transform> level = sender->get_transform(); level != nullptr;) {
            std::vector<std::pair<IVromiActionHandler*, engine::Ref<engine::Object>>> handlers;
            for (IVromiActionHandler* handler : level->get_gameObject()->GetComponents<IVromiActionHandler>())
                handlers.emplace_back(handler, dynamic_cast<engine::Object*>(handler));
            level = level->get_parent();
            bool taken = false;
            // Every handler of the level is asked, also after one took the action.
            for (const auto& [handler, object] : handlers) {
                if (object.IsMissing()) continue;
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
    FilterEntry entry{filter, {}};
    if (auto* object = dynamic_cast<engine::Object*>(filter)) entry.object = object;
    Filters().push_back(std::move(entry));
}

bool VromiActionDispatch::RemoveFilter(IVromiActionHandler* filter) {
    if (filter == nullptr) return false;
    auto& filters = Filters();
    const auto found = std::find_if(filters.begin(), filters.end(),
                                    [filter](const FilterEntry& entry) { return entry.filter == filter; });
    if (found == filters.end()) return false;
    if (WalkDepth() > 0)
        found->filter = nullptr;
    else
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
