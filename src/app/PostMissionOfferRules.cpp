/*
 * Decides after each mission whether the player is offered a store item, draws that item by weight
 * and carries out the accept, decline or grant. OnMissionEnded advances the profile's mission
 * count and sets the static flags; ShouldShowOffer then reads those flags, so it answers false
 * until a mission end has been evaluated. The threshold, count and drawn item live in the profile,
 * while currentItemId holds the item the popup grants. Declining or granting through GrantOffer
 * starts a new cycle, which draws both a new threshold and a new item.
 */
#include "app/PostMissionOfferRules.h"

#include <any>
#include <sstream>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/MenuLayoutManager.h"
#include "app/SaleOfferManager.h"
#include "app/ScheduledEventManager.h"
#include "core/FeatureAvailability.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/OfferWeightDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/flow/OfferConditions.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {

// The profile the application root installed.
PlayerProfile* RootProfile() { return PlayerProfile::get_Instance(); }

MissionSession* Session() { return AppRoot::FindMissionSession(); }

// An empty group means the default one, so GetTotalWeight and PickWithDraw resolve the same name
// and work on the same records.
std::string GroupOrDefault(std::string_view group) {
    return group.empty() ? std::string(PostMissionOfferRules::kDefaultGroup) : std::string(group);
}

// Initialising this constant calls both getters during static initialisation, so the options exist
// before anyone asks for them. They are function-local statics, so later calls return the same
// objects.
const bool debugOptionsMade = [] {
    (void)PostMissionOfferRules::get_ForceOption();
    (void)PostMissionOfferRules::get_SimulateOption();
    return true;
}();

}  // namespace

// Without a settings instance the offers count as switched on.
bool PostMissionOfferRules::IsSwitchedOff() {
    return GameSettings::get_Exists() && GameSettings::get_Instance() != nullptr &&
           GameSettings::get_Instance()->get_OffersOff();
}

// The three blocking flags go to true, so ShouldShowOffer refuses until the next OnMissionEnded.
// The profile's count, threshold and item are left alone.
void PostMissionOfferRules::ResetState() {
    evaluated = false;
    saleDue = eventDue = shown = true;
    featureAvailable = false;
    cachedTotal = 0;
    cachedTable.reset();
    currentItemId.clear();
}

// A missing session or missing progress counts as not succeeded.
bool PostMissionOfferRules::MissionSucceeded() {
    const MissionSession* session = Session();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    return progress != nullptr && progress->success;
}

// ---------------------------------------------------------------------------
// mission end

void PostMissionOfferRules::OnMissionEnded() {
    if (IsSwitchedOff()) return;
    PlayerProfile* profile = RootProfile();
    // A threshold of 0 means no cycle is running. This must come before the count goes up, because
    // StartNewCycle sets the count to 0 and this mission should be the first one counted; it also
    // draws the item read into currentItemId below.
    if (profile != nullptr && profile->get_OfferThreshold() == 0) StartNewCycle();
    // The flags start out blocking, so each early return below leaves saleDue and eventDue true
    // and no offer can show for this mission end.
    evaluated = true;
    saleDue = eventDue = true;
    shown = false;
    featureAvailable = false;
    if (profile == nullptr) return;
    profile->set_OfferMissionCount(profile->get_OfferMissionCount() + 1);
    currentItemId = profile->get_OfferItemId();

    std::string missionItem;
    const MissionSession* session = Session();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // Only a won mission can bring an item from its own group; a group that weighs nothing yields
    // an empty id and the normal count applies.
    if (mission != nullptr && !mission->get_OfferGroup().empty() && MissionSucceeded())
        missionItem = PickOfferItemInGroup(mission->get_OfferGroup());
    // A mission item skips the wait. Otherwise, with a threshold of 3, counts 1 and 2 stop here
    // and 3 goes on. The count is not reset here, so an offer held back by a later gate is still
    // due at the next mission end with count 4.
    if (missionItem.empty() && profile->get_OfferMissionCount() < profile->get_OfferThreshold()) return;

    featureAvailable = FeatureAvailability::IsAvailableById(kFeatureKind);
    if (!featureAvailable) return;
    // The failure counter drops by one only for a mission not won that got past the count and
    // feature gates, and it stops at 0.
    if (!MissionSucceeded() && profile->get_FailureCounter() >= 1)
        profile->set_FailureCounter(profile->get_FailureCounter() - 1);
    if (!missionItem.empty()) {
        profile->set_OfferItemId(missionItem);
        // The popup shows and grants the item of this mission end; left at the profile's earlier
        // draw, the mission's own item would be replaced by the next cycle before it is ever offered.
        currentItemId = missionItem;
    }
    saleDue = !SaleOfferManager::AreSalesSwitchedOff() && CurrentMissionEntries::GetLastSorted() != nullptr;
    eventDue = IsMissionEventDue();
}

