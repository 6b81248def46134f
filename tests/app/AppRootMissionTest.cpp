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
#include "common/ManualTrustedClock.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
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
        game::StoreItemDefinition::get_PurchaseCounts().clear();
    }

    void LoadDatabase() {
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Missions", "Missions"},
                                                      {"Items", "Items"},
                                                      {"Animals", "Animals"},
                                                      {"StoreItems", "StoreItems"}}));
        assets->WriteResource(
            "GameData/Missions",
            DataAssetDocument("MissionDefinition", {{{"id", "m_action"}, {"kind", "7"}, {"reward", "100"},
                                                     {"rewardCurrencyId", "coins"}},
                                                    {{"id", "m_counted"}, {"kind", "12"}, {"reward", "60"},
                                                     {"rewardCurrencyId", "coins"}},
                                                    {{"id", "m_plain"}, {"kind", "1"}, {"reward", "100"},
                                                     {"rewardCurrencyId", "coins"}, {"storeItemId", "pack"}}}));
        assets->WriteResource("GameData/Animals",
                              DataAssetDocument("AnimalDefinition", {{{"id", "deer"}, {"kind", "1"}, {"health", "90"},
                                                                      {"sizeValue", "1"}, {"killValue", "5"}}}));
        assets->WriteResource("GameData/StoreItems", DataAssetDocument("StoreItemDefinition", {{{"id", "pack"}}}));
        assets->WriteResource("GameData/MissionRewardSettings",
                              DataAssetDocument("MissionRewardSettings",
                                                {{{"rewardItemId", "gold"}, {"smallTargetFactor", "1.5"}}}));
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
    [[nodiscard]] std::int64_t Gold() const { return root->get_Profile()->get_Wallet().GetBalance("gold"); }

    // A kill of the deer worth `points` and a hit that did not kill.
    void RecordHits(std::uint32_t points) {
        const game::AnimalDefinition* deer = game::GameDatabase::get_Instance().GetAnimal("deer");
        game::HitValue hit;
        hit.score = points;
        MissionProgress* progress = root->get_MissionSession()->get_Progress();
        progress->AddKillRecord(game::TargetHitRecord(1, deer, 0, hit, true));
        progress->AddKillRecord(game::TargetHitRecord(2, deer, 0, hit, false));
    }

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

TEST_F(AppRootMissionTest, RewardsFollowTheResult) {
    MakeShooter();
    struct Case {
        const char* what;
        bool success;
        std::int64_t coins;   // the mission reward: all on success, the currency's share otherwise
        std::int64_t gold;    // kill reward 20 x 1.5, and the kill value 5 on success
        int storeItemGrants;
        int wins;
    };
    const Case cases[] = {{"won", true, 100, 35, 1, 1}, {"lost", false, 25, 30, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::PlayerProfile* profile = root->get_Profile();
        profile->get_Wallet().ClearBalances();
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        const std::int32_t winsBefore = profile->get_MissionTotalA();
        const std::int32_t killsBefore = profile->get_MissionTotalC();
        Enter("m_plain");
        RecordHits(20);
        root->get_MissionSession()->get_Progress()->success = c.success;
        root->EndMission();
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("pack"), c.storeItemGrants);
        EXPECT_EQ(profile->get_MissionTotalA() - winsBefore, c.wins);
        EXPECT_EQ(profile->get_MissionTotalB(), profile->get_MissionTotalA());
        EXPECT_EQ(profile->get_MissionTotalC() - killsBefore, 1);  // the killed record only
        EXPECT_EQ(profile->get_StatCounter(), 40);                  // the points of every record
    }
}

TEST_F(AppRootMissionTest, AnAbandonedMissionPaysNoMissionReward) {
    MakeShooter();
    Enter("m_plain");
    RecordHits(20);
    root->get_MissionSession()->get_Progress()->MarkFailed();
    root->EndMission();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Gold(), 30);
}

