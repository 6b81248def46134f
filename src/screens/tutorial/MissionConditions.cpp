/*
 * Answers yes-or-no questions about the current mission, its location, objectives and rewards, and
 * the profile's progress, so that a tutorial sequence can decide whether to start. The session,
 * profile, database and screens are looked up at the moment of asking, and no pointer to them is
 * kept between calls. Some answers depend on earlier calls: MissionDefinitionCondition remembers
 * the last location it looked at, and MissionPositionCondition keeps its last answer.
 * FirstLocationIntroCondition also acts on the flow screen when it is met, so asking it has an
 * effect.
 */
#include "screens/tutorial/MissionConditions.h"

#include <algorithm>
#include <memory>

#include "app/AppRoot.h"
#include "core/AsciiCase.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/LocationStoreLink.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionLocation.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionHudController.h"
#include "screens/tutorial/UiConditionRules.h"
#include "weapons/WeaponAdvice.h"

namespace game {

const bool AttackSeenCondition::registered = [] {
    engine::TypeRegistry::Register<AttackSeenCondition, engine::MonoBehaviour>("AttackSeenCondition");
    return true;
}();

const bool InProgressLocationKindCondition::registered = [] {
    engine::TypeRegistry::Register<InProgressLocationKindCondition, engine::MonoBehaviour>(
        "InProgressLocationKindCondition")
        .Field("locationKind", &InProgressLocationKindCondition::locationKind);
    return true;
}();
// rememberedLocation is registered like the settings although IsMet also writes it. A location id
// placed there beforehand counts as already looked at.
const bool MissionDefinitionCondition::registered = [] {
    using C = MissionDefinitionCondition;
    engine::TypeRegistry::Register<C, engine::MonoBehaviour>("MissionDefinitionCondition")
        .Field("mode", &C::mode)
        .Field("checkLocationKind", &C::checkLocationKind)
        .Field("locationKind", &C::locationKind)
        .Field("checkMissionFlag", &C::checkMissionFlag)
        .Field("requireFlag", &C::requireFlag)
        .Field("expectedFlag", &C::expectedFlag)
        .Field("requireLocationKind1", &C::requireLocationKind1)
        .Field("missionId", &C::missionId)
        .Field("rememberedLocation", &C::rememberedLocation);
    return true;
}();
const bool MissionStoreItemKindCondition::registered = [] {
    engine::TypeRegistry::Register<MissionStoreItemKindCondition, engine::MonoBehaviour>(
        "MissionStoreItemKindCondition")
        .Field("itemKind", &MissionStoreItemKindCondition::itemKind);
    return true;
}();
const bool LocationStoreLinkCondition::registered = [] {
    engine::TypeRegistry::Register<LocationStoreLinkCondition, engine::MonoBehaviour>("LocationStoreLinkCondition");
    return true;
}();
const bool KillTypeCondition::registered = [] {
    engine::TypeRegistry::Register<KillTypeCondition, engine::MonoBehaviour>("KillTypeCondition")
        .Field("killType", &KillTypeCondition::killType);
    return true;
}();
const bool ObjectiveKindCondition::registered = [] {
    engine::TypeRegistry::Register<ObjectiveKindCondition, engine::MonoBehaviour>("ObjectiveKindCondition");
    return true;
}();
const bool MissionPositionCondition::registered = [] {
    engine::TypeRegistry::Register<MissionPositionCondition, engine::MonoBehaviour>("MissionPositionCondition")
        .Field("position", &MissionPositionCondition::position)
        .Field("relative", &MissionPositionCondition::relative)
        .Field("comparison", &MissionPositionCondition::comparison);
    return true;
}();
const bool LocationMissionUnlockCondition::registered = [] {
    engine::TypeRegistry::Register<LocationMissionUnlockCondition, engine::MonoBehaviour>(
        "LocationMissionUnlockCondition")
        .Field("missionId", &LocationMissionUnlockCondition::missionId)
        .Field("requireListed", &LocationMissionUnlockCondition::requireListed);
    return true;
}();
const bool LastMissionRewardCondition::registered = [] {
    engine::TypeRegistry::Register<LastMissionRewardCondition, engine::MonoBehaviour>("LastMissionRewardCondition")
        .Field("itemId", &LastMissionRewardCondition::itemId);
    return true;
}();
const bool ObjectiveStatCondition::registered = [] {
    engine::TypeRegistry::Register<ObjectiveStatCondition, engine::MonoBehaviour>("ObjectiveStatCondition")
        .Field("missionId", &ObjectiveStatCondition::missionId)
        .Field("categories", &ObjectiveStatCondition::categories)
        .Field("invert", &ObjectiveStatCondition::invert);
    return true;
}();
const bool LocationCompleteCondition::registered = [] {
    engine::TypeRegistry::Register<LocationCompleteCondition, engine::MonoBehaviour>("LocationCompleteCondition")
        .Field("locationSceneName", &LocationCompleteCondition::locationSceneName)
        .Field("subLocationName", &LocationCompleteCondition::subLocationName);
    return true;
}();
const bool MissionContentCondition::registered = [] {
    engine::TypeRegistry::Register<MissionContentCondition, engine::MonoBehaviour>("MissionContentCondition")
        .Field("locationSceneName", &MissionContentCondition::locationSceneName)
        .Field("missionId", &MissionContentCondition::missionId)
        .Field("requireHeld", &MissionContentCondition::requireHeld)
        .Field("requireNotHeld", &MissionContentCondition::requireNotHeld);
    return true;
}();
const bool MissionSecondaryFlagCondition::registered = [] {
    engine::TypeRegistry::Register<MissionSecondaryFlagCondition, engine::MonoBehaviour>(
        "MissionSecondaryFlagCondition");
    return true;
}();
const bool GameFlowFlagCondition::registered = [] {
    engine::TypeRegistry::Register<GameFlowFlagCondition, engine::MonoBehaviour>("GameFlowFlagCondition")
        .Field("invert", &GameFlowFlagCondition::invert);
    return true;
}();
const bool FirstLocationIntroCondition::registered = [] {
    engine::TypeRegistry::Register<FirstLocationIntroCondition, engine::MonoBehaviour>("FirstLocationIntroCondition")
        .Field("locationId", &FirstLocationIntroCondition::locationId);
    return true;
}();
const bool GameStateCondition::registered = [] {
    engine::TypeRegistry::Register<GameStateCondition, engine::MonoBehaviour>("GameStateCondition");
    return true;
}();
const bool HudIdleCondition::registered = [] {
    engine::TypeRegistry::Register<HudIdleCondition, engine::MonoBehaviour>("HudIdleCondition");
    return true;
}();

namespace {

// Every mission record's own flag is off: the flag test compares against false.
constexpr bool kMissionFlag = false;

// The missions listed for the session's location scene and sub-location.
std::vector<MissionDefinition*> SessionLocationMissions(const MissionSession& session, const std::string& sceneName,
                                                        const std::string& subName) {
    // Entries without a mission are dropped and the rest keep their order, so callers get no null
    // pointers. An unknown or empty location simply gives whatever entries the session lists,
    // possibly none.
    std::vector<MissionDefinition*> missions;
    for (const MissionSession::LocationMissionEntry& entry : session.GetLocationMissionEntries(sceneName, subName))
        if (entry.mission != nullptr) missions.push_back(entry.mission);
    return missions;
}

}  // namespace

// A current mission of the right kind is not enough; the mission must also be in progress.
bool InProgressLocationKindCondition::IsMet() {
    const MissionDefinition* mission = UiConditionRules::FindCurrentMission();
    return UiConditionRules::IsMissionInProgress() && mission != nullptr && mission->GetLocationKind() == locationKind;
}

// Each switch that is on adds one test, and all of them must pass. With the switches off and no
// mission id set, any mission that is not null passes. IsMet uses this for one mission in mode 0
// and for a whole location's missions in mode 1.
bool MissionDefinitionCondition::PassesMissionTest(const MissionDefinition* mission) const {
    if (mission == nullptr) return false;
    if (checkLocationKind && mission->GetLocationKind() != locationKind) return false;
    if (checkMissionFlag) {
        // Since kMissionFlag is false, requireFlag makes the test fail for every mission. Without
        // requireFlag, 0 is compared with expectedFlag: an expected 0 passes and an expected 1
        // fails.
        if (requireFlag ? !kMissionFlag : (kMissionFlag ? 1 : 0) != expectedFlag) return false;
    }
    if (requireLocationKind1 && !mission->get_IsLocationKind1()) return false;
    return missionId.empty() || mission->get_Id() == missionId;
}

bool MissionDefinitionCondition::IsMet() {
    const MissionSession* session = UiConditionRules::FindSession();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (session == nullptr || profile == nullptr) return false;
    // Mode 0 tests the session's current mission and neither reads nor changes rememberedLocation.
    // Mode 1 tests the location selected on the flow screen, and any other mode is never met.
    if (mode == 0) return PassesMissionTest(session->get_CurrentDefinition());
    if (mode != 1) return false;
    // The flow screen is the menu's mission-selection screen.
    const GameFlowScreen* flow = GameFlowScreen::get_Instance();
    if (flow == nullptr) return false;
    const std::string id = flow->get_SelectedLocationId();
    // A location is looked at once per change of selection. Selecting A, then B, then A again
    // examines all three when each is asked about, but a second ask while A stays selected is
    // false. An empty selection leaves the remembered id as it was, so A, nothing, A counts as one
    // selection of A.
    if (id.empty() || id == rememberedLocation) return false;
    // Stored before the tests below, so a location that fails them is also used up until another
    // one has been looked at.
    rememberedLocation = id;
    if (!session->IsContentReady(id) || !profile->GetIdFlag(id)) return false;
    const std::vector<MissionDefinition*> missions = SessionLocationMissions(*session, id, std::string());
    // One passing mission is enough, and a location with no missions is not met.
    return std::any_of(missions.begin(), missions.end(),
                       [this](const MissionDefinition* mission) { return PassesMissionTest(mission); });
}

bool MissionStoreItemKindCondition::IsMet() {
    const MissionDefinition* mission = UiConditionRules::FindCurrentMission();
    StoreItemDefinition* item = mission != nullptr ? mission->GetStoreItem() : nullptr;
    if (item == nullptr) return false;
    // Only the members of the item's bundle are compared; the item's own kind is not asked here.
    for (const StoreItemDefinition* member : item->GetBundleItems())
        if (member != nullptr && member->get_Kind() == itemKind) return true;
    return false;
}

bool LocationStoreLinkCondition::IsMet() { return HasLocationStoreLink(UiConditionRules::FindCurrentMission()); }

// Works on the mission it is given, so the question can also be put for one that is not current. A
// null mission, or one without a location, has no link.
bool LocationStoreLinkCondition::HasLocationStoreLink(const MissionDefinition* mission) {
    const MissionLocation* location = mission != nullptr ? mission->get_Location() : nullptr;
    const GameDatabase* database = GameDatabase::FindInstance();
    if (location == nullptr || database == nullptr) return false;
    // The link is found by the location's record key, and a link that has no store item counts as
    // no link.
    const LocationStoreLink* link = database->GetLocationStoreLink(location->get_RecordKey());
    return link != nullptr && link->get_StoreItem() != nullptr;
}

bool KillTypeCondition::IsMet() {
    const MissionDefinition* mission = UiConditionRules::FindCurrentMission();
    return mission != nullptr && mission->get_KillType() == killType;
}

bool ObjectiveKindCondition::IsMet() {
    const MissionDefinition* mission = UiConditionRules::FindCurrentMission();
    if (mission == nullptr) return false;
    // One slot of kind 5 is enough. Slots with code 0 are not skipped; their kind is asked like
    // that of the others.
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(MissionDefinition::kObjectiveSlotCount); ++slot)
        if (MissionDefinition::GetObjectiveKind(mission->GetObjectiveCode(slot)) == 5) return true;
    return false;
}

