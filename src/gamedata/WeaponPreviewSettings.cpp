/*
 * Registers thirty float settings, copies them and gives access to them by number. The
 * member-pointer table kSettings drives all of this, so a setting's number, its registered name
 * and its place in the table agree.
 */
#include "gamedata/WeaponPreviewSettings.h"

#include <string>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Exceptions.h"

namespace game {

using C = WeaponPreviewSettings;

const std::array<float C::*, C::kSettingCount> C::kSettings = {
    &C::setting1,  &C::setting2,  &C::setting3,  &C::setting4,  &C::setting5,  &C::setting6,
    &C::setting7,  &C::setting8,  &C::setting9,  &C::setting10, &C::setting11, &C::setting12,
    &C::setting13, &C::setting14, &C::setting15, &C::setting16, &C::setting17, &C::setting18,
    &C::setting19, &C::setting20, &C::setting21, &C::setting22, &C::setting23, &C::setting24,
    &C::setting25, &C::setting26, &C::setting27, &C::setting28, &C::setting29, &C::setting30};

// Reads kSettings, which is defined above it in the same file and is therefore ready. Entry 0 is
// registered as "setting1", entry 29 as "setting30".
const bool C::registered = [] {
    engine::TypeInfo& type = engine::TypeRegistry::Register<C, ContentDefinition>("WeaponPreviewSettings");
    for (std::size_t i = 0; i < kSettingCount; ++i)
        type.Field("setting" + std::to_string(i + 1), kSettings[i]).With<DataMemberCategory1Attribute>();
    return true;
}();

std::shared_ptr<C> C::Clone() const {
    auto copy = engine::ScriptableObject::CreateInstance<C>();
    copy->set_name(get_name());
    copy->set_Id(get_Id());
    // Only members listed in kSettings are copied here; a new field outside the table would keep
    // its default in the copy.
    for (float C::*setting : kSettings) copy.get()->*setting = this->*setting;
    return copy;
}

float C::GetSetting(int number) const {
    if (number < 1 || number > static_cast<int>(kSettingCount))
        throw engine::ArgumentOutOfRangeException("weapon preview setting " + std::to_string(number) +
                                                  " does not exist (1 to 30)");
    return this->*kSettings[static_cast<std::size_t>(number - 1)];
}

void C::SetSetting(int number, float value) {
    // Numbers 0 and 31 both throw. The value itself is stored without a range check.
    if (number < 1 || number > static_cast<int>(kSettingCount))
        throw engine::ArgumentOutOfRangeException("weapon preview setting " + std::to_string(number) +
                                                  " does not exist (1 to 30)");
    this->*kSettings[static_cast<std::size_t>(number - 1)] = value;
}

}  // namespace game
