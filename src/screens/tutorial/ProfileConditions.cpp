/*
 * Works out yes-or-no answers about the player from the live profile and, where a condition needs
 * them, from the mission session or the game database. The public fields hold each condition's
 * settings, and every IsMet call computes its answer afresh, so nothing carries over between
 * calls. A missing profile makes every condition here false, including the inverted and "none"
 * forms. Shared lookups and comparisons go through UiConditionRules, while the static initialisers
 * enter the types in the engine's registry.
 */
#include "screens/tutorial/ProfileConditions.h"

#include <memory>

#include "app/AppRoot.h"
#include "core/AsciiCase.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/tutorial/UiConditionRules.h"

namespace game {

// Initialising this flag is what runs the lambda, during static initialisation, so the type is
// registered without an explicit call. The language leaves the order between source files open, so
// the lambda must not rely on globals set up elsewhere.
const bool ProfileIdsCondition::registered = [] {
    engine::TypeRegistry::Register<ProfileIdsCondition, engine::MonoBehaviour>("ProfileIdsCondition")
        .Field("ids", &ProfileIdsCondition::ids)
        .Field("mode", &ProfileIdsCondition::mode);
    return true;
}();
const bool AnyGoalCompletedCondition::registered = [] {
    engine::TypeRegistry::Register<AnyGoalCompletedCondition, engine::MonoBehaviour>("AnyGoalCompletedCondition");
    return true;
}();
const bool ThirdSlotCondition::registered = [] {
    engine::TypeRegistry::Register<ThirdSlotCondition, engine::MonoBehaviour>("ThirdSlotCondition")
        .Field("mode", &ThirdSlotCondition::mode)
        .Field("entries", &ThirdSlotCondition::entries);
    return true;
}();
const bool OwnedWeaponClassCondition::registered = [] {
    engine::TypeRegistry::Register<OwnedWeaponClassCondition, engine::MonoBehaviour>("OwnedWeaponClassCondition")
        .Field("invert", &OwnedWeaponClassCondition::invert)
        .Field("weaponClass", &OwnedWeaponClassCondition::weaponClass);
    return true;
}();
const bool ProfileSwitchesCondition::registered = [] {
    engine::TypeRegistry::Register<ProfileSwitchesCondition, engine::MonoBehaviour>("ProfileSwitchesCondition")
        .Field("needFirst", &ProfileSwitchesCondition::needFirst)
        .Field("needSecond", &ProfileSwitchesCondition::needSecond)
        .Field("needThird", &ProfileSwitchesCondition::needThird);
    return true;
}();
const bool CurrencyAmountCondition::registered = [] {
    engine::TypeRegistry::Register<CurrencyAmountCondition, engine::MonoBehaviour>("CurrencyAmountCondition")
        .Field("currencyId", &CurrencyAmountCondition::currencyId)
        .Field("source", &CurrencyAmountCondition::source)
        .Field("value", &CurrencyAmountCondition::value)
        .Field("comparison", &CurrencyAmountCondition::comparison);
    return true;
}();
const bool AdviceCounterCondition::registered = [] {
    engine::TypeRegistry::Register<AdviceCounterCondition, engine::MonoBehaviour>("AdviceCounterCondition");
    return true;
}();
const bool MissionAndSceneCondition::registered = [] {
    engine::TypeRegistry::Register<MissionAndSceneCondition, engine::MonoBehaviour>("MissionAndSceneCondition")
        .Field("minimumValue", &MissionAndSceneCondition::minimumValue)
        .Field("missionIds", &MissionAndSceneCondition::missionIds)
        .Field("sceneNames", &MissionAndSceneCondition::sceneNames);
    return true;
}();
const bool CurrentMissionHeldCondition::registered = [] {
    engine::TypeRegistry::Register<CurrentMissionHeldCondition, engine::MonoBehaviour>("CurrentMissionHeldCondition")
        .Field("missionId", &CurrentMissionHeldCondition::missionId);
    return true;
}();

namespace {

// The profile while the application root lives; the conditions that the
// catalogue gates on the root ask through here.
PlayerProfile* RootProfile() { return AppRoot::get_Exists() ? PlayerProfile::get_Instance() : nullptr; }

}  // namespace

// The null check comes before the id test, so mode 1 (none held) is not met merely because there
// is no profile to look in.
bool ProfileIdsCondition::IsMet() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && UiConditionRules::MatchProfileIds(*profile, ids, mode);
}

bool AnyGoalCompletedCondition::IsMet() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->get_CompletedGoalCount() > 0;
}

