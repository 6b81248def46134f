#pragma once

#include <any>
#include <memory>

namespace game {

// The value as T*, whether it holds a T* or a shared_ptr<T>; null otherwise.
template <class T>
[[nodiscard]] T* AnyPointer(const std::any& value) {
    if (value.type() == typeid(T*)) return std::any_cast<T*>(value);
    if (value.type() == typeid(std::shared_ptr<T>)) return std::any_cast<const std::shared_ptr<T>&>(value).get();
    return nullptr;
}

}  // namespace game
