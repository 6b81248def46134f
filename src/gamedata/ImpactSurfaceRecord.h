#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The impact effect of a hit kind (0 to 12), keyed by its kill-type text: an
// effect name and the impact variant an actor hit of that kind shows, one for
// guns of impact kind 3 and one for every other gun.
class ImpactSurfaceRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_KillType() const { return killType; }
    void set_KillType(std::string value) { killType = std::move(value); }
    [[nodiscard]] const std::string& get_EffectName() const { return effectName; }
    void set_EffectName(std::string value) { effectName = std::move(value); }
    [[nodiscard]] int get_VariantForKind3() const { return variantForKind3; }
    void set_VariantForKind3(int value) { variantForKind3 = value; }
    [[nodiscard]] int get_VariantForOthers() const { return variantForOthers; }
    void set_VariantForOthers(int value) { variantForOthers = value; }
    // The variant for a gun of this impact kind.
    [[nodiscard]] int GetVariant(int impactKind) const { return impactKind == 3 ? variantForKind3 : variantForOthers; }

private:
    static const bool registered;
    std::string killType;
    std::string effectName;
    int variantForKind3 = 0;
    int variantForOthers = 0;
};

}  // namespace game
