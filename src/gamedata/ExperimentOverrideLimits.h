#pragma once

#include <string>

#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentTargetKind.h"

namespace game {

// How far the overrides of one target kind may move a value: between base times
// the minimum factor and base times the maximum factor.
class ExperimentOverrideLimits : public engine::ScriptableObject {
public:
    // fields
    [[nodiscard]] ExperimentTargetKind get_Kind() const { return targetKind; }
    [[nodiscard]] double get_MinFactor() const { return minFactor; }
    [[nodiscard]] double get_MaxFactor() const { return maxFactor; }

    // "Override limits of <kind>: x<min> to x<max>".
    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    ExperimentTargetKind targetKind = ExperimentTargetKind::WeaponAndStoreItem;
    double minFactor = 0.0;
    double maxFactor = 0.0;
};

}  // namespace game
