/*
 * Drives the refill panel over a real profile, meter and game data, and checks its labels, its
 * button states, the actions it handles and what a purchase moves between wallet and meter. A test
 * changes the meter, clock, network or settings and then calls RefreshState itself, since no
 * frames are stepped here. Actions the panel sends out collect in `sent`, which is cleared just
 * before the call under test. The clock is moved by hand, so refill times are exact. The second
 * fixture adds the ad, feature and settings state that the free refill depends on.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/ManualTrustedClock.h"
#include "core/FeatureAvailability.h"
#include "debug/GameSettings.h"
#include "debug/GameSettingsData.h"
#include "core/VideoAdZones.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/RefillPackDefinition.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/RefillMeterPanel.h"
#include "screens/StoreDataFixture.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::RefillMeterPanel;

// A refill pack adding 3 to the meter for 20 coins; the meter holds 10 and
// refills one every two minutes; the player has 100 coins.
class RefillMeterPanelTest : public StoreDataFixture {
protected:
    void SetUp() override {
        StoreDataFixture::SetUp();
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}}}},
                    {"RefillPacks",
                     "RefillPackDefinition",
                     {{{"id", game::RefillPackDefinition::kMeterPackId}, {"amount", "3"}, {"itemId", "coins"}, {"itemCount", "20"}}}}},
                   {{"RefillMeterSettings", "RefillMeterSettings", {{{"refillAmount", "1"}, {"refillIntervalSeconds", "120"}}}}});
        // A known start time for the refill clock; the tests move on from it with AdvanceSeconds.
        clock.Sync(ManualTrustedClock::Noon());
        profile.get_Wallet().AddWithReason("coins", 100, 0, 0);
        // Adding a whole maximum fills the meter whatever it held before, so tests can spend from
        // a known 10.
        Meter().Add(Meter().get_Maximum(), false);
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        StoreDataFixture::TearDown();
        // The reachability belongs to the engine's application state and one test switches it off,
        // so it is put back for whatever runs next.
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    game::TimedRefillMeter& Meter() { return profile.get_RefillMeter(); }
    template <class T>
    static T* Widget(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // A panel with every widget, started.
    RefillMeterPanel* MakePanel() {
        engine::GameObject* object = engine::GameObject::Create("Refill");
        // The object stays inactive while the widgets are assigned, so the panel is not activated
        // half filled.
        object->SetActive(false);
        auto* made = object->AddComponent<RefillMeterPanel>();
        made->buyButton = Widget<game::VromiButton>("Buy");
        made->buyLabel = Widget<game::VromiText>("BuyLabel");
        made->priceText = Widget<game::VromiText>("Price");
        made->currencyIcon = Widget<game::VromiText>("Icon");
        made->statusText = Widget<game::VromiText>("Status");
        made->freeRefillOffer = engine::GameObject::Create("FreeRefill");
        object->SetActive(true);
        // Called by hand because these tests step no frames that would start the component.
        made->Start();
        return made;
    }
    // Texts show up as their keys in brackets here. TimeLine("60", "refill_time_seconds") gives
    // "[refill_time_prefix][refill_meter_status][refill_time_join]60[refill_time_seconds]".
    static std::string TimeLine(const std::string& amount, const char* suffix) {
        return "[refill_time_prefix][refill_meter_status][refill_time_join]" + amount + "[" + suffix + "]";
    }

    ManualTrustedClock clock;
};

TEST_F(RefillMeterPanelTest, AFullMeterDisablesTheBuyButtonAndHidesThePrice) {
    RefillMeterPanel* panel = MakePanel();
    // The price is already set by Start, before the first refresh, and is the pack's itemCount.
    EXPECT_EQ(panel->priceText->get_Text(), "20");
    panel->RefreshState();
    EXPECT_TRUE(panel->buyButton->get_Disabled());
    EXPECT_TRUE(RefillMeterPanel::IsButtonDisabled(panel->buyButton.get()));
    EXPECT_FALSE(RefillMeterPanel::IsButtonPressed(panel->buyButton.get()));
    EXPECT_EQ(panel->buyLabel->get_Text(), "[refill_meter_full_button]");
    EXPECT_FALSE(panel->priceText->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->currencyIcon->get_gameObject()->get_activeSelf());
    // A full meter has no refill to wait for, so the status line carries no time.
    EXPECT_EQ(panel->statusText->get_Text(), "[refill_meter_status]");

    // Leaves 9 of 10. The pack adds 3 and would overshoot, yet buying is allowed as soon as the
    // meter is not full.
    ASSERT_TRUE(Meter().TrySpend(1));
    panel->RefreshState();
    EXPECT_FALSE(panel->buyButton->get_Disabled()) << "one below full the pack can be bought again";
    EXPECT_TRUE(panel->priceText->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->currencyIcon->get_gameObject()->get_activeSelf());
    // A null button reads as neither disabled nor pressed, so callers of these helpers need not
    // have the widget.
    EXPECT_FALSE(RefillMeterPanel::IsButtonDisabled(nullptr));
    EXPECT_FALSE(RefillMeterPanel::IsButtonPressed(nullptr));
}

TEST_F(RefillMeterPanelTest, TheRefillTimeShowsSecondsUpToAMinuteElseMinutes) {
    RefillMeterPanel* panel = MakePanel();
    ASSERT_TRUE(Meter().TrySpend(1));  // the refill clock starts now: 120 s to go
    // The advances add up: after 59 s there are 61 s left, after one more 60 s, and after 60 more
    // 0 s. So 61 is still given in minutes, 60 is the first value in seconds, and the due moment
    // itself reads 0 seconds.
    const struct {
        double advance;
        std::string expected;
    } steps[] = {{59.0, ""},  // 61 s: the meter's minutes
                 {1.0, TimeLine("60", "refill_time_seconds")},
                 {60.0, TimeLine("0", "refill_time_seconds")}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.expected);
        clock.AdvanceSeconds(step.advance);
        panel->RefreshState();
        // A step with an empty text expects the minute form, whose number is asked of the meter at
        // that moment instead of being written in the table.
        const std::string expected = step.expected.empty()
                                         ? TimeLine(std::to_string(Meter().GetMinutesUntilNextRefill()), "refill_time_minutes")
                                         : step.expected;
        EXPECT_EQ(panel->statusText->get_Text(), expected);
    }
}

TEST_F(RefillMeterPanelTest, OfflineTheFreeRefillIsNotOffered) {
    RefillMeterPanel* panel = MakePanel();
    ASSERT_TRUE(Meter().TrySpend(5));
    // Switched on by hand, so the refresh has to turn it off actively; an offer that merely
    // started hidden would prove nothing.
    panel->freeRefillOffer->SetActive(true);
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    panel->RefreshState();
    EXPECT_FALSE(panel->freeRefillOffer->get_activeSelf());
}

TEST_F(RefillMeterPanelTest, ABoughtPackFillsTheMeterAndRecordsOverflowOnlyWithAReason) {
    // Each purchase starts at 9 of 10 and adds 3: one unit fills the meter and two are left over.
    // Those two become credit only when the reason holds a string; an empty reason or an int loses
    // them.
    const struct {
        const char* name;
        std::any reason;
        std::int32_t credit;
    } cases[] = {{"no reason", std::any(), 0},
                 {"a reason that is not a text", std::any(7), 0},
                 {"a reason", std::any(std::string("mission_start")), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The meter and its credit outlive a pass. Clearing the credit, filling up and spending
        // one brings them back to 9 of 10 with no credit.
        Meter().ClearCredit();
        Meter().Add(Meter().get_Maximum(), false);
        ASSERT_TRUE(Meter().TrySpend(1));
        RefillMeterPanel* panel = MakePanel();
        panel->set_OverflowReason(c.reason);
        // Cleared after the panel is made, so the list holds only what the purchase sends.
        sent.clear();
        // The wallet is not refilled between passes (100, 80, then 60 coins), so the cost is
        // checked as a difference.
        const std::int64_t coins = profile.get_Wallet().GetBalance("coins");
        EXPECT_TRUE(panel->HandleAction(RefillMeterPanel::BuyRefillPackAction, nullptr, {}));
        EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), coins - 20);
        EXPECT_EQ(Meter().get_Value(), Meter().get_Maximum());
        EXPECT_EQ(Meter().get_CreditAmount(), c.credit);
        EXPECT_EQ(sent, std::vector<std::string>{RefillMeterPanel::HideOverlaysAction});
        // Removed at once so that the next pass does not run with two panels alive.
        engine::Object::DestroyImmediate(panel->get_gameObject());
    }
}

TEST_F(RefillMeterPanelTest, WithoutAProfileTheRefreshAndThePurchaseResultChangeNothing) {
    RefillMeterPanel* panel = MakePanel();
    // A marker text that a working refresh would overwrite.
    panel->statusText->set_Text("unchanged");
    // Only the shared instance is cleared. The fixture's own profile lives on and is put back
    // below.
    game::PlayerProfile::SetInstance(nullptr);
    sent.clear();
    panel->RefreshState();
    EXPECT_EQ(panel->statusText->get_Text(), "unchanged");
    // The purchase record is built by hand, so the result handler can be called without running a
    // purchase.
    auto info = std::make_shared<game::PurchaseInfo>(
        std::any(), std::any(game::GameDatabase::get_Instance().GetRefillPack(game::RefillPackDefinition::kMeterPackId)),
        game::RefillPackDefinition::kMeterPackId, game::ItemAmount("coins", 20), 14, 5);
    EXPECT_FALSE(panel->OnRefillPurchaseResult(info, false));
    EXPECT_TRUE(sent.empty());
    game::PlayerProfile::SetInstance(&profile);
    // The second argument marks the purchase as cancelled. The profile is back by now, so that
    // flag alone is what stops the handler.
    EXPECT_FALSE(panel->OnRefillPurchaseResult(info, true)) << "a cancelled purchase changes nothing";
    EXPECT_TRUE(sent.empty());
}

TEST_F(RefillMeterPanelTest, ActionsOfThePanel) {
    RefillMeterPanel* panel = MakePanel();
    sent.clear();
    EXPECT_TRUE(panel->HandleAction(RefillMeterPanel::IdleAction, nullptr, {}));
    EXPECT_TRUE(sent.empty()) << "idle is consumed without effect";
    EXPECT_TRUE(panel->HandleAction(RefillMeterPanel::CloseAction, nullptr, {}));
    EXPECT_TRUE(panel->HandleAction(RefillMeterPanel::CancelAction, nullptr, {}));
    // Close and cancel each send the same hide action once. The unknown action below is returned
    // as not handled, which leaves it to others.
    EXPECT_EQ(sent, (std::vector<std::string>{"HideOverlays", "HideOverlays"}));
    EXPECT_FALSE(panel->HandleAction("Unknown", nullptr, {}));
}

TEST_F(RefillMeterPanelTest, WithoutThePackThePanelExitsAndFails) {
    // Empties the game data so that Start cannot find the meter pack.
    game::GameDatabase::ResetInstance();
    engine::GameObject* object = engine::GameObject::Create("Refill");
    auto* panel = object->AddComponent<RefillMeterPanel>();
    sent.clear();
    // Start throws, but the exit action must already have been sent by then, as the next check
    // shows.
    EXPECT_THROW(panel->Start(), engine::InvalidOperationException);
    EXPECT_EQ(sent, std::vector<std::string>{RefillMeterPanel::ExitScreenAction});
}

// The free refill's rewarded video (feature kind 1, three a day, switched on by
// the game settings) on zone "z1", whose ad client has a video ready; the
// device reports its network as the profile says; free refills go to meters
// showing fewer than 8.
class RefillMeterPanelOnlineTest : public RefillMeterPanelTest {
protected:
    void SetUp() override {
        RefillMeterPanelTest::SetUp();
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}}}},
                    {"RefillPacks",
                     "RefillPackDefinition",
                     {{{"id", game::RefillPackDefinition::kMeterPackId}, {"amount", "3"}, {"itemId", "coins"}, {"itemCount", "20"}}}},
                    {"Features", "FeatureDefinition", {{{"key", "free_refill"}, {"kind", "1"}, {"useLimit", "3"}}}}},
                   {{"RefillMeterSettings", "RefillMeterSettings", {{{"refillAmount", "1"}, {"refillIntervalSeconds", "120"}}}},
                    {"GlobalSettings", "GlobalSettings", {{{"freeRefillAmountLimit", "8"}, {"freeRefillSpendLimit", "0"}}}}});
        // Connects the device and declares the ad zone; the shared ad, zone and feature state is
        // then reset before the features are initialised with this test's zone.
        Device("ReachableViaWiFi");
        platform::VideoAdClient::get_Instance().Reset();
        game::VideoAdZones::ResetConfigured();
        game::FeatureAvailability::Reset();
        game::VideoAdZones::Zones zones;
        // The zone name has to match the one that Device declares, or the feature would point at a
        // zone without a video.
        zones.Set(RefillMeterPanel::kFreeRefillFeatureKind, "z1");
        game::FeatureAvailability::InitializeWith(zones);
        // The key is an off switch, so 0 turns the video on. It has to be set: with no settings
        // text loaded the free refill is not offered, which the test below relies on.
        game::GameSettings::get_Instance()->LoadText(std::string(game::GameSettingsData::kFeatureKind1OffKey) + "=0");
    }
    // Settings, features, zones, ad client and device are all shared state. They are put back
    // before the base tear-down, the device by applying an empty profile.
    void TearDown() override {
        game::GameSettings::get_Instance()->LoadText("");
        game::FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        RefillMeterPanelTest::TearDown();
    }
    // Applies a device profile that differs only in its network. The rewarded zone is listed again
    // on each call, so a change of network does not take the video away.
    static void Device(const std::string& reachability) {
        platform::DeviceProfile::Parse(R"({"network": {"reachability": ")" + reachability +
                                           R"("}, "services": {"videoAds": {"zones": {"z1": {"rewarded": true, "amount": 1,)"
                                           R"( "rewardName": "free_refill"}}}}})",
                                       "free refill device")
            .ApplyToEngine();
    }
};

TEST_F(RefillMeterPanelOnlineTest, OnlineWithAVideoReadyTheFreeRefillIsOfferedBelowItsLimit) {
    RefillMeterPanel* panel = MakePanel();
    // Confirms that the profile's WiFi name has reached the engine as a local network before the
    // offer is judged.
    ASSERT_EQ(engine::Application::get_internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(Meter().TrySpend(5));  // 5 of 10 shown
    panel->RefreshState();
    EXPECT_TRUE(panel->freeRefillOffer->get_activeSelf()) << "online, a video ready, uses left, below the limit";

    Device("NotReachable");
    panel->RefreshState();
    EXPECT_FALSE(panel->freeRefillOffer->get_activeSelf()) << "the device lost its network";
    Device("ReachableViaWWAN");
    panel->RefreshState();
    EXPECT_TRUE(panel->freeRefillOffer->get_activeSelf()) << "a carrier network is online too";

    // 5 + 3 = 8, and the limit is exclusive: at exactly 8 the offer goes away.
    Meter().Add(3, false);  // 8 shown: at the limit
    panel->RefreshState();
    EXPECT_FALSE(panel->freeRefillOffer->get_activeSelf());
    // Back to 7, below the limit again, so the use count of 0 is the only thing left that hides
    // the offer.
    ASSERT_TRUE(Meter().TrySpend(1));
    profile.SetCount("free_refill", 0);
    panel->RefreshState();
    EXPECT_FALSE(panel->freeRefillOffer->get_activeSelf()) << "no free refill left today";

    // The count is what is left, not what was used. With 2 left the offer returns, and the
    // settings become the only change before the last check.
    profile.SetCount("free_refill", 2);
    panel->RefreshState();
    ASSERT_TRUE(panel->freeRefillOffer->get_activeSelf());
    game::GameSettings::get_Instance()->LoadText("");
    panel->RefreshState();
    EXPECT_FALSE(panel->freeRefillOffer->get_activeSelf()) << "the game settings switch the video off again";
}

}  // namespace
