/*
 * Fills a gun's name panel from its definition: the range text decides which of two layouts is
 * shown, and the localized location group serves as the category. SetWeapon can be called again
 * for another gun, as it sets both layouts' states each time.
 */
#include "store/WeaponNamePanel.h"

#include <string>

#include "engine/TypeRegistry.h"
#include "gamedata/WeaponDefinition.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"

namespace game {

const bool WeaponNamePanel::registered = [] {
    engine::TypeRegistry::Register<WeaponNamePanel, engine::MonoBehaviour>("WeaponNamePanel")
        .Field("SingleRangeText", &WeaponNamePanel::SingleRangeText)
        .Field("SingleCategoryText", &WeaponNamePanel::SingleCategoryText)
        .Field("RangeRangeText", &WeaponNamePanel::RangeRangeText)
        .Field("RangeCategoryText", &WeaponNamePanel::RangeCategoryText)
        .Field("CategoryText", &WeaponNamePanel::CategoryText)
        .Field("SingleLayout", &WeaponNamePanel::SingleLayout)
        .Field("RangeLayout", &WeaponNamePanel::RangeLayout);
    return true;
}();

namespace {

// Lets any label be left unassigned.
void SetText(VromiText* text, const std::string& value) {
    if (text != nullptr) text->set_Text(value);
}

}  // namespace

void WeaponNamePanel::SetWeapon(const WeaponDefinition& definition) {
    bool isRange = false;
    // GetRangeText also sets isRange, which the layout switches below depend on, so it has to run
    // first.
    const std::string rangeText = definition.GetRangeText(isRange);
    // The gun's location group names its category.
    const std::string categoryText = GameHelpers::LocalizeEnum(std::to_string(definition.get_LocationGroup()));
    // The two layouts get opposite states, and each one's labels are written even while it is
    // hidden.
    if (SingleLayout != nullptr) {
        SingleLayout->SetActive(!isRange);
        SetText(SingleRangeText.get(), rangeText);
        SetText(SingleCategoryText.get(), categoryText);
    }
    if (RangeLayout != nullptr) {
        RangeLayout->SetActive(isRange);
        SetText(RangeRangeText.get(), rangeText);
        SetText(RangeCategoryText.get(), categoryText);
    }
    // This label belongs to neither layout and is written whichever is shown.
    SetText(CategoryText.get(), categoryText);
}

}  // namespace game
