/*
 * Keeps, for each mission location, which special mission is on offer and how far its charge has
 * come. RefreshLocation drops or replaces an assignment, drawing by weight from the eligible
 * tuning records; Tick adds charge by the clock, and granted bonuses wait in pendingCharge until
 * StartTransfer lets UpdateTransfers move them over. OnMissionSetUp and OnMissionEnded feed plays
 * and successes back, which unlock or retire missions for later draws. Everything works on one
 * LocationStateTable, and tableMade tells whether it is in use: lookups through FindState find
 * nothing until get_Table has been called. Changes meant to be saved mark the player profile
 * dirty.
 */
#include "missions/GameState.h"

#include <algorithm>
#include <cmath>

#include "app/AppRoot.h"
#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Time.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTuningDefinition.h"
#include "missions/EventDataFile.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"

namespace game {

namespace {

// The tuning record's special-mission values, under the names the rules use.
std::int32_t MaxPlays(const MissionTuningDefinition& t) { return t.get_MinCount(); }
float Weight(const MissionTuningDefinition& t) { return t.get_MinCountFactor(); }
std::int32_t RequiredSuccesses(const MissionTuningDefinition& t) { return t.get_SecondMinCount(); }
std::int32_t ChargeBonus(const MissionTuningDefinition& t) { return t.get_StepBonus(); }
bool IsIntro(const MissionTuningDefinition& t) { return t.get_AltMode(); }
// The charge counts toward the tuning record's target count: its counter rules
// (goal met, progress, remaining, reset, near-finish, bonus) are the record's.

const GameDatabase* Database() { return GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr; }

// An empty id gives null without asking the database, so callers can pass a state's
// currentMissionId even when nothing is assigned.
const MissionTuningDefinition* TuningOf(const std::string& missionId) {
    const GameDatabase* database = Database();
    return database != nullptr && !missionId.empty() ? database->GetMissionTuning(missionId) : nullptr;
}

const MissionDefinition* MissionOf(const std::string& missionId) {
    const GameDatabase* database = Database();
    return database != nullptr && !missionId.empty() ? database->GetMission(missionId) : nullptr;
}

// Null records are dropped here, which is why the loops over this list dereference without a test.
// The pointers are borrowed from the database.
std::vector<const MissionTuningDefinition*> TuningTable() {
    std::vector<const MissionTuningDefinition*> records;
    if (const GameDatabase* database = Database(); database != nullptr && database->get_MissionTunings())
        for (const auto& [id, record] : *database->get_MissionTunings())
            if (record != nullptr) records.push_back(record.get());
    return records;
}

bool HasVisited(const std::string& sceneName) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && !sceneName.empty() && profile->GetIdFlag(sceneName);
}

// Special missions that can be offered at a visited location.
std::int32_t CountOfferable(const std::string& key) {
    if (!HasVisited(key)) return 0;
    std::int32_t count = 0;
    for (const MissionTuningDefinition* tuning : TuningTable()) {
        const MissionDefinition* mission = MissionOf(tuning->get_Id());
        if (MaxPlays(*tuning) > 0 && mission != nullptr && mission->get_LocationSceneName() == key) ++count;
    }
    return count;
}

DebugOptionBool& ForceFeatureOption() {
    static DebugOptionBool option("Special missions: force on", false);
    return option;
}

}  // namespace

namespace {

// The switches and buttons are on the debug page from the start.
const bool debugOptionsRegistered = [] {
    GameState::RegisterDebugOptions();
    return true;
}();

}  // namespace

bool GameState::get_ForceFeature() { return ForceFeatureOption().get_BoolValue(); }

void GameState::set_ForceFeature(bool value) { ForceFeatureOption().SetValue(value, false); }

void GameState::RegisterDebugOptions() {
    (void)ForceFeatureOption();
    static DebugOptionBool verbose("Special missions: verbose", true);
    // The handlers fetch the instance when pressed, so registering the buttons does not construct
    // the GameState.
    static DebugOptionButton fill(DebugOptionGroup::get_Default(), "Special mission: fill charge",
                                  [](DebugOptionButton&) { get_Instance().DebugFillCharge(); }, std::any{});
    static DebugOptionButton bonus(DebugOptionGroup::get_Default(), "Special mission: grant bonus",
                                   [](DebugOptionButton&) { get_Instance().DebugGrantBonus(); }, std::any{});
    static DebugOptionButton nearly(DebugOptionGroup::get_Default(), "Special mission: nearly full",
                                    [](DebugOptionButton&) { get_Instance().DebugNearlyFull(); }, std::any{});
}

