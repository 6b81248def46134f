/*
 * Registers the two text keys shared by named definitions and turns them into localised text on
 * request. The texts are not stored, so a changed key shows in the next call.
 */
#include "gamedata/NamedDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "store/UiHelpers.h"

namespace game {

const bool NamedDefinition::registered = [] {
    engine::TypeRegistry::Register<NamedDefinition, ContentDefinition>("NamedDefinition")
        .Field("nameKey", &NamedDefinition::nameKey)
        .With<DataMemberCategory1Attribute>()
        .Field("descriptionKey", &NamedDefinition::descriptionKey)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Returns a string by value, so a caller that needs it repeatedly should keep its own copy.
std::string NamedDefinition::get_DisplayName() const { return UiHelpers::Localize(nameKey); }

std::string NamedDefinition::get_Description() const { return UiHelpers::Localize(descriptionKey); }

}  // namespace game
