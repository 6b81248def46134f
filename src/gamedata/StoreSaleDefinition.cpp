#include "gamedata/StoreSaleDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool StoreSaleDefinition::registered = [] {
    engine::TypeRegistry::Register<StoreSaleDefinition, engine::ScriptableObject>("StoreSaleDefinition")
        .Field("key", &StoreSaleDefinition::key)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &StoreSaleDefinition::storeItemId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

int StoreSaleDefinition::CompareTo(const StoreSaleDefinition* other) const {
    if (other == this) return 0;
    if (other == nullptr) return 1;
    if (const int byItem = storeItemId.compare(other->storeItemId); byItem != 0) return byItem < 0 ? -1 : 1;
    if ((offer != nullptr) != (other->offer != nullptr)) return offer != nullptr ? -1 : 1;
    if (remainingSeconds.has_value() != other->remainingSeconds.has_value()) return remainingSeconds ? -1 : 1;
    if (remainingSeconds && *remainingSeconds != *other->remainingSeconds)
        return *remainingSeconds < *other->remainingSeconds ? -1 : 1;
    return 0;
}

bool StoreSaleDefinition::op_Equality(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return a->Equals(b);
}

int StoreSaleDefinition::Compare(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
    if (a == nullptr || b == nullptr) return 1;
    return a->CompareTo(b);
}

}  // namespace game
