/*
 * Drives the interstitial ad controller through loading, deciding, showing and resuming, with
 * scripted ad units and a trusted clock the tests move by hand. LoadInterstitial sends a request
 * whose answer waits in the native message queue until Drain; ShouldShowInterstitial then weighs
 * the rules, and ShowInterstitial books the showing on the profile and as an analytics event.
 * Controller, ad client calls, settings and queue are shared by the process, so the fixture puts
 * them into a known state around each test. Results are read from the recorded client calls, the
 * Kontagent events, the log and the profile.
 */
#include "analytics/InterstitialAdController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsEventSender.h"
#include "common/AnalyticsSpool.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "content/ContentStore.h"
#include "core/ILogger.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/GameSettings.h"
#include "engine/NativeMessageQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/iPhone.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "platform/DeviceProfile.h"
#include "platform/InterstitialAdClient.h"
#include "platform/KontagentClient.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "storage/ConfigKeys.h"
#include "storage/TimeSpan.h"

namespace {

using game::InterstitialAdController;
using platform::InterstitialAdClient;
using platform::KontagentClient;

constexpr const char* kUnlockId = "unlock.ads";

// Name and text go in unescaped, so they must not contain characters that are special in XML.
std::string Entry(const std::string& name, const std::string& text) {
    return "<Entry name=\"" + name + "\">" + text + "</Entry>";
}

// The logger is fetched before and after a second construction and compared by pointer, so an
// instance that replaced it would fail the test.
TEST(InterstitialAdController, EveryInstanceResolvesTheOneClassLoggerByItsName) {
    const game::InterstitialAdController first;
    const auto logger = game::InterstitialAdController::Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->get_Name(), game::InterstitialAdController::kLoggerName);
    const game::InterstitialAdController second;
    EXPECT_EQ(game::InterstitialAdController::Logger(), logger);
}

// A returning player who holds the unlock id, has completed one mission since
// the last ad ten minutes ago, on a phone whose ad units fill (the tablet's and
// test unit 1 fail, the unit "lost" never answers), with the ad client started
// and analytics running.
class InterstitialAdControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InterstitialAdController::Reset();
        InterstitialAdClient::get_calls().clear();
        // A marker left by an earlier run of Initialize could suppress the open report that one of
        // the tests expects to see.
        engine::PlayerPrefs::DeleteKey(InterstitialAdClient::kOpenReportedKey);
        ResetAnalyticsServices();
        game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
        KontagentClient::Reset();
        game::ContentStore::InitializeWith(
            {{"Ads", "<Configuration>" + Entry("Ads.PluginId", "app-1") + Entry("Ads.InterstitialPhone", "phone") +
                         Entry("Ads.InterstitialTablet", "tablet") + "</Configuration>"}});
        // Reset after the content is replaced, so that no key keeps a value read from earlier
        // content.
        game::ConfigKeys::Reset();
        platform::DeviceProfile::Parse(
            R"({"services": {"interstitialAds": {"units": {"phone": "fill", "tablet": "fill", "lost": "never",
                 "test-interstitial-phone-2": "fill", "test-interstitial-phone-1": "fail"}}}})",
            "ads")
            .ApplyToEngine();
        settings = std::make_shared<game::GlobalSettings>();
        settings->set_InterstitialUnlockId(kUnlockId);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        game::GameSettings::get_Instance()->LoadText("interstitialAdsOff=0");
        clock.Sync(ManualTrustedClock::Noon());
        NewProfile();
        // Comes last, when the configuration, the ad units, the settings, the clock and the
        // profile are in place.
        InterstitialAdController::Initialize();
    }
    void TearDown() override {
        InterstitialAdController::Reset();
        // The instance is a plain pointer to the profile owned by this fixture, so it is cleared
        // before the fixture destroys that profile.
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        platform::DeviceProfile().ApplyToEngine();
        engine::NativeMessageQueue::Clear();
        ResetAnalyticsServices();
        EngineFixture::TearDown();
    }

    // SetInstance has to follow each replacement, because assigning the new profile destroys the
    // one the instance pointed to.
    void NewProfile() {
        profile = std::make_unique<game::PlayerProfile>();
        profile->set_IsFreshProfile(false);
        profile->AddId(kUnlockId);
        profile->set_InterstitialOpportunities(1);
        // Ten minutes is twice the five minutes the pacing rule asks for, so a new profile passes
        // it.
        profile->set_LastInterstitialTime(ManualTrustedClock::Now() - game::TimeSpan::FromMinutes(10.0));
        game::PlayerProfile::SetInstance(profile.get());
    }
    // Loads the phone unit and lets its answer arrive.
    static void LoadAndArrive() {
        // On return the unit has filled or failed, except for a unit set to never answer, which
        // stays loading.
        InterstitialAdController::LoadInterstitial();
        engine::NativeMessageQueue::Drain();
    }
    static int Requests() { return Count("Request "); }
    static int Shows() { return Count("Show "); }
    // Calls are recorded as a verb, a space and a unit, such as "Request phone". A bare verb with
    // its space counts all units, and a longer prefix counts one.
    static int Count(const std::string& prefix) {
        int count = 0;
        for (const std::string& call : InterstitialAdClient::get_calls())
            if (call.starts_with(prefix)) ++count;
        return count;
    }

