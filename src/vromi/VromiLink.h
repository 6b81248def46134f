#pragma once

#include <string>

#include "vromi/VromiHotspot.h"

namespace game {

// A hotspot that starts loading the level `levelName` when released.
class VromiLink : public VromiHotspot {
public:
    static constexpr const char* kMenuPath = "Vromi/Link";
    std::string levelName;
    // Kept with the stored data; nothing reads it.
    bool linkFlag = true;

protected:
    void OnPressedChanged(bool value) override;

private:
    static const bool registered;
};

}  // namespace game
