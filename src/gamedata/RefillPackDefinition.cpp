/*
 * Registers the pack's fields and passes experiment overrides on to one ItemAmount, which is built
 * on demand and then shared by the apply, clamp and clear steps.
 */
#include "gamedata/RefillPackDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/ExperimentOverride.h"

namespace game {

const bool RefillPackDefinition::registered = [] {
    using R = RefillPackDefinition;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<R, NamedDefinition>("RefillPackDefinition")
        .Field("amount", &R::amount).With<Data>()
        .Field("itemId", &R::itemId).With<Data>()
        .Field("itemCount", &R::itemCount).With<Data>();
    return true;
}();

ItemAmount& RefillPackDefinition::GetItemAmount() {
    // Clearing or clamping also comes through here, so even those calls fix the item id and count
    // the amount is built from.
    if (!itemAmount) itemAmount.emplace(itemId, itemCount);
    return *itemAmount;
}

void RefillPackDefinition::ApplyOverride(const ExperimentOverride* override) {
    // An override of another kind leaves the pack unmarked, so hasOverride is set only for
    // refill-pack overrides.
    if (override == nullptr || override->get_Kind() != ExperimentTargetKind::RefillPack) return;
    GetItemAmount().ApplyExperimentOverride(override);
    hasOverride = true;
}

void RefillPackDefinition::ClearOverride() {
    GetItemAmount().set_OverrideCount(0);
    hasOverride = false;
}

void RefillPackDefinition::ClampOverride(const ExperimentOverrideLimits* limits) {
    GetItemAmount().ClampOverride(limits);
}

}  // namespace game
