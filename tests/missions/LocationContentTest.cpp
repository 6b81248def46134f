/*
 * Checks how a location's list of assets is put together and how it is then fetched, measured,
 * loaded and released. Tests make a definition, wrap it in a content object and compare its
 * answers, first with built-in resources, then with content simulated as missing, then in
 * asset-bundle mode over a catalogue of stub entries. A stub holds back a download's callback
 * until the test finishes it, so the test picks the order and status of arrivals. The loader and
 * the simulate switch are shared state, which the fixtures reset.
 */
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
#include "content/ContentRequest.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/TypeRegistry.h"
#include "gamedata/LocationDefinition.h"
#include "common/BundleCatalog.h"

namespace {

using game::LocationAssetKind;
using game::LocationContent;
using game::LocationContentLoadResult;
using Status = game::ContentRequestStatus;

// Builds a definition with one or two scenes. The scene names are written by field name through
// the type registry, so these strings must match the registered fields. Tests hold the returned
// pointer while the content made from its raw pointer is in use.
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
        // The switch is a shared option that outlives the test; left on, it would make the content
        // of later tests look missing.
        LocationContent::get_SimulateContentOption().SetValue(false, false);
        game::ContentLoader::Reset();
    }
    LogCapture log;
};

TEST(LocationContentOption, TheSimulateSwitchIsOnTheDebugPageFromTheStartAndOff) {
    // Looked up by name, before anything asks the class for it.
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    game::DebugOption* found = nullptr;
    for (int at = 0; at < page.get_Count(); ++at)
        if (page.GetOption(at).get_Name() == LocationContent::kSimulateOptionName) found = &page.GetOption(at);
    ASSERT_NE(found, nullptr);
    // Comparing addresses shows that the page holds the very object the class hands out, not a
    // second option of the same name.
    EXPECT_EQ(found, &LocationContent::get_SimulateContentOption());
    EXPECT_FALSE(LocationContent::get_SimulateContentOption().get_BoolValue());
}

TEST_F(LocationContentTest, AssetsAreFourPerSceneThenTheExtraPathsInOrder) {
    const auto location = MakeLocation("forest", "forest_a", "forest_b");
    const std::vector<std::string> extra = {"Props/Tree"};
    const std::vector<std::string> more = {"Props/Rock"};
    LocationContent content(location.get(), extra, &more);
    const std::vector<game::ContentAssetRef>& assets = content.get_Assets();
    // Two scenes of four assets give indexes 0 to 7, then each extra list adds one path, at 8 and
    // 9. Index 7 is therefore the last asset of the second scene.
    ASSERT_EQ(assets.size(), 10u);
    EXPECT_EQ(assets[0].get_Path(), "Locations/forest_a_Scene");
    EXPECT_EQ(assets[1].get_Path(), "Locations/forest_a_Preview");
    EXPECT_EQ(assets[1].get_Kind(), LocationAssetKind::Preview);
    EXPECT_EQ(assets[7].get_Path(), "Locations/forest_b_Sounds");
    EXPECT_EQ(assets[8].get_Path(), "Props/Tree");
    EXPECT_EQ(assets[9].get_Path(), "Props/Rock");
    EXPECT_EQ(assets[9].get_Kind(), LocationAssetKind::Extra);
    EXPECT_EQ(content.GetAssetRef(LocationAssetKind::Props)->get_Path(), "Locations/forest_a_Props");
    // The kind works as a position in the list, so with ten assets None still answers one, the
    // sixth, instead of null.
    EXPECT_EQ(content.GetAssetRef(LocationAssetKind::None)->get_Path(), "Locations/forest_b_Preview");
    EXPECT_TRUE(content.get_SceneBundles().empty());

    // A location whose first scene is empty lists the assets of the next one.
    const auto second = MakeLocation("ridge", "", "ridge_b");
    LocationContent secondContent(second.get(), {}, nullptr);
    // Four and not eight, because an empty scene name adds no assets.
    ASSERT_EQ(secondContent.get_Assets().size(), 4u);
    EXPECT_EQ(secondContent.GetAssetRef(LocationAssetKind::Scene)->get_Path(), "Locations/ridge_b_Scene");
    // The value 6 lies past the four listed assets, so the look-up answers null; a caller has to
    // allow for that.
    EXPECT_EQ(secondContent.GetAssetRef(static_cast<LocationAssetKind>(6)), nullptr);
    EXPECT_FALSE(game::ContentAssetRef().IsValid());
}

