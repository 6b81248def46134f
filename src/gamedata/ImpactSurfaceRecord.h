#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The impact effect of a surface, keyed by its kill-type text.
class ImpactSurfaceRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_KillType() const { return killType; }
    void set_KillType(std::string value) { killType = std::move(value); }
    [[nodiscard]] const std::string& get_EffectName() const { return effectName; }
    void set_EffectName(std::string value) { effectName = std::move(value); }

private:
    static const bool registered;
    std::string killType;
    std::string effectName;
};

}  // namespace game
