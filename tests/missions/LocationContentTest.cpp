#include "missions/LocationContent.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/TypeRegistry.h"
#include "gamedata/LocationDefinition.h"

namespace {

using game::LocationAssetKind;
using game::LocationContent;
using game::LocationContentLoadResult;

std::shared_ptr<game::LocationDefinition> MakeLocation(const std::string& id, const std::string& scene1,
                                                       const std::string& scene2 = "") {
    auto location = engine::ScriptableObject::CreateInstance<game::LocationDefinition>();
    location->set_Id(id);
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::LocationDefinition>();
    type.FindField("sceneName1")->Set<std::string>(location.get(), type, scene1);
    type.FindField("sceneName2")->Set<std::string>(location.get(), type, scene2);
    return location;
}

class LocationContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ContentLoader::Reset();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    }
    void TearDown() override {
        LocationContent::get_SimulateContentOption().SetValue(false, false);
        game::ContentLoader::Reset();
    }
    LogCapture log;
};

TEST_F(LocationContentTest, AssetsAreFourPerSceneThenTheExtraPathsInOrder) {
    const auto location = MakeLocation("forest", "forest_a", "forest_b");
    const std::vector<std::string> extra = {"Props/Tree"};
    const std::vector<std::string> more = {"Props/Rock"};
    LocationContent content(location.get(), extra, &more);
    const std::vector<game::ContentAssetRef>& assets = content.get_Assets();
    ASSERT_EQ(assets.size(), 10u);
    EXPECT_EQ(assets[0].get_Path(), "Locations/forest_a_Scene");
    EXPECT_EQ(assets[1].get_Path(), "Locations/forest_a_Preview");
    EXPECT_EQ(assets[1].get_Kind(), LocationAssetKind::Preview);
    EXPECT_EQ(assets[7].get_Path(), "Locations/forest_b_Sounds");
    EXPECT_EQ(assets[8].get_Path(), "Props/Tree");
    EXPECT_EQ(assets[9].get_Path(), "Props/Rock");
    EXPECT_EQ(assets[9].get_Kind(), LocationAssetKind::Extra);
    EXPECT_EQ(content.GetAssetRef(LocationAssetKind::Props)->get_Path(), "Locations/forest_a_Props");
    EXPECT_EQ(content.GetAssetRef(LocationAssetKind::None)->get_Path(), "Locations/forest_b_Preview");
    EXPECT_TRUE(content.get_SceneBundles().empty());

    // A location whose first scene is empty lists the assets of the next one.
    const auto second = MakeLocation("ridge", "", "ridge_b");
    LocationContent secondContent(second.get(), {}, nullptr);
    ASSERT_EQ(secondContent.get_Assets().size(), 4u);
    EXPECT_EQ(secondContent.GetAssetRef(LocationAssetKind::Scene)->get_Path(), "Locations/ridge_b_Scene");
    EXPECT_EQ(secondContent.GetAssetRef(static_cast<LocationAssetKind>(6)), nullptr);
    EXPECT_FALSE(game::ContentAssetRef().IsValid());
}

TEST_F(LocationContentTest, ALocationOfMarkedContentTakesOnlyTheRequiredExtrasOfTheCatalogue) {
    auto catalog = std::make_shared<game::ContentCatalog>();
    for (const auto& [name, required] : std::vector<std::pair<std::string, bool>>{
             {"LocationExtra_Tent", true}, {"LocationExtra_Fence", false}, {"Other_Barn", true},
             {"LocationExtra_Well", true}}) {
        auto entry = std::make_shared<game::ContentEntry>();
        entry->set_Kind(game::ContentKind::Bundle);
        entry->set_AssetName(name);
        entry->set_Required(required);
        catalog->Register(entry);
    }
    game::ContentLoader::set_Catalog(catalog);
    const auto extrasOf = [](const game::LocationDefinition& location) {
        LocationContent content(&location, {}, nullptr);
        std::vector<std::string> paths;
        for (const game::ContentAssetRef& asset : content.get_Assets())
            if (asset.get_Kind() == LocationAssetKind::Extra) paths.push_back(asset.get_Path());
        return paths;
    };
    const auto plain = MakeLocation("forest", "forest_a");
    EXPECT_EQ(extrasOf(*plain),
              (std::vector<std::string>{"LocationExtra_Tent", "LocationExtra_Fence", "LocationExtra_Well"}));
    const auto marked = MakeLocation("ridge", "ridge_a");
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::LocationDefinition>();
    type.FindField("extraFlag")->Set<bool>(marked.get(), type, true);
    EXPECT_EQ(extrasOf(*marked), (std::vector<std::string>{"LocationExtra_Tent", "LocationExtra_Well"}));
}