TEST_F(LocationContentTest, ALocationOfMarkedContentTakesOnlyTheRequiredExtrasOfTheCatalogue) {
    (void)InstallBundleCatalog(
        {{"LocationExtra_Tent", true}, {"LocationExtra_Fence", false}, {"Other_Barn", true}, {"LocationExtra_Well", true}});
    // Drops the scene assets, so the expectations name just the extras in list order. The paths
    // are copied out because the content object ends with the call.
    const auto extrasOf = [](const game::LocationDefinition& location) {
        LocationContent content(&location, {}, nullptr);
        std::vector<std::string> paths;
        for (const game::ContentAssetRef& asset : content.get_Assets())
            if (asset.get_Kind() == LocationAssetKind::Extra) paths.push_back(asset.get_Path());
        return paths;
    };
    const auto plain = MakeLocation("forest", "forest_a");
    // The name decides first: Other_Barn stays out for lack of the LocationExtra_ prefix, although
    // its row says true. Fence gets in here although its row says false.
    EXPECT_EQ(extrasOf(*plain),
              (std::vector<std::string>{"LocationExtra_Tent", "LocationExtra_Fence", "LocationExtra_Well"}));
    const auto marked = MakeLocation("ridge", "ridge_a");
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::LocationDefinition>();
    // With this flag set the row's own value counts as well, so Fence drops out and Tent and Well
    // remain.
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
    // The answer must come before FetchAll returns, since the results are compared straight after
    // the call.
    content.FetchAll([&](LocationContentLoadResult result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<LocationContentLoadResult>{LocationContentLoadResult::Ok});
    std::int64_t bytes = 0;
    // False means that there is no size to report, while progress still answers true with a full
    // 1.0.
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
    // Switched on after both contents were built, so the answers below must follow the switch at
    // the time of asking and not at construction.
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
    // The product is 103,809,024, which fits an int before it is compared with the 64-bit count.
    EXPECT_EQ(bytes, 99 * 1048576);

    std::vector<LocationContentLoadResult> results;
    otherContent.FetchAll([&](LocationContentLoadResult result) { results.push_back(result); });
    startContent.FetchAll([&](LocationContentLoadResult result) { results.push_back(result); });
    // Both answers arrive during their own calls, so they stand in call order: the other location
    // fails, the start location succeeds.
    EXPECT_EQ(results,
              (std::vector<LocationContentLoadResult>{LocationContentLoadResult::Failed, LocationContentLoadResult::Ok}));
}

// A catalogue entry whose presence, loading, download and release the test
// steers: a download waits until the test finishes it with a status.
class StubEntry : public game::ContentEntry {
public:
    // Setting an asset is what makes an entry count as loaded; tests undo it with set_Asset({}).
    // Presence is held separately, so an entry can be present without being loaded.
    StubEntry(const std::string& assetName, bool present, bool loaded, std::int64_t bytes) : available(present) {
        set_Kind(game::ContentKind::Bundle);
        set_AssetName(assetName);
        set_Size(bytes);
        if (loaded) set_Asset(1);
    }
    // Counts the call and keeps the callback without running it, so the download stays open until
    // Finish. There is room for one callback: a second download before Finish would replace the
    // first.
    void Download(CompletedCallback onCompleted, StartedCallback, int, bool) override {
        ++downloads;
        pending = std::move(onCompleted);
    }
    // Loads within the call and never uses the callback. An absent or already loaded entry answers
    // false.
    bool BeginLoad(LoadedCallback) override {
        if (!available || get_IsLoaded()) return false;
        set_Asset(1);
        return true;
    }
    // Only counts the call; the asset and the presence stay as they were, so a test can release
    // the same entry again.
    bool Release(bool) override {
        ++releases;
        return true;
    }
    [[nodiscard]] bool get_IsAvailable() const override { return available; }
    // A present entry is complete whatever the progress field holds; the field matters only while
    // the entry is absent.
    [[nodiscard]] float get_Progress() override { return available ? 1.0f : progress; }
    // Ends the running download; a successful one leaves the content present.
    void Finish(Status status) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(pending) << get_AssetName() << " was not fetched";
        game::ContentRequest request(get_AssetName(), "", game::ContentRequestKind::Download, "", get_Size(), 0);
        request.set_Status(status);
        // Set before the callback runs, so code that looks at the entry from inside it already
        // finds the content present.
        if (status == Status::Ok) available = true;
        // Moved out and cleared before the call, so a callback that starts a new download can
        // store its own without having it wiped afterwards.
        CompletedCallback done = std::move(pending);
        pending = nullptr;
        done(*this, request);
    }

    bool available;
    float progress = 0.0f;
    int downloads = 0;
    int releases = 0;
    CompletedCallback pending;
};

