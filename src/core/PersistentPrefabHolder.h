#pragma once

namespace game {

// The holder of the game's persistent prefabs: its ready flag says that the
// start-up has reached the point from which they may be used. Static; main
// thread only.
class PersistentPrefabHolder {
public:
    [[nodiscard]] static bool get_IsReady() { return ready; }
    static void set_IsReady(bool value) { ready = value; }

    PersistentPrefabHolder() = delete;

private:
    static inline bool ready = false;
};

}  // namespace game
