#pragma once

#include <array>

namespace game {

// Switches between the game's two scenes: the application root is thrown away
// (the scene that loads brings its own) and the other scene loads
// asynchronously. The current index lives for the whole process.
class LevelSwitcher {
public:
    static constexpr std::array<const char*, 2> kSceneNames = {"Boot", "Forest"};

    LevelSwitcher() = delete;

    // Nothing for the current index or one outside 0..1.
    static void LoadLevel(int index);
    [[nodiscard]] static int get_CurrentIndex() { return currentIndex; }
    // Back to index 0 without loading anything (a new run, or a test).
    static void Reset() { currentIndex = 0; }

private:
    static inline int currentIndex = 0;
};

}  // namespace game
