#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/LocationStateTable.h"
#include "storage/TimeSpan.h"

namespace game {

class DebugOptionBool;
class MissionDefinition;
class MissionTuningDefinition;

// The game state: which weapons are in play now, which content theme is in
// force, and every location's special mission: a mission with a tuning record
// that charges over play time, by bonuses and by grants, becomes ready at its
// target and is replaced, by a weighted draw, once played. One per process.
class GameState {
public:
    // Draw result codes of a location.
    static constexpr int kDrawPicked = 0;
    static constexpr int kDrawNothingEligible = 1;
    static constexpr int kDrawAllRetired = 2;

    using ReadyHandler = std::function<void(const std::string& missionId)>;

    [[nodiscard]] static GameState& get_Instance();
    // Back to a new game state: no table, caches, handlers or clock (tests and
    // a new profile).
    void Reset();
    // Empties the saved records in place (a profile about to be created or read).
    void ClearSavedRecords();

    // weapons and theme
    // `fallback` for an empty id; else whether the current weapon set holds the id.
    [[nodiscard]] bool IsWeaponInPlay(std::string_view weaponId, bool fallback) const;
    void SetWeaponsInPlay(std::vector<std::string> weaponIds) { weaponsInPlay = std::move(weaponIds); }
    // The content theme in force (empty: none): a name set here first, else the
    // event data's current theme (its debug override, the local event's theme or
    // the running scheduled entry's), when that data file exists.
    [[nodiscard]] std::string get_ThemeName() const;
    void set_ThemeName(std::string value) { themeName = std::move(value); }

    // saved table
    // Created empty on first use; the profile saves it.
    [[nodiscard]] LocationStateTable& get_Table();
    [[nodiscard]] bool get_HasTable() const { return tableMade; }
    [[nodiscard]] bool get_Enabled() const { return enabled; }
    void set_Enabled(bool value) { enabled = value; }

    // per frame, from the application root
    // Counts whole seconds of game time (Time.time) into every current special
    // mission's charge, keeping the fraction for the next call. Nothing before
    // the table exists or while disabled.
    void Tick();
    // Whole seconds counted since the first Tick.
    [[nodiscard]] std::int64_t get_ChargedSeconds() const { return chargedSeconds; }
    // Moves pending charge of running transfers and raises the ready event.
    void UpdateTransfers();

    // special missions by location key (the location scene name); an empty key
    // names no location, so no state is made for it
    [[nodiscard]] bool IsFeatureEnabled();
    void RefreshLocation(const std::string& key);
    // A bought reset: a special mission chosen when the location has none, the
    // charge back to 0 and the full charge target to go.
    void ResetLocation(const std::string& key);
    [[nodiscard]] int GetDrawResult(const std::string& key);
    [[nodiscard]] bool IsReady(const std::string& key);
    // Only while the mission-selection screen exists.
    void Skip(const std::string& key);
    void Grant(const std::string& key, std::int32_t amount, float fraction);
    // The same grant; the charge it adds (0 for a location without a state).
    std::int32_t GrantLocationReward(const std::string& sceneName, std::int32_t amount, float fraction);
    void StartTransfer(const std::string& key);
    // A record's weight in the location's draw: (maxPlays - wins this run) x
    // weight; 0 when the record is not eligible there.
    [[nodiscard]] float GetDrawWeight(const MissionTuningDefinition& tuning, const LocationState& state) const;
    [[nodiscard]] bool HasNewSpecialMissions(const std::string& key);
    void MarkSeen(const std::string& key);
    void MarkAllSeen();
    void RequestRecount(const std::string& key);

    // mission flow
    void OnMissionSetUp(const MissionDefinition* mission);
    void OnMissionEnded(const MissionDefinition* mission, bool success);
    [[nodiscard]] LocationState* FindStateByMission(const std::string& missionId);

    // accessors; defaults when the location has no state
    [[nodiscard]] std::string GetCurrentMissionId(const std::string& key);
    [[nodiscard]] bool HasSpecialMission(const std::string& key);
    // The location record's saved flag; false without a record.
    [[nodiscard]] bool GetLocationFlag(const std::string& key);
    [[nodiscard]] float GetChargeFraction(const std::string& key);
    [[nodiscard]] TimeSpan GetRemainingTime(const std::string& key);
    [[nodiscard]] std::int32_t GetPendingCharge(const std::string& key);
    [[nodiscard]] TimeSpan GetPendingTime(const std::string& key);
    [[nodiscard]] std::int32_t GetStatusByMission(const std::string& missionId);
    [[nodiscard]] float GetInitialRemainingByMission(const std::string& missionId);
    [[nodiscard]] std::int32_t GetBonusCountByMission(const std::string& missionId);
    [[nodiscard]] std::int32_t GetGrantCountByMission(const std::string& missionId);
    // The current one, else the first tuning record whose mission lies at the
    // location; empty when none.
    [[nodiscard]] std::string GetSpecialMissionIdForLocation(const std::string& key);
    [[nodiscard]] std::vector<LocationState*> GetStates();
    void ResetIntroDone() { get_Table().introDone = false; }
    [[nodiscard]] bool get_IntroAssigned() { return get_Table().introAssigned; }

    // Raised once for each location state whose charge has just filled (the mission is ready).
    int add_Ready(ReadyHandler handler);
    void remove_Ready(int token) { readyHandlers.erase(token); }

    // debug actions on the current location's special mission
    void DebugFillCharge();
    void DebugGrantBonus();
    void DebugNearlyFull();
    [[nodiscard]] static bool get_ForceFeature();
    static void set_ForceFeature(bool value);
    // The debug menu's switches and buttons, registered at static initialisation
    // (later calls change nothing).
    static void RegisterDebugOptions();

private:
    [[nodiscard]] LocationState* FindState(const std::string& key);
    // The location's state, made when missing; null for an empty key. The table is made either way.
    LocationState* StateOf(const std::string& key);
    [[nodiscard]] bool IsEligible(const MissionTuningDefinition& tuning, const LocationState& state) const;
    // The weighted draw's code and pick (null without one).
    [[nodiscard]] int DrawWeighted(const LocationState& state, const MissionTuningDefinition*& pick) const;
    bool ChooseSpecialMission(LocationState& state);
    void Assign(LocationState& state);
    std::int32_t GiveBonus(LocationState& state);
    [[nodiscard]] std::int32_t ChargeTargetOf(const LocationState& state) const;
    // The charge has reached the target count of the current special mission.
    [[nodiscard]] bool IsCharged(const LocationState& state) const;
    void DebugOnCurrent(const std::function<void(LocationState&, const MissionTuningDefinition&)>& action);

    std::vector<std::string> weaponsInPlay;
    std::string themeName;
    bool enabled = true;
    // Never replaced: the profile keeps its address.
    LocationStateTable table;
    bool tableMade = false;
    bool ticking = false;
    float lastTick = 0.0f;
    std::int64_t chargedSeconds = 0;
    std::optional<bool> featureCache;
    std::map<std::string, int> drawResults;
    std::map<int, ReadyHandler> readyHandlers;
    int nextReadyToken = 1;
};

}  // namespace game
