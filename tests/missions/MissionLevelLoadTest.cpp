#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "content/ContentLoader.h"
#include "core/InputManager.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "missions/LocationContent.h"
#include "missions/MissionSession.h"

#include "engine/RenderSettings.h"
#include "engine/iPhone.h"
#include "presentation/DeviceQuality.h"
#include "services/SceneFogSettings.h"

namespace {

using game::MissionSession;

// A location "forest" with two level variants in one scene, and a location
// without a loadable variant.
class MissionLevelLoadTest : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        assets.Write("BuildSettings.json",
                     R"({"productName": "LevelTests", "version": "1.0", "scenes": ["Transition", "Forest"]})");
        assets.Write("Scenes/Transition.json", R"({"objects": [{"name": "Empty"}]})");
        assets.Write("Scenes/Forest.json",
                     R"({"objects": [{"name": "Ground"},
                                     {"name": "DayRoot", "tag": "LevelVariant"},
                                     {"name": "NightRoot", "tag": "LevelVariant"}]})");
        locationRows = {{{"id", "forest"}, {"group", "0"}, {"sceneName1", "forest_day"}, {"sceneName2", "forest_night"}},
                        {{"id", "swamp"}, {"group", "0"}, {"sceneName1", "swamp_day"}},
                        {{"id", "marsh"}, {"group", "0"}, {"sceneName1", "marsh_day"}}};
        extraTables.push_back({"LevelVariants", "LevelVariantDefinition",
                               {{{"id", "forest_day"}, {"sceneName", "Forest"}, {"objectName", "dayroot"},
                                 {"pieceFolder", "Levels/Forest/"}},
                                {{"id", "forest_night"}, {"sceneName", "Forest"}, {"objectName", "NightRoot"},
                                 {"pieceFolder", "Levels/Forest"}},
                                {{"id", "marsh_day"}, {"sceneName", "Marsh"}}},
                               "LocationRecords"});
        assets.Write("Resources/Levels/Forest/Rocks.prefab.json",
                     R"({"objects": [{"name": "Rocks", "children": [{"name": "Rock1"}, {"name": "Rock2"}]}]})");
        assets.Write("Resources/Levels/Forest/Trees.prefab.json",
                     R"({"objects": [{"name": "Trees", "children": [{"name": "Tree1"}]}]})");
        LoadDatabase({{{"id", "hunt"}}});
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_LevelPieces("Rocks,Missing,,Trees");
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
        world = std::make_unique<engine::Engine>();
        // Kept across level loads, as on the application root.
        engine::GameObject* inputObject = engine::GameObject::Create("Input");
        engine::Object::DontDestroyOnLoad(inputObject);
        input = inputObject->AddComponent<game::InputManager>();
        session.Init();
    }
    void TearDown() override {
        world.reset();
        engine::Application::CancelQuit();
        engine::SceneManager::Reset();
        engine::Resources::UnloadAll();
        MissionDatabaseFixture::TearDown();
    }
    // Steps until the load is done, noting each frame's progress and input block.
    void StepUntilDone(int maxFrames = 60) {
        for (int i = 0; i < maxFrames && session.get_IsLoading(); ++i) {
            world->Step();
            progress.push_back(session.get_LoadingProgress());
            blocked.push_back(input->inputBlocked);
        }
    }
    static std::vector<std::string> PieceNames(const engine::GameObject* root) {
        std::vector<std::string> names;
        for (int i = 0; i < root->get_transform()->get_childCount(); ++i)
            names.push_back(root->get_transform()->GetChild(i)->get_gameObject()->get_name());
        return names;
    }
    static engine::GameObject* Root(const std::string& name) {
        for (engine::GameObject* root : engine::Engine::Current()->GetRootGameObjects())
            if (root->get_name() == name) return root;
        return nullptr;
    }

    std::unique_ptr<engine::Engine> world;
    game::InputManager* input = nullptr;
    MissionSession session;
    std::vector<float> progress;
    std::vector<bool> blocked;
};

