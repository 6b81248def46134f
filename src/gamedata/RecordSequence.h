#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// A lazily evaluated sequence of records: its source runs each time an
// enumeration starts, so a sequence taken before a table is loaded sees the
// table as it is when it is walked. The records are the stored objects.
template <class T>
class RecordSequence {
public:
    using Source = std::function<std::vector<T*>()>;

    class Iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<const std::vector<T*>> items_) : items(std::move(items_)) {}
        [[nodiscard]] T* operator*() const { return (*items)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index;
            return before;
        }
        [[nodiscard]] bool operator==(std::default_sentinel_t) const { return items == nullptr || index >= items->size(); }

    private:
        std::shared_ptr<const std::vector<T*>> items;
        std::size_t index = 0;
    };

    explicit RecordSequence(Source source_) : source(std::move(source_)) {}

    [[nodiscard]] Iterator begin() const { return Iterator(std::make_shared<const std::vector<T*>>(source())); }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }
    // The records as they are now.
    [[nodiscard]] std::vector<T*> ToVector() const { return source(); }

private:
    Source source;
};

}  // namespace game
