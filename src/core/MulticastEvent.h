#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// A multicast event: handlers run in subscription order. Invoke walks a
// snapshot, so a handler may subscribe or unsubscribe others (or itself) while
// the event runs; one removed during the walk is not called afterwards. A
// handler that throws stops the walk and the failure reaches the invoker.
template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

private:
    struct Entry {
        HandlerId id = 0;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> entries;
        HandlerId nextId = 0;
    };

public:
    // Ends its subscription when destroyed (or on Disconnect), so a component
    // that holds one as a member never receives calls after its death. Safe
    // to outlive the event.
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&& other) noexcept
            : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
        Connection& operator=(Connection&& other) noexcept {
            if (this != &other) {
                Disconnect();
                state = std::move(other.state);
                id = std::exchange(other.id, 0);
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { Disconnect(); }

        void Disconnect() {
            if (auto live = state.lock()) Remove(*live, id);
            state.reset();
            id = 0;
        }
        [[nodiscard]] bool IsConnected() const {
            auto live = state.lock();
            return live != nullptr && Find(*live, id) != nullptr;
        }

    private:
        friend class MulticastEvent;
        Connection(std::weak_ptr<State> state_, HandlerId id_) : state(std::move(state_)), id(id_) {}
        std::weak_ptr<State> state;
        HandlerId id = 0;
    };

    // subscription
    // The id removes the handler again; 0 is never returned.
    HandlerId Add(Handler handler) {
        const HandlerId id = ++state->nextId;
        state->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    // Subscribes for as long as the returned connection lives.
    [[nodiscard]] Connection Connect(Handler handler) { return Connection(state, Add(std::move(handler))); }
    // False when no handler has that id (already removed).
    bool Remove(HandlerId id) { return Remove(*state, id); }
    void Clear() { state->entries.clear(); }

    // queries
    [[nodiscard]] bool HasSubscribers() const { return !state->entries.empty(); }
    [[nodiscard]] int Count() const { return static_cast<int>(state->entries.size()); }

    // raising
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = state->entries;
        for (const Entry& entry : snapshot)
            if (Find(*state, entry.id) != nullptr) (*entry.handler)(args...);
    }

private:
    static bool Remove(State& state, HandlerId id) {
        for (auto it = state.entries.begin(); it != state.entries.end(); ++it) {
            if (it->id == id) {
                state.entries.erase(it);
                return true;
            }
        }
        return false;
    }
    static const Entry* Find(const State& state, HandlerId id) {
        for (const Entry& entry : state.entries)
            if (entry.id == id) return &entry;
        return nullptr;
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace game
