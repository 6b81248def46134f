#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace game {

// A sequence the content store hands out unevaluated: the producer runs (and
// consults the content index) when the sequence is first iterated, and its
// items are kept from then on. Copies made before that evaluate on their own.
// Kept rather than read again on each iteration: begin() and end() are asked
// separately (in either order by algorithms), so both must see one evaluation.
// Ask the store for a new sequence to read the index afresh.
template <class T>
class ContentStoreSequence {
public:
    using Producer = std::function<std::vector<T>()>;
    explicit ContentStoreSequence(Producer producer_) : producer(std::move(producer_)) {}

    [[nodiscard]] bool get_IsEvaluated() const { return items.has_value(); }
    auto begin() { return Items().begin(); }
    auto end() { return Items().end(); }
    [[nodiscard]] std::vector<T> ToVector() { return Items(); }

private:
    std::vector<T>& Items() {
        if (!items) items = producer ? producer() : std::vector<T>();
        return *items;
    }
    Producer producer;
    std::optional<std::vector<T>> items;
};

}  // namespace game
