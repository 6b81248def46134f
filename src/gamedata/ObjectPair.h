#pragma once

#include <any>
#include <utility>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace game {

// Two engine objects handed around together by menu code (for example a
// feature record with a mission). Each reads as null once its object is destroyed.
class ObjectPair {
public:
    ObjectPair(engine::Object* first_, engine::Object* second_) : first(first_), second(second_) {}

    [[nodiscard]] engine::Object* get_First() const { return first.get(); }
    void set_First(engine::Object* value) { first = value; }
    [[nodiscard]] engine::Object* get_Second() const { return second.get(); }
    void set_Second(engine::Object* value) { second = value; }
    // A second value that is no engine object (a countdown), held beside them.
    [[nodiscard]] const std::any& get_Context() const { return context; }
    void set_Context(std::any value) { context = std::move(value); }

private:
    engine::Ref<engine::Object> first;
    engine::Ref<engine::Object> second;
    std::any context;
};

}  // namespace game