public:
    // These members are public because the case lambdas reach them through a reference to this
    // base fixture, which protected access from a derived test class would not allow.
    LogCapture log;
    ManualTrustedClock clock;
    std::unique_ptr<game::PlayerProfile> profile;
    std::shared_ptr<game::GlobalSettings> settings;
};

// Each case starts with every rule met, makes its change and then checks the answer together with
// the logged reason. Several rules answer false, so the reason is what tells which of them
// decided.
TEST_F(InterstitialAdControllerTest, EachRuleDecidesInTurn) {
    struct Case {
        const char* name;
        std::function<void(InterstitialAdControllerTest&)> change;
        bool expected;
        const char* reason;  // the rule that decided, as logged
    };
    // Gives a change that moves the last showing back from the trusted present. The limit is
    // inclusive: 4.0 + 59.0 / 60.0 minutes is 299 seconds and too soon, while 5.0 minutes is 300
    // seconds and ready.
    const auto before = [](double minutes) {
        return [minutes](InterstitialAdControllerTest& t) {
            t.profile->set_LastInterstitialTime(ManualTrustedClock::Now() - game::TimeSpan::FromMinutes(minutes));
        };
    };
    const Case cases[] = {
        {"every rule met", [](auto&) {}, true, "ready"},
        {"switched off, even forced",
         [](auto&) {
             // Both flags are set at once to show that the off switch is asked before the force
             // flag.
             game::GameSettings::get_Instance()->LoadText("interstitialAdsOff=1");
             InterstitialAdController::set_ForceInterstitial(true);
         },
         false, "switched off"},
        {"forced without a client or an ad",
         [](auto&) {
             // Reset takes away the client and the ad and would take the force flag too, so the
             // flag is set after it.
             InterstitialAdController::Reset();
             InterstitialAdController::set_ForceInterstitial(true);
         },
         true, "forced"},
        {"fresh profile", [](auto& t) { t.profile->set_IsFreshProfile(true); }, false, "new profile"},
        {"unlock id not held", [](auto& t) { t.settings->set_InterstitialUnlockId("unlock.other"); }, false, "not unlocked"},
        {"one cent spent", [](auto& t) { t.profile->RecordRealMoneySpend(1); }, false, "payer"},
        {"no opportunity", [](auto& t) { t.profile->set_InterstitialOpportunities(0); }, false, "too few missions"},
        {"4:59 after the last", before(4.0 + 59.0 / 60.0), false, "too soon"},
        {"5:00 after the last", before(5.0), true, "ready"},
        {"no trusted time", [](auto&) { game::TrustedClock::ResetSync(); }, false, "no trusted time"},
        {"no client", [](auto&) { InterstitialAdController::Reset(); }, false, "no client"},
        {"still loading",
         [](auto& t) {
             // The case starts with an ad already loaded, so the controller is set up anew.
             // Without a Drain the answer to the new request stays in the queue and the rule sees
             // a load in progress.
             InterstitialAdController::Reset();
             InterstitialAdController::Initialize();
             InterstitialAdController::LoadInterstitial();
             (void)t;
         },
         false, "not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the case before may have changed: a forced flag, a missing client, the off
        // switch, another unlock id or a lost clock. Without this a case could be decided by its
        // predecessor's change.
        InterstitialAdController::Reset();
        InterstitialAdController::Initialize();
        game::GameSettings::get_Instance()->LoadText("interstitialAdsOff=0");
        settings->set_InterstitialUnlockId(kUnlockId);
        clock.Sync(ManualTrustedClock::Noon());
        NewProfile();
        LoadAndArrive();
        ASSERT_TRUE(InterstitialAdController::get_IsReady());
        c.change(*this);
        // Cleared after the change, so the reason found below comes from this decision and not
        // from the setup.
        log.Clear();
        EXPECT_EQ(InterstitialAdController::ShouldShowInterstitial(), c.expected);
        EXPECT_TRUE(log.Contains(engine::LogType::Log, std::string(c.expected ? "due (" : "not due (") + c.reason + ")"))
            << log.Dump();
        // The still loading case leaves its answer queued; it must not reach the controller after
        // the case has ended.
        engine::NativeMessageQueue::Clear();
    }
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "")) << log.Dump();
}

