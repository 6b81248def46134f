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
#include "engine/NativeMessageQueue.h"
#include "gamedata/FeatureDefinition.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"
#include "profile/PlayerProfile.h"
#include "storage/ConfigKeys.h"

using game::FeatureAvailability;

namespace {

// The shipped game data, configuration and phone, with the feature gate set up as the start-up does.
class ShippedFeatureVideo : public ShippedGameData {
protected:
    void SetUp() override {
        ShippedGameData::SetUp();
        game::ConfigKeys::Reset();
        game::ContentStore::Initialize();  // the shipped configuration
        platform::VideoAdClient::get_Instance().Reset();
        game::VideoAdZones::ResetConfigured();
        FeatureAvailability::Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Load(platform::DeviceProfile::DefaultPath(ShippedAssetsDir())).ApplyToEngine();
        profile = std::make_unique<game::PlayerProfile>();
        game::PlayerProfile::SetInstance(profile.get());
        FeatureAvailability::Initialize();
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        game::ConfigKeys::Reset();
        game::ContentStore::Shutdown();
        ShippedGameData::TearDown();
    }

    std::unique_ptr<game::PlayerProfile> profile;
};

}  // namespace

TEST_F(ShippedFeatureVideo, OnlyThePostMissionOffersVideoIsOfferedAndItsRewardFindsItsFeature) {
    // Kinds 0 to 4 stay switched off by the game settings' defaults; the plain video has no zone.
    std::vector<bool> available;
    for (int kind = 0; kind <= game::VideoAdZones::PlainVideoKind; ++kind)
        available.push_back(FeatureAvailability::IsAvailableById(kind));
    EXPECT_EQ(available, (std::vector<bool>{false, false, false, false, false, true, false}));

    const game::FeatureDefinition* offer = Database().FindFeatureOfKind(5);
    ASSERT_NE(offer, nullptr);
    FeatureAvailability::ShowForKind(5);
    EXPECT_EQ(FeatureAvailability::get_Shown(), (std::vector<std::string>{offer->get_Key()}));
    EXPECT_EQ(FeatureAvailability::get_CurrentRequest().get_First(), offer);
    (void)engine::NativeMessageQueue::Drain();
    // The phone's reward named the feature and matched the request, which is used up.
    EXPECT_EQ(FeatureAvailability::get_CurrentRequest().get_First(), nullptr) << log.Dump();
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Feature gate")) << log.Dump();

    // Offline, the offer's video is not offered either.
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(FeatureAvailability::IsAvailableById(5));
}
