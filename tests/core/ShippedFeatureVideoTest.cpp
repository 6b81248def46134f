/*
 * Runs the feature gate on the shipped data: one test checks the zones handed to the video ad
 * client, the other shows the videos of kinds 0, 1 and 5 and follows each reward back to its
 * feature. Showing a video leaves a request in the gate, and draining the native message queue
 * delivers the reward that uses the request up. Configuration, ad client, zones, gate, message
 * queue and current player are shared by the whole process, so the fixture resets them both before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ShippedGameData.h"
#include "content/ContentStore.h"
#include "core/FeatureAvailability.h"
#include "core/VideoAdZones.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/NativeMessageQueue.h"
#include "gamedata/FeatureDefinition.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"
#include "profile/PlayerProfile.h"
#include "screens/PopupStack.h"
#include "storage/ConfigKeys.h"

using game::FeatureAvailability;

namespace {

// The shipped game data, configuration, game settings and phone, with the feature gate set up as the
// start-up does.
class ShippedFeatureVideo : public ShippedGameData {
protected:
    // The resets come before the loads, so nothing from an earlier test mixes with the shipped
    // values. The gate is initialized last, when the configuration, the phone, the game settings
    // and the player are all in place.
    void SetUp() override {
        ShippedGameData::SetUp();
        game::ConfigKeys::Reset();
        game::ContentStore::Initialize();  // the shipped configuration
        platform::VideoAdClient::get_Instance().Reset();
        game::VideoAdZones::ResetConfigured();
        FeatureAvailability::Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Load(platform::DeviceProfile::DefaultPath(ShippedAssetsDir())).ApplyToEngine();
        world = std::make_unique<engine::Engine>();
        settings = game::GameSettings::EnsureInstance();
        settings->LoadFile(settings->get_ShippedPath());
        profile = std::make_unique<game::PlayerProfile>();
        // Only the raw pointer is handed over; the fixture keeps ownership. TearDown therefore
        // withdraws the instance before the profile is destroyed.
        game::PlayerProfile::SetInstance(profile.get());
        FeatureAvailability::Initialize();
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        game::PopupStack::ClearInstance();
        // The settings object is destroyed while the engine still exists, so this has to stay
        // ahead of world.reset().
        engine::Object::DestroyImmediate(settings->get_gameObject());
        world.reset();
        FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        engine::NativeMessageQueue::Clear();
        // An empty profile takes the place of the shipped phone's, so that its values do not carry
        // over into later tests.
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        game::ConfigKeys::Reset();
        game::ContentStore::Shutdown();
        ShippedGameData::TearDown();
    }

    std::unique_ptr<engine::Engine> world;
    // Not owned through this pointer: EnsureInstance supplies the object and TearDown destroys the
    // game object it sits on.
    game::GameSettings* settings = nullptr;
    std::unique_ptr<game::PlayerProfile> profile;
};

}  // namespace

TEST_F(ShippedFeatureVideo, TheClientIsConfiguredWithEveryKindsZoneThenTheShippedExtraZone) {
    const std::vector<std::string>& zones = platform::VideoAdClient::get_Instance().get_zones();
    // Kinds 0 to 6 give seven zones at the index of their kind, and the extra one makes eight, at
    // index 7. The assertion stops the test before the indexed reads below could run past the end.
    ASSERT_EQ(zones.size(), 8u) << "a zone per kind 0 to 6, then the extra zone";
    EXPECT_EQ(zones[0], "sample-video-coins");
    EXPECT_EQ(zones[5], "sample-video-offer");
    ASSERT_TRUE(game::ConfigKeys::get_FeatureListTail().has_value()) << "the shipped configuration names the extra zone";
    EXPECT_FALSE(game::ConfigKeys::get_FeatureListTail()->empty());
    EXPECT_EQ(zones.back(), *game::ConfigKeys::get_FeatureListTail());
}

TEST_F(ShippedFeatureVideo, TheCoinRefillMissionAndOfferVideosAreOfferedAndTheirRewardsFindTheirFeatures) {
    // The shipped game settings switch kinds 2 and 4 off; the plain video has no zone.
    std::vector<bool> available;
    // The bound is inclusive, so the plain video is asked about too; it is the seventh and last
    // entry of the expected list.
    for (int kind = 0; kind <= game::VideoAdZones::PlainVideoKind; ++kind)
        available.push_back(FeatureAvailability::IsAvailableById(kind));
    EXPECT_EQ(available, (std::vector<bool>{true, true, false, true, false, true, false}));
    // Every other switch keeps a new record's value (a file without a key would switch scheduled content off).
    const game::GameSettingsData fresh;
    // The shipped record is compared with a default-constructed one, so these checks follow a
    // changed default without being edited.
    const game::GameSettingsData* shipped = settings->get_SettingsData();
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(shipped->scheduledContentOff);
    EXPECT_EQ(shipped->secondTimeServer, fresh.secondTimeServer);
    EXPECT_EQ(shipped->uiElementRemoved, fresh.uiElementRemoved);
    EXPECT_EQ(shipped->featureKind5Off, fresh.featureKind5Off);
    EXPECT_EQ(shipped->interstitialAdsOff, fresh.interstitialAdsOff);

    for (int kind : {0, 1, 5}) {
        SCOPED_TRACE(kind);
        const game::FeatureDefinition* feature = Database().FindFeatureOfKind(kind);
        ASSERT_NE(feature, nullptr);
        if (kind == 1) profile->get_RefillMeter().Add(-5, false);  // room for the refill
        // Read after the cut above, so the refill is measured from the lowered value: a meter at
        // 20 would read 15 here and 18 after the reward.
        const std::int32_t meterBefore = profile->get_RefillMeter().get_Value();
        const std::int64_t coinsBefore = profile->get_Wallet().GetBalance("coins");
        FeatureAvailability::ShowForKind(kind);
        // Both checks must come before the drain, because the reward clears the current request.
        EXPECT_EQ(FeatureAvailability::get_Shown().back(), feature->get_Key());
        EXPECT_EQ(FeatureAvailability::get_CurrentRequest().get_First(), feature);
        (void)engine::NativeMessageQueue::Drain();
        // The phone's reward named the feature and matched the request, which is used up.
        EXPECT_EQ(FeatureAvailability::get_CurrentRequest().get_First(), nullptr) << log.Dump();
        EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Feature gate")) << log.Dump();
        // The free refill adds the phone's amount to the meter and says so.
        if (kind == 1) {
            EXPECT_EQ(profile->get_RefillMeter().get_Value(), meterBefore + 3);
            ASSERT_TRUE(game::PopupStack::get_Exists());
            ASSERT_FALSE(game::PopupStack::get_Instance().get_Popups().empty());
            EXPECT_EQ(game::PopupStack::get_Instance().get_Popups().back().message, "Your energy went up by 3.");
        }
        // The coin video pays the record's own amount in coins, says so, and is used up for the day.
        if (kind == 0) {
            EXPECT_EQ(feature->get_Key(), "double_coins");
            EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), coinsBefore + 25);
            ASSERT_TRUE(game::PopupStack::get_Exists());
            ASSERT_FALSE(game::PopupStack::get_Instance().get_Popups().empty());
            EXPECT_EQ(game::PopupStack::get_Instance().get_Popups().back().message, "You earned 25 coins.");
            // Kind 0 was available in the sweep at the top of the test, so the refusal here comes
            // from the use just made of it.
            EXPECT_FALSE(FeatureAvailability::IsAvailableById(0)) << "one use a day";
        } else {
            EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), coinsBefore);
        }
    }

    // Offline, no video is offered.
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    // Kind 3 was available in the first sweep and has not been shown since, so for it the lost
    // connection alone makes the difference.
    for (int kind : {0, 1, 3, 5}) EXPECT_FALSE(FeatureAvailability::IsAvailableById(kind)) << kind;
}
