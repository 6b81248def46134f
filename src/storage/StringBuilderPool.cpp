#include "storage/StringBuilderPool.h"

#include <utility>

namespace game {

std::deque<std::string>& StringBuilderPool::Queue() {
    static std::deque<std::string> queue;
    return queue;
}

std::string StringBuilderPool::Acquire() {
    std::deque<std::string>& queue = Queue();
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