// Looks for a mission that belongs to the session's current location but whose id the profile does
// not hold yet. Once the profile holds the id the answer is false, whatever the location.
bool LocationMissionUnlockCondition::IsMet() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const MissionSession* session = UiConditionRules::FindSession();
    if (missionId.empty() || profile == nullptr || session == nullptr || profile->ContainsId(missionId)) return false;
    const std::vector<MissionDefinition*> missions = SessionLocationMissions(
        *session, session->get_LocationSceneName(), session->get_SubLocationName().value_or(std::string()));
    // The ids are compared without regard to letter case, so a setting that differs from the game
    // data only in case still finds its mission.
    const bool inLocation = std::any_of(missions.begin(), missions.end(), [this](const MissionDefinition* mission) {
        return EqualsIgnoringCase(mission->get_Id(), missionId);
    });
    if (!inLocation) return false;
    // A mission the flow screen lists has its bubble there.
    const GameFlowScreen* flow = GameFlowScreen::get_Instance();
    // The bubble is asked for only while a flow screen exists. Without that screen, or with
    // requireListed off, being listed at the location is enough.
    if (requireListed && flow != nullptr) return flow->HasBubbleForMission(missionId);
    return true;
}

bool MissionPositionCondition::IsMet() {
    const MissionSession* session = UiConditionRules::FindSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission == nullptr) return false;
    // The stored answer holds as long as the mission id stays the same, which saves walking the
    // location's entries on each ask. A change to position, relative or comparison is therefore
    // seen only after the mission changes. `evaluated` covers the first call, when no answer has
    // been stored yet.
    if (evaluated && mission->get_Id() == lastMissionId) return lastAnswer;
    lastAnswer = Evaluate(*session, *mission);
    lastMissionId = mission->get_Id();
    evaluated = true;
    return lastAnswer;
}

