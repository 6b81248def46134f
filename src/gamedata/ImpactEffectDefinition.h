#pragma once

#include <array>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// The impact effects of one body kind: Resources paths of four numbered
// variants (kinds 0 to 3) and of three special prefabs.
class ImpactEffectDefinition : public ContentDefinition {
public:
    static constexpr int kVariantCount = 4;

    [[nodiscard]] const std::string& GetVariantPath(int kind) const;
    void SetVariantPath(int kind, std::string path);
    [[nodiscard]] const std::string& get_PrefabPathA() const { return prefabPathA; }
    void set_PrefabPathA(std::string value) { prefabPathA = std::move(value); }
    [[nodiscard]] const std::string& get_PrefabPathB() const { return prefabPathB; }
    void set_PrefabPathB(std::string value) { prefabPathB = std::move(value); }
    [[nodiscard]] const std::string& get_PrefabPathC() const { return prefabPathC; }
    void set_PrefabPathC(std::string value) { prefabPathC = std::move(value); }

private:
    static const bool registered;
    std::string variantPath0;
    std::string variantPath1;
    std::string variantPath2;
    std::string variantPath3;
    std::string prefabPathA;
    std::string prefabPathB;
    std::string prefabPathC;
};

}  // namespace game
