#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/Singleton.h"

namespace game {

class IPlayerAction;

// Hands each player action (a wallet credit or debit, a kill, a finished
// mission, ...) to the handlers registered for every action and then to those
// registered for its kind (0 to 7), each in registration order. Handlers stay
// for the life of the process. A handler that throws stops the dispatch and
// the exception reaches the dispatching code. Main thread only.
class PlayerActionRouter : public Singleton<PlayerActionRouter> {
public:
    using Handler = std::function<void(const IPlayerAction& action, const std::any& argument)>;
    static constexpr std::int32_t kKindCount = 8;

    PlayerActionRouter() = default;

    // Nothing for a kind outside 0 to 7.
    static void Dispatch(const IPlayerAction& action, const std::any& argument = {});
    void AddGlobalHandler(Handler handler);
    // Adds the handler unless one was added under the same key; false then.
    bool AddGlobalHandlerOnce(const void* key, Handler handler);
    // Ignored for a kind outside 0 to 7.
    void AddHandler(std::int32_t kind, Handler handler);
    void AddHandler(std::initializer_list<std::int32_t> kinds, const Handler& handler);

    [[nodiscard]] std::size_t get_GlobalHandlerCount() const { return globalHandlers.size(); }

private:
    std::vector<Handler> globalHandlers;
    std::vector<const void*> onceKeys;
    std::array<std::vector<Handler>, kKindCount> kindHandlers;
};

}  // namespace game