TEST_F(LocationContentTest, InBuiltInResourcesEverythingIsPresentAndTheFetchAnswersOnceWithSuccess) {
    const auto location = MakeLocation("forest", "forest_a");
    LocationContent content(location.get(), {}, nullptr);
    EXPECT_TRUE(content.IsContentReady());
    EXPECT_TRUE(content.IsAssetAvailable(LocationAssetKind::Preview));
    EXPECT_TRUE(content.LoadAllNow());
    std::vector<LocationContentLoadResult> results;
    content.FetchAll([&](LocationContentLoadResult result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<LocationContentLoadResult>{LocationContentLoadResult::Ok});
    std::int64_t bytes = 0;
    EXPECT_FALSE(content.GetFetchSize(bytes));
    float progress = 0.0f;
    EXPECT_TRUE(content.GetFetchProgress(progress));
    EXPECT_FLOAT_EQ(progress, 1.0f);
}

TEST_F(LocationContentTest, SimulatedMissingContentLeavesOnlyTheStartLocationReadyAndStillAnswersTheFetch) {
    const auto start = MakeLocation("forest", "forest_a");
    const auto other = MakeLocation("canyon", "canyon_a");
    LocationContent startContent(start.get(), {}, nullptr);
    startContent.set_IsStartLocation(true);
    LocationContent otherContent(other.get(), {}, nullptr);
    LocationContent::get_SimulateContentOption().SetValue(true, false);

    EXPECT_TRUE(startContent.IsContentReady());
    EXPECT_FALSE(otherContent.IsContentReady());
    EXPECT_TRUE(startContent.IsAssetAvailable(LocationAssetKind::Scene));
    EXPECT_FALSE(otherContent.IsAssetAvailable(LocationAssetKind::Scene));
    float progress = 0.0f;
    EXPECT_TRUE(otherContent.GetFetchProgress(progress));
    EXPECT_FLOAT_EQ(progress, 0.333f);
    std::int64_t bytes = 0;
    EXPECT_TRUE(otherContent.GetFetchSize(bytes));
    EXPECT_EQ(bytes, 99 * 1048576);

    std::vector<LocationContentLoadResult> results;
    otherContent.FetchAll([&](LocationContentLoadResult result) { results.push_back(result); });
    startContent.FetchAll([&](LocationContentLoadResult result) { results.push_back(result); });
    EXPECT_EQ(results,
              (std::vector<LocationContentLoadResult>{LocationContentLoadResult::Failed, LocationContentLoadResult::Ok}));
}

TEST(LocationContentFetchTracker, ResultsComeOnceAfterEveryItemWhateverTheNames) {
    struct Case {
        const char* what;
        int failures;
        int cancels;
        LocationContentLoadResult expected;
    };
    const Case cases[] = {{"all arrived", 0, 0, LocationContentLoadResult::Ok},
                          {"one failed", 1, 2, LocationContentLoadResult::Failed},
                          {"one cancelled", 0, 1, LocationContentLoadResult::Cancelled}};
    for (const Case& c : cases) {
        std::vector<LocationContentLoadResult> results;
        LocationContent::FetchTracker tracker(3, [&](LocationContentLoadResult r) { results.push_back(r); });
        for (int i = 0; i < c.failures; ++i) tracker.CountFailure();
        for (int i = 0; i < c.cancels; ++i) tracker.CountCancel();
        tracker.Report(0);
        // Items of one name, or one item reported twice, each count once.
        tracker.Report(0);
        tracker.Report(1);
        EXPECT_TRUE(results.empty()) << c.what;
        tracker.Report(2);
        tracker.Report(2);
        tracker.Report(7);
        EXPECT_EQ(results, std::vector<LocationContentLoadResult>{c.expected}) << c.what;
        EXPECT_TRUE(tracker.get_IsDone());
    }
}

}  // namespace
