/*
 * Checks small store and offer pieces: the placement badge, the video offer row and the logger of
 * offer taps. Device state comes from a JSON profile applied to the engine, and feature records
 * come from documents written to temporary assets and loaded through the game database. Tests
 * change that state, step the engine so components pick it up, and read the widgets. Nearly all of
 * these services are process-wide, so TearDown resets them one by one.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsEventSender.h"
#include "app/AppRoot.h"
#include "app/GameSingletons.h"
#include "app/EventScheduler.h"
#include "common/AnalyticsSpool.h"
#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "core/FeatureAvailability.h"
#include "core/VideoAdZones.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ObjectPair.h"
#include "platform/DeviceProfile.h"
#include "platform/KontagentClient.h"
#include "platform/VideoAdClient.h"
#include "presentation/ImpactEffects.h"
#include "screens/AnalyticsRoot.h"
#include "screens/OfferTapLogger.h"
#include "screens/PlacementBadge.h"
#include "screens/VideoAdListItem.h"
#include "services/ReachabilityRelay.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

// A profile template: %COUNT% stands where the badge's number goes and is filled in before
// parsing, so the text must keep that marker.
constexpr const char* kDevice =
    R"({"services": {"videoAds": {"zones": {"z5": {"video": true, "rewarded": true, "amount": 1, "rewardName": "x"}}},)"
    R"( "contentPlacement": {"notificationValues": {"more_games": "%COUNT%"}}}})";

// A device whose placement badge counts `count` and whose video zone of
// feature kind 5 is ready.
void ApplyDevice(int count) {
    // The 7 is the length of "%COUNT%". If the marker were missing, find would return npos and
    // replace would throw.
    std::string text = kDevice;
    text.replace(text.find("%COUNT%"), 7, std::to_string(count));
    platform::DeviceProfile::Parse(text, "test").ApplyToEngine();
}

class PlacementAndOfferItemsTest : public ::testing::Test {
protected:
    // The engine must exist before the profile is applied. Each test starts online, with the video
    // zone ready and nothing waiting for the badge.
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        ApplyDevice(0);
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The engine is destroyed before the game singletons are reset, so objects left in it go while
    // those still exist. Reachability and the device profile are set back last, because a test may
    // have gone offline or changed the count.
    void TearDown() override {
        game::FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        world.reset();
        engine::Application::CancelQuit();
        game::ResetGameSingletons();
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
    }

    TempAssets assets;
    std::unique_ptr<engine::Engine> world;
};

TEST_F(PlacementAndOfferItemsTest, TheBadgeShowsAWaitingCountAndHidesAtZero) {
    // Stays inactive until both widgets are assigned, so the badge never wakes half wired.
    engine::GameObject* object = engine::GameObject::Create("Badge");
    object->SetActive(false);
    auto* badge = object->AddComponent<game::PlacementBadge>();
    badge->badgeWidget = engine::GameObject::Create("Back")->AddComponent<game::VromiWidget>();
    badge->countText = engine::GameObject::Create("Count")->AddComponent<game::VromiText>();
    object->SetActive(true);
    // Going back to 0 after 3 shows that the badge hides again and not just that it starts hidden.
    // The text follows the count even while hidden, so it reads "0" at the end.
    const struct {
        int count;
        bool visible;
    } steps[] = {{0, false}, {3, true}, {0, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        ApplyDevice(step.count);
        // The badge picks up the new count during a frame, not when the profile is applied.
        world->Step();
        EXPECT_EQ(badge->badgeWidget->get_Visible(), step.visible);
        EXPECT_EQ(badge->countText->get_Visible(), step.visible);
        EXPECT_EQ(badge->countText->get_Text(), std::to_string(step.count));
    }
    badge->countText = nullptr;
    // A count of 5 would show the badge if the text were still set; with one widget missing the
    // other stays hidden too.
    badge->Show(5);
    EXPECT_FALSE(badge->badgeWidget->get_Visible()) << "both widgets are needed";
}

TEST_F(PlacementAndOfferItemsTest, AnOfferRowFollowsItsFeaturesAvailability) {
    // Starts from an empty database and a fresh loader, so the table written below is the one that
    // gets loaded.
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Features", "Features"}}));
    assets.WriteResource("GameData/Features",
                         DataAssetDocument("FeatureDefinition", {{{"key", "video"}, {"kind", "5"}, {"titleKey", "video_title"}}}));
    // Belongs between the writes and the load, so that the load reads the new documents and not
    // earlier results.
    TempAssets::ForgetLoaded();
    game::GameDatabase::get_Instance().LoadAllTables();
    game::VideoAdZones::Zones zones;
    // Ties feature kind 5, the kind of the record above, to the profile's zone "z5". That zone has
    // a video ready, which is why the button is enabled below.
    zones.Set(5, "z5");
    game::FeatureAvailability::InitializeWith(zones);
    game::FeatureDefinition* feature = nullptr;
    // The table holds one record, so the last one visited is the one wanted.
    for (game::FeatureDefinition* record : game::GameDatabase::get_Instance().GetAllFeatures()) feature = record;
    ASSERT_NE(feature, nullptr);

    auto* row = engine::GameObject::Create("Offer")->AddComponent<game::VideoAdListItem>();
    game::VideoAdItemData& data = row->get_Data();
    data.titleText = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
    data.offerButton = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
    // The row takes its item as an any holding a pair, with the feature first and the second slot
    // empty.
    row->SetItem(std::any(game::ObjectPair(feature, nullptr)));
    // No text is set for this key, so the key itself appears in brackets.
    EXPECT_EQ(data.titleText->get_Text(), "[video_title]");
    ASSERT_FALSE(data.offerButton->get_Disabled()) << "the zone is ready";
    // Runs the getter as a tap would: the action's data must be a pair that carries the same
    // feature record.
    const auto sent = std::any_cast<game::ObjectPair>(data.offerButton->get_ActionDataGetter()());
    EXPECT_EQ(sent.get_First(), feature);

    // The change alone does not touch the button; the row notices it in the next frame.
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    world->Step();
    EXPECT_TRUE(data.offerButton->get_Disabled()) << "offline on the next refresh";

    // An item of the wrong type leaves the row without a pair but doesn't throw, and the title
    // written earlier stays.
    row->SetItem(std::any(std::string("not a pair")));
    EXPECT_FALSE(data.get_Pair().has_value());
    EXPECT_EQ(data.titleText->get_Text(), "[video_title]");
}

// Covers the wiring that the previous test does by hand: here the prefab's references fill the
// row's fields. The record also has a text key, which must end up on the button's label.
TEST_F(PlacementAndOfferItemsTest, AnOfferRowPrefabSetsItsWidgetsAndTheButtonLabelShowsTheFeaturesText) {
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Features", "Features"}}));
    assets.WriteResource("GameData/Features",
                         DataAssetDocument("FeatureDefinition", {{{"key", "video"}, {"kind", "5"}, {"titleKey", "video_title"},
                                                                  {"textKey", "video_text"}}}));
    // References are resolved by id: the row's title is component 4, its button is component 6,
    // and the button's label is component 8. Changing an id means changing the reference to it as
    // well.
    assets.Write("Resources/UI/TestOfferRow.prefab.json", R"({"objects": [{"id": 1, "name": "Offer", "active": true,
  "components": [{"id": 2, "type": "VideoAdListItem", "fields": {"titleText": {"ref": 4}, "offerButton": {"ref": 6}}}],
  "children": [{"id": 3, "name": "Title", "active": true, "components": [{"id": 4, "type": "VromiText"}]},
               {"id": 5, "name": "Button", "active": true,
                "components": [{"id": 6, "type": "VromiButton", "fields": {"labelText": {"ref": 8}}}],
                "children": [{"id": 7, "name": "Label", "active": true, "components": [{"id": 8, "type": "VromiText"}]}]}]}]})");
    TempAssets::ForgetLoaded();
    game::GameDatabase::get_Instance().LoadAllTables();
    game::FeatureDefinition* feature = nullptr;
    for (game::FeatureDefinition* record : game::GameDatabase::get_Instance().GetAllFeatures()) feature = record;
    ASSERT_NE(feature, nullptr);
    // The path leaves out the Resources folder and the .prefab.json ending used when the file was
    // written.
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestOfferRow");
    ASSERT_NE(prefab, nullptr);
    // Instantiate returns the base type, so the copy is cast back before its row is looked up.
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<game::VideoAdListItem>();
    game::VideoAdItemData& data = row->get_Data();
    // All three references are checked first, because the text checks below go through them.
    ASSERT_NE(data.titleText.get(), nullptr);
    ASSERT_NE(data.offerButton.get(), nullptr);
    ASSERT_NE(data.offerButton->labelText.get(), nullptr);
    row->SetItem(std::any(game::ObjectPair(feature, nullptr)));
    EXPECT_EQ(data.titleText->get_Text(), "[video_title]");
    EXPECT_EQ(data.offerButton->labelText->get_Text(), "[video_text]");
}

TEST_F(PlacementAndOfferItemsTest, TheTapLoggerReportsEarnOfferTapsAndLetsThemGoOn) {
    (void)StartAnalyticsUnderRoot();

    auto* logger = engine::GameObject::Create("Logger")->AddComponent<game::OfferTapLogger>();
    // Counts the parameters equal to the tap label over all recorded analytics calls, so one
    // logged tap adds one.
    const auto taps = [] {
        int found = 0;
        for (const auto& call : platform::KontagentClient::Calls())
            for (const auto& [key, value] : call.params)
                if (value == game::OfferTapLogger::EarnOffersTapLabel) ++found;
        return found;
    };
    // An empty or unrelated action is neither claimed nor logged.
    EXPECT_FALSE(logger->HandleAction("", nullptr, {}));
    EXPECT_FALSE(logger->HandleAction("OpenStore", nullptr, {}));
    EXPECT_EQ(taps(), 0);
    EXPECT_FALSE(logger->HandleAction(game::OfferTapLogger::OpenEarnOffersAction, nullptr, {}))
        << "the global handler still opens the offers";
    EXPECT_EQ(taps(), 1);
    // The analytics services were started by this test alone, and the fixture's TearDown does not
    // reset them.
    ResetAnalyticsServices();
}

TEST_F(PlacementAndOfferItemsTest, TheDefaultSettingRemovesTheTapLoggerAtStart) {
    engine::GameObject* object = engine::GameObject::Create("Logger");
    // A tracked reference reads as null once its object is destroyed, whereas the raw pointer
    // would dangle.
    const engine::Ref<engine::GameObject> held(object);
    ASSERT_TRUE(game::GameSettings::GetFlag89()) << "the shipped default";
    // Start is called by hand and the step follows, because the object only has to be gone once
    // that frame is over.
    object->AddComponent<game::OfferTapLogger>()->Start();
    world->Step();
    EXPECT_EQ(held.get(), nullptr);
}

}  // namespace
