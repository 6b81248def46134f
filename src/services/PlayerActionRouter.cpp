/*
 * Keeps two sets of handlers, global and per kind, and runs the matching ones synchronously inside
 * Dispatch.
 */
#include "services/PlayerActionRouter.h"

#include <algorithm>
#include <utility>

#include "missions/PlayerActionRules.h"

namespace game {

void PlayerActionRouter::Dispatch(const IPlayerAction& action, const std::any& argument) {
    const std::int32_t kind = action.GetKind();
    if (kind < 0 || kind >= kKindCount) return;
    PlayerActionRouter& router = get_Instance();
    // Copies: a handler may register further handlers while it runs.
    for (const Handler& handler : std::vector<Handler>(router.globalHandlers)) handler(action, argument);
    // This copy is made after the global handlers have run, so a kind handler registered by one of
    // them still receives the current action, while a new global handler waits for the next
    // dispatch.
    for (const Handler& handler : std::vector<Handler>(router.kindHandlers[kind])) handler(action, argument);
}

void PlayerActionRouter::AddGlobalHandler(Handler handler) {
    if (handler) globalHandlers.push_back(std::move(handler));
}

bool PlayerActionRouter::AddGlobalHandlerOnce(const void* key, Handler handler) {
    // Keys are compared by address alone, so a caller must pass the same pointer each time.
    if (std::find(onceKeys.begin(), onceKeys.end(), key) != onceKeys.end()) return false;
    onceKeys.push_back(key);
    AddGlobalHandler(std::move(handler));
    return true;
}

void PlayerActionRouter::AddHandler(std::int32_t kind, Handler handler) {
    // The range check must precede the indexing below, which is unchecked.
    if (kind < 0 || kind >= kKindCount || !handler) return;
    kindHandlers[kind].push_back(std::move(handler));
}

void PlayerActionRouter::AddHandler(std::initializer_list<std::int32_t> kinds, const Handler& handler) {
    for (const std::int32_t kind : kinds) AddHandler(kind, handler);
}

}  // namespace game
