#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "debug/DebugOptionBool.h"
#include "engine/Coroutine.h"
#include "gamedata/RecordTable.h"

namespace engine {
class Component;
}

namespace game {

class OfferWeightDefinition;

// Every few missions the player is offered one store item, drawn by weight from
// the game data; the player takes it (through the feature gate, typically a
// rewarded video) or declines. The mission counts, the threshold and the item
// on offer live in the profile; the state of the last mission end lives here
// for the run.
class PostMissionOfferRules {
public:
    static constexpr const char* kDefaultGroup = "default";
    static constexpr std::int32_t kFeatureKind = 5;
    static constexpr const char* kTakeOfferAction = "TakePostMissionOffer";
    static constexpr const char* kShowOfferAction = "ShowPostMissionOffer";
    static constexpr const char* kShowOfferData = "post_mission_offer";
    static constexpr const char* kGrantedAction = "PostMissionOfferGranted";
    static constexpr const char* kGrantedData = "post_mission_offer_granted";
    static constexpr const char* kAcceptEvent = "post_mission_offer_accepted";
    static constexpr const char* kDeclineEvent = "post_mission_offer_declined";
    static constexpr const char* kGrantReason = "24";
    static constexpr float kGrantDelaySeconds = 1.0f;

    // the mission end and the results screens
    static void OnMissionEnded();
    // True at most once per mission end, when every gate passes; it then marks
    // the offer shown, asks the UI to show it and draws the next threshold.
    static bool ShouldShowOffer();
    static bool ShouldShowOfferOrSwitchedOff() { return IsSwitchedOff() || ShouldShowOffer(); }
    [[nodiscard]] static bool IsSwitchedOff();

    // the offer popup
    static void Accept(engine::Component* sender);
    static void Decline();
    static void GrantOffer();
    static engine::IEnumerator GrantAfterDelay();
    // Grants the store item on offer; nothing (logged) for an empty id or one
    // that names no store item.
    static void GrantCurrentItem();
    static void CloseOffer();

    // cycles
    static void ResetCounter();
    static void PickNewItem();
    static void StartNewCycle() {
        ResetCounter();
        PickNewItem();
    }

    // the draw: each record of the group wins with its weight's share; a record
    // of weight 0 never; empty when the group weighs nothing
    [[nodiscard]] static std::string PickOfferItem();
    [[nodiscard]] static std::string PickOfferItemInGroup(std::string_view group);
    [[nodiscard]] static std::int32_t GetTotalWeight(std::string_view group);
    // The record a draw of r in [0, total) picks from the group; empty when none.
    [[nodiscard]] static std::string PickWithDraw(std::string_view group, std::int32_t r);

    // debug
    static constexpr const char* kForceOptionName = "Post-mission offer after the next mission";
    static constexpr const char* kSimulateOptionName = "Post-mission offer: simulate draws";
    // The draws the simulation option makes.
    static constexpr int kSimulatedDraws = 1000;
    static void ForceOfferNextMission();
    // The picks per item id of n draws (also logged).
    static std::map<std::string, int> SimulatePicks(int n);
    // The root debug page's actions (made at start-up): the first forces the
    // offer after the next mission, the second logs kSimulatedDraws draws.
    [[nodiscard]] static DebugOptionBool& get_ForceOption();
    [[nodiscard]] static DebugOptionBool& get_SimulateOption();
    // The handler of the force option, made once and shared with the feature
    // gate's debug page: when its option is switched on, switches it off and
    // forces the offer after the next mission.
    [[nodiscard]] static const DebugOptionBoolCallback& GetDebugHandler();
    // A debug handler that, when its option is switched on, switches it off
    // and logs n draws (the feature page's entry uses 100).
    [[nodiscard]] static DebugOptionBoolCallback MakeSimulateHandler(int n);

    // state of the last mission end
    [[nodiscard]] static bool get_Evaluated() { return evaluated; }
    [[nodiscard]] static bool get_SaleDue() { return saleDue; }
    [[nodiscard]] static bool get_EventDue() { return eventDue; }
    [[nodiscard]] static bool get_Shown() { return shown; }
    [[nodiscard]] static bool get_FeatureAvailable() { return featureAvailable; }
    [[nodiscard]] static const std::string& get_CurrentItemId() { return currentItemId; }
    // Back to the start of a run.
    static void ResetState();

    // Whether something else follows the current mission and blocks this offer: its
    // unseen mission-result event, else a mission-linked store offer of kind 0.
    [[nodiscard]] static bool IsMissionEventDue();

    PostMissionOfferRules() = delete;

private:
    [[nodiscard]] static bool MissionSucceeded();
    [[nodiscard]] static std::shared_ptr<RecordTable<OfferWeightDefinition>> Weights();

    static inline bool evaluated = false;
    static inline bool saleDue = true;
    static inline bool eventDue = true;
    static inline bool shown = true;
    static inline bool featureAvailable = false;
    static inline std::int32_t cachedTotal = 0;
    // The table the cached total was summed over: a reload of the game data
    // brings a new table and a new sum.
    static inline std::weak_ptr<RecordTable<OfferWeightDefinition>> cachedTable;
    static inline std::string currentItemId;
};

}  // namespace game
