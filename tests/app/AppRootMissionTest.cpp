#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/MissionSceneDirector.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "presentation/LocationOverviewCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/TargetViewCamera.h"
#include "profile/PlayerProfile.h"
#include "services/LoadingSpinnerManager.h"
#include "storage/ConfigKeys.h"
#include "storage/EncryptedSaveStore.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AppRoot;
using game::MissionProgress;

constexpr const char* kConfig =
    R"(<Configuration><Entry name="Save.FileKey">00112233445566778899AABBCCDDEEFF</Entry></Configuration>)";

// A booted root in the menu with a profile, a database of a few missions and a shooter.
class AppRootMissionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("Config/Save", kConfig);
        engine::Application::SetPlaying(true);
        LoadDatabase();
        engine::GameObject* object = engine::GameObject::Create("Root");
        object->AddComponent<game::EventScheduler>();
        object->AddComponent<game::ImpactEffects>();
        root = object->AddComponent<AppRoot>();
        for (int frame = 0; frame < 10 && root->get_Mode() < AppRoot::kModeContentReady; ++frame) Step();
        ASSERT_EQ(root->get_Mode(), AppRoot::kModeContentReady);
        if (root->get_Profile() == nullptr) root->CreateProfile();
        root->SetMode(AppRoot::kModeMenu);
    }

    void TearDown() override {
        game::MissionSceneDirector::ClearInstance();
        EngineFixture::TearDown();
        assets.reset();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        game::ContentLoader::Reset();
        game::GameDatabase::ResetInstance();
        game::LoadingSpinnerManager::ClearInstance();
    }

    void LoadDatabase() {
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Missions", "Missions"}, {"Items", "Items"}}));
        assets->WriteResource(
            "GameData/Missions",
            DataAssetDocument("MissionDefinition", {{{"id", "m_action"}, {"kind", "7"}, {"reward", "100"},
                                                     {"rewardCurrencyId", "coins"}},
                                                    {{"id", "m_counted"}, {"kind", "12"}, {"reward", "60"},
                                                     {"rewardCurrencyId", "coins"}},
                                                    {{"id", "m_plain"}, {"kind", "1"}, {"reward", "100"},
                                                     {"rewardCurrencyId", "coins"}}}));
        assets->WriteResource("GameData/Items",
                              DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"partialRewardFraction", "0.25"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }

    game::PlayerShooter* MakeShooter() {
        engine::GameObject* object = engine::GameObject::Create("Shooter");
        auto* shooter = object->AddComponent<game::PlayerShooter>();
        shooter->Setup({});
        root->set_Shooter(shooter);
        return shooter;
    }

    void Enter(const std::string& missionId) {
        root->get_MissionSession()->set_CurrentMissionId(missionId);
        root->EnterMission(false);
    }

    [[nodiscard]] std::int64_t Coins() const { return root->get_Profile()->get_Wallet().GetBalance("coins"); }

    std::unique_ptr<TempAssets> assets;
    LogCapture log;
    AppRoot* root = nullptr;
};

TEST_F(AppRootMissionTest, EntryRunsTheMissionAndTheEndReturnsToTheMenu) {
    MakeShooter();
    Enter("m_plain");
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMission);
    EXPECT_TRUE(root->get_EnteredBefore());
    game::MissionSession* session = root->get_MissionSession();
    ASSERT_NE(session->get_Progress(), nullptr);
    EXPECT_TRUE(session->get_IsMissionSetUp());
    session->get_Progress()->success = true;
    root->EndMission();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_FALSE(session->get_IsMissionSetUp());
    EXPECT_TRUE(session->get_IsResultPending());
    EXPECT_EQ(Coins(), 100);
}

TEST_F(AppRootMissionTest, EntryIsRefusedWithoutAShooterOrWhileBooting) {
    Enter("m_plain");
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "there is no shooter")) << log.Dump();
    MakeShooter();
    root->SetMode(AppRoot::kModeContentReady);
    Enter("m_plain");
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeContentReady);
    EXPECT_FALSE(root->get_EnteredBefore());
    EXPECT_EQ(root->get_MissionSession()->get_Progress(), nullptr);
}

TEST_F(AppRootMissionTest, EndingTwiceOrFromTheMenuGrantsNothingMore) {
    MakeShooter();
    root->EndMission();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_FALSE(root->get_MissionSession()->get_IsResultPending());
    Enter("m_plain");
    root->get_MissionSession()->get_Progress()->success = true;
    root->EndMission();
    root->EndMission();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(AppRootMissionTest, TheEndSavesTheProfileAtOnce) {
    MakeShooter();
    const std::string path = game::EncryptedSaveStore::GetDefaultPath();
    std::filesystem::remove(path);
    // A save hold that would throttle an ordinary save.
    root->get_Profile()->MarkSaveHold();
    Enter("m_plain");
    root->get_MissionSession()->get_Progress()->success = true;
    root->EndMission();
    ASSERT_TRUE(std::filesystem::exists(path)) << log.Dump();
    game::PlayerProfile reread;
    reread.Load("");
    EXPECT_EQ(reread.get_Wallet().GetBalance("coins"), 100);
}

TEST_F(AppRootMissionTest, ASuccessWithoutAnOverviewCameraStillEndsTheMission) {
    MakeShooter();
    Enter("m_plain");
    root->get_MissionSession()->get_Progress()->success = true;
    root->CompleteMission();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(AppRootMissionTest, MusicFollowsTheMissionKind) {
    MakeShooter();
    struct Case {
        const char* mission;
        const char* event;  // empty: track 0
    };
    const Case cases[] = {{"m_action", AppRoot::kActionMusicName},
                          {"m_counted", AppRoot::kCountedMusicName},
                          {"m_plain", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Enter(c.mission);
        game::MusicManager* music = game::MusicManager::get_Instance();
        ASSERT_NE(music, nullptr);
        if (*c.event != '\0')
            EXPECT_EQ(music->get_CurrentEvent(), game::ContentStore::MakePath(AppRoot::kMusicFolder, c.event));
        else
            EXPECT_EQ(music->get_CurrentTrack(), 0);
        root->EndMission();
    }
}

}  // namespace
