#include "gamedata/DatedTextDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "store/UiHelpers.h"

namespace game {

const bool DatedTextDefinition::registered = [] {
    using C = DatedTextDefinition;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("DatedTextDefinition")
        .Field("date", &C::date).With<DataMemberCategory1Attribute>()
        .Field("textKey", &C::textKey).With<DataMemberCategory1Attribute>();
    return true;
}();

void DatedTextDefinition::SetDate(int year, int month, int day, int hour, int minute) {
    date = DateTime::FromCivil(year, month, day, hour, minute, 0);
}

std::string DatedTextDefinition::GetText() const { return UiHelpers::Localize(textKey); }

}  // namespace game