// The request count tells the story: three calls while loading or ready give 1, the load after a
// showing gives 2, and two loads that fail bring it to 4.
TEST_F(InterstitialAdControllerTest, ARequestLoadsOnceAndAnotherFollowsAShowingOrAFailure) {
    InterstitialAdController::LoadInterstitial();
    InterstitialAdController::LoadInterstitial();
    EXPECT_TRUE(InterstitialAdController::get_IsLoading());
    EXPECT_FALSE(InterstitialAdController::get_IsReady());
    EXPECT_EQ(Requests(), 1);
    // The answer arrives later, on the main thread.
    engine::NativeMessageQueue::Drain();
    EXPECT_FALSE(InterstitialAdController::get_IsLoading());
    EXPECT_TRUE(InterstitialAdController::get_IsReady());
    InterstitialAdController::LoadInterstitial();
    EXPECT_EQ(Requests(), 1) << "an ad is ready";

    // Showing uses up the ad and starts the wait for the player's return, which the next resume
    // ends.
    InterstitialAdController::ShowInterstitial();
    EXPECT_FALSE(InterstitialAdController::get_IsReady());
    EXPECT_TRUE(InterstitialAdController::get_AwaitingResume());
    LoadAndArrive();
    EXPECT_EQ(Requests(), 2);
    EXPECT_TRUE(InterstitialAdController::get_IsReady());

    // A unit without fill: not ready, and the next start asks again.
    InterstitialAdController::ShowInterstitial();
    // The showing above spent the ready ad, so the next load really asks, and with no units listed
    // it gets no fill.
    platform::DeviceProfile::Parse(R"({"services": {"interstitialAds": {"units": {}}}})", "ads").ApplyToEngine();
    LoadAndArrive();
    EXPECT_FALSE(InterstitialAdController::get_IsLoading());
    EXPECT_FALSE(InterstitialAdController::get_IsReady());
    LoadAndArrive();
    // Requests 3 and 4 are the two failed loads. Had the first failure left the loading state set,
    // the second call would have been swallowed and the count would be 3.
    EXPECT_EQ(Requests(), 4);
}

TEST_F(InterstitialAdControllerTest, ARequestThatNeverAnswersBlocksLoadsForTheRun) {
    InterstitialAdController::Reset();
    // The fixture's content is shut down before other content is put in, and the keys are reset
    // before Initialize so that the controller picks up the unit "lost".
    game::ContentStore::Shutdown();
    game::ContentStore::InitializeWith(
        {{"Ads", "<Configuration>" + Entry("Ads.InterstitialPhone", "lost") + "</Configuration>"}});
    game::ConfigKeys::Reset();
    InterstitialAdController::Initialize();
    // The first round leaves the controller loading, and draining brings no answer to end that
    // state. The two further rounds are therefore turned away and the count stays at 1.
    for (int start = 0; start < 3; ++start) LoadAndArrive();
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(InterstitialAdController::get_IsLoading());
    EXPECT_FALSE(InterstitialAdController::ShouldShowInterstitial());
}