GameState& GameState::get_Instance() {
    static GameState instance;
    return instance;
}

// Returns the state to its start, including removal of the ready handlers. The token counter is
// not set back, so a token handed out earlier is not given to a new handler.
void GameState::Reset() {
    weaponsInPlay.clear();
    themeName.clear();
    enabled = true;
    ClearSavedRecords();
    ticking = false;
    lastTick = 0.0f;
    chargedSeconds = 0;
    featureCache.reset();
    drawResults.clear();
    readyHandlers.clear();
    set_ForceFeature(false);
}

void GameState::ClearSavedRecords() {
    table.states.get_Items().clear();
    table.introDone = false;
    table.introAssigned = false;
    table.version = LocationStateTable::kCurrentVersion;
    // With the flag clear, Tick and UpdateTransfers stop and FindState finds nothing until
    // get_Table is called again.
    tableMade = false;
    // Draw results and the feature answer were derived from the old records and profile, so they
    // are dropped together with them.
    drawResults.clear();
    featureCache.reset();
}

// A name set on this object wins; otherwise the event's theme is used, and without an event file
// the result is empty.
std::string GameState::get_ThemeName() const {
    if (!themeName.empty()) return themeName;
    if (!EventDataFile::get_Exists()) return {};
    const EventDataFile* events = EventDataFile::get_Instance();
    return events != nullptr ? events->GetEventTheme() : std::string();
}

// The fallback is for an empty id. An id that is not in the list gives false, even when the list
// is empty.
bool GameState::IsWeaponInPlay(std::string_view weaponId, bool fallback) const {
    if (weaponId.empty()) return fallback;
    return std::find(weaponsInPlay.begin(), weaponsInPlay.end(), weaponId) != weaponsInPlay.end();
}

// Not a plain getter: the call marks the table as made, which switches on Tick, UpdateTransfers
// and FindState.
LocationStateTable& GameState::get_Table() {
    tableMade = true;
    return table;
}

// The lookup that creates nothing. StateOf is its counterpart, which adds a missing state.
LocationState* GameState::FindState(const std::string& key) { return tableMade ? table.Find(key) : nullptr; }

bool GameState::GetLocationFlag(const std::string& key) {
    const LocationState* state = FindState(key);
    return state != nullptr && state->flagA;
}

LocationState* GameState::StateOf(const std::string& key) {
    // Fetched before the key is tested, so a call with an empty key returns null but still marks
    // the table as made.
    LocationStateTable& states = get_Table();
    return key.empty() ? nullptr : &states.GetOrCreate(key);
}

std::vector<LocationState*> GameState::GetStates() {
    std::vector<LocationState*> result;
    for (auto& [key, state] : get_Table().states.get_Items())
        if (state != nullptr) result.push_back(state.get());
    return result;
}

// ---------------------------------------------------------------------------
// per frame

void GameState::Tick() {
    if (!tableMade || !enabled) return;
    const float now = engine::Time::get_time();
    // A clock that went back (a new engine in the same process) starts afresh.
    if (!ticking || now < lastTick) {
        ticking = true;
        lastTick = now;
        return;
    }
    // Whole seconds are paid out and the rest is carried over: with lastTick at 10.0 and now at
    // 12.75, 2 seconds are added and lastTick becomes 12.0, leaving 0.75 for later. Setting
    // lastTick to now instead would lose the fractions.
    const float elapsed = std::floor(now - lastTick);
    if (elapsed < 1.0f) return;
    lastTick += elapsed;
    chargedSeconds += static_cast<std::int64_t>(elapsed);
    for (LocationState* state : GetStates())
        if (state->HasSpecialMission()) state->charge += static_cast<std::int32_t>(elapsed);
}

