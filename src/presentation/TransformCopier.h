#pragma once

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Copies chosen components of another object's local position, rotation
// (Euler angles) and scale onto its own transform every frame. Mask bits: 1, 2,
// 4 position x, y, z; 8, 16, 32 rotation x, y, z; 64, 128, 256 scale x, y, z.
class TransformCopier : public engine::MonoBehaviour {
public:
    static constexpr int kDefaultMask = 23;  // the position and the turn about y

    void Update() override;

    engine::Ref<engine::GameObject> source;
    int mask = kDefaultMask;

private:
    static const bool registered;
};

}  // namespace game
