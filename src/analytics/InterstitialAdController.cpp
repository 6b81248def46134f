/*
 * Loads one interstitial ad ahead of time, decides whether it is due and records its showing.
 * LoadInterstitial stores a request in the shared State, OnInterstitialLoaded turns its outcome
 * into the ready flag, ShouldShowInterstitial reads that flag as its last rule, and
 * ShowInterstitial uses the ad up and restarts the counters the rules read. Initialize has to run
 * first, because without a client nothing is requested. Test loads from the debug page take a side
 * path with their own request and touch neither the loading flags nor the profile.
 */
#include "analytics/InterstitialAdController.h"

#include <vector>

#include "analytics/AnalyticsReporter.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/DebugOptionPage.h"
#include "debug/GameSettings.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/iPhone.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "platform/InterstitialAdClient.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

// The state behind the static methods. isLoading and isReady are never true together: a request
// starts only while no ad is ready, and its completion clears isLoading before it sets isReady.
struct State {
    std::unique_ptr<platform::InterstitialAdClient> adClient;
    std::shared_ptr<platform::InterstitialRequest> currentRequest;
    // Held apart from currentRequest so that a test load cannot displace the ad waiting for the
    // next mission.
    std::shared_ptr<platform::InterstitialRequest> debugRequest;
    bool isLoading = false;
    bool isReady = false;
    // Set by a showing and cleared by the first resume after it, so ordinary pauses of the app
    // report nothing.
    bool awaitingResume = false;
    bool forceInterstitial = false;
};

// A function-local static is built on first use, so callers do not depend on the initialization
// order of other files.
State& Shared() {
    static State state;
    return state;
}

DebugOptionPage& Page() {
    static DebugOptionPage page;
    return page;
}

void Note(const std::string& text) { engine::Debug::Log(InterstitialAdController::kLogPrefix + text); }

// The pacing answer with the rule that gave it, logged.
bool Answer(bool due, const char* reason) {
    Note(std::string(due ? "due" : "not due") + " (" + reason + ")");
    return due;
}

// A missing record is logged as an error, while a rule that says no goes through Answer as an
// ordinary line. The result is always false, so a caller can return it directly.
bool Refuse(const char* missing) {
    engine::Debug::LogError(std::string(InterstitialAdController::kLogPrefix) + "not due: there is no " + missing +
                            ".");
    return false;
}

}  // namespace

const std::array<std::pair<const char*, const char*>, InterstitialAdController::kTestUnitCount>
    InterstitialAdController::kTestUnits = {{
        {"test-interstitial-phone-1", "test-interstitial-tablet-1"},
        {"test-interstitial-phone-2", "test-interstitial-tablet-2"},
        {"test-interstitial-phone-3", "test-interstitial-tablet-3"},
        {"test-interstitial-phone-4", "test-interstitial-tablet-4"},
        {"test-interstitial-phone-5", "test-interstitial-tablet-5"},
        {"test-interstitial-phone-6", "test-interstitial-tablet-6"},
        {"test-interstitial-phone-7", "test-interstitial-tablet-7"},
        {"test-interstitial-phone-8", "test-interstitial-tablet-8"},
    }};

InterstitialAdController::InterstitialAdController() { InitLogger(kLoggerName); }

// ---------------------------------------------------------------------------
// lifecycle

void InterstitialAdController::Initialize() {
    // Only the client is exchanged here. Requests and flags keep their values; Reset is what
    // clears them.
    Shared().adClient =
        std::make_unique<platform::InterstitialAdClient>(ConfigKeys::get_AdPluginId().value_or(""));
}

std::string InterstitialAdController::PickAdUnit(const std::string& phone, const std::string& tablet) {
    // The marker may stand anywhere in the generation name, and a name without it counts as a
    // phone.
    const std::string_view generation = engine::iPhone::GenerationName(engine::iPhone::get_generation());
    return generation.find(ConfigKeys::get_TabletModelMarker()) != std::string_view::npos ? tablet : phone;
}

void InterstitialAdController::LoadInterstitial() {
    State& state = Shared();
    // A second call during loading would replace currentRequest, and the first completion would
    // then be ignored. A ready ad is kept until it has been shown.
    if (state.isLoading || state.adClient == nullptr || state.isReady) return;
    const std::string adUnit = PickAdUnit(ConfigKeys::get_InterstitialAdUnitPhone().value_or(""),
                                          ConfigKeys::get_InterstitialAdUnitTablet().value_or(""));
    state.currentRequest = state.adClient->RequestInterstitial(adUnit, "", &InterstitialAdController::OnInterstitialLoaded);
    state.isLoading = true;
    Note("requested '" + adUnit + "'");
}

