#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Progress of work that completes over several frames (a level load, a web
// request). A coroutine that yields it resumes on the frame it is done.
// Producers derive from it and drive it with the protected calls. A producer
// whose work runs on another thread overrides Poll, which the getters call
// while the operation is not done, to bring its results over on the polling
// (main) thread.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // state
    [[nodiscard]] bool get_isDone() const;
    [[nodiscard]] float get_progress() const;
    // A level load stops at 0.9 while this is false.
    [[nodiscard]] bool get_allowSceneActivation() const { return allowSceneActivation.load(); }
    void set_allowSceneActivation(bool value) { allowSceneActivation.store(value); }
    [[nodiscard]] int get_priority() const { return priority.load(); }
    void set_priority(int value) { priority.store(value); }

protected:
    // Called by the getters while not done; may SetProgress and Complete.
    virtual void Poll() {}
    // Progress in [0, 1]; values are clamped and never move backwards.
    void SetProgress(float value);
    // Marks the operation done (progress 1).
    void Complete();

private:
    std::atomic<bool> done{false};
    std::atomic<float> progress{0.0f};
    std::atomic<bool> allowSceneActivation{true};
    std::atomic<int> priority{0};
};

}  // namespace engine