// Turns the position setting into a mission index and compares the current mission's index with
// it. With relative at 1 the position counts back from the last mission, starting at 0: in a
// location of 10 missions, position 0 gives index 9 and position 2 gives index 7. Otherwise it
// counts from the front, starting at 1, so position 3 gives index 2.
bool MissionPositionCondition::Evaluate(const MissionSession& session, const MissionDefinition& mission) const {
    const std::string subName = session.get_SubLocationName().value_or(std::string());
    for (const MissionSession::LocationMissionEntry& entry :
         session.GetLocationMissionEntries(session.get_LocationSceneName(), subName)) {
        if (entry.mission == nullptr || !EqualsIgnoringCase(entry.mission->get_Id(), mission.get_Id())) continue;
        // An entry's place is its mission's index in the location; its extent the location's mission count.
        const std::int64_t target =
            relative == 1 ? static_cast<std::int64_t>(entry.locationMissionCount) - 1 - position : position - 1;
        // The first entry with the mission's id decides, and later entries are not looked at. A
        // mission that is not listed at the location ends in false below, whichever comparison is
        // set.
        return UiConditionRules::Compare(static_cast<std::int64_t>(entry.mission->get_IndexInLocation()), target,
                                         comparison);
    }
    return false;
}

// Checks whether the mission completed last had the given item as its reward, either directly or
// as part of a bundle.
bool LastMissionRewardCondition::IsMet() {
    const MissionSession* session = UiConditionRules::FindSession();
    const GameDatabase* database = GameDatabase::FindInstance();
    if (session == nullptr || database == nullptr) return false;
    const std::string& key = session->get_LastCompletedMissionId();
    // An empty key is not looked up; it leaves the mission null, and the reward test below then
    // answers false.
    const MissionDefinition* mission = key.empty() ? nullptr : database->GetMission(key);
    StoreItemDefinition* reward = mission != nullptr ? mission->GetStoreItem() : nullptr;
    if (reward == nullptr) return false;
    // A match needs both the item id and a count above 0, so an entry that grants none of the item
    // does not count. Null entries and those without an item are no match either, which lets the
    // loop below pass members on unchecked.
    const auto matches = [this](StoreItemDefinition* item) {
        const ItemDefinition* walletItem = item != nullptr ? item->GetItem() : nullptr;
        return walletItem != nullptr && walletItem->get_Id() == itemId && item->get_Count() > 0;
    };
    if (matches(reward)) return true;
    // Members are searched only for a reward of kind 2; for other kinds the reward itself has
    // already decided.
    if (reward->get_Kind() != 2) return false;
    for (StoreItemDefinition* member : reward->GetBundleItems())
        if (matches(member)) return true;
    return false;
}

