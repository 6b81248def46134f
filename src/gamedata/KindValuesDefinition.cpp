#include "gamedata/KindValuesDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Random.h"

namespace game {

const bool KindValuesDefinition::registered = [] {
    using K = KindValuesDefinition;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<K, ContentDefinition>("KindValuesDefinition")
        .Field("kind", &K::kind).With<Data>()
        .Field("value1", &K::value1).With<Data>()
        .Field("value2", &K::value2).With<Data>()
        .Field("value3", &K::value3).With<Data>()
        .Field("value4", &K::value4).With<Data>();
    return true;
}();

std::int32_t KindValuesDefinition::DrawKind() { return engine::Random::Range(KindMin, KindMax + 1); }

}  // namespace game