TEST_F(AppRootMissionTest, TheEndSavesTheProfileAtOnce) {
    MakeShooter();
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    const std::string path = game::EncryptedSaveStore::GetDefaultPath();
    std::filesystem::remove(path);
    // A save hold that throttles an ordinary save.
    root->get_Profile()->MarkSaveHold();
    ASSERT_FALSE(root->get_Profile()->Save());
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

TEST_F(AppRootMissionTest, AnUnsavedProfileIsWrittenWhenTheApplicationPausesOrQuits) {
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    const std::string path = game::EncryptedSaveStore::GetDefaultPath();
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        std::filesystem::remove(path);
        root->get_Profile()->MarkSaveHold();
        root->get_Profile()->get_Wallet().AddWithReason("coins", 7, 3, 0);
        ASSERT_TRUE(root->get_Profile()->get_IsDirty());
        if (quit)
            root->OnApplicationQuit();
        else
            root->OnApplicationPause(true);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(root->get_Profile()->get_IsDirty());
    }
}

TEST_F(AppRootMissionTest, TheSecondEntryWithoutAWeaponLoadRebuildsTheShooter) {
    bool loaded = false;
    root->LoadPlayerWeapons([&loaded] { loaded = true; });
    for (int frame = 0; frame < 10 && !loaded; ++frame) Step();
    ASSERT_TRUE(loaded);
    game::PlayerShooter* built = root->get_Shooter();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->get_gameObject()->get_name(), AppRoot::kShooterObjectName);
    EXPECT_FALSE(root->get_EnteredBefore());
    Enter("m_plain");
    EXPECT_EQ(root->get_Shooter(), built);
    root->EndMission();
    Enter("m_plain");
    ASSERT_NE(root->get_Shooter(), nullptr);
    EXPECT_NE(root->get_Shooter(), built);
    EXPECT_EQ(root->get_Shooter()->get_gameObject()->get_name(), AppRoot::kShooterObjectName);
    ASSERT_NE(root->get_Shooter()->get_AimController(), nullptr);
}

TEST_F(AppRootMissionTest, SavedAimAbilitiesComeBackOnlyWhenTheMissionIsContinued) {
    game::PlayerShooter* shooter = MakeShooter();
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "continued" : "new entry");
        root->set_SavedAimAbilities(2 | 8);
        root->get_MissionSession()->set_IsContinuing(continued);
        Enter("m_plain");
        game::AimController* aim = root->get_Shooter()->get_AimController();
        ASSERT_NE(aim, nullptr);
        // 4 always comes back with a continued mission.
        EXPECT_EQ(aim->get_Abilities(), continued ? (2 | 4 | 8) : 0);
        EXPECT_EQ(root->get_SavedAimAbilities(), 0);
        EXPECT_FALSE(root->get_MissionSession()->get_IsContinuing());
        root->EndMission();
        EXPECT_EQ(root->get_SavedAimAbilities(), aim->get_Abilities());
        for (const std::int32_t bit : {2, 4, 8}) aim->DeactivateAbility(bit);
    }
    (void)shooter;
}

TEST_F(AppRootMissionTest, ResultMusicFollowsTheResultUnlessTheSuccessClipIsForced) {
    MakeShooter();
    struct Case {
        bool success;
        bool force;
        const char* clip;
    };
    const Case cases[] = {{true, false, AppRoot::kSuccessResultMusicName},
                          {false, false, AppRoot::kFailureResultMusicName},
                          {false, true, AppRoot::kSuccessResultMusicName}};
    for (const Case& c : cases) {
        Enter("m_plain");
        root->get_MissionSession()->get_Progress()->success = c.success;
        root->EndMission();
        root->PlayResultMusic(c.force);
        EXPECT_EQ(game::MusicManager::get_Instance()->get_CurrentEvent(),
                  game::ContentStore::MakePath(AppRoot::kMusicFolder, c.clip));
    }
}

TEST_F(AppRootMissionTest, LeavingForTheMenuDestroysTheShooter) {
    const engine::Ref<engine::GameObject> object = MakeShooter()->get_gameObject();
    root->ResetToMenu();
    EXPECT_EQ(root->get_Shooter(), nullptr);
    Step();
    EXPECT_EQ(object.get(), nullptr);
}

}  // namespace