void InterstitialAdController::OnInterstitialLoaded(const std::shared_ptr<platform::InterstitialRequest>& request) {
    State& state = Shared();
    // Only the mission's own request decides; a debug request never reaches here.
    if (request == nullptr || request != state.currentRequest) return;
    state.isLoading = false;
    // A completed request without a result is a failed load. Both flags are then false, so the
    // next LoadInterstitial may try again.
    state.isReady = request->get_Result() != nullptr;
    Note(state.isReady ? "loaded" : "not loaded");
}

// Runs the rules in order and stops at the first that decides, so the logged reason names that
// rule only. It changes no state and can be asked repeatedly.
bool InterstitialAdController::ShouldShowInterstitial() {
    const State& state = Shared();
    GameSettings* settings = GameSettings::get_Instance();
    if (settings == nullptr) return Refuse("game settings record");
    // Stands before the force flag, so the switch in the settings wins even over forced ads.
    if (settings->get_Flag98()) return Answer(false, "switched off");
    // Forcing skips every rule below, including the check for a loaded ad. A true answer therefore
    // does not promise one, and ShowInterstitial does nothing if the request has no result.
    if (state.forceInterstitial) return Answer(true, "forced");
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return Refuse("player profile");
    const GlobalSettings* global = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    if (global == nullptr) return Refuse("global settings record");
    if (profile->get_IsFreshProfile()) return Answer(false, "new profile");
    if (!profile->ContainsId(global->get_InterstitialUnlockId())) return Answer(false, "not unlocked");
    // A single cent spent is enough to end the ads for this profile.
    if (profile->get_RealMoneySpentCents() > 0) return Answer(false, "payer");
    // With a minimum of 3, counts 0 to 2 are refused and 3 passes. ShowInterstitial sets the count
    // back to 0.
    if (profile->get_InterstitialOpportunities() < global->get_InterstitialMinOpportunities())
        return Answer(false, "too few missions");
    const DateTime now = DeviceInfo::get_TrustedNow();
    const double minutes = (now - profile->get_LastInterstitialTime()).get_TotalMinutes();
    // With a minimum of 30 minutes, 12 minutes since the last showing is too soon and exactly 30
    // passes. DateTime::MinValue stands for a missing trusted time, which is tested here only to
    // log the fitting reason.
    if (minutes < static_cast<double>(global->get_InterstitialMinMinutes()))
        return Answer(false, now == DateTime::MinValue() ? "no trusted time" : "too soon");
    if (state.adClient == nullptr) return Answer(false, "no client");
    return Answer(!state.isLoading && state.isReady, state.isReady ? "ready" : "not loaded");
}

// Does not ask the pacing rules itself; the caller is expected to have consulted
// ShouldShowInterstitial.
void InterstitialAdController::ShowInterstitial() {
    State& state = Shared();
    platform::InterstitialAd* ad = state.currentRequest != nullptr ? state.currentRequest->get_Result() : nullptr;
    if (ad == nullptr) return;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Checked before Show, because a showing that could not be booked would leave the pacing
    // counters unchanged and the next ad due too early.
    if (profile == nullptr) {
        engine::Debug::LogError(std::string(kLogPrefix) + "not shown: there is no player profile to book it in.");
        return;
    }
    ad->Show(&InterstitialAdController::OnInterstitialClosed);
    // The ad is used up, so LoadInterstitial may request the next one.
    state.isReady = false;
    profile->set_InterstitialOpportunities(0);
    // Both the minimum pause between ads and the duration reported on resume are measured from
    // this time.
    profile->set_LastInterstitialTime(DeviceInfo::get_TrustedNow());
    state.awaitingResume = true;
    // The shown event passes -1 in the place where the resumed event passes its seconds.
    AnalyticsReporter::LogAdEvent(kShownEvent, -1);
    Note("shown '" + ad->get_AdUnitId() + "'");
}

void InterstitialAdController::OnInterstitialClosed() {}

void InterstitialAdController::CountOpportunity() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) {
        engine::Debug::LogError(std::string(kLogPrefix) + "the mission is not counted: there is no player profile.");
        return;
    }
    profile->set_InterstitialOpportunities(profile->get_InterstitialOpportunities() + 1);
}

void InterstitialAdController::OnApplicationPause(bool paused) {
    State& state = Shared();
    // The pause itself leaves the flag set, so the resume that follows still finds it.
    if (paused || !state.awaitingResume) return;
    state.awaitingResume = false;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const DateTime last = profile != nullptr ? profile->get_LastInterstitialTime() : DateTime::MinValue();
    // The cast drops fractions: 12.9 seconds are reported as 12.
    const auto seconds = static_cast<std::int32_t>((DeviceInfo::get_TrustedNow() - last).get_TotalSeconds());
    AnalyticsReporter::LogAdEvent(kResumedEvent, seconds);
    Note("resumed after " + std::to_string(seconds) + " s");
}

// ---------------------------------------------------------------------------
// debug page