// Location "forest" of one scene in asset-bundle mode: its four scene assets,
// one catalogue extra, one scene bundle (and a bundle of another scene), and a
// listed extra path that the catalogue does not know.
class LocationContentBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        catalog = std::make_shared<game::ContentCatalog>();
        for (const char* kind : {"Scene", "Preview", "Props", "Sounds"})
            scene.push_back(Add(std::string("Locations/forest_a_") + kind, 100));
        extra = Add("LocationExtra_Tent", 50);
        bundle = Add("Scene_forest_a", 1000);
        // Differs from the size of 1000 so that the size test can tell which of the two is
        // counted.
        bundle->set_DownloadSize(400);
        Add("Scene_canyon_a", 700);
        // The catalogue is filled and installed before the content is created, so that the content
        // can find its extra and its scene bundle there.
        game::ContentLoader::set_Catalog(catalog);
        location = MakeLocation("forest", "forest_a");
        const std::vector<std::string> listed = {"Props/NotInTheCatalogue"};
        content = std::make_unique<LocationContent>(location.get(), listed, nullptr);
    }
    void TearDown() override {
        // Dropped first, while the loader still has its mode and catalogue.
        content.reset();
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
    }
    // Registers an entry that starts present and loaded. The caller gets the same object as the
    // catalogue, so changing a field later changes what the content sees.
    std::shared_ptr<StubEntry> Add(const std::string& name, std::int64_t bytes) {
        auto entry = std::make_shared<StubEntry>(name, true, true, bytes);
        catalog->Register(entry);
        return entry;
    }
    // Starts a fetch and returns a copy of the answers given during the call. Later answers go to
    // the results member, so an empty return means that the fetch is still waiting.
    std::vector<LocationContentLoadResult> FetchAll() {
        results.clear();
        content->FetchAll([this](LocationContentLoadResult result) { results.push_back(result); });
        return results;
    }

    LogCapture log;
    std::shared_ptr<game::ContentCatalog> catalog;
    std::vector<std::shared_ptr<StubEntry>> scene;
    std::shared_ptr<StubEntry> extra;
    std::shared_ptr<StubEntry> bundle;
    std::shared_ptr<game::LocationDefinition> location;
    std::unique_ptr<LocationContent> content;
    std::vector<LocationContentLoadResult> results;
};