TEST_F(InterstitialAdControllerTest, AShowingBooksTheCounterTheTimeAndOneEventAndNothingWithoutAnAd) {
    // Nothing has been loaded yet, so the counter, the event list and the resume flag must all
    // stay as they were.
    InterstitialAdController::ShowInterstitial();
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 1);
    EXPECT_FALSE(InterstitialAdController::get_AwaitingResume());
    EXPECT_TRUE(KontagentClient::CustomEvents(InterstitialAdController::kShownEvent).empty());

    LoadAndArrive();
    // Separates the time of loading from the time of showing: the profile has to store the later
    // one, two minutes past noon.
    clock.AdvanceMinutes(2.0);
    InterstitialAdController::ShowInterstitial();
    EXPECT_EQ(InterstitialAdClient::get_calls().back(), "Show phone");
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 0);
    EXPECT_EQ(profile->get_LastInterstitialTime(), ManualTrustedClock::Now());
    EXPECT_EQ(KontagentClient::CustomEvents(InterstitialAdController::kShownEvent).size(), 1u);
    // The next completed mission passes the opportunity rule again.
    InterstitialAdController::CountOpportunity();
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 1);
}

TEST_F(InterstitialAdControllerTest, ThePauseReportsOnceOnTheFirstResumeAfterAShowing) {
    // A resume with no showing before it must report nothing; if it did, the single report
    // expected at the end would become two.
    InterstitialAdController::OnApplicationPause(false);
    LoadAndArrive();
    InterstitialAdController::ShowInterstitial();
    clock.AdvanceSeconds(90.0);
    // The time away runs from the showing, not from this pause. The clock moves 90 seconds before
    // the pause and not at all after it, so counting from the pause would give 0.
    InterstitialAdController::OnApplicationPause(true);
    EXPECT_TRUE(KontagentClient::CustomEvents(InterstitialAdController::kResumedEvent).empty());
    InterstitialAdController::OnApplicationPause(false);
    // The first resume ended the wait, so this second one finds nothing to report.
    InterstitialAdController::OnApplicationPause(false);
    const auto reports = KontagentClient::CustomEvents(InterstitialAdController::kResumedEvent);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(platform::KontagentParam(reports[0].params, "data").find(R"("seconds":"90")"), std::string::npos);
    EXPECT_FALSE(InterstitialAdController::get_AwaitingResume());
}

TEST_F(InterstitialAdControllerTest, TheDevicesResumeReportsTheProfileBeforeTheTimeAwayFromAShowing) {
    platform::DeviceProfile::Parse(
        R"({"device": {"platform": "IPhonePlayer"}, "services": {"interstitialAds": {"units": {"phone": "fill"}}}})",
        "ads on the phone")
        .ApplyToEngine();
    LoadAndArrive();
    InterstitialAdController::ShowInterstitial();
    ASSERT_TRUE(InterstitialAdController::get_AwaitingResume());
    game::DeviceInfo* info = game::DeviceInfo::EnsureInstance();
    ASSERT_NE(info, nullptr);
    // Drops the calls made by loading and showing, so the list holds just what the resume sends.
    KontagentClient::Reset();
    info->OnApplicationPause(false);
    std::vector<std::string> reports;
    // Keeps the two events in the order they were sent and ignores other calls, so the comparison
    // checks both their order and that each came once.
    for (const KontagentClient::Call& call : KontagentClient::Calls())
        if (call.name == game::PlayerProfile::kEquippedEventName || call.name == InterstitialAdController::kResumedEvent)
            reports.push_back(call.name);
    EXPECT_EQ(reports, (std::vector<std::string>{game::PlayerProfile::kEquippedEventName,
                                                 InterstitialAdController::kResumedEvent}));
}

// Covers two showings, each forced or already loaded past the pacing rules: one with no trusted
// time at all, one that loses it before the player returns.
TEST_F(InterstitialAdControllerTest, WithoutTrustedTimeAForcedShowingStoresTheMinimumDateAndALostClockNoSeconds) {
    game::TrustedClock::ResetSync();
    EXPECT_FALSE(InterstitialAdController::ShouldShowInterstitial());
    InterstitialAdController::set_ForceInterstitial(true);
    LoadAndArrive();
    ASSERT_TRUE(InterstitialAdController::ShouldShowInterstitial());
    InterstitialAdController::ShowInterstitial();
    EXPECT_EQ(profile->get_LastInterstitialTime(), game::DateTime::MinValue());
    // Ends the wait of the first showing and files its report, so the second showing gets a report
    // of its own.
    InterstitialAdController::OnApplicationPause(false);

    // Shown with trusted time, resumed after the clock lost it: the duration is left out.
    clock.Sync(ManualTrustedClock::Noon());
    LoadAndArrive();
    InterstitialAdController::ShowInterstitial();
    game::TrustedClock::ResetSync();
    InterstitialAdController::OnApplicationPause(false);
    const auto reports = KontagentClient::CustomEvents(InterstitialAdController::kResumedEvent);
    ASSERT_EQ(reports.size(), 2u);
    // With no trusted time at either end the first report says 0 seconds. In the second the clock
    // was lost in between, so the field is missing altogether.
    EXPECT_NE(platform::KontagentParam(reports[0].params, "data").find(R"("seconds":"0")"), std::string::npos);
    EXPECT_EQ(platform::KontagentParam(reports[1].params, "data").find("seconds"), std::string::npos);
}

