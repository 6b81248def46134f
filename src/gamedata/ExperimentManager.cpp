#include "gamedata/ExperimentManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/GameSettings.h"
#include "engine/Debug.h"
#include "gamedata/ExperimentDefinition.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/ExperimentTarget.h"
#include "gamedata/ExperimentTargetKind.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionTableOverride.h"
#include "gamedata/RefillMeterSettings.h"
#include "gamedata/RefillPackDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/PersistentActorValues.h"

namespace game {

namespace {

constexpr const char* kTrigger0OptionName = "Experiments: fire trigger 0";
constexpr const char* kTrigger1OptionName = "Experiments: fire trigger 1";
constexpr const char* kTriggerNumberOptionName = "Experiments: trigger number";
constexpr const char* kNumberedTriggerOptionName = "Experiments: fire numbered trigger";

std::function<void(bool)>& SwitchChanged() {
    static std::function<void(bool)> callback;
    return callback;
}

bool IsLive(const ExperimentDefinition* experiment) { return experiment != nullptr && experiment->IsAlive(); }

// Read without creating the settings singleton; before it exists the switch is off.
bool ExperimentsTurnedOff() {
    if (!GameSettings::get_Exists()) return false;
    const GameSettings* settings = GameSettings::get_Instance();
    return settings != nullptr && settings->get_ExperimentsOff();
}

// The store and the database the evaluation needs; both exist from start-up on.
bool Ready(const char* operation) {
    if (PersistentActorValues::get_Instance() != nullptr && GameDatabase::get_Exists()) return true;
    engine::Debug::LogWarning(std::string("Experiments: ") + operation +
                              " skipped: the variant store or the game data does not exist yet.");
    return false;
}

// A trigger switch acts when it is turned on, and turns itself off first.
DebugOptionBoolCallback FireTrigger(int trigger, bool numbered) {
    return [trigger, numbered](bool value, DebugOptionBool& option) {
        if (!value) return;
        option.SetValue(false, false);
        const int parameter =
            numbered ? static_cast<int>(std::trunc(ExperimentManager::get_TriggerNumberOption().get_Value())) : 0;
        if (ExperimentManager* manager = ExperimentManager::get_Current()) manager->OnTrigger(trigger, parameter);
    };
}

// The options exist from start-up on, like the class they belong to.
const bool optionsRegistered = [] {
    (void)ExperimentManager::get_Trigger0Option();
    (void)ExperimentManager::get_Trigger1Option();
    (void)ExperimentManager::get_TriggerNumberOption();
    (void)ExperimentManager::get_NumberedTriggerOption();
    return true;
}();

}  // namespace

ExperimentManager* ExperimentManager::current = nullptr;
bool ExperimentManager::experimentSwitch = true;

ExperimentManager::ExperimentManager() = default;

ExperimentManager::~ExperimentManager() {
    if (current == this) set_Current(nullptr);
}

void ExperimentManager::set_Current(ExperimentManager* manager) {
    current = manager;
    if (manager == nullptr) {
        GameDatabase::set_ExperimentRefresher({});
        return;
    }
    GameDatabase::set_ExperimentRefresher([](bool isNewProfile) {
        if (current != nullptr) current->Refresh(isNewProfile);
    });
}

bool ExperimentManager::IsTakingPart(const ExperimentDefinition& experiment) {
    if (experiment.get_Active()) return true;
    const PersistentActorValues* store = PersistentActorValues::get_Instance();
    return store != nullptr && store->get_OverrideFlag() && experiment.get_Key() == kReservedExperimentKey;
}

// evaluation

void ExperimentManager::Refresh(bool isNewProfile) {
    RevertAll();
    if (ExperimentsTurnedOff()) return;
    if (!Ready("refresh")) return;
    PersistentActorValues& store = *PersistentActorValues::get_Instance();
    for (ExperimentDefinition* experiment : GameDatabase::get_Instance().GetAllExperiments()) {
        if (!IsLive(experiment)) continue;
        const std::string& key = experiment->get_Key();
        const int stored = store.GetValue(key);
        if (!IsTakingPart(*experiment)) {
            if (stored != ExperimentDefinition::kNoVariant && store.Contains(key)) ClearVariant(key);
            continue;
        }
        if (!experiment->IsVariantAllowed(stored)) ClearVariant(key);
        const auto trigger = experiment->get_AssignmentTrigger();
        if (trigger == ExperimentAssignmentTrigger::OnApply ||
            (trigger == ExperimentAssignmentTrigger::OnNewDraws && isNewProfile))
            DrawVariant(experiment);
        ApplyStoredVariant(*experiment);
    }
}

void ExperimentManager::OnTrigger(int trigger, int parameter) {
    if (!Ready("trigger")) return;
    constexpr int kNumberedTrigger = static_cast<int>(ExperimentAssignmentTrigger::OnEvent);
    for (ExperimentDefinition* experiment : GameDatabase::get_Instance().GetAllExperiments()) {
        if (!IsLive(experiment)) continue;
        if (static_cast<int>(experiment->get_AssignmentTrigger()) != trigger) continue;
        if (trigger == kNumberedTrigger && experiment->get_TriggerNumber() != parameter) continue;
        if (IsTakingPart(*experiment)) DrawVariant(experiment);
        ApplyStoredVariant(*experiment);
    }
}

void ExperimentManager::ApplyStoredVariant(ExperimentDefinition& experiment) {
    const int variant = PersistentActorValues::get_Instance()->GetValue(experiment.get_Key());
    experiment.SetVariant(variant);
    if (variant >= ExperimentDefinition::kControlVariant) ApplyOverrides(&experiment);
}

void ExperimentManager::DrawVariant(const ExperimentDefinition* experiment) {
    if (!IsLive(experiment)) return;
    PersistentActorValues* store = PersistentActorValues::get_Instance();
    if (store == nullptr || store->Contains(experiment->get_Key())) return;
    store->SetValue(experiment->get_Key(), experiment->PickVariant());
}

void ExperimentManager::ClearVariant(std::string_view key) {
    if (PersistentActorValues* store = PersistentActorValues::get_Instance())
        store->SetValue(key, ExperimentDefinition::kNoVariant);
}

void ExperimentManager::ApplyDebugMode(int mode, int value) {
    if (mode != kResetMode && mode != kRedrawMode && mode != kForceMode) {
        engine::Debug::LogError("Experiments: no debug mode " + std::to_string(mode) + "; nothing changed.");
        return;
    }
    if (!Ready("debug mode")) return;
    PersistentActorValues& store = *PersistentActorValues::get_Instance();
    for (ExperimentDefinition* experiment : GameDatabase::get_Instance().GetAllExperiments()) {
        if (!IsLive(experiment)) continue;
        const std::string& key = experiment->get_Key();
        if (mode == kResetMode)
            ClearVariant(key);
        else if (mode == kForceMode)
            store.SetValue(key, value);
        else if (IsTakingPart(*experiment))
            store.SetValue(key, experiment->PickVariant());
    }
    Refresh(false);
}

// applying

void ExperimentManager::ApplyOverrides(const ExperimentDefinition* experiment) {
    if (!IsLive(experiment) || !GameDatabase::get_Exists()) return;
    GameDatabase& database = GameDatabase::get_Instance();
    for (const auto& override : experiment->get_Overrides())
        if (override != nullptr) ApplyOverride(*override, database);
}

void ExperimentManager::ApplyOverride(const ExperimentOverride& override, GameDatabase& database) {
    const ExperimentOverrideLimits* limits = database.GetOverrideLimits(override.get_Kind());
    const std::string& id = override.get_TargetId();
    switch (override.get_Kind()) {
        case ExperimentTargetKind::WeaponAndStoreItem:
            ApplyTo(database.GetWeaponDefinition(id), override, false, limits);
            ApplyTo(database.GetStoreItem(id), override, true, limits);
            break;
        case ExperimentTargetKind::WeaponTimer: {
            // The lookup lends the shared default record to weapons without one;
            // that record is no target of this id.
            WeaponTimerDefinition* timer = database.GetWeaponTimer(id);
            if (timer != WeaponTimerDefinition::get_Default()) ApplyTo(timer, override, false, limits);
            break;
        }
        case ExperimentTargetKind::WeaponRecord:
            if (const WeaponRecord* weapon = database.GetWeapon(id)) {
                for (const WeaponModuleSlot* slot : weapon->GetEnumerable()) {
                    if (slot == nullptr) continue;
                    for (WeaponDefinition* part : slot->EnumerateOptions()) ApplyTo(part, override, true, limits);
                }
            }
            break;
        // Not listed: a revert leaves it, and it stays until a later override replaces it.
        case ExperimentTargetKind::RefillMeterSettings:
            if (RefillMeterSettings* settings = database.get_RefillMeterSettings()) settings->ApplyOverride(&override);
            break;
        case ExperimentTargetKind::RefillPack: ApplyTo(database.GetRefillPack(id), override, false, limits); break;
        case ExperimentTargetKind::StoreItem: ApplyTo(database.GetStoreItem(id), override, true, limits); break;
        case ExperimentTargetKind::OverrideState:
            ApplyTo(&database.GetMissionTableOverride(), override, false, limits);
            break;
        // Not listed either: a revert does not restore the switch.
        case ExperimentTargetKind::GameSwitch: set_ExperimentSwitch(override.GetValue() != 0.0); break;
        default: break;  // kinds the game does not know
    }
}

void ExperimentManager::ApplyTo(ExperimentTarget* target, const ExperimentOverride& override, bool clamp,
                                const ExperimentOverrideLimits* limits) {
    if (target == nullptr) return;
    target->ApplyOverride(&override);
    targets.push_back(target);
    if (clamp && limits != nullptr) target->ClampOverride(limits);
}

void ExperimentManager::RevertAll() {
    // Taken out first: a target's clear may not reach back into the list.
    const std::vector<ExperimentTarget*> applied = std::move(targets);
    targets.clear();
    for (ExperimentTarget* target : applied) target->ClearOverride();
}

// the experiment switch

void ExperimentManager::set_ExperimentSwitch(bool value) {
    if (experimentSwitch == value) return;
    experimentSwitch = value;
    if (const auto& callback = SwitchChanged()) callback(value);
}

void ExperimentManager::set_ExperimentSwitchChanged(std::function<void(bool)> callback) {
    SwitchChanged() = std::move(callback);
}

// debug options

DebugOptionBool& ExperimentManager::get_Trigger0Option() {
    static DebugOptionBool option(kTrigger0OptionName, false, FireTrigger(0, false));
    return option;
}

DebugOptionBool& ExperimentManager::get_Trigger1Option() {
    static DebugOptionBool option(kTrigger1OptionName, false, FireTrigger(1, false));
    return option;
}

DebugOption& ExperimentManager::get_TriggerNumberOption() {
    static DebugOption option(kTriggerNumberOptionName, 1.0f, 1.0f, 10.0f);
    return option;
}

DebugOptionBool& ExperimentManager::get_NumberedTriggerOption() {
    static DebugOptionBool option(kNumberedTriggerOptionName, false, FireTrigger(2, true));
    return option;
}

}  // namespace game
