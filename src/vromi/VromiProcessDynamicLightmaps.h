#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "vromi/VromiProcessBase.h"

namespace game {

// Adds its textures as scene lightmaps while its state is entered (phase 1) and
// takes them out again when it is left (phase 3) or cancelled. Never waits.
class VromiProcessDynamicLightmaps : public VromiInOutProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Dynamic Lightmaps";
    std::vector<engine::Ref<engine::Texture2D>> lightmaps;
    bool added = false;

    bool Begin(int phase) override;
    void Cancel() override;

private:
    static const bool registered;
    void RemoveAdded();
};

}  // namespace game
