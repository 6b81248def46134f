#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationAssetRecord.h"
#include "gamedata/MissionDefinition.h"
#include "missions/LocationContent.h"
#include "missions/MissionSession.h"

namespace {

using game::LocationAssetKind;

constexpr const char* kLanePrefab = "MissionPrefabs/canyon/RangeLane";

// The paths of the content's extra assets, in list order.
std::vector<std::string> ExtraPaths(game::LocationContent& content) {
    std::vector<std::string> paths;
    for (const game::ContentAssetRef& asset : content.get_Assets())
        if (asset.get_Kind() == LocationAssetKind::Extra) paths.push_back(asset.get_Path());
    return paths;
}

// Every object's name and child count, depth first.
void Describe(const engine::Transform* transform, std::vector<std::string>& out) {
    out.push_back(transform->get_gameObject()->get_name() + "/" + std::to_string(transform->get_childCount()));
    for (int i = 0; i < transform->get_childCount(); ++i) Describe(transform->GetChild(i), out);
}

std::vector<std::string> Described(const engine::GameObject* object) {
    std::vector<std::string> out;
    if (object != nullptr) Describe(object->get_transform(), out);
    return out;
}

class ServedLocationContent : public ShippedGameFixture {
protected:
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
        ASSERT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kAssetBundles);
        session = game::AppRoot::FindMissionSession();
        ASSERT_NE(session, nullptr);
    }
    LogCapture log;
    game::AppRoot* root = nullptr;
    game::MissionSession* session = nullptr;
};

}  // namespace

// The canyon's range missions name, through their asset record, the served bundle that holds
// their lane prefab: the canyon's scene bundle. So the canyon's content lists that bundle as an
// extra asset besides its scene bundle, counts it in the size still to fetch, fetches it when
// the player goes to the canyon and loads it with the canyon's content, so that the lane the
// missions place comes from the served bundle; leaving the canyon releases it. No other
// location's missions name a record, and the catalogue holds no location-wide extras.
TEST_F(ServedLocationContent, TheCanyonsRangeMissionsBringTheBundleOfTheirLaneIntoItsContent) {
    BootToMenu();
    if (HasFatalFailure()) return;
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    for (const char* mission : {"canyon_endless_hunt", "canyon_range_targets"}) {
        SCOPED_TRACE(mission);
        const game::MissionDefinition* definition = database.GetMission(mission);
        ASSERT_NE(definition, nullptr);
        const game::LocationAssetRecord* record = database.GetAssetRecord(definition->get_AssetRecordId());
        ASSERT_NE(record, nullptr) << "the mission names a shipped asset record";
        EXPECT_EQ(record->get_AssetName(), "Scene_Canyon");
    }

    for (const char* location : {"forest", "range"}) {
        game::LocationContent* content = session->GetLocationContent(location);
        ASSERT_NE(content, nullptr) << location;
        EXPECT_TRUE(ExtraPaths(*content).empty()) << location;
    }
    game::LocationContent* canyon = session->GetLocationContent("canyon");
    ASSERT_NE(canyon, nullptr);
    ASSERT_EQ(ExtraPaths(*canyon), std::vector<std::string>{"Scene_Canyon"});
    ASSERT_EQ(canyon->get_SceneBundles().size(), 1u);
    const std::shared_ptr<game::ContentEntry> bundle = canyon->get_SceneBundles().front();
    ASSERT_NE(bundle, nullptr);
    game::ContentAssetRef& extra = canyon->get_Assets().back();
    EXPECT_EQ(extra.get_Entry(), bundle) << "the record's asset is the scene's bundle";
    EXPECT_EQ(game::ContentLoader::FindEntry(kLanePrefab), bundle) << "the bundle holds the lane";

    // Not fetched at boot: the canyon is not ready, and what is left counts the bundle for the
    // scene and for the missions' asset.
    EXPECT_FALSE(bundle->get_IsAvailable());
    EXPECT_FALSE(session->IsContentReady("canyon"));
    const std::int64_t size = bundle->get_DownloadSize() > 0 ? bundle->get_DownloadSize() : bundle->get_Size();
    ASSERT_GT(size, 0);
    EXPECT_EQ(session->GetContentFetchSize("canyon"), 2 * size);
    float progress = -1.0f;
    EXPECT_TRUE(session->GetContentFetchProgress("canyon", progress));
    EXPECT_FLOAT_EQ(progress, 0.0f);

    // Fetched once for both, then loaded with the canyon's content.
    std::int32_t result = -1;
    session->RequestLocationContent("canyon", [&](std::int32_t value) { result = value; });
    EXPECT_EQ(game::ContentRequestManager::PendingKeys(), std::vector<std::string>{bundle->get_AssetName()})
        << "one download serves the scene and the missions' asset";
    ASSERT_TRUE(StepUntil([&] { return result != -1; })) << log.Dump();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(bundle->get_IsAvailable());
    EXPECT_TRUE(session->IsContentReady("canyon"));
    EXPECT_TRUE(session->GetContentFetchProgress("canyon", progress));
    EXPECT_FLOAT_EQ(progress, 1.0f);
    EXPECT_FALSE(bundle->get_IsLoaded());
    int checked = -1;
    session->CheckLocationContent("canyon", [&](bool ok) { checked = ok ? 1 : 0; });
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(bundle->get_IsLoaded());
    EXPECT_TRUE(extra.IsLoaded());

    // The lane the missions place is the bundle's copy of the shipped prefab.
    const auto* served = dynamic_cast<engine::GameObject*>(
        game::ContentLoader::Load(kLanePrefab, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
    const auto* builtIn = dynamic_cast<engine::GameObject*>(engine::Resources::Load(kLanePrefab));
    ASSERT_NE(served, nullptr);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_NE(served, builtIn);
    EXPECT_EQ(Described(served), Described(builtIn));

    session->ReleaseLocationContent("canyon");
    EXPECT_FALSE(bundle->get_IsLoaded());
    EXPECT_TRUE(bundle->get_IsAvailable()) << "released, still on the device";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}
