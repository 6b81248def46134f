#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Helpers over sequences.
class CollectionUtils {
public:
    // Calls the action with each item and its index from 0; a failing action propagates.
    template <class Sequence, class Action>
    static void ForEachIndexed(const Sequence& sequence, const Action& action) {
        std::size_t index = 0;
        for (const auto& item : sequence) action(item, index++);
    }

    // An element of an argument array "is a T" when it holds a T, or a plain
    // or shared pointer to one (a null pointer is no T).
    template <class T>
    [[nodiscard]] static const T* AsType(const std::any& item) {
        if (const auto* value = std::any_cast<T>(&item)) return value;
        if (const auto* pointer = std::any_cast<const T*>(&item)) return *pointer;
        if (const auto* pointer = std::any_cast<T*>(&item)) return *pointer;
        if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&item)) return shared->get();
        if (const auto* shared = std::any_cast<std::shared_ptr<const T>>(&item)) return shared->get();
        return nullptr;
    }

    // The first element that is a T; null when there is none or no array.
    template <class T>
    [[nodiscard]] static const T* FirstOfType(const std::vector<std::any>* items) {
        if (items == nullptr) return nullptr;
        for (const std::any& item : *items)
            if (const T* found = AsType<T>(item)) return found;
        return nullptr;
    }

    // The name of an element: its name field.
    template <class T>
        requires requires(const T& item) {
            { item.name } -> std::convertible_to<std::string_view>;
        }
    [[nodiscard]] static std::string_view NameOf(const T& item) {
        return item.name;
    }

    // The first element that is a T whose name equals the name (ordinal);
    // elements of other types are skipped whatever their name.
    template <class T>
        requires requires(const T& item) { NameOf(item); }
    [[nodiscard]] static const T* FindByName(const std::vector<std::any>* items, std::string_view name) {
        if (items == nullptr) return nullptr;
        for (const std::any& item : *items)
            if (const T* found = AsType<T>(item); found != nullptr && NameOf(*found) == name) return found;
        return nullptr;
    }

    // Sorts in place, ascending by compare(a, b) (below, at or above 0), and
    // keeps equal elements in their order. The count is read again before
    // every outer step.
    template <class List, class Compare>
    static void InsertionSort(List& list, Compare compare) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto key = std::move(list[i]);
            std::size_t j = i;
            while (j > 0 && std::invoke(compare, list[j - 1], key) > 0) {
                list[j] = std::move(list[j - 1]);
                --j;
            }
            list[j] = std::move(key);
        }
    }

    CollectionUtils() = delete;
};

}  // namespace game
