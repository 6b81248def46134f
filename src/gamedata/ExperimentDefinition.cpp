#include "gamedata/ExperimentDefinition.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Random.h"
#include "gamedata/ExperimentOverride.h"
#include "services/EnumUtils.h"

namespace game {

const bool ExperimentDefinition::registered = [] {
    engine::TypeRegistry::RegisterEnum<ExperimentAssignmentTrigger>(
        "ExperimentAssignmentTrigger", {{"OnApply", ExperimentAssignmentTrigger::OnApply},
                                        {"OnNewDraws", ExperimentAssignmentTrigger::OnNewDraws},
                                        {"OnEvent", ExperimentAssignmentTrigger::OnEvent}});
    using D = ExperimentDefinition;
    engine::TypeRegistry::Register<D, engine::ScriptableObject>("ExperimentDefinition")
        .Field("key", &D::key).With<DataMemberCategory1Attribute>()
        .Field("active", &D::active).With<DataMemberCategory1Attribute>()
        .Field("assignmentTrigger", &D::assignmentTrigger).With<DataMemberCategory1Attribute>()
        .Field("triggerNumber", &D::triggerNumber).With<DataMemberCategory1Attribute>()
        .Field("noVariantWeight", &D::noVariantWeight).With<DataMemberCategory1Attribute>()
        .Field("controlWeight", &D::controlWeight).With<DataMemberCategory1Attribute>()
        .Field("variant1Weight", &D::variant1Weight).With<DataMemberCategory1Attribute>()
        .Field("variant2Weight", &D::variant2Weight).With<DataMemberCategory1Attribute>()
        .Field("variant3Weight", &D::variant3Weight).With<DataMemberCategory1Attribute>()
        .Field("variant4Weight", &D::variant4Weight).With<DataMemberCategory1Attribute>()
        .Field("variant5Weight", &D::variant5Weight).With<DataMemberCategory1Attribute>()
        .Field("variant1Enabled", &D::variant1Enabled).With<DataMemberCategory1Attribute>()
        .Field("variant2Enabled", &D::variant2Enabled).With<DataMemberCategory1Attribute>()
        .Field("variant3Enabled", &D::variant3Enabled).With<DataMemberCategory1Attribute>()
        .Field("variant4Enabled", &D::variant4Enabled).With<DataMemberCategory1Attribute>()
        .Field("variant5Enabled", &D::variant5Enabled).With<DataMemberCategory1Attribute>();
    return true;
}();

int ExperimentDefinition::GetWeight(int outcome) const {
    switch (outcome) {
        case kNoVariant: return noVariantWeight;
        case kControlVariant: return controlWeight;
        case 1: return variant1Weight;
        case 2: return variant2Weight;
        case 3: return variant3Weight;
        case 4: return variant4Weight;
        case 5: return variant5Weight;
        default: return 0;
    }
}

bool ExperimentDefinition::GetVariantEnabled(int variant) const {
    switch (variant) {
        case 1: return variant1Enabled;
        case 2: return variant2Enabled;
        case 3: return variant3Enabled;
        case 4: return variant4Enabled;
        case 5: return variant5Enabled;
        default: return false;
    }
}

int ExperimentDefinition::UsableWeight(int outcome) const { return std::max(0, GetWeight(outcome)); }

int ExperimentDefinition::GetTotalWeight() const {
    // Summed wide: authored weights near the int limit must not wrap the total.
    std::int64_t total = UsableWeight(kNoVariant) + std::int64_t{UsableWeight(kControlVariant)};
    for (int variant = kFirstVariant; variant <= kLastVariant; ++variant)
        if (GetVariantEnabled(variant)) total += UsableWeight(variant);
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

int ExperimentDefinition::PickVariantFor(int r) const {
    std::int64_t bound = UsableWeight(kNoVariant);
    if (r < bound) return kNoVariant;
    bound += UsableWeight(kControlVariant);
    if (r < bound) return kControlVariant;
    for (int variant = kFirstVariant; variant <= kLastVariant; ++variant) {
        if (!GetVariantEnabled(variant)) continue;
        bound += UsableWeight(variant);
        if (r < bound) return variant;
    }
    return kNoVariant;
}

int ExperimentDefinition::PickVariant() const { return PickVariantFor(engine::Random::Range(0, GetTotalWeight())); }

bool ExperimentDefinition::IsVariantAllowed(int variant) const {
    if (variant == kNoVariant || variant == kControlVariant) return true;
    return GetVariantEnabled(variant);
}

void ExperimentDefinition::SetVariant(int variant) {
    for (const auto& entry : overrides) entry->set_Variant(variant);
}

void ExperimentDefinition::GatherOverrides(const OverrideList& all) {
    OverrideList gathered;
    for (const auto& entry : all)
        if (entry != nullptr && entry->get_ExperimentKey() == key) gathered.push_back(entry);
    overrides = std::move(gathered);
    overridesGathered = true;
}

std::string ExperimentDefinition::ToString() const {
    const std::string count =
        overridesGathered ? std::to_string(overrides.size()) + " overrides" : "overrides not gathered";
    return "Experiment '" + key + "' (active " + (active ? "true" : "false") + ", trigger " +
           EnumUtils::ToString(assignmentTrigger) + " " + std::to_string(triggerNumber) + ", " + count + ")";
}

}  // namespace game
