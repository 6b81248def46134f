#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/LoggedObject.h"

namespace platform {
class InterstitialAdClient;
class InterstitialRequest;
}  // namespace platform

namespace game {

class DebugOptionBool;
class DebugOptionGroup;

// Full-screen ads between missions. One ad is loaded ahead (at a mission's
// start), a chain of pacing rules decides whether the player may see it now
// (the results and game-flow screens ask), a showing books the profile's
// counters and one analytics event, and the first resume after a showing
// reports how long it lasted. All class-level state; main thread only.
//
// The mission's request and a debug page's request are kept apart: each
// completion reads its own request, and ShowInterstitial shows only the
// mission's ad.
class InterstitialAdController : public LoggedObject<InterstitialAdController> {
public:
    static constexpr const char* kLoggerName = "InterstitialAdController";
    // Prefix of the controller's log lines.
    static constexpr const char* kLogPrefix = "Interstitial: ";
    // analytics event names
    static constexpr const char* kShownEvent = "interstitial_shown";
    static constexpr const char* kResumedEvent = "interstitial_resumed";
    // debug page labels
    static constexpr const char* kForceLabel = "Force interstitials";
    static constexpr const char* kConfiguredUnitLabel = "Load configured ad unit";
    static constexpr int kTestUnitCount = 8;
    // (phone, tablet) ad unit ids of the test units, in page order.
    static const std::array<std::pair<const char*, const char*>, kTestUnitCount> kTestUnits;

    InterstitialAdController();

    // lifecycle
    // A new client with the configured application id (a second call replaces it).
    static void Initialize();
    // Requests the ad unit of this device unless a request is loading or an ad is ready.
    static void LoadInterstitial();
    static void OnInterstitialLoaded(const std::shared_ptr<platform::InterstitialRequest>& request);
    // The pacing rules; false, logged, without game settings, profile or game data.
    [[nodiscard]] static bool ShouldShowInterstitial();
    // Shows the ready ad of the mission's request and books it; nothing without one.
    static void ShowInterstitial();
    static void OnInterstitialClosed();
    // One more completed mission since the last showing.
    static void CountOpportunity();
    // On the first resume after a showing: the showing's duration report.
    static void OnApplicationPause(bool paused);

    // The phone or tablet unit of a pair by the device generation's name.
    [[nodiscard]] static std::string PickAdUnit(const std::string& phone, const std::string& tablet);

    // debug page
    static DebugOptionGroup& BuildDebugPage();
    // The debug menu's root entry that opens the page.
    static constexpr const char* kPageEntryName = "Interstitial ads";
    [[nodiscard]] static DebugOptionBool& get_PageEntry();
    static void OpenDebugPage(bool value, DebugOptionBool& option);
    static void LeaveDebugPage(bool value, DebugOptionBool& option);
    static void ToggleForceInterstitial(bool value, DebugOptionBool& option);
    // Test unit 1 to 8, or 9 for the configured pair.
    static void DebugLoadTestAdUnit(int number, DebugOptionBool& option);
    static void DebugLoadAndShow(const std::string& adUnitId);
    static void OnDebugInterstitialLoaded(const std::shared_ptr<platform::InterstitialRequest>& request);
    static void OnDebugInterstitialClosed();

    // state
    [[nodiscard]] static platform::InterstitialAdClient* get_AdClient();
    [[nodiscard]] static const std::shared_ptr<platform::InterstitialRequest>& get_CurrentRequest();
    [[nodiscard]] static const std::shared_ptr<platform::InterstitialRequest>& get_DebugRequest();
    [[nodiscard]] static bool get_IsLoading();
    [[nodiscard]] static bool get_IsReady();
    [[nodiscard]] static bool get_AwaitingResume();
    [[nodiscard]] static bool get_ForceInterstitial();
    static void set_ForceInterstitial(bool value);
    // Drops the client, the requests and every flag (tests, a new run).
    static void Reset();
};

}  // namespace game