bool PostMissionOfferRules::IsMissionEventDue() {
    const MissionSession* session = Session();
    if (session == nullptr) return false;
    if (ScheduledEventManager::get_Exists()) {
        // The lookup takes 1 for a won mission and 2 otherwise. An event already seen does not
        // block by itself; the mission-linked offer is still checked.
        const ScheduledEventDefinition* event = ScheduledEventManager::get_Instance()->FindMissionEvent(
            session->get_CurrentMissionId(), MissionSucceeded() ? 1 : 2, ScheduledEventDefinition::kMissionResultKind);
        if (event != nullptr && !event->get_Seen()) return true;
    }
    // No result event to show: a mission-linked offer would follow the mission instead.
    return MissionOfferLookup::FindOffer(0, session->get_CurrentMissionId()) != nullptr;
}

bool PostMissionOfferRules::ShouldShowOffer() {
    if (IsSwitchedOff()) return false;
    const bool reachable = engine::Application::get_internetReachability() != engine::NetworkReachability::NotReachable;
    // A refusal here changes nothing, so a player who was offline can still get the offer from a
    // later call after the same mission end.
    if (!evaluated || !featureAvailable || !reachable || shown || saleDue || eventDue) return false;
    // An empty draw has nothing to offer.
    if (currentItemId.empty()) return false;
    // Set before the action is sent, so a repeated call, even from within its handling, returns
    // false.
    shown = true;
    (void)VromiActionDispatch::SendAction(kShowOfferAction, nullptr, std::any(std::string(kShowOfferData)));
    // Only the count and threshold restart here; the profile keeps its item until the offer is
    // declined or granted.
    ResetCounter();
    return true;
}

// ---------------------------------------------------------------------------
// the offer popup

void PostMissionOfferRules::Accept(engine::Component* sender) {
    if (IsSwitchedOff()) return;
    if (const PlayerProfile* profile = RootProfile())
        AnalyticsReporter::LogItemAction(profile->get_OfferItemId(), MissionSucceeded() ? 1 : 0, kAcceptEvent);
    (void)VromiActionDispatch::SendAction(kTakeOfferAction, sender != nullptr ? sender->get_gameObject() : nullptr, {});
}

void PostMissionOfferRules::Decline() {
    if (IsSwitchedOff()) return;
    if (const PlayerProfile* profile = RootProfile())
        AnalyticsReporter::LogItemAction(profile->get_OfferItemId(), MissionSucceeded() ? 1 : 0, kDeclineEvent);
    CloseOffer();
    StartNewCycle();
}

void PostMissionOfferRules::GrantOffer() {
    if (IsSwitchedOff() || RootProfile() == nullptr) return;
    // Granting uses currentItemId, which StartNewCycle does not touch; the new cycle starts even
    // when nothing could be granted.
    GrantCurrentItem();
    StartNewCycle();
}

// The item is looked up after the wait, so it is the one on offer at that moment.
engine::IEnumerator PostMissionOfferRules::GrantAfterDelay() {
    co_yield engine::WaitForSeconds(kGrantDelaySeconds);
    GrantCurrentItem();
}

void PostMissionOfferRules::GrantCurrentItem() {
    if (currentItemId.empty()) {
        engine::Debug::LogError("Post-mission offer: no item is on offer; nothing granted");
        return;
    }
    StoreItemDefinition* item =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(currentItemId, true) : nullptr;
    if (item == nullptr) {
        engine::Debug::LogError("Post-mission offer: store item '" + currentItemId +
                                "' does not exist; nothing granted");
        return;
    }
    item->Grant(kGrantReason);
    (void)VromiActionDispatch::SendAction(kGrantedAction, nullptr, std::any(std::string(kGrantedData)));
}

// Leaves evaluated and currentItemId as they are; the other flags are enough to block the offer
// until the next mission end.
void PostMissionOfferRules::CloseOffer() {
    saleDue = eventDue = shown = true;
    featureAvailable = false;
}

// ---------------------------------------------------------------------------
// cycles

void PostMissionOfferRules::ResetCounter() {
    PlayerProfile* profile = RootProfile();
    if (profile == nullptr) return;
    const OfferSettingsDefinition* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_OfferSettings() : nullptr;
    // Without settings both bounds are 0.
    const std::int32_t low = settings != nullptr ? settings->get_MinMissions() : 0;
    const std::int32_t high = settings != nullptr ? settings->get_MaxMissions() : 0;
    profile->set_OfferThreshold(engine::Random::Range(low, high));
    profile->set_OfferMissionCount(0);
}

void PostMissionOfferRules::PickNewItem() {
    // An empty draw overwrites the old item too. The new id reaches currentItemId only at the next
    // mission end.
    if (PlayerProfile* profile = RootProfile()) profile->set_OfferItemId(PickOfferItem());
}

