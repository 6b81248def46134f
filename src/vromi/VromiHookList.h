#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

// A multicast list of callbacks that may change their arguments in place. Add
// hands back a token for Remove. A hook added or removed while the list runs
// takes effect from the next run.
template <typename... Args>
class VromiHookList {
public:
    using Hook = std::function<void(Args...)>;

    int Add(Hook hook) {
        hooks.emplace_back(++lastToken, std::move(hook));
        return lastToken;
    }
    void Remove(int token) {
        std::erase_if(hooks, [token](const auto& entry) { return entry.first == token; });
    }
    [[nodiscard]] bool IsEmpty() const { return hooks.empty(); }
    explicit operator bool() const { return !hooks.empty(); }

    void operator()(Args... args) const {
        const auto running = hooks;
        for (const auto& entry : running) entry.second(std::forward<Args>(args)...);
    }

private:
    std::vector<std::pair<int, Hook>> hooks;
    int lastToken = 0;
};

}  // namespace game