// Tests the mission named by missionId, or the current one when no id is set. The categories act
// as a filter first, and only a mission that passes it has its weapon advice built.
bool ObjectiveStatCondition::IsMet() {
    const GameDatabase* database = GameDatabase::FindInstance();
    const MissionDefinition* mission = nullptr;
    if (missionId.empty())
        mission = UiConditionRules::FindCurrentMission();
    else if (database != nullptr)
        mission = database->GetMission(missionId);
    if (mission == nullptr) return false;
    if (!categories.empty()) {
        for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(MissionDefinition::kObjectiveSlotCount); ++slot) {
            const std::int32_t code = mission->GetObjectiveCode(slot);
            // Slots with code 0 are skipped, so a mission whose codes are all 0 passes the filter.
            // Every other slot must have its category in the list: with 2 and 3 listed, slots of
            // category 2 and 3 pass, while one slot of category 4 fails the mission.
            if (code == 0) continue;
            const std::int32_t category = MissionDefinition::GetObjectiveCategory(code);
            if (std::find(categories.begin(), categories.end(), category) == categories.end()) return false;
        }
    }
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    // Built anew on each ask and freed on return. The condition is met when the advice needs an
    // action and invert is off, or needs none and invert is on. When no advice can be built the
    // answer is false in both cases, so invert does not turn a missing advice into a met
    // condition.
    const std::unique_ptr<WeaponAdvice> advice = WeaponAdviceBuilder::BuildBestAdvice(mission, profile);
    if (advice == nullptr) return false;
    // The rows that ask for an action; an equipped gun's rows are not among them.
    return advice->get_NeedsAction() != invert;
}

