#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/VideoAdZones.h"
#include "debug/DebugCallback.h"
#include "gamedata/ObjectPair.h"
#include "storage/DateTime.h"
#include "storage/TimeSpan.h"

namespace engine {
class GameObject;
}

namespace game {

class DebugOptionBool;
class DebugOptionGroup;
using DebugOptionBoolCallback = DebugCallback<bool, DebugOptionBool&>;
class FeatureDefinition;
enum class PopupResult : std::int32_t;

// The gate of the video-backed features: whether a feature may be offered
// (connection, the kind's switch, daily uses, a ready video), starting its
// video, and granting its reward when the client reports the rewarded video
// watched. A reward is granted only for the request whose video is playing:
// same feature kind and zone; an unmatched or repeated result grants nothing.
// Kinds: 0 currency, 1 refill, 2 location, 3 mission (a second chance), 4 item timer, 5
// the post-mission offer's item (not counted), 6 plain video (no reward).
// Static; main thread only.
class FeatureAvailability {
public:
    static constexpr const char* MessageTable = "Main";
    static constexpr const char* CurrencyMessageKey = "feature.video_reward.currency";
    static constexpr const char* RefillMessageKey = "feature.video_reward.refill";
    static constexpr std::int32_t CurrencyReason = 13;

    // lifecycle
    // Zones from the configuration, once; none in the editor.
    static void Initialize();
    // The same with the given zones (tests and tools).
    static void InitializeWith(VideoAdZones::Zones zones);
    // Drops the zones, the request and the debug flags (tests).
    static void Reset();

    // availability
    [[nodiscard]] static bool IsAvailable(const FeatureDefinition* feature);
    // Of the first feature of the kind.
    [[nodiscard]] static bool IsAvailableById(std::int32_t kind);
    [[nodiscard]] static bool IsKindSwitchedOff(std::int32_t kind);
    [[nodiscard]] static bool IsCountedKind(std::int32_t kind) { return kind < 5; }
    // After the daily reset check: the profile's remaining uses are above 0.
    [[nodiscard]] static bool HasUsesLeft(const FeatureDefinition& feature);

    // videos
    // Plays the request's video when the kind is on, videos are not
    // suppressed and the zone is ready. Callers test IsAvailable first.
    static void Show(const ObjectPair& request);
    static void ShowForKind(std::int32_t kind);
    // Kind 4: GetTimerTimeLeft; other kinds zero.
    [[nodiscard]] static TimeSpan GetTimeLeft(const FeatureDefinition& feature);
    // The remaining minutes of the current request's item timer (one the
    // root's weapon data runs); zero without one.
    [[nodiscard]] static TimeSpan GetTimerTimeLeft();
    // The keys of the features whose video was started, in order.
    [[nodiscard]] static const std::vector<std::string>& get_Shown();
    [[nodiscard]] static const ObjectPair& get_CurrentRequest();
    [[nodiscard]] static VideoAdZones* get_Zones();

    // daily uses
    // Resets every feature's uses when the trusted date (year, month and day)
    // differs from the profile's reset date; nothing without trusted time.
    // The year counts too: a player back on the same day a year later gets
    // the day's uses.
    static void CheckDailyReset();
    static void ResetDailyUses();

    // client events
    static void OnRewardGranted(const std::string& name, std::int32_t amount);
    static void OnVideoStarted();
    static void OnVideoFinished();
    // The close of the refill reward's popup: the offer panel, when there is
    // one, is dismissed.
    static void OnRefillPopupClosed(engine::GameObject* popup, const std::any& userData, PopupResult result);

    // helpers
    // What is left of `minutes` after `elapsed`; zero when none is.
    [[nodiscard]] static TimeSpan RemainingCooldown(TimeSpan elapsed, float minutes);
    // The trusted time until `date` less `span`, at least zero.
    [[nodiscard]] static TimeSpan TimeLeftUntil(TimeSpan span, DateTime date);

    // debug flags
    static void set_SuppressVideos(bool value);
    static void set_BlockAll(bool value);
    [[nodiscard]] static bool get_SuppressVideos();
    [[nodiscard]] static bool get_BlockAll();

    // debug page
    static constexpr const char* PageEntryName = "Feature Gate";
    static constexpr const char* BackName = "< Back";
    static constexpr const char* SimulateOffersName = "Post-mission offer: 100 draws";
    static constexpr int kSimulatedOfferDraws = 100;
    static constexpr const char* SuppressName = "Suppress Videos";
    static constexpr const char* SecondFlagName = "Second Flag";
    static constexpr const char* BlockAllName = "Block All Features";
    static constexpr const char* ResetUsesName = "Reset Daily Uses";
    // The entry of the main debug page that opens the feature page.
    [[nodiscard]] static DebugOptionBool& get_PageEntry();
    // Empties the page and fills it again: back, six UI actions, the
    // post-mission offer's two entries (the offer after the next mission, a
    // 100-draw simulation), the three toggles and the reset of the daily uses.
    static DebugOptionGroup& BuildDebugPage();
    static void OpenDebugPage(bool value, DebugOptionBool& option);
    static void CloseDebugPage(bool value, DebugOptionBool& option);
    // An entry that sends the UI action (no sender, no data), switches itself
    // off without notifying and asks the debug menu to close.
    [[nodiscard]] static DebugOptionBoolCallback MakeActionCallback(const char* action);
    // The toggles act only with a player profile: they flip their flag and
    // show its new state.
    static void ToggleSuppressVideos(bool value, DebugOptionBool& option);
    static void ToggleSecondFlag(bool value, DebugOptionBool& option);
    static void ToggleBlockAll(bool value, DebugOptionBool& option);
    // Stores the clock's unsynchronised date as the reset date, so that the
    // next check resets every feature's uses.
    static void ClearResetDate(bool value, DebugOptionBool& option);

private:
    struct State;
    [[nodiscard]] static State& GetState();
    static void Subscribe();
    // The current request's feature when the result belongs to it.
    [[nodiscard]] static const FeatureDefinition* MatchRequest(const FeatureDefinition& feature);
    // The reported amount.
    [[nodiscard]] static std::int32_t ApplyReward(const FeatureDefinition& feature, const ObjectPair& request,
                                                  std::int32_t amount, std::string& message,
                                                  std::int32_t& placeholder);
};

}  // namespace game
