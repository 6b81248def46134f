#pragma once

#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

// Where a transform was at one moment: its world position and rotation and the
// world axes that follow from the rotation. No scale, no parent. Until a capture
// fills it every field is zero, the rotation included (four zeros, not identity).
class TransformSnapshot {
public:
    // Zero, then Capture(source).
    explicit TransformSnapshot(const engine::Ref<engine::Transform>& source);

    // A missing source (null or destroyed) leaves every field as it was.
    void Capture(const engine::Ref<engine::Transform>& source);

    engine::Vector3 position;
    engine::Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 forward;
    engine::Vector3 right;
    engine::Vector3 up;
};

}  // namespace game