// ---------------------------------------------------------------------------
// the draw

std::shared_ptr<RecordTable<OfferWeightDefinition>> PostMissionOfferRules::Weights() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_OfferWeights() : nullptr;
}

std::int32_t PostMissionOfferRules::GetTotalWeight(std::string_view group) {
    const auto weights = Weights();
    if (weights == nullptr) return 0;
    const std::string wanted = GroupOrDefault(group);
    std::int32_t total = 0;
    // The filter must match the one in PickWithDraw; otherwise a draw below the total could run
    // past the last record or never reach some.
    for (const auto& [key, record] : *weights)
        if (record != nullptr && record->get_Group() == wanted && record->get_Weight() > 0)
            total += record->get_Weight();
    return total;
}

std::string PostMissionOfferRules::PickWithDraw(std::string_view group, std::int32_t r) {
    const auto weights = Weights();
    if (weights == nullptr) return {};
    const std::string wanted = GroupOrDefault(group);
    std::int32_t sum = 0;
    for (const auto& [key, record] : *weights) {
        if (record == nullptr || record->get_Group() != wanted || record->get_Weight() <= 0) continue;
        // With weights 5, 3 and 2 the total is 10. A draw of 5 is not below the first sum of 5 but
        // is below the second, 8, so the second record wins; draws 8 and 9 go to the third.
        sum += record->get_Weight();
        // Record i wins r in [sum before it, sum with it): exactly its weight's share.
        if (sum > r) return record->get_StoreItemId();
    }
    return {};
}

std::string PostMissionOfferRules::PickOfferItem() {
    const auto weights = Weights();
    // The weak pointer notices a replaced table without keeping the old one alive. A total of 0 is
    // summed again on each call.
    if (cachedTotal == 0 || cachedTable.lock() != weights) {
        cachedTotal = GetTotalWeight(kDefaultGroup);
        cachedTable = weights;
    }
    if (cachedTotal <= 0) return {};
    return PickWithDraw(kDefaultGroup, engine::Random::Range(0, cachedTotal));
}

std::string PostMissionOfferRules::PickOfferItemInGroup(std::string_view group) {
    // Summed on each call, since the cached total belongs to the default group only.
    const std::int32_t total = GetTotalWeight(group);
    if (total <= 0) return {};
    return PickWithDraw(group, engine::Random::Range(0, total));
}

// ---------------------------------------------------------------------------
// debug

void PostMissionOfferRules::ForceOfferNextMission() {
    // With a threshold of 4 the count becomes 4 and the next mission end makes it 5, which passes
    // the count check. The other gates still apply.
    if (PlayerProfile* profile = RootProfile()) profile->set_OfferMissionCount(profile->get_OfferThreshold());
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->RequestClose();
}

const DebugOptionBoolCallback& PostMissionOfferRules::GetDebugHandler() {
    static const DebugOptionBoolCallback handler = [](bool value, DebugOptionBool& self) {
        if (!value) return;
        // The option works like a button and goes straight back to off; a call with false returns
        // above, so switching off forces nothing.
        self.SetValue(false, false);
        ForceOfferNextMission();
    };
    return handler;
}

DebugOptionBool& PostMissionOfferRules::get_ForceOption() {
    static DebugOptionBool option(kForceOptionName, false, GetDebugHandler(), true);
    return option;
}

DebugOptionBool& PostMissionOfferRules::get_SimulateOption() {
    static DebugOptionBool option(kSimulateOptionName, false, MakeSimulateHandler(kSimulatedDraws), true);
    return option;
}

DebugOptionBoolCallback PostMissionOfferRules::MakeSimulateHandler(int n) {
    // The count is captured by value, so the handler stays valid after this function returns.
    return [n](bool value, DebugOptionBool& self) {
        if (!value) return;
        self.SetValue(false, false);
        (void)SimulatePicks(n);
    };
}

std::map<std::string, int> PostMissionOfferRules::SimulatePicks(int n) {
    std::map<std::string, int> picks;
    // Draws that find nothing are counted under the empty id. The profile is not touched.
    for (int i = 0; i < n; ++i) ++picks[PickOfferItem()];
    std::ostringstream text;
    text << "Post-mission offer: " << n << " draws\n";
    for (const auto& [id, count] : picks) {
        StoreItemDefinition* item =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(id, true) : nullptr;
        // The share is a fraction, so 250 of 1000 draws gives 0.25; the check on n avoids dividing
        // by zero.
        text << id << ": " << count << " (" << (n > 0 ? static_cast<float>(count) / static_cast<float>(n) : 0.0f)
             << ") " << (item != nullptr ? item->GetDisplayName() : std::string()) << "\n";
    }
    engine::Debug::Log(text.str());
    return picks;
}

}  // namespace game
