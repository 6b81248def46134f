#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// An event of a partner client: handlers by id, called in subscription order
// on the main thread. Handlers may unsubscribe while it runs; those added
// while it runs wait for the next raise.
template <class... Args>
class ClientEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Never 0.
    std::uint64_t Add(Handler handler) {
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    bool Remove(std::uint64_t id) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->first != id) continue;
            handlers.erase(it);
            return true;
        }
        return false;
    }
    [[nodiscard]] std::size_t get_count() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

    void Raise(Args... args) const {
        const auto snapshot = handlers;
        for (const auto& [id, handler] : snapshot) {
            if (Contains(id) && handler) handler(args...);
        }
    }

private:
    [[nodiscard]] bool Contains(std::uint64_t id) const {
        for (const auto& entry : handlers)
            if (entry.first == id) return true;
        return false;
    }

    std::vector<std::pair<std::uint64_t, Handler>> handlers;
    std::uint64_t lastId = 0;
};

}  // namespace platform
