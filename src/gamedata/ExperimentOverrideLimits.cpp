#include "gamedata/ExperimentOverrideLimits.h"

#include <charconv>

#include "app/DataMemberCategoryAttribute.h"
#include "services/EnumUtils.h"

namespace game {
namespace {

std::string NumberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

const bool ExperimentOverrideLimits::registered = [] {
    using L = ExperimentOverrideLimits;
    engine::TypeRegistry::Register<L, engine::ScriptableObject>("ExperimentOverrideLimits")
        .Field("targetKind", &L::targetKind).With<DataMemberCategory1Attribute>()
        .Field("minFactor", &L::minFactor).With<DataMemberCategory1Attribute>()
        .Field("maxFactor", &L::maxFactor).With<DataMemberCategory1Attribute>();
    return true;
}();

std::string ExperimentOverrideLimits::ToString() const {
    return "Override limits of " + EnumUtils::ToString(targetKind) + ": x" + NumberText(minFactor) + " to x" +
           NumberText(maxFactor);
}

}  // namespace game