// Moves pending charge into the charge after the delay has run out, then reports missions that
// became ready. The ready check also runs for states without a transfer, since Tick alone can fill
// the charge.
void GameState::UpdateTransfers() {
    if (!tableMade) return;
    const float dt = engine::Time::get_deltaTime();
    for (LocationState* state : GetStates()) {
        if (state->transferActive) {
            if (state->transferDelay > 0.0f) {
                state->transferDelay -= dt;
            } else {
                // At least 1 is moved per frame, so a low rate still finishes, and never more than
                // is pending. With 90 pending the rate is 60 per second; at 0.25 seconds a frame
                // that is 15 a step, done after six steps or 1.5 seconds.
                const auto step = std::min(state->pendingCharge,
                                           static_cast<std::int32_t>(std::max(1.0f, state->transferRate * dt)));
                state->charge += step;
                state->pendingCharge -= step;
                if (state->pendingCharge <= 0) {
                    state->transferActive = false;
                    state->pendingCharge = 0;
                    PlayerProfile::MarkCurrentDirty();
                }
            }
        }
        // While no handler is registered the flag stays clear, so one added later is still told
        // about a mission that is already ready.
        if (!readyHandlers.empty() && !state->readyNotified && state->HasSpecialMission() && IsReady(state->locationKey)) {
            // Set before the handlers run, so that a handler leading back into this method does
            // not cause a second report. ChooseSpecialMission clears it for the next assignment.
            state->readyNotified = true;
            // Copied so that each handler receives the same id, even if one of them changes the
            // assignment.
            const std::string missionId = state->currentMissionId;
            // Copied: a handler may remove itself.
            const auto handlers = readyHandlers;
            for (const auto& [token, handler] : handlers)
                if (handler) handler(missionId);
        }
    }
}

// ---------------------------------------------------------------------------
// choosing special missions

bool GameState::IsFeatureEnabled() {
    if (get_ForceFeature()) return true;
    if (featureCache) return *featureCache;
    bool on = false;
    const EventDataFile* events = EventDataFile::get_Exists() ? EventDataFile::get_Instance() : nullptr;
    if (events != nullptr && events->get_FeatureEnabled()) {
        const GameDatabase* database = Database();
        const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
        const std::string id = settings != nullptr ? settings->get_SpecialMissionsFeatureId() : std::string();
        const PlayerProfile* profile = PlayerProfile::get_Instance();
        on = !id.empty() && profile != nullptr && profile->ContainsId(id);
    }
    featureCache = on;
    return on;
}

// A mission qualifies for a state when it has a play limit above 0, exists in the database,
// belongs to this location, has its required successes reached, lies at a visited location and is
// not in the used list.
bool GameState::IsEligible(const MissionTuningDefinition& tuning, const LocationState& state) const {
    if (MaxPlays(tuning) <= 0) return false;
    const MissionDefinition* mission = MissionOf(tuning.get_Id());
    if (mission == nullptr) return false;
    const std::string scene = mission->get_LocationSceneName();
    return scene == state.locationKey && state.specialSuccesses >= RequiredSuccesses(tuning) && HasVisited(scene) &&
           !state.IsUsed(tuning.get_Id());
}

float GameState::GetDrawWeight(const MissionTuningDefinition& tuning, const LocationState& state) const {
    if (!IsEligible(tuning, state)) return 0.0f;
    // Plays left times the record's factor: a limit of 3 with 1 play counted and a factor of 0.5
    // weighs 1.0. Missions played less often are thus favoured.
    return static_cast<float>(MaxPlays(tuning) - state.GetPlayCount(tuning.get_Id())) * Weight(tuning);
}

// Candidates and weights are filled in step, so the index drawn from one is valid in the other.
// Without a pick the code depends on the used list: a single used id gives kDrawAllRetired, an
// empty list kDrawNothingEligible.
int GameState::DrawWeighted(const LocationState& state, const MissionTuningDefinition*& pick) const {
    std::vector<const MissionTuningDefinition*> candidates;
    std::vector<float> weights;
    for (const MissionTuningDefinition* tuning : TuningTable()) {
        if (!IsEligible(*tuning, state)) continue;
        candidates.push_back(tuning);
        weights.push_back(GetDrawWeight(*tuning, state));
    }
    pick = nullptr;
    if (!candidates.empty()) {
        // Every candidate is drawable: the weights only bias the draw.
        pick = candidates[static_cast<std::size_t>(MathUtil::WeightedRandomIndex(weights))];
    }
    if (pick != nullptr) return kDrawPicked;
    return state.usedMissionIds.get_Items().empty() ? kDrawNothingEligible : kDrawAllRetired;
}

