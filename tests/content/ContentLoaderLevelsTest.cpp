/*
 * Drives level loads through ContentLoader's static interface against a real engine and scene
 * files written to a temporary assets folder. A request creates a record under its path, the
 * engine's frames advance the load, a callback receives the LevelLoadResult, and the record is
 * then dropped so the path can be asked for again. Outside a frame a synchronous load reports
 * before the call returns, while an asynchronous one needs frames to be stepped. Loading mode,
 * catalogue and records are static state shared between tests, so the fixture resets the mode,
 * catalogue, scenes and resources around a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

namespace {

using game::ContentLoader;
using game::LevelLoadResult;
using game::LevelLoadStatus;

// The match is exact and covers root objects only. It reads the current Engine, so one must exist
// when this is called.
bool HasRoot(const std::string& name) {
    for (engine::GameObject* root : engine::Engine::Current()->GetRootGameObjects())
        if (root->get_name() == name) return true;
    return false;
}

// Members are destroyed in reverse order of declaration, so the assets folder outlives the engine
// that reads from it.
class LevelLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // Three kinds of scene are set up: Forest is listed and well formed, Broken is listed but
        // its JSON stops in mid-object, and Unwritten is listed without a file.
        assets.Write("BuildSettings.json",
                     R"({"productName": "LevelTests", "version": "1.0", "scenes": ["Forest", "Broken", "Unwritten"]})");
        assets.Write("Scenes/Forest.json", R"({"objects": [{"name": "ForestRoot"}]})");
        assets.Write("Scenes/Broken.json", R"({"objects": [{"name": )");
        // The mode is decided once and later sets are ignored, so it has to be reset before
        // SetLoadingMode can take effect.
        ContentLoader::ResetLoadingMode();
        ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
        world = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the static scene and resource tables it works with are
        // still filled. Those tables outlive the fixture and would otherwise carry over into the
        // next test.
        world.reset();
        engine::SceneManager::Reset();
        engine::Resources::UnloadAll();
        ContentLoader::set_Catalog(nullptr);
        ContentLoader::ResetLoadingMode();
    }

    // Loads and records every result the callback gets.
    std::shared_ptr<game::LevelLoadRecord> Load(const std::string& path, bool additive, bool asynchronous) {
        return ContentLoader::LoadLevel(path, additive, asynchronous,
                                        [this](const LevelLoadResult& result) { results.push_back(result); });
    }
    // Returns at once if a synchronous load has already reported. Running out of frames is not
    // signalled, so callers must check the size of results themselves.
    void StepUntilDone(int maxFrames = 20) {
        for (int i = 0; i < maxFrames && results.empty(); ++i) world->Step();
    }

    TempAssets assets;
    std::unique_ptr<engine::Engine> world;
    std::vector<LevelLoadResult> results;
    LogCapture log;
};

TEST_F(LevelLoading, EachOfTheFourFormsLoadsTheBareFileNameAndReportsLoaded) {
    struct Case {
        const char* name;
        bool additive;
        bool asynchronous;
    };
    const Case cases[] = {
        {"single", false, false},
        {"additive", true, false},
        {"single asynchronous", false, true},
        {"additive asynchronous", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        (void)engine::GameObject::Create("Old");
        bool recordSeenInCallback = false;
        // The fixture's Load is not used here because the callback must also look up the record
        // while it runs.
        auto record = ContentLoader::LoadLevel("Levels/Forest.level", c.additive, c.asynchronous,
                                               [&](const LevelLoadResult& result) {
                                                   results.push_back(result);
                                                   // Finding the record here shows that the path stays
                                                   // registered until the callback has returned; the
                                                   // load count of 0 checked further down shows it is
                                                   // dropped afterwards. Taking a record also sets its
                                                   // progress to 0, so the final 1.0 read after the
                                                   // frame has to be written after the callback.
                                                   auto seen = ContentLoader::TakeLevelRecord("Levels/Forest.level");
                                                   recordSeenInCallback = seen != nullptr;
                                               });
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->get_Name(), "Levels/Forest.level");
        if (!c.asynchronous) {
            // Outside a frame the synchronous load completes within the call.
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(record->get_Operation(), nullptr);
        } else {
            EXPECT_TRUE(results.empty());
            ASSERT_NE(record->get_Operation(), nullptr);
            // Progress is sampled once after each frame. A load gives 0.3, then 0.6, and ends on
            // 1.0, so at least three samples are needed for the first two and the last to be
            // different readings.
            std::vector<float> seen;
            for (int frame = 0; frame < 10 && results.empty(); ++frame) {
                world->Step();
                seen.push_back(record->get_Progress());
            }
            ASSERT_EQ(results.size(), 1u);
            ASSERT_GE(seen.size(), 3u);
            EXPECT_FLOAT_EQ(seen[0], 0.3f);
            EXPECT_FLOAT_EQ(seen[1], 0.6f);
            EXPECT_FLOAT_EQ(seen.back(), 1.0f);
        }
        EXPECT_TRUE(recordSeenInCallback);
        EXPECT_EQ(results[0].get_Status(), LevelLoadStatus::Loaded);
        EXPECT_EQ(results[0].get_Name(), "Levels/Forest.level");
        EXPECT_FALSE(results[0].get_Data().has_value());
        // The test still holds the record through its shared pointer, so this count tells whether
        // the loader itself has let go of it.
        EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 0);
        EXPECT_TRUE(HasRoot("ForestRoot"));
        // A single load replaces the scene and removes Old, an additive one leaves it. The
        // additive case passes its Old on to the next case, so the single asynchronous load has
        // two objects of that name to remove.
        EXPECT_EQ(HasRoot("Old"), c.additive);
        // One more frame gives a duplicate report the chance to arrive before the size is checked
        // again.
        world->Step();
        EXPECT_EQ(results.size(), 1u);
    }
}

// Covers three causes of failure: a name absent from the build list, a listed scene without a
// file, and a scene file that does not parse. The outcome is the same for them in both synchronous
// and asynchronous form.
TEST_F(LevelLoading, ALevelThatDidNotLoadIsReportedFailedOnce) {
    struct Case {
        const char* path;
        bool additive;
        bool asynchronous;
    };
    const Case cases[] = {
        {"Levels/Nowhere.level", false, false}, {"Nowhere", true, true},     {"Unwritten", false, true},
        {"Unwritten", true, false},             {"Scenes/Broken", false, false}, {"Broken", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.additive ? " additive" : "") + (c.asynchronous ? " async" : ""));
        results.clear();
        // Cleared per case so that the error found below belongs to this load and not to an
        // earlier one.
        log.Clear();
        (void)Load(c.path, c.additive, c.asynchronous);
        StepUntilDone();
        // Stepped even after the result is in, so a second report of the same failure would be
        // caught by the size check.
        world->Step();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].get_Status(), LevelLoadStatus::Failed);
        EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 0);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "did not load")) << log.Dump();
    }
}

// The path alone identifies a running load: the second request differs in both flags and is still
// refused.
TEST_F(LevelLoading, APathStillLoadingIsRefusedAndTheRunningLoadGoesOn) {
    (void)Load("Forest", false, true);
    EXPECT_THROW((void)Load("Forest", true, false), engine::ArgumentException);
    // The refused request leaves no record behind and does not disturb the first one, which is
    // still counted.
    EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 1);
    StepUntilDone();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].get_Status(), LevelLoadStatus::Loaded);
    (void)Load("Forest", true, false);
    // Once the first load has finished the path is free again, and this synchronous load adds its
    // result without a frame being stepped.
    EXPECT_EQ(results.size(), 2u);
}

// Asks for a synchronous level load from its Update, as game code does.
class LevelRequester : public engine::MonoBehaviour {
public:
    // Acts as a one-shot request: an empty path means there is nothing to do, and Update empties
    // it after asking.
    std::string path;
    // Points at the fixture's vector and is not owned. It must be set before path, because the
    // callback dereferences it.
    std::vector<LevelLoadResult>* results = nullptr;
    bool builtWhenReported = false;
    // Lies outside the progress range, so a value left at -1 shows that LoadLevel did not return
    // normally.
    float progressOnReturn = -1.0f;
    void Update() override {
        if (path.empty()) return;
        auto record = ContentLoader::LoadLevel(path, false, false, [this](const LevelLoadResult& result) {
            builtWhenReported = HasRoot("ForestRoot");
            results->push_back(result);
        });
        progressOnReturn = record->get_Progress();
        // Without this the next frame's Update would ask again, and the size check after the extra
        // step would find two results.
        path.clear();
    }
};

TEST_F(LevelLoading, ASynchronousLoadAskedForDuringAFrameCompletesInThatFrame) {
    struct Case {
        const char* path;
        LevelLoadStatus status;
        bool built;
    };
    // The unknown level first: the forest stays once it is built.
    const Case cases[] = {
        {"Levels/Nowhere.level", LevelLoadStatus::Failed, false},
        {"Levels/Forest.level", LevelLoadStatus::Loaded, true},
    };
    engine::GameObject* keeper = engine::GameObject::Create("Keeper");
    // The requests are single loads, which replace the scene. Keeper has to survive them so that
    // the requester is still there to be read after the frame.
    engine::Object::DontDestroyOnLoad(keeper);
    auto* requester = keeper->AddComponent<LevelRequester>();
    requester->results = &results;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        results.clear();
        requester->path = c.path;
        requester->progressOnReturn = -1.0f;
        // This one frame runs the requester's Update, reports the result and, at its end, builds
        // the level.
        world->Step();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].get_Status(), c.status);
        EXPECT_EQ(results[0].get_Name(), c.path);
        // Reported from the routine's first step; the engine builds the level at the frame's end.
        EXPECT_FALSE(requester->builtWhenReported);
        EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 0);
        EXPECT_EQ(HasRoot("ForestRoot"), c.built);
        // The returned record holds the progress of a synchronous load.
        EXPECT_FLOAT_EQ(requester->progressOnReturn, 1.0f);
        world->Step();
        EXPECT_EQ(results.size(), 1u);
    }
}

// The Forest scene is shipped and listed, yet in this mode it is not used as a fallback. That
// differs from ContentLoader::Load, which can fall back to the resources for an asset.
TEST_F(LevelLoading, AssetBundleModeFailsWithoutALoadableBundleAndLoadsNothing) {
    ContentLoader::ResetLoadingMode();
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    auto withBundle = std::make_shared<game::ContentCatalog>();
    // The entry has no local file, so the catalogue knows which bundle holds the level but there
    // is nothing to open.
    withBundle->RegisterBundle(std::make_shared<game::BundleEntry>(), {"Levels/Forest.level"});
    struct Case {
        const char* name;
        std::shared_ptr<game::ContentCatalog> catalog;
    };
    const Case cases[] = {
        {"no catalogue", nullptr},
        {"no entry", std::make_shared<game::ContentCatalog>()},
        {"bundle that cannot be opened", withBundle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        ContentLoader::set_Catalog(c.catalog);
        (void)Load("Levels/Forest.level", false, false);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].get_Status(), LevelLoadStatus::Failed);
        EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 0);
        // A scene load that had been queued by mistake would be carried out in this frame, so the
        // two checks below are made after it.
        world->Step();
        EXPECT_FALSE(HasRoot("ForestRoot"));
        EXPECT_EQ(engine::SceneManager::GetBuildCount("Forest"), 0);
    }
    // The resources mode never asks the catalogue.
    results.clear();
    ContentLoader::ResetLoadingMode();
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    // The same empty catalogue made the load fail as "no entry" above; here the level loads
    // regardless of it.
    ContentLoader::set_Catalog(std::make_shared<game::ContentCatalog>());
    (void)Load("Levels/Forest.level", false, false);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].get_Status(), LevelLoadStatus::Loaded);
}

// Records keep the order in which they were created, so A is at place 0 and B at place 1. Taking a
// record hands it out with its progress set to 0 but leaves it registered; only RemoveLevelRecord
// drops it.
TEST_F(LevelLoading, RecordsAreTakenByPathOrPlaceWithTheirProgressReset) {
    auto first = ContentLoader::CreateLevelRecord("A");
    auto second = ContentLoader::CreateLevelRecord("B");
    first->set_Progress(0.5f);
    second->set_Progress(1.0f);
    EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 2);
    EXPECT_EQ(ContentLoader::TakeLevelRecordAt(1), second);
    EXPECT_FLOAT_EQ(second->get_Progress(), 0.0f);
    EXPECT_EQ(ContentLoader::TakeLevelRecord("A"), first);
    EXPECT_FLOAT_EQ(first->get_Progress(), 0.0f);
    // Paths are compared with regard to case, and a path or place that does not exist gives null
    // instead of an exception.
    EXPECT_EQ(ContentLoader::TakeLevelRecord("a"), nullptr);
    EXPECT_EQ(ContentLoader::TakeLevelRecordAt(2), nullptr);
    EXPECT_EQ(ContentLoader::TakeLevelRecordAt(-1), nullptr);
    ContentLoader::RemoveLevelRecord("A");
    // Removing A moves B from place 1 to place 0. B was taken earlier and is still found.
    EXPECT_EQ(ContentLoader::TakeLevelRecordAt(0), second);
    ContentLoader::RemoveLevelRecord("B");
    EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 0);
}

TEST_F(LevelLoading, ACallbackThatThrowsStillFreesThePath) {
    (void)ContentLoader::LoadLevel("Forest", true, true,
                                   [](const LevelLoadResult&) { throw std::runtime_error("listener broke"); });
    // This callback records nothing, so the loop watches the load count instead of results and
    // gives up after ten frames.
    for (int i = 0; i < 10 && ContentLoader::GetLevelLoadCount() > 0; ++i) world->Step();
    EXPECT_EQ(ContentLoader::GetLevelLoadCount(), 0);
    // Had the throwing callback left its record behind, this request would be refused with an
    // ArgumentException.
    EXPECT_NO_THROW((void)Load("Forest", true, false));
}

}  // namespace
