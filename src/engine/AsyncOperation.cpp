/*
 * Holds an operation's state in atomics, so that one thread can write it while another reads.
 * While the operation is unfinished, both getters let Poll run first and then load the value
 * afresh.
 */
#include "engine/AsyncOperation.h"

#include <algorithm>

namespace engine {

bool AsyncOperation::get_isDone() const {
    if (!done.load(std::memory_order_acquire)) const_cast<AsyncOperation*>(this)->Poll();
    return done.load(std::memory_order_acquire);
}

float AsyncOperation::get_progress() const {
    if (!done.load(std::memory_order_acquire)) const_cast<AsyncOperation*>(this)->Poll();
    return progress.load(std::memory_order_acquire);
}

void AsyncOperation::SetProgress(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped > progress.load()) progress.store(clamped, std::memory_order_release);
}

void AsyncOperation::Complete() {
    if (done.load(std::memory_order_acquire)) return;
    // Progress is stored before the flag, so a thread that sees done also sees progress 1.
    progress.store(1.0f, std::memory_order_release);
    done.store(true, std::memory_order_release);
}

}  // namespace engine
