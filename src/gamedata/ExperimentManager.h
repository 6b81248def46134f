#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class DebugOption;
class DebugOptionBool;
class ExperimentDefinition;
class ExperimentOverride;
class ExperimentOverrideLimits;
class ExperimentTarget;
class GameDatabase;

// Assigns each experiment a variant (stored in PersistentActorValues under the
// experiment's key, so it holds from run to run) and pushes the variant's
// overrides into the records they tune. Every override pushed is listed, and
// RevertAll takes them all back before the experiments are evaluated again:
// prices, timers, packs, the mission table, the refill meter and the
// experiment switch alike (were the last two left as set, a player who left
// the experiment, or whose experiments were switched off, would keep the
// variant's refill interval and switch until the next kind-3 or kind-7
// override). Owned by the application root, which installs it with
// set_Current. Main thread only.
//
// Outcomes: -1 outside the experiment, 0 the control group (overrides pushed
// with the value 0), 1 to 5 a variant.
class ExperimentManager {
public:
    // The experiment that also takes part while its enabled field is off, as
    // long as the variant store's override flag is on.
    static constexpr std::string_view kReservedExperimentKey = "debug_experiment";

    ExperimentManager();
    ~ExperimentManager();
    ExperimentManager(const ExperimentManager&) = delete;
    ExperimentManager& operator=(const ExperimentManager&) = delete;

    // the manager the debug options and the database's reload action reach
    // Null until the application root installs its manager.
    [[nodiscard]] static ExperimentManager* get_Current() { return current; }
    // Also makes the database's reload action refresh this manager; null
    // uninstalls both.
    static void set_Current(ExperimentManager* manager);

    // evaluation
    // Reverts every override, then (unless the game settings turn experiments
    // off) clears stored variants the records no longer allow, draws the
    // experiments of trigger 0 (and of trigger 1 for a new profile) that hold
    // no variant yet, and applies every stored variant of 0 or more.
    void Refresh(bool isNewProfile);
    // Draws and applies the experiments of one trigger; trigger 2 also needs
    // the parameter to equal the experiment's trigger number. No revert first.
    void OnTrigger(int trigger, int parameter);
    // Pushes the experiment's overrides (at its current variant) into their targets.
    void ApplyOverrides(const ExperimentDefinition* experiment);
    // ClearOverride on every listed target in order, then the list is emptied;
    // the experiment switch goes back to the value it had before the first
    // override that set it.
    void RevertAll();
    // Stores -1 under the key: the experiment is not drawn again.
    void ClearVariant(std::string_view key);
    // The debug modes of the experiment page, over every live experiment,
    // then a refresh: kResetMode stores -1 (the plain game data), kRedrawMode
    // stores a fresh weighted draw for each one taking part, kForceMode stores
    // `value` (a variant a record does not allow is cleared by the refresh).
    // Another mode is a logged error and changes nothing.
    static constexpr int kResetMode = 0;
    static constexpr int kRedrawMode = 1;
    static constexpr int kForceMode = 2;
    void ApplyDebugMode(int mode, int value);
    // Stores a weighted draw unless the store already holds the key (any value).
    void DrawVariant(const ExperimentDefinition* experiment);

    // state
    // Every target that received an override since the last RevertAll, in
    // order of application, once per override.
    [[nodiscard]] const std::vector<ExperimentTarget*>& get_Targets() const { return targets; }
    // An experiment takes part when enabled, or when it is the reserved
    // experiment while the variant store's override flag is on.
    [[nodiscard]] static bool IsTakingPart(const ExperimentDefinition& experiment);

    // the experiment switch (the application root reads it; on by default)
    [[nodiscard]] static bool get_ExperimentSwitch() { return experimentSwitch; }
    static void set_ExperimentSwitch(bool value);
    // Called with the new value whenever the switch changes.
    static void set_ExperimentSwitchChanged(std::function<void(bool)> callback);

    // debug options (on the root page from start-up)
    [[nodiscard]] static DebugOptionBool& get_Trigger0Option();
    [[nodiscard]] static DebugOptionBool& get_Trigger1Option();
    // The number the numbered-trigger option fires with: 1 to 10.
    [[nodiscard]] static DebugOption& get_TriggerNumberOption();
    [[nodiscard]] static DebugOptionBool& get_NumberedTriggerOption();

private:
    void ApplyOverride(const ExperimentOverride& override, GameDatabase& database);
    // Applies the override to the target, lists it, and clamps it when asked and
    // limits are given.
    void ApplyTo(ExperimentTarget* target, const ExperimentOverride& override, bool clamp,
                 const ExperimentOverrideLimits* limits);
    // Sets the experiment's variant from the store and applies it when >= 0.
    void ApplyStoredVariant(ExperimentDefinition& experiment);

    static ExperimentManager* current;
    static bool experimentSwitch;

    std::vector<ExperimentTarget*> targets;
};

}  // namespace game