bool LocationCompleteCondition::IsMet() {
    const MissionSession* session = UiConditionRules::FindSession();
    // Only a progress of exactly 1 counts as complete; 0.99 does not.
    return session != nullptr && session->GetLocationProgress(locationSceneName, subLocationName) == 1.0f;
}

bool HudIdleCondition::IsMet() {
    // A missing HUD is not an idle one: the controller must exist before the static busy test is
    // asked.
    return MissionHudController::get_Instance() != nullptr && !MissionHudController::IsAimBusy();
}

bool MissionContentCondition::IsMet() {
    const GameFlowScreen* flow = GameFlowScreen::get_Instance();
    const MissionSession* session = UiConditionRules::FindSession();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (flow == nullptr || session == nullptr || profile == nullptr) return false;
    // The answer is tied to the selection on the flow screen, not to the session's current
    // mission.
    if (flow->get_SelectedMissionId() != missionId) return false;
    // The session loads a level only through its transition.
    if (session->get_IsLoading() || !session->IsContentReady(locationSceneName)) return false;
    // With both switches off it does not matter whether the profile holds the mission's record.
    // With both on the condition can never be met, since one of the two tests fails either way.
    const bool held = profile->ContainsRecordId(missionId);
    if (requireHeld && !held) return false;
    return !(requireNotHeld && held);
}

bool MissionSecondaryFlagCondition::IsMet() {
    const MissionSession* session = UiConditionRules::FindSession();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    // The flag counts only during a mission in progress, so a value still set outside one does not
    // meet the condition.
    return UiConditionRules::IsMissionInProgress() && progress != nullptr && progress->secondaryFlag;
}

// Met when the two values differ: with invert off the answer is the flag itself, with invert on
// its opposite.
bool GameFlowFlagCondition::IsMet() { return GameFlowScreen::FlowFlag != invert; }

// Covers the time after the profile holds the intro mission's id and before it holds locationId. A
// positive answer also moves the flow screen on, so this is more than a question.
bool FirstLocationIntroCondition::IsMet() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const GameDatabase* database = GameDatabase::FindInstance();
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    if (profile == nullptr || settings == nullptr) return false;
    if (!profile->ContainsId(settings->get_IntroMissionId()) || profile->ContainsId(locationId)) return false;
    GameFlowScreen* screen = GameFlowScreen::get_Instance();
    // A screen that is not ready gets no request; the answer stays false and a later ask can still
    // succeed.
    if (screen == nullptr || !screen->get_IsReady()) return false;
    // Comes after all the tests, so a false answer leaves the screen untouched. Each ask that is
    // met sends a request of its own.
    screen->RequestFlowStep();
    return true;
}

bool GameStateCondition::IsMet() {
    const MissionSession* session = UiConditionRules::FindSession();
    GameState* state = session != nullptr ? AppRoot::get_Instance()->get_GameState() : nullptr;
    // Readiness is asked for the session's own location scene, so the answer can change when the
    // session moves to another location.
    return state != nullptr && state->IsReady(session->get_LocationSceneName());
}

}  // namespace game
