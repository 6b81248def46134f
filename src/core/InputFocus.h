#pragma once

#include "core/InputTarget.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

// The object that receives every event while it holds the focus (a widget
// being dragged); the trace and the input roots are not asked meanwhile.
class InputFocus {
public:
    InputFocus& Set(engine::GameObject* object);
    // Clears only when `object` holds the focus; true when it did.
    bool Clear(engine::GameObject* object);
    // A destroyed focus object counts as none.
    [[nodiscard]] bool HasFocus() const { return target != nullptr; }
    [[nodiscard]] engine::GameObject* get_Target() const { return target.get(); }
    // The focus object with its own camera component (usually none) and no hit.
    [[nodiscard]] InputTarget ToTarget() const;

private:
    engine::Ref<engine::GameObject> target;
};

}  // namespace game