TEST_F(MissionLevelLoadTest, ATransitionLoadsTheFirstVariantWithInputBlockedAndProgressUpToOne) {
    int started = 0;
    int done = 0;
    session.LoadLevel([&] { ++started; }, [&] { ++done; });
    EXPECT_TRUE(session.get_IsLoading());
    // A second request while loading only runs its own onDone.
    int second = 0;
    session.LoadLevel(nullptr, [&] { ++second; });
    EXPECT_EQ(second, 1);
    StepUntilDone();
    ASSERT_FALSE(session.get_IsLoading());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(session.get_LastLoadFailed());
    EXPECT_FLOAT_EQ(session.get_LoadingProgress(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_GE(blocked.size(), 2u);
    EXPECT_TRUE(blocked.front());
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_EQ(session.get_LoadedLocationSceneName(), "forest");
    EXPECT_EQ(session.get_LevelVariantName(), "forest_day");
    EXPECT_EQ(session.get_ActiveLevelVariantName(), "forest_day");
    // The variant object is found ignoring case; the other variant is off.
    ASSERT_NE(Root("DayRoot"), nullptr);
    EXPECT_EQ(session.get_SceneRoot(), Root("DayRoot"));
    EXPECT_TRUE(Root("DayRoot")->get_activeSelf());
    EXPECT_FALSE(Root("NightRoot")->get_activeSelf());

    // A variant of the loaded scene is loaded already only once it was loaded;
    // the loaded one only switches.
    session.LoadLevel(nullptr, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(session.get_IsLoading());
    // The variant's pieces sit under the level root; a missing piece is skipped.
    const engine::Ref<engine::GameObject> dayPieces(session.get_LevelRoot());
    ASSERT_NE(dayPieces.get(), nullptr);
    EXPECT_EQ(PieceNames(dayPieces.get()), (std::vector<std::string>{"Rock1", "Rock2", "Tree1"}));
    session.ActivateLevelVariant("forest_night");
    EXPECT_EQ(session.get_SceneRoot(), Root("NightRoot"));
    EXPECT_FALSE(Root("DayRoot")->get_activeSelf());
    // The folder without its trailing separator gives the same pieces, under a new root.
    ASSERT_NE(session.get_LevelRoot(), nullptr);
    EXPECT_NE(session.get_LevelRoot(), dayPieces.get());
    EXPECT_EQ(PieceNames(session.get_LevelRoot()), (std::vector<std::string>{"Rock1", "Rock2", "Tree1"}));
    world->Step();
    EXPECT_EQ(dayPieces.get(), nullptr);
    EXPECT_EQ(Root("Rocks(Clone)"), nullptr);
}

TEST_F(MissionLevelLoadTest, AVariantBringsItsFogAndADeviceWithoutFogDrawsNone) {
    struct Restore {
        ~Restore() {
            engine::RenderSettings::Reset();
            engine::iPhone::Reset();
            engine::Application::set_isEditor(editor);
        }
        bool editor = engine::Application::get_isEditor();
    } restore;
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    ASSERT_FALSE(session.get_IsLoading());
    // The night's settings sit switched off under its root: the variant applies them itself.
    engine::GameObject* sky = engine::GameObject::Create("Sky");
    sky->get_transform()->SetParent(Root("NightRoot")->get_transform(), false);
    auto* fog = sky->AddComponent<game::SceneFogSettings>();
    fog->set_enabled(false);
    game::FogSettingsRecord night;
    night.fog = true;
    night.fogDensity = 0.2f;
    fog->set_Settings(night);
    engine::RenderSettings::Reset();
    session.ActivateLevelVariant("forest_night");
    EXPECT_TRUE(engine::RenderSettings::get_fog());
    EXPECT_FLOAT_EQ(engine::RenderSettings::get_fogDensity(), 0.2f);

    // An iPhone 4 draws no fog, whatever the variant asks.
    engine::Application::set_isEditor(false);
    engine::iPhoneSettings device;
    device.generation = engine::iPhoneGeneration::iPhone4;
    engine::iPhone::Configure(device);
    ASSERT_FALSE(game::DeviceQuality::AllowsFog());
    session.ActivateLevelVariant("forest_day");
    session.ActivateLevelVariant("forest_night");
    EXPECT_FALSE(engine::RenderSettings::get_fog());
    EXPECT_FLOAT_EQ(engine::RenderSettings::get_fogDensity(), 0.2f);
}

TEST_F(MissionLevelLoadTest, WithoutALocationOrWhileSetUpOnDoneStillRunsOnce) {
    int done = 0;
    session.SetLocationSceneName("nowhere");
    session.LoadLevel(nullptr, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no current location"));
    EXPECT_FALSE(session.get_IsLoading());

    session.SetLocationSceneName("forest");
    session.set_IsMissionSetUp(true);
    session.LoadLevel(nullptr, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(session.get_IsLoading());
}

TEST_F(MissionLevelLoadTest, ContentThatIsNotThereEndsTheTransitionAsAFailure) {
    // With missing content simulated only the start location (forest) has its content.
    game::LocationContent::get_SimulateContentOption().SetValue(true, false);
    session.SetLocationSceneName("swamp");
    int done = 0;
    session.LoadLevel(nullptr, [&] { ++done; });
    StepUntilDone();
    game::LocationContent::get_SimulateContentOption().SetValue(false, false);
    EXPECT_TRUE(session.get_LastLoadFailed());
    EXPECT_EQ(session.get_LoadedLocationSceneName(), "");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(session.get_IsLoading());
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_EQ(session.get_ActiveLevelVariantName(), "");
    EXPECT_TRUE(session.get_LoadedLevelVariants().empty());
}

TEST_F(MissionLevelLoadTest, AVariantWhoseSceneIsNotInTheBuildEndsTheTransitionAsAFailure) {
    session.SetLocationSceneName("marsh");
    int done = 0;
    session.LoadLevel(nullptr, [&] { ++done; });
    StepUntilDone();
    EXPECT_FALSE(session.get_IsLoading()) << "the transition ended";
    EXPECT_TRUE(session.get_LastLoadFailed());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_EQ(session.get_LoadedLocationSceneName(), "");
}

}  // namespace
