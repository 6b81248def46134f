#include "core/FeatureAvailability.h"

#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ObjectPair.h"

namespace game {

bool FeatureAvailability::IsAvailable(const FeatureDefinition* feature) { return feature != nullptr; }

bool FeatureAvailability::IsKindAvailable(std::int32_t kind) {
    return IsAvailable(GameDatabase::get_Instance().FindFeatureOfKind(kind));
}

void FeatureAvailability::ShowFeature(const ObjectPair* pair) {
    if (pair == nullptr) return;
    if (const auto* feature = dynamic_cast<const FeatureDefinition*>(pair->get_First()))
        shown.push_back(feature->get_Key());
}

}  // namespace game
