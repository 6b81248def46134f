#pragma once

#include <functional>

namespace game {

// Runs work on the main thread: at once when called there, else queued for the
// main thread's next update. One queue: the thread helper's.
class MainThreadDispatcher {
public:
    static void Run(std::function<void()> action);

    MainThreadDispatcher() = delete;
};

}  // namespace game
