/*
 * Changes the focus object and wraps it as a target.
 */
#include "core/InputFocus.h"

namespace game {

InputFocus& InputFocus::Set(engine::GameObject* object) {
    target = object;
    return *this;
}

bool InputFocus::Clear(engine::GameObject* object) {
    // Null is refused first, since an empty focus would otherwise match it and report true.
    if (object == nullptr || target != object) return false;
    target = nullptr;
    return true;
}

InputTarget InputFocus::ToTarget() const {
    engine::GameObject* object = target.get();
    return InputTarget(object, object != nullptr ? object->GetComponent<engine::Camera>() : nullptr);
}

}  // namespace game
