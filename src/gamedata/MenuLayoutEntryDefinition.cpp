#include "gamedata/MenuLayoutEntryDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool MenuLayoutEntryDefinition::registered = [] {
    using M = MenuLayoutEntryDefinition;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<M, ContentDefinition>("MenuLayoutEntryDefinition")
        .Field("slot", &M::slot).With<Data>()
        .Field("excludedMissionId", &M::excludedMissionId).With<Data>()
        .Field("excludedLocationId", &M::excludedLocationId).With<Data>()
        .Field("locationKind", &M::locationKind).With<Data>()
        .Field("sceneName", &M::sceneName).With<Data>()
        .Field("spareInt", &M::spareInt).With<Data>()
        .Field("requiredFlagId", &M::requiredFlagId).With<Data>()
        .Field("selectValue", &M::selectValue).With<Data>()
        .Field("selectId", &M::selectId).With<Data>();
    return true;
}();

}  // namespace game