TEST_F(InterstitialAdControllerTest, ATabletAsksForTheTabletUnitAndAPhoneForThePhoneUnit) {
    struct Case {
        engine::iPhoneGeneration generation;
        const char* unit;
    };
    // A tablet of unknown model still counts as a tablet, while a wholly unknown device falls back
    // to the phone unit.
    const Case cases[] = {{engine::iPhoneGeneration::iPhone6, "Request phone"},
                          {engine::iPhoneGeneration::iPad2Gen, "Request tablet"},
                          {engine::iPhoneGeneration::iPadUnknown, "Request tablet"},
                          {engine::iPhoneGeneration::Unknown, "Request phone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        engine::iPhoneSettings device;
        device.generation = c.generation;
        engine::iPhone::Configure(device);
        InterstitialAdController::Reset();
        InterstitialAdController::Initialize();
        // No Drain is needed, because the request is recorded as soon as it is made. The Reset of
        // the next round abandons the pending load, so that round can ask again.
        InterstitialAdController::LoadInterstitial();
        EXPECT_EQ(InterstitialAdClient::get_calls().back(), c.unit);
    }
    // The device settings are shared by the process and would otherwise make later tests run as
    // the last device configured here.
    engine::iPhone::Reset();
}

TEST_F(InterstitialAdControllerTest, TheApplicationOpenIsReportedOncePerDevice) {
    // SetUp has already initialized once and so caused the one report. This second call must add
    // nothing, and the exact comparison also shows that initializing requests no ad.
    InterstitialAdController::Initialize();
    EXPECT_EQ(InterstitialAdClient::get_calls(), std::vector<std::string>{"ReportApplicationOpen app-1"});
    EXPECT_EQ(InterstitialAdController::get_AdClient()->get_AppId(), "app-1");
}

TEST_F(InterstitialAdControllerTest, WithoutAClientNothingLoadsAndNothingIsDue) {
    InterstitialAdController::Reset();
    InterstitialAdController::LoadInterstitial();
    // The debug path needs the client just as the ordinary one does, so it must not reach the call
    // list either.
    InterstitialAdController::DebugLoadAndShow("phone");
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Requests(), 0);
    EXPECT_FALSE(InterstitialAdController::get_IsLoading());
    EXPECT_FALSE(InterstitialAdController::ShouldShowInterstitial());
}

TEST_F(InterstitialAdControllerTest, MissingSettingsProfileOrGameDataAnswerFalseAndAreLogged) {
    LoadAndArrive();
    // Establishes that an ad would be due, so the false answers that follow come from the missing
    // profile and the missing settings.
    ASSERT_TRUE(InterstitialAdController::ShouldShowInterstitial());
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_FALSE(InterstitialAdController::ShouldShowInterstitial());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no player profile")) << log.Dump();
    // Nothing is shown that could not be booked.
    InterstitialAdController::ShowInterstitial();
    EXPECT_EQ(Shows(), 0);
    // There is no counter to raise without a profile; the call merely has to return.
    InterstitialAdController::CountOpportunity();

    // With the profile back in place the decision gets as far as the settings, and their absence
    // alone decides.
    game::PlayerProfile::SetInstance(profile.get());
    game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
    log.Clear();
    EXPECT_FALSE(InterstitialAdController::ShouldShowInterstitial());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no global settings")) << log.Dump();
}