// Until the intro is done, the first eligible intro mission is taken without a draw; otherwise the
// weighted draw decides. The result code is recorded either way, and a failed choice leaves the
// state's mission, status and flags untouched.
bool GameState::ChooseSpecialMission(LocationState& state) {
    LocationStateTable& states = get_Table();
    const MissionTuningDefinition* pick = nullptr;
    bool introPick = false;
    int code = kDrawNothingEligible;
    if (!states.introDone && EventDataFile::get_Exists()) {
        for (const MissionTuningDefinition* tuning : TuningTable()) {
            if (IsIntro(*tuning) && MissionOf(tuning->get_Id()) != nullptr && IsEligible(*tuning, state)) {
                pick = tuning;
                introPick = true;
                code = kDrawPicked;
                break;
            }
        }
    }
    if (pick == nullptr) code = DrawWeighted(state, pick);
    drawResults[state.locationKey] = code;
    if (pick == nullptr) return false;
    state.currentMissionId = pick->get_Id();
    state.status = LocationState::kStatusAssigned;
    // Cleared so that UpdateTransfers can report this new assignment once its charge is full.
    state.readyNotified = false;
    if (introPick) states.introAssigned = true;
    PlayerProfile::MarkCurrentDirty();
    return true;
}

void GameState::Assign(LocationState& state) {
    if (!ChooseSpecialMission(state)) return;
    state.charge = 0;
    // A transfer under way is not switched off here; with nothing pending, its next step adds 0
    // and ends it.
    state.pendingCharge = 0;
    state.bonusCount = 0;
    state.grantCount = 0;
    const MissionTuningDefinition* tuning = TuningOf(state.currentMissionId);
    const std::int32_t target = tuning != nullptr ? tuning->get_TargetCount() : 0;
    if (tuning != nullptr) state.charge = tuning->GetResetCounter();
    // Remembers how much was missing at the start: with a target of 600 and a reset counter of
    // 120, the charge begins at 120 and this is 480.
    state.initialRemaining = static_cast<float>(target - state.charge);
    PlayerProfile::MarkCurrentDirty();
}

// Keeps an assignment that is still eligible and has not been played, and otherwise draws a new
// one. The state is created even when the feature turns out to be off.
void GameState::RefreshLocation(const std::string& key) {
    LocationState* made = StateOf(key);
    // Dropped first, so that the feature test below looks at the event and profile as they are
    // now.
    featureCache.reset();
    // No location (a session before one is chosen): nothing to refresh.
    if (made == nullptr) return;
    LocationState& state = *made;
    if (!IsFeatureEnabled()) return;
    bool kept = false;
    if (state.HasSpecialMission()) {
        const MissionTuningDefinition* tuning = TuningOf(state.currentMissionId);
        const bool eligible = tuning != nullptr && MissionOf(state.currentMissionId) != nullptr && IsEligible(*tuning, state);
        if (eligible) {
            kept = !state.specialPlayed;
        } else {
            // Cleared before the draw, because a failed draw leaves the id alone and the location
            // would keep a mission that no longer qualifies.
            state.currentMissionId.clear();
        }
    }
    if (state.specialPlayed) {
        // The flag is used up here, so one play leads to one replacement and the next refresh can
        // keep the new mission.
        state.specialPlayed = false;
        Assign(state);
        return;
    }
    if (kept) return;
    Assign(state);
}

// Starts the charge over for the present mission, choosing one if there is none. Unlike Assign, it
// begins at 0 and not at the record's reset counter, and it leaves the pending charge and the
// counts alone.
void GameState::ResetLocation(const std::string& key) {
    LocationState* made = StateOf(key);
    if (made == nullptr) return;
    LocationState& state = *made;
    if (!state.HasSpecialMission()) (void)ChooseSpecialMission(state);
    const MissionTuningDefinition* tuning = TuningOf(state.currentMissionId);
    state.initialRemaining = tuning != nullptr ? static_cast<float>(tuning->get_TargetCount()) : 0.0f;
    state.charge = 0;
    PlayerProfile::MarkCurrentDirty();
}

