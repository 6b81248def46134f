#pragma once

#include <memory>

namespace game {

// One object of T shared by whoever holds a SharedInstance<T>: made on first
// request, dropped when the last holder goes. Main thread only.
template <class T>
class SharedInstance {
public:
    SharedInstance() { ++refCount; }
    ~SharedInstance() {
        if (--refCount == 0) instance.reset();
    }
    SharedInstance(const SharedInstance&) : SharedInstance() {}
    SharedInstance& operator=(const SharedInstance&) = default;

    // The shared object, made with T's parameterless constructor when there is none.
    [[nodiscard]] static T& get_Instance() {
        if (instance == nullptr) instance = std::make_unique<T>();
        return *instance;
    }
    [[nodiscard]] static bool get_HasInstance() { return instance != nullptr; }
    [[nodiscard]] static int get_RefCount() { return refCount; }

private:
    static inline std::unique_ptr<T> instance;
    static inline int refCount = 0;
};

}  // namespace game
