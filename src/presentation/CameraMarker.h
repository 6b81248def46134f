#pragma once

#include "core/TrackedMonoBehaviour.h"

namespace game {

// Marks a pose the menu rig glides to; listed from its Awake until destroyed.
class CameraMarker : public TrackedMonoBehaviour<CameraMarker> {
public:
    void Awake() override { Register(); }
    void OnDestroy() override { Unregister(); }

private:
    static const bool registered;
};

}  // namespace game