int GameState::GetDrawResult(const std::string& key) {
    auto found = drawResults.find(key);
    if (found != drawResults.end()) return found->second;
    if (key.empty()) return kDrawNothingEligible;
    const LocationState& state = get_Table().GetOrCreate(key);
    // This draw is made for its result code; the picked mission is discarded and nothing is
    // assigned. The code is stored, so later calls for the same key do not draw again.
    const MissionTuningDefinition* pick = nullptr;
    const int code = DrawWeighted(state, pick);
    drawResults[key] = code;
    return code;
}

std::int32_t GameState::ChargeTargetOf(const LocationState& state) const {
    const MissionTuningDefinition* tuning = TuningOf(state.currentMissionId);
    return tuning != nullptr ? tuning->get_TargetCount() : 0;
}

bool GameState::IsCharged(const LocationState& state) const {
    const MissionTuningDefinition* tuning = TuningOf(state.currentMissionId);
    // Without a record the target is 0, which any charge has reached.
    return tuning != nullptr ? tuning->IsGoalMet(state.charge) : state.charge >= 0;
}

bool GameState::IsReady(const std::string& key) {
    const LocationState* state = FindState(key);
    // The record is required here, because IsCharged treats a missing one as a target of 0 and
    // would call it charged.
    if (state == nullptr || !state->HasSpecialMission() || TuningOf(state->currentMissionId) == nullptr) return false;
    return IsCharged(*state);
}

// Fills the charge to its target at once, assigning a mission first if there is none. It does
// nothing without a game flow screen, and gives up when no mission can be assigned.
void GameState::Skip(const std::string& key) {
    if (!GameFlowScreen::get_Exists()) return;
    LocationState* made = StateOf(key);
    if (made == nullptr) return;
    LocationState& state = *made;
    if (!state.HasSpecialMission()) Assign(state);
    if (!state.HasSpecialMission()) return;
    state.charge = ChargeTargetOf(state);
    state.status = 0;
    PlayerProfile::MarkCurrentDirty();
}

std::int32_t GameState::GiveBonus(LocationState& state) {
    const MissionTuningDefinition* tuning = TuningOf(state.currentMissionId);
    if (!state.HasSpecialMission() || tuning == nullptr) return 0;
    // The bonus goes to the pending charge, so it does not count toward the goal until a transfer
    // has moved it.
    state.pendingCharge += ChargeBonus(*tuning);
    state.bonusCount += 1;
    return ChargeBonus(*tuning);
}

void GameState::Grant(const std::string& key, std::int32_t amount, float fraction) {
    (void)GrantLocationReward(key, amount, fraction);
}

// A positive amount wins over the fraction, and with neither the record's standard bonus is given:
// amount 30 with fraction 0.5 adds 30. The return value is what was added to the pending charge.
// The state must already exist, since none is created here.
std::int32_t GameState::GrantLocationReward(const std::string& sceneName, std::int32_t amount, float fraction) {
    LocationState* state = FindState(sceneName);
    if (state == nullptr) return 0;
    // Counts the calls, including those that end up adding 0.
    state->grantCount += 1;
    std::int32_t added = 0;
    if (amount > 0) {
        added = amount;
        state->pendingCharge += added;
    } else if (fraction > 0.0f) {
        const MissionTuningDefinition* tuning = TuningOf(state->currentMissionId);
        added = tuning != nullptr ? tuning->GetBonus(fraction) : 0;
        state->pendingCharge += added;
    } else {
        added = GiveBonus(*state);
    }
    // Looks at the charge alone; what was just added is still pending and does not help to reach
    // the goal here.
    if (state->HasSpecialMission() && IsCharged(*state))
        state->status = LocationState::kStatusGranted;
    PlayerProfile::MarkCurrentDirty();
    return added;
}

void GameState::StartTransfer(const std::string& key) {
    LocationState* state = FindState(key);
    if (state == nullptr || !state->HasSpecialMission() || state->pendingCharge < 1) return;
    if (IsCharged(*state)) {
        // A full charge needs no more, so the pending rest is discarded instead of being carried
        // over to a later mission.
        state->pendingCharge = 0;
        return;
    }
    state->transferActive = true;
    // The rate is set so that the amount pending now takes 1.5 seconds. Charge granted during the
    // transfer is moved at the same rate and lengthens it.
    state->transferRate = static_cast<float>(state->pendingCharge) / 1.5f;
    state->transferDelay = 1.0f;
}

// ---------------------------------------------------------------------------
// mission flow

