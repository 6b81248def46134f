/*
 * Lends out strings with reserved capacity from one function-local static queue, taken at the
 * front and returned at the back.
 */
#include "storage/StringBuilderPool.h"

#include <utility>

namespace game {

std::deque<std::string>& StringBuilderPool::Queue() {
    // Starts with kPoolSize builders ready, so the first borrowers allocate nothing.
    static std::deque<std::string> queue = [] {
        std::deque<std::string> ready(kPoolSize);
        for (std::string& builder : ready) builder.reserve(kInitialCapacity);
        return ready;
    }();
    return queue;
}

std::string StringBuilderPool::Acquire() {
    std::deque<std::string>& queue = Queue();
    // An empty pool is no error: with ten builders out, the eleventh is made here and joins the
    // queue when released.
    if (queue.empty()) {
        std::string builder;
        builder.reserve(kInitialCapacity);
        return builder;
    }
    std::string builder = std::move(queue.front());
    queue.pop_front();
    return builder;
}

void StringBuilderPool::Release(std::string&& builder) {
    builder.clear();
    Queue().push_back(std::move(builder));
}

std::size_t StringBuilderPool::get_Count() { return Queue().size(); }

}  // namespace game