TEST_F(InterstitialAdControllerTest, ADebugLoadOverAPendingLoadNeitherDecidesReadinessNorGivesItsAd) {
    // The mission's unit fails this time; the debug unit fills.
    platform::DeviceProfile::Parse(
        R"({"services": {"interstitialAds": {"units": {"test-interstitial-phone-2": "fill"}}}})", "ads")
        .ApplyToEngine();
    // Leaves an ordinary load unanswered while the debug load starts, so both answers arrive in
    // the same Drain and have to be told apart.
    InterstitialAdController::LoadInterstitial();
    InterstitialAdController::DebugLoadAndShow("test-interstitial-phone-2");
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Count("Show test-interstitial-phone-2"), 1) << "the debug ad shows as soon as it loads";
    EXPECT_FALSE(InterstitialAdController::get_IsLoading());
    EXPECT_FALSE(InterstitialAdController::get_IsReady());
    // The ad that filled belonged to the debug request and is already spent. This call has nothing
    // to show, so the count stays at 1 and nothing is booked.
    InterstitialAdController::ShowInterstitial();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 1);
    EXPECT_TRUE(KontagentClient::CustomEvents(InterstitialAdController::kShownEvent).empty());
}

TEST_F(InterstitialAdControllerTest, TheDebugPageForcesAndLoadsTestUnitsWithoutTouchingThePacing) {
    game::DebugOptionGroup& page = InterstitialAdController::BuildDebugPage();
    ASSERT_EQ(page.get_Count(), 10);
    auto option = [&page](int index) -> game::DebugOptionBool& {
        // The cast is unchecked and relies on the options of this page being DebugOptionBool
        // objects.
        return static_cast<game::DebugOptionBool&>(page.GetOption(index));
    };
    EXPECT_EQ(option(0).get_Name(), InterstitialAdController::kForceLabel);
    EXPECT_EQ(option(9).get_Name(), InterstitialAdController::kConfiguredUnitLabel);
    EXPECT_EQ(option(0).get_Colour(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Green (as the debug menu lightens it) for the nine loads.
    EXPECT_EQ(option(1).get_Colour().g, 1.0f);
    EXPECT_LT(option(1).get_Colour().r, 1.0f);
    // Index 0 is the force switch; 1 to 9 are the loads, so this loop compares the other eight
    // with the first.
    for (int i = 2; i < 10; ++i) EXPECT_EQ(option(i).get_Colour(), option(1).get_Colour());

    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    bool onRoot = false;
    for (int i = 0; i < root.get_Count(); ++i)
        onRoot = onRoot || &root.GetOption(i) == &InterstitialAdController::get_PageEntry();
    EXPECT_TRUE(onRoot) << "the page's entry is on the debug menu's root page";

    // Without a debug menu the page handlers only reset their option.
    game::DebugOptionBool entry("Interstitials", true);
    InterstitialAdController::OpenDebugPage(true, entry);
    EXPECT_FALSE(entry.get_BoolValue());
    // Raised again by hand, since the first handler has just cleared it and the second needs
    // something to clear.
    entry.SetValue(true, false);
    InterstitialAdController::LeaveDebugPage(true, entry);
    EXPECT_FALSE(entry.get_BoolValue());
    // Opening the page builds it again. The reference taken earlier has to stay valid, and the old
    // options have to be replaced rather than added to, or the count would grow past ten.
    ASSERT_EQ(page.get_Count(), 10) << "built again in place";

    option(0).Toggle();
    EXPECT_TRUE(InterstitialAdController::get_ForceInterstitial());
    option(0).Toggle();
    EXPECT_FALSE(InterstitialAdController::get_ForceInterstitial());

    const game::DateTime last = profile->get_LastInterstitialTime();
    option(2).Toggle();  // test unit 2 fills
    // Pressed after option 2 and before any answer, so unit 1 is now the latest debug request.
    // Unit 2 fills but is out of date, and unit 1 fails, so nothing is shown.
    option(1).Toggle();  // test unit 1 fails
    engine::NativeMessageQueue::Drain();
    // The load options act as buttons: they fall back to false once pressed.
    EXPECT_FALSE(option(2).get_BoolValue());
    EXPECT_EQ(Count("Request test-interstitial-phone-2"), 1);
    EXPECT_EQ(Count("Show "), 0) << "only the last debug request shows";
    // On this device the configured pair resolves to the phone unit, which fills and is shown at
    // once, leaving no ready ad behind.
    option(9).Toggle();  // the configured pair
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(InterstitialAdClient::get_calls().back(), "Show phone");
    EXPECT_FALSE(InterstitialAdController::get_IsReady());
    // The counter and the time still hold their earlier values, so debug showings do not delay the
    // next ordinary ad.
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 1);
    EXPECT_EQ(profile->get_LastInterstitialTime(), last);
    EXPECT_TRUE(KontagentClient::CustomEvents(InterstitialAdController::kShownEvent).empty());
}

}  // namespace
