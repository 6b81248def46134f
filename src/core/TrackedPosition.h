#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// A point to look at or move to: a fixed position, or the live position of a game object.
// While the object lives get_Position reads it from the object's transform; once it is
// destroyed the last position read stays. A value: reading refreshes only this copy, so a
// copy not read while the object lived keeps an older position. Main thread.
class TrackedPosition {
public:
    // construction
    // The zero position, no object.
    TrackedPosition() = default;
    // Stores the object (null or destroyed too) and reads its position when it is alive.
    explicit TrackedPosition(const engine::Ref<engine::GameObject>& target);
    // A fixed position, no object.
    explicit TrackedPosition(const engine::Vector3& position);

    // tracking
    // Follows the object from now on (null or destroyed too: the position then keeps its value).
    void Track(const engine::Ref<engine::GameObject>& object);

    // queries
    // The object's world position, stored for later, while it lives; else the stored one.
    [[nodiscard]] engine::Vector3 get_Position();
    // The stored object (null when none was given or it was destroyed); get_TrackedObject is the same.
    [[nodiscard]] const engine::Ref<engine::GameObject>& get_Target() const { return target; }
    [[nodiscard]] const engine::Ref<engine::GameObject>& get_TrackedObject() const { return get_Target(); }

private:
    engine::Vector3 position;
    engine::Ref<engine::GameObject> target;
};

}  // namespace game