void GameState::OnMissionSetUp(const MissionDefinition* mission) {
    if (mission == nullptr || TuningOf(mission->get_Id()) == nullptr) return;
    LocationState* state = StateOf(mission->get_LocationSceneName());
    if (state == nullptr) return;
    // Set when the mission is set up and not when it is won, so a failed attempt also makes the
    // next RefreshLocation draw anew.
    state->specialPlayed = true;
    PlayerProfile::MarkCurrentDirty();
}

void GameState::OnMissionEnded(const MissionDefinition* mission, bool success) {
    if (mission == nullptr) return;
    LocationStateTable& states = get_Table();
    const std::string key = mission->get_LocationSceneName();
    // A mission without a location keeps its bookkeeping in a state that is not stored.
    LocationState unstored;
    LocationState& state = key.empty() ? unstored : states.GetOrCreate(key);
    const std::string& id = mission->get_Id();
    const MissionTuningDefinition* tuning = TuningOf(id);
    const bool special = tuning != nullptr;
    if (success && special) {
        auto count = std::find_if(state.playCounts.begin(), state.playCounts.end(),
                                  [&](const MissionPlayCount& entry) { return entry.missionId == id; });
        if (count == state.playCounts.end()) {
            state.playCounts.push_back({id, 0});
            // push_back may move the vector's elements, which invalidates the old iterator, so it
            // is taken again from the end.
            count = state.playCounts.end() - 1;
        }
        count->count += 1;
        if (IsIntro(*tuning)) states.introDone = true;
        // With a limit of 2, the first success leaves a count of 1; the second reaches 2, which
        // retires the mission: its count is removed, its id joins the used list and the location's
        // assignment is cleared.
        if (count->count >= MaxPlays(*tuning)) {
            state.playCounts.erase(count);
            if (!state.IsUsed(id)) state.usedMissionIds.get_Items().push_back(id);
            if (state.currentMissionId == id) state.currentMissionId.clear();
            // The stored code predates the retirement, so it is dropped and GetDrawResult works it
            // out afresh.
            drawResults.erase(key);
        }
        // Counts wins of special missions at this location, which is what the required successes
        // of other missions are compared with.
        state.specialSuccesses += 1;
    } else if (success) {
        const std::int32_t kind = mission->GetLocationKind();
        // An ordinary win earns the bonus for the location's special mission when its location
        // kind is one of these four; kinds 2 and 4 give none.
        if (state.HasSpecialMission() && (kind == 0 || kind == 1 || kind == 3 || kind == 5)) (void)GiveBonus(state);
    }
    if (success) featureCache.reset();
    if (!success && special) state.specialFailures += 1;
    states.introAssigned = false;
    PlayerProfile::MarkCurrentDirty();
}

LocationState* GameState::FindStateByMission(const std::string& missionId) {
    if (!tableMade || missionId.empty()) return nullptr;
    for (LocationState* state : GetStates())
        if (state->currentMissionId == missionId) return state;
    return nullptr;
}

bool GameState::HasNewSpecialMissions(const std::string& key) {
    LocationState* made = StateOf(key);
    if (made == nullptr) return false;
    LocationState& state = *made;
    // CountOfferable still includes retired missions and could exceed seenCount, so this result
    // code forces the answer to false.
    if (GetDrawResult(key) == kDrawAllRetired) state.hasNewCache = false;
    // Tests whether an answer is stored, not whether it is true. With 3 offerable and 2 seen the
    // answer is true, and it is kept until MarkSeen drops it.
    if (!state.hasNewCache) state.hasNewCache = CountOfferable(key) > state.seenCount;
    return *state.hasNewCache;
}

void GameState::MarkSeen(const std::string& key) {
    LocationState* state = FindState(key);
    if (state == nullptr) return;
    // The seen count moves up when a recount was asked for through RequestRecount. Otherwise the
    // stored answer is merely dropped, and the next query compares with the old count.
    if (state->recountNeeded) {
        state->seenCount = CountOfferable(key);
        state->recountNeeded = false;
        PlayerProfile::MarkCurrentDirty();
    }
    state->hasNewCache.reset();
}

void GameState::MarkAllSeen() {
    for (LocationState* state : GetStates()) MarkSeen(state->locationKey);
}

void GameState::RequestRecount(const std::string& key) {
    if (LocationState* state = StateOf(key)) state->recountNeeded = true;
}

// ---------------------------------------------------------------------------
// accessors

