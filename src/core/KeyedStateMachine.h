#pragma once

#include <functional>
#include <map>

namespace game {

// A small state machine keyed by an enumeration value: each key has an enter
// callback (given the previous key), an update and an exit callback (given the
// next key); any of them may be empty.
template <class Key>
class KeyedStateMachine {
public:
    using EnterCallback = std::function<void(Key previous)>;
    using UpdateCallback = std::function<void()>;
    using ExitCallback = std::function<void(Key next)>;

    // Registers (or replaces) the entry of the key.
    void AddState(Key key, EnterCallback enter, UpdateCallback update, ExitCallback exit = {}) {
        entries.insert_or_assign(key, Entry{key, std::move(enter), std::move(update), std::move(exit)});
    }

    // Nothing for an unknown key or the current one; otherwise the old entry's
    // exit runs with the new key, then the new entry's enter with the old key
    // (the key's default when there was none).
    void ChangeTo(Key key) {
        const auto found = entries.find(key);
        if (found == entries.end()) return;
        if (hasCurrent && current == key) return;
        const bool hadOld = hasCurrent;
        const Key old = current;
        current = key;
        hasCurrent = true;
        if (hadOld) {
            const auto previous = entries.find(old);
            if (previous != entries.end() && previous->second.exit) previous->second.exit(key);
        }
        if (found->second.enter) found->second.enter(hadOld ? old : Key{});
    }

    void Update() {
        if (!hasCurrent) return;
        const auto found = entries.find(current);
        if (found != entries.end() && found->second.update) found->second.update();
    }

    [[nodiscard]] bool get_HasCurrent() const { return hasCurrent; }
    [[nodiscard]] Key get_Current() const { return current; }

private:
    struct Entry {
        Key key;
        EnterCallback enter;
        UpdateCallback update;
        ExitCallback exit;
    };
    std::map<Key, Entry> entries;
    Key current{};
    bool hasCurrent = false;
};

}  // namespace game
