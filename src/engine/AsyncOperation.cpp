#include "engine/AsyncOperation.h"

#include <algorithm>

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (get_isDone())
        callback(*this);
    else
        completed.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped > progress.load()) progress.store(clamped, std::memory_order_release);
}

void AsyncOperation::Complete() {
    if (get_isDone()) return;
    progress.store(1.0f, std::memory_order_release);
    done.store(true, std::memory_order_release);
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