std::string GameState::GetCurrentMissionId(const std::string& key) {
    const LocationState* state = FindState(key);
    return state != nullptr ? state->currentMissionId : std::string();
}

bool GameState::HasSpecialMission(const std::string& key) {
    const LocationState* state = FindState(key);
    return state != nullptr && state->HasSpecialMission();
}

float GameState::GetChargeFraction(const std::string& key) {
    const LocationState* state = FindState(key);
    const MissionTuningDefinition* tuning = state != nullptr ? TuningOf(state->currentMissionId) : nullptr;
    return tuning != nullptr ? tuning->GetProgress(state->charge) : 0.0f;
}

TimeSpan GameState::GetRemainingTime(const std::string& key) {
    const LocationState* state = FindState(key);
    const MissionTuningDefinition* tuning = state != nullptr ? TuningOf(state->currentMissionId) : nullptr;
    return tuning != nullptr ? TimeSpan::FromSeconds(tuning->GetRemaining(state->charge)) : TimeSpan{};
}

std::int32_t GameState::GetPendingCharge(const std::string& key) {
    const LocationState* state = FindState(key);
    return state != nullptr ? state->pendingCharge : 0;
}

TimeSpan GameState::GetPendingTime(const std::string& key) { return TimeSpan::FromSeconds(GetPendingCharge(key)); }

std::int32_t GameState::GetStatusByMission(const std::string& missionId) {
    const LocationState* state = FindStateByMission(missionId);
    // Without a state for the mission the answer is 1, while the three getters below use -1, a
    // value that sets "no state" apart from a count of 0.
    return state != nullptr ? state->status : 1;
}

float GameState::GetInitialRemainingByMission(const std::string& missionId) {
    const LocationState* state = FindStateByMission(missionId);
    return state != nullptr ? state->initialRemaining : -1.0f;
}

std::int32_t GameState::GetBonusCountByMission(const std::string& missionId) {
    const LocationState* state = FindStateByMission(missionId);
    return state != nullptr ? state->bonusCount : -1;
}

std::int32_t GameState::GetGrantCountByMission(const std::string& missionId) {
    const LocationState* state = FindStateByMission(missionId);
    return state != nullptr ? state->grantCount : -1;
}

std::string GameState::GetSpecialMissionIdForLocation(const std::string& key) {
    if (const LocationState* state = FindState(key); state != nullptr && state->HasSpecialMission())
        return state->currentMissionId;
    // With nothing assigned, the first tuning record whose mission lies at this location is named,
    // without testing whether it is eligible. A returned id therefore does not prove an
    // assignment.
    for (const MissionTuningDefinition* tuning : TuningTable()) {
        const MissionDefinition* mission = MissionOf(tuning->get_Id());
        if (mission != nullptr && mission->get_LocationSceneName() == key) return tuning->get_Id();
    }
    return {};
}

// An empty handler still uses up a token but is not stored, so UpdateTransfers does not treat it
// as a listener.
int GameState::add_Ready(ReadyHandler handler) {
    const int token = nextReadyToken++;
    if (handler) readyHandlers.emplace(token, std::move(handler));
    return token;
}

// ---------------------------------------------------------------------------
// debug

void GameState::DebugOnCurrent(const std::function<void(LocationState&, const MissionTuningDefinition&)>& action) {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) return;
    LocationState* state = FindState(session->get_LocationSceneName());
    if (state == nullptr || !state->HasSpecialMission()) return;
    const MissionTuningDefinition* tuning = TuningOf(state->currentMissionId);
    if (tuning == nullptr) return;
    action(*state, *tuning);
    PlayerProfile::MarkCurrentDirty();
}

void GameState::DebugFillCharge() {
    DebugOnCurrent([](LocationState& state, const MissionTuningDefinition& tuning) { state.charge = tuning.get_TargetCount(); });
}

void GameState::DebugGrantBonus() {
    // Adds to the pending charge, so the charge itself does not move until a transfer is started.
    DebugOnCurrent([this](LocationState& state, const MissionTuningDefinition&) { (void)GiveBonus(state); });
}

void GameState::DebugNearlyFull() {
    DebugOnCurrent([](LocationState& state, const MissionTuningDefinition& tuning) {
        state.charge = tuning.GetNearFinishCounter(15);
    });
}

}  // namespace game
