#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace platform {

// The one instance of a class of the process, made on first use and handed
// over on shutdown (the next use then makes a new one), both under one lock.
template <typename T>
class SingleInstance {
public:
    [[nodiscard]] static SingleInstance& Shared() {
        static SingleInstance shared;
        return shared;
    }

    // The instance; `make` (returning a new T) makes it when there is none.
    template <typename Make>
    T& Get(Make make) {
        std::lock_guard guard(lock);
        if (!instance) instance.reset(make());
        return *instance;
    }

    // Takes the instance away, so that the caller ends it outside the lock.
    [[nodiscard]] std::unique_ptr<T> Take() {
        std::lock_guard guard(lock);
        return std::move(instance);
    }

private:
    std::mutex lock;
    std::unique_ptr<T> instance;
};

}  // namespace platform
