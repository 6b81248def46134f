#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

// Handlers asked in turn until one takes the case. T offers
// bool TryHandle(A, B); the chain holds shared handlers in asking order.
template <class T>
class HandlerChain {
public:
    explicit HandlerChain(std::vector<std::shared_ptr<T>> handlers_) : handlers(std::move(handlers_)) {}

    // True at the first handler that answers true; false when none does (or there are none).
    // A null handler throws engine::NullReferenceException when its turn comes.
    template <class A, class B>
    bool TryHandle(const A& a, const B& b) const {
        for (const std::shared_ptr<T>& handler : handlers) {
            if (!handler) throw engine::NullReferenceException("A handler of the chain is null");
            if (handler->TryHandle(a, b)) return true;
        }
        return false;
    }

private:
    std::vector<std::shared_ptr<T>> handlers;
};

}  // namespace game