DebugOptionBool& InterstitialAdController::get_PageEntry() {
    static DebugOptionBool entry(kPageEntryName, false, &InterstitialAdController::OpenDebugPage, false, {},
                                 std::nullopt, engine::Color::green);
    return entry;
}

namespace {

// The entry is on the debug menu from start-up on.
[[maybe_unused]] const bool pageEntryMade = (static_cast<void>(InterstitialAdController::get_PageEntry()), true);

}  // namespace

// Fills the one static page again on each call, so the returned reference stays valid for the menu
// after this method returns.
DebugOptionGroup& InterstitialAdController::BuildDebugPage() {
    DebugOptionPage& page = Page();
    page.Restart();
    const engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const engine::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    page.options.push_back(std::make_unique<DebugOptionBool>(
        page.group, kForceLabel, false, &InterstitialAdController::ToggleForceInterstitial, std::any{}, white));
    // Runs one past the test units: numbers 1 to 8 are the test pairs and 9 is the configured
    // pair. Each callback captures its number by value, since the loop variable is gone by the
    // time the option is pressed.
    for (int number = 1; number <= kTestUnitCount + 1; ++number) {
        const std::string label =
            number <= kTestUnitCount ? "Load test ad unit " + std::to_string(number) : kConfiguredUnitLabel;
        page.options.push_back(std::make_unique<DebugOptionBool>(
            page.group, label, false,
            [number](bool, DebugOptionBool& option) { DebugLoadTestAdUnit(number, option); }, std::any{}, green));
    }
    return page.group;
}

void InterstitialAdController::OpenDebugPage(bool, DebugOptionBool& option) {
    // Puts the option back to off, so it works as a button and not as a switch.
    option.SetValue(false, false);
    DebugOptionGroup& page = BuildDebugPage();
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(&page);
}

void InterstitialAdController::LeaveDebugPage(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

void InterstitialAdController::ToggleForceInterstitial(bool, DebugOptionBool&) {
    // Flips the stored flag and ignores the value the option passes in.
    Shared().forceInterstitial = !Shared().forceInterstitial;
}

void InterstitialAdController::DebugLoadTestAdUnit(int number, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (number < 1 || number > kTestUnitCount + 1) return;
    if (number <= kTestUnitCount) {
        // Unit numbers start at 1 and the array at 0, so unit 1 reads entry 0 and unit 8 reads
        // entry 7.
        const auto& [phone, tablet] = kTestUnits[static_cast<std::size_t>(number - 1)];
        DebugLoadAndShow(PickAdUnit(phone, tablet));
        return;
    }
    DebugLoadAndShow(PickAdUnit(ConfigKeys::get_InterstitialAdUnitPhone().value_or(""),
                                ConfigKeys::get_InterstitialAdUnitTablet().value_or("")));
}

void InterstitialAdController::DebugLoadAndShow(const std::string& adUnitId) {
    State& state = Shared();
    if (adUnitId.empty() || state.adClient == nullptr) return;
    // A newer test load replaces the older request, whose completion then no longer matches and
    // shows nothing.
    state.debugRequest =
        state.adClient->RequestInterstitial(adUnitId, "", &InterstitialAdController::OnDebugInterstitialLoaded);
}

void InterstitialAdController::OnDebugInterstitialLoaded(
    const std::shared_ptr<platform::InterstitialRequest>& request) {
    if (request == nullptr || request != Shared().debugRequest) return;
    // Shown as soon as it is loaded, with no pacing rule, no booking in the profile and no
    // analytics event.
    if (platform::InterstitialAd* ad = request->get_Result()) ad->Show(&InterstitialAdController::OnDebugInterstitialClosed);
}

void InterstitialAdController::OnDebugInterstitialClosed() {}

// ---------------------------------------------------------------------------
// state

platform::InterstitialAdClient* InterstitialAdController::get_AdClient() { return Shared().adClient.get(); }
// Returns a reference to the shared pointer itself, which changes with the next load or Reset.
// Copy it to keep hold of a particular request.
const std::shared_ptr<platform::InterstitialRequest>& InterstitialAdController::get_CurrentRequest() {
    return Shared().currentRequest;
}
const std::shared_ptr<platform::InterstitialRequest>& InterstitialAdController::get_DebugRequest() {
    return Shared().debugRequest;
}
bool InterstitialAdController::get_IsLoading() { return Shared().isLoading; }
bool InterstitialAdController::get_IsReady() { return Shared().isReady; }
bool InterstitialAdController::get_AwaitingResume() { return Shared().awaitingResume; }
bool InterstitialAdController::get_ForceInterstitial() { return Shared().forceInterstitial; }
void InterstitialAdController::set_ForceInterstitial(bool value) { Shared().forceInterstitial = value; }

// A completion that arrives after this is ignored, since its request no longer equals the stored
// one.
void InterstitialAdController::Reset() { Shared() = State{}; }

}  // namespace game