TEST_F(LocationContentBundleTest, ContentIsReadyOnlyWithEveryAssetAndSceneBundlePresent) {
    // Four scene assets, then the listed path, then the catalogue's extra: listed paths come
    // before those found in the catalogue.
    ASSERT_EQ(content->get_Assets().size(), 6u);
    EXPECT_EQ(content->get_Assets()[4].get_Path(), "Props/NotInTheCatalogue");
    EXPECT_EQ(content->get_Assets()[5].get_Path(), "LocationExtra_Tent");
    // The catalogue also holds Scene_canyon_a, which must stay out because this location has no
    // such scene.
    ASSERT_EQ(content->get_SceneBundles().size(), 1u);
    EXPECT_EQ(content->get_SceneBundles()[0], bundle);
    // Kind 4 is no single asset: the look-up says so and answers the fifth asset.
    EXPECT_EQ(content->GetAssetRef(LocationAssetKind::Extra)->get_Path(), "Props/NotInTheCatalogue");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "not looked up by kind"));
    EXPECT_TRUE(content->IsContentReady()) << "a path without a catalogue entry counts as present";
    EXPECT_TRUE(content->LoadAllNow());

    bundle->available = false;
    EXPECT_FALSE(content->IsContentReady());
    bundle->available = true;
    // Index 1 is the Preview, so that kind turns unavailable while Scene stays available.
    scene[1]->available = false;
    EXPECT_FALSE(content->IsContentReady());
    EXPECT_FALSE(content->IsAssetAvailable(LocationAssetKind::Preview));
    EXPECT_TRUE(content->IsAssetAvailable(LocationAssetKind::Scene));

    // Loading now loads what is present and fails for what is not.
    scene[0]->set_Asset({});
    scene[1]->set_Asset({});
    // Both entries are unloaded but only the first is present. The call must report failure for
    // the second and still have loaded the first.
    EXPECT_FALSE(content->LoadAllNow());
    EXPECT_TRUE(scene[0]->get_IsLoaded());
    scene[1]->available = true;
    EXPECT_TRUE(content->LoadAllNow());
    EXPECT_TRUE(scene[1]->get_IsLoaded());
}

TEST_F(LocationContentBundleTest, FetchAllAnswersOnceAfterItsLastItemWithTheWorstOutcome) {
    // Everything loaded and present: an answer of success at once, nothing fetched.
    EXPECT_EQ(FetchAll(), std::vector<LocationContentLoadResult>{LocationContentLoadResult::Ok});
    EXPECT_EQ(scene[0]->downloads + bundle->downloads + extra->downloads, 0);

    struct Case {
        const char* what;
        Status asset;
        Status sceneBundle;
        LocationContentLoadResult expected;
    };
    // Failed outranks Cancelled, and Cancelled outranks Ok, whichever item it comes from. A Failed
    // asset with a Cancelled bundle gives Failed, and FailedMarked counts as a failure too.
    const Case cases[] = {
        {"both arrive", Status::Ok, Status::Ok, LocationContentLoadResult::Ok},
        {"one cancelled, none failed", Status::Cancelled, Status::Ok, LocationContentLoadResult::Cancelled},
        {"bundle cancelled", Status::Ok, Status::Cancelled, LocationContentLoadResult::Cancelled},
        {"a failure outweighs a cancellation", Status::Failed, Status::Cancelled, LocationContentLoadResult::Failed},
        {"a marked failure", Status::Ok, Status::FailedMarked, LocationContentLoadResult::Failed},
    };
    for (const Case& c : cases) {
        // An Ok in an earlier case leaves an entry present, so each case makes these two absent
        // and unloaded again. The others stay loaded and need no download.
        for (StubEntry* entry : {scene[2].get(), bundle.get()}) {
            entry->available = false;
            entry->set_Asset({});
        }
        EXPECT_TRUE(FetchAll().empty()) << c.what;
        EXPECT_EQ(scene[2]->downloads, 1) << c.what;
        EXPECT_EQ(bundle->downloads, 1) << c.what;
        EXPECT_EQ(scene[0]->downloads, 0) << c.what << ": a loaded asset is not fetched";
        // Even a failed or cancelled asset must not end the fetch early; the outcome is kept until
        // the bundle is in.
        scene[2]->Finish(c.asset);
        EXPECT_TRUE(results.empty()) << c.what << ": the bundle is still out";
        bundle->Finish(c.sceneBundle);
        EXPECT_EQ(results, std::vector<LocationContentLoadResult>{c.expected}) << c.what;
        // The counters go back to zero so that the next case can again expect exactly one download
        // of each.
        scene[2]->downloads = bundle->downloads = 0;
    }
}

