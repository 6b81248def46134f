#pragma once

namespace game {

class ExperimentOverride;
class ExperimentOverrideLimits;

// A record an experiment can tune. The experiment code applies an override,
// clamps it to the limits of its target kind, and clears every override before
// it evaluates the experiments again.
class ExperimentTarget {
public:
    virtual ~ExperimentTarget() = default;
    // A null override is ignored.
    virtual void ApplyOverride(const ExperimentOverride* override) = 0;
    virtual void ClearOverride() = 0;
    virtual void ClampOverride(const ExperimentOverrideLimits* limits) = 0;
    [[nodiscard]] virtual bool get_IsApplied() const = 0;
};

}  // namespace game