bool ThirdSlotCondition::IsMet() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Only the emptiness of entries matters here; what the references point to is not read.
    if (profile == nullptr || entries.empty()) return false;
    // Slots count from zero, so index 2 is the third one, and an empty id means that nothing is
    // equipped there.
    const bool holds = !profile->GetEquippedWeaponId(2).empty();
    if (mode == 0) return holds;
    if (mode == 1) return !holds;
    return true;
}

bool OwnedWeaponClassCondition::IsMet() {
    // Going through RootProfile makes the answer false once the application root is gone, before
    // invert is applied.
    const PlayerProfile* profile = RootProfile();
    if (profile == nullptr) return false;
    bool found = false;
    for (const std::string& id : profile->get_OwnedWeapons().GetEnumerable()) {
        const std::shared_ptr<WeaponDefinition> weapon = UiConditionRules::CreateOwnedWeapon(*profile, id);
        // An id that yields no weapon is passed over and counts as no match.
        if (weapon != nullptr && weapon->get_Class() == weaponClass) found = true;
    }
    // The inequality flips the answer when invert is set: found with invert off is true, found
    // with invert on is false. With no owned weapons, found stays false, so the inverted form is
    // met.
    return found != invert;
}

bool ProfileSwitchesCondition::IsMet() {
    const PlayerProfile* profile = RootProfile();
    if (profile == nullptr) return false;
    // Each pair reads as "not needed, or on", so a switch that is not needed cannot block the
    // answer. With all three needs off, a live profile is enough.
    return (!needFirst || profile->get_SwitchA()) && (!needSecond || profile->get_SwitchB()) &&
           (!needThird || profile->get_SwitchC());
}

bool CurrencyAmountCondition::IsMet() {
    PlayerProfile* profile = RootProfile();
    if (profile == nullptr) return false;
    const CurrencyWallet& wallet = profile->get_Wallet();
    // Amounts are held in 64 bits and the int setting is widened to match, so a large total is not
    // cut down before the comparison. With source 1 and value 500, the currency's total spent is
    // compared with 500.
    std::int64_t measured = 0;
    switch (source) {
        case 0: measured = wallet.GetBalance(currencyId); break;
        case 1: measured = wallet.GetTotalSpent(currencyId); break;
        case 2: measured = wallet.GetTotalEarned(currencyId); break;
        // An unknown source fails outright, rather than letting the initial 0 be compared as if it
        // were a real amount.
        default: return false;
    }
    return UiConditionRules::Compare(measured, static_cast<std::int64_t>(value), comparison);
}

bool AdviceCounterCondition::IsMet() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    const std::int32_t counter = profile->get_AdviceCounter();
    // A negative counter leaves the interval out of it: the answer then depends on the session's
    // progress, and without a session or progress it is false.
    if (counter < 0) {
        const MissionSession* session = UiConditionRules::FindSession();
        const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
        return progress != nullptr && !progress->success;
    }
    const GameDatabase* database = GameDatabase::FindInstance();
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    if (settings == nullptr) return false;
    const auto threshold = static_cast<std::int32_t>(settings->get_AdviceInterval());
    // The lower bound keeps an interval of 0 from being met at once by a counter of 0. With an
    // interval of 3, a counter of 2 is not enough and 3 is.
    return threshold >= 1 && counter >= threshold;
}

// Blank entries are skipped, and a list with nothing else in it accepts any value. So {"", "a"}
// matches "A" but not "b", while {"", ""} and an empty list match both.
bool MissionAndSceneCondition::MatchAny(const std::string& value, const std::vector<std::string>& list) {
    bool allEmpty = true;
    for (const std::string& entry : list) {
        if (entry.empty()) continue;
        allEmpty = false;
        if (EqualsIgnoringCase(entry, value)) return true;
    }
    return allEmpty;
}

bool MissionAndSceneCondition::IsMet() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Progress equal to the minimum passes, since only a lower value is turned away.
    if (profile == nullptr || profile->get_ProgressValue() < minimumValue) return false;
    const MissionSession* session = UiConditionRules::FindSession();
    // A set list is asked of the session; without one nothing can match it.
    if (!missionIds.empty() && (session == nullptr || !MatchAny(session->get_CurrentMissionId(), missionIds)))
        return false;
    // Both lists must agree when both are set. A list of blank entries still counts as set, so it
    // needs a session even though MatchAny then accepts any scene.
    if (!sceneNames.empty() && (session == nullptr || !MatchAny(session->get_LocationSceneName(), sceneNames)))
        return false;
    return true;
}

bool CurrentMissionHeldCondition::IsMet() {
    const MissionSession* session = UiConditionRules::FindSession();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (missionId.empty() || session == nullptr || profile == nullptr) return false;
    const std::string& current = session->get_CurrentMissionId();
    // The ids must be equal to the letter, unlike in MatchAny, which ignores case.
    return !current.empty() && current == missionId && profile->ContainsId(missionId);
}

}  // namespace game