TEST_F(LocationContentBundleTest, UnloadAllKeepsTheKeptKindsAndReleasesEverySceneBundle) {
    content->UnloadAll({LocationAssetKind::Preview});
    // Index 1 is the Preview, the kind named to be kept, so it expects no release and the other
    // three expect one.
    for (std::size_t i = 0; i < scene.size(); ++i) EXPECT_EQ(scene[i]->releases, i == 1 ? 0 : 1) << i;
    EXPECT_EQ(extra->releases, 1);
    EXPECT_EQ(bundle->releases, 1);
    // With nothing kept the Preview goes too; its count of 1 shows that the first call really left
    // it alone.
    content->UnloadAll({});
    EXPECT_EQ(scene[1]->releases, 1);
}

TEST_F(LocationContentBundleTest, SizeAndProgressCountTheCatalogueSizesOfWhatIsStillToFetch) {
    // Four scene assets of 100, the extra of 50 and the bundle's download size of 400;
    // the uncatalogued path has no size.
    std::int64_t bytes = 0;
    ASSERT_TRUE(content->GetFetchSize(bytes));
    // The sum is 850, with the bundle at its download size of 400 and not 1000. All entries are
    // present and loaded here, so what is already there is not subtracted.
    EXPECT_EQ(bytes, 4 * 100 + 50 + 400);
    float progress = 0.0f;
    EXPECT_TRUE(content->GetFetchProgress(progress));
    EXPECT_FLOAT_EQ(progress, 1.0f) << "ready content is complete";

    bundle->available = false;
    bundle->progress = 0.5f;
    scene[3]->available = false;
    scene[3]->progress = 0.25f;  // left from an earlier fetch: no request runs for it
    EXPECT_TRUE(content->GetFetchProgress(progress));
    // Three present scene assets give 300, the Sounds asset 0, the extra 50 and the half-fetched
    // bundle 200, so 550 of 850 bytes, about 0.647. Each item weighs by its size.
    EXPECT_FLOAT_EQ(progress, (3 * 100.0f + 0.0f + 50.0f + 200.0f) / 850.0f);
    // Starts at 1 so that the 0 expected below must have been written by the call.
    float assetProgress = 1.0f;
    EXPECT_TRUE(content->GetAssetRef(LocationAssetKind::Sounds)->GetProgress(assetProgress));
    EXPECT_FLOAT_EQ(assetProgress, 0.0f) << "an asset without a running request has made no progress";

    // Nothing sized at all (the catalogue's extras go to every location): no size to report.
    game::ContentLoader::set_Catalog(std::make_shared<game::ContentCatalog>());
    const auto ridge = MakeLocation("ridge", "");
    // An empty scene name and an empty catalogue leave just the listed path, which has no size.
    LocationContent bare(ridge.get(), {"Props/NotInTheCatalogue"}, nullptr);
    EXPECT_FALSE(bare.GetFetchSize(bytes));
    // The variable still held 850 from the first query, so the failed call itself must have
    // written -1.
    EXPECT_EQ(bytes, -1);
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
        // Expects three items, reported by index 0 to 2. Failures and cancellations are counted
        // apart from the reports, and in these cases before them, so the outcome is settled by the
        // time the last item is in.
        LocationContent::FetchTracker tracker(3, [&](LocationContentLoadResult r) { results.push_back(r); });
        for (int i = 0; i < c.failures; ++i) tracker.CountFailure();
        // One failure beside two cancellations still gives Failed: the kind of outcome decides,
        // not the larger count.
        for (int i = 0; i < c.cancels; ++i) tracker.CountCancel();
        tracker.Report(0);
        // Items of one name, or one item reported twice, each count once.
        tracker.Report(0);
        tracker.Report(1);
        // Three reports have been made but they cover only items 0 and 1, so the tracker must
        // still wait for item 2.
        EXPECT_TRUE(results.empty()) << c.what;
        tracker.Report(2);
        tracker.Report(2);
        // An index outside 0 to 2 must be ignored, and like the repeated 2 it must not bring a
        // second answer.
        tracker.Report(7);
        EXPECT_EQ(results, std::vector<LocationContentLoadResult>{c.expected}) << c.what;
        EXPECT_TRUE(tracker.get_IsDone());
    }
}

}  // namespace
