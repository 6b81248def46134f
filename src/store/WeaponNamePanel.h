#pragma once

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiText;
class WeaponDefinition;

// Labels a gun with its range (one number or a lowest and highest value) and
// its localized category, in the single-number or the range layout.
class WeaponNamePanel : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> SingleRangeText;
    engine::Ref<VromiText> SingleCategoryText;
    engine::Ref<VromiText> RangeRangeText;
    engine::Ref<VromiText> RangeCategoryText;
    engine::Ref<VromiText> CategoryText;
    engine::Ref<engine::GameObject> SingleLayout;
    engine::Ref<engine::GameObject> RangeLayout;

    // A layout's texts are written only when that layout exists.
    void SetWeapon(const WeaponDefinition& definition);

private:
    static const bool registered;
};

}  // namespace game
