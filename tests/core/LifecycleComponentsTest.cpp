#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/AppRootHold.h"
#include "core/LevelSwitcher.h"
#include "core/TimedSpawnAndDestroy.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/ExperimentManager.h"
#include "gamedata/GameDatabase.h"
#include "presentation/ImpactEffects.h"
#include "services/LoadingSpinnerManager.h"
#include "storage/ConfigKeys.h"

namespace {

using game::AppRoot;
using game::LevelSwitcher;

constexpr const char* kConfig =
    R"(<Configuration><Entry name="Save.FileKey">00112233445566778899AABBCCDDEEFF</Entry></Configuration>)";

// Two scenes under the switcher's names, each with one marker object.
class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("Config/Save", kConfig);
        assets->Write("BuildSettings.json", std::string(R"({"productName": "P", "version": "1", "scenes": [")") +
                                                LevelSwitcher::kSceneNames[0] + R"(", ")" +
                                                LevelSwitcher::kSceneNames[1] + R"("]})");
        for (const char* scene : LevelSwitcher::kSceneNames)
            assets->Write(std::string("Scenes/") + scene + ".json",
                          std::string(R"({"objects": [{"id": 1, "name": "In)") + scene + R"("}]})");
        engine::Application::SetPlaying(true);
        LevelSwitcher::Reset();
    }
    void TearDown() override {
        LevelSwitcher::Reset();
        engine::SceneManager::Reset();
        EngineFixture::TearDown();
        assets.reset();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        game::ContentLoader::Reset();
        game::GameDatabase::ResetInstance();
        game::LoadingSpinnerManager::ClearInstance();
        game::ExperimentManager::set_ExperimentSwitch(true);
    }

    static AppRoot* CreateRoot() {
        engine::GameObject* object = engine::GameObject::Create("Root");
        object->AddComponent<game::EventScheduler>();
        object->AddComponent<game::ImpactEffects>();
        return object->AddComponent<AppRoot>();
    }
    static bool Present(const std::string& name) {
        for (engine::GameObject* root : engine::Engine::Current()->GetRootGameObjects())
            if (root->get_name() == name) return true;
        return false;
    }
    void StepUntilLoaded() {
        for (int frame = 0; frame < 10 && engine::SceneManager::get_isLoadingLevel(); ++frame) Step();
    }

    std::unique_ptr<TempAssets> assets;
    LogCapture log;
};

TEST_F(LifecycleTest, ASwitchDestroysTheRootAndLoadsTheNamedSceneOnce) {
    (void)CreateRoot();
    AppRoot::LoadSecondScene();
    EXPECT_EQ(LevelSwitcher::get_CurrentIndex(), 1);
    AppRoot::LoadSecondScene();  // the current index: nothing more
    Step();
    EXPECT_FALSE(AppRoot::get_Exists()) << "the root goes at the end of the frame";
    StepUntilLoaded();
    const std::string second = std::string("In") + LevelSwitcher::kSceneNames[1];
    EXPECT_TRUE(Present(second));
    EXPECT_EQ(engine::SceneManager::GetBuildCount(LevelSwitcher::kSceneNames[1]), 1);

    // Without a root the switch back still loads.
    AppRoot::LoadFirstScene();
    StepUntilLoaded();
    EXPECT_TRUE(Present(std::string("In") + LevelSwitcher::kSceneNames[0]));
    EXPECT_FALSE(Present(second));
    EXPECT_EQ(LevelSwitcher::get_CurrentIndex(), 0);
}

TEST_F(LifecycleTest, IndicesOutsideTheTwoScenesDoNothing) {
    for (const int index : {-1, 2, 0}) {
        SCOPED_TRACE(index);
        LevelSwitcher::LoadLevel(index);
        EXPECT_FALSE(engine::SceneManager::get_isLoadingLevel());
        EXPECT_EQ(LevelSwitcher::get_CurrentIndex(), 0);
    }
}

TEST_F(LifecycleTest, EachTakenHoldIsReleasedOnce) {
    AppRoot* root = CreateRoot();
    engine::GameObject* other = engine::GameObject::Create("Other");
    (void)other->AddComponent<game::AppRootHold>();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* hold = holder->AddComponent<game::AppRootHold>();
    EXPECT_TRUE(hold->get_Held());
    EXPECT_EQ(root->get_UiBlockCount(), 2);
    EXPECT_FALSE(root->IsUiFree());

    // Switched off after its take: the next disable releases, the later ones
    // (with no new take) must not release the other holder's hold.
    hold->holdEnabled = false;
    holder->SetActive(false);
    EXPECT_FALSE(hold->get_Held());
    EXPECT_EQ(root->get_UiBlockCount(), 1);
    holder->SetActive(true);
    holder->SetActive(false);
    EXPECT_EQ(root->get_UiBlockCount(), 1);
    EXPECT_FALSE(root->IsUiFree());
    other->SetActive(false);
    EXPECT_EQ(root->get_UiBlockCount(), 0);
    EXPECT_TRUE(root->IsUiFree());
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
}

TEST_F(LifecycleTest, AHoldWithItsFlagClearNeverHolds) {
    AppRoot* root = CreateRoot();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    auto* hold = holder->AddComponent<game::AppRootHold>();
    hold->holdEnabled = false;
    holder->SetActive(true);
    EXPECT_FALSE(hold->get_Held());
    EXPECT_EQ(root->get_UiBlockCount(), 0);
    holder->SetActive(false);
    EXPECT_EQ(root->get_UiBlockCount(), 0);
}

// A receiver of the message sent up the hierarchy.
class MessageReceiver : public engine::MonoBehaviour {
public:
    int received = 0;
};

class TimedSpawnTest : public EngineFixture {};

TEST_F(TimedSpawnTest, FiresOnceWhenItsLifetimeRunsOut) {
    engine::GameObject* prefab = engine::GameObject::Create("Spark");
    prefab->SetActive(false);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* timed = engine::GameObject::Create("Timed");
    timed->get_transform()->SetParent(parent->get_transform());
    timed->get_transform()->set_position(engine::Vector3(1, 2, 3));
    auto* timer = timed->AddComponent<game::TimedSpawnAndDestroy>();
    timer->lifetime = 0.5f;
    timer->prefab = prefab;
    const float step = GetEngine().get_frameStep();
    const int framesBefore = static_cast<int>(0.5f / step) - 1;
    const engine::Ref<engine::GameObject> handle = timed;
    Step(framesBefore);
    EXPECT_NE(handle.get(), nullptr);
    EXPECT_EQ(engine::Engine::Current()->GetRootGameObjects().size(), 2u) << "nothing spawned yet";
    StepSeconds(2.0f * step);
    EXPECT_EQ(handle.get(), nullptr);
    int sparks = 0;
    for (engine::GameObject* object : engine::Engine::Current()->GetRootGameObjects())
        if (object->get_name().rfind("Spark", 0) == 0 && object != prefab) {
            ++sparks;
            EXPECT_EQ(object->get_transform()->get_position(), engine::Vector3(1, 2, 3));
        }
    EXPECT_EQ(sparks, 1);
    EXPECT_EQ(parent->get_transform()->get_childCount(), 0) << "the timed object is gone";
    Step(10);
    EXPECT_EQ(engine::Engine::Current()->GetRootGameObjects().size(), 3u) << "parent, prefab, one copy";
}

TEST_F(TimedSpawnTest, DefaultsDestroyAfterFiveSecondsAndAPausedGameNeverFires) {
    engine::GameObject* timed = engine::GameObject::Create("Timed");
    (void)timed->AddComponent<game::TimedSpawnAndDestroy>();
    engine::Ref<engine::GameObject> handle = timed;
    engine::Time::set_timeScale(0.0f);
    Step(400);
    EXPECT_NE(handle.get(), nullptr) << "paused: no time passes";
    engine::Time::set_timeScale(1.0f);
    StepSeconds(4.9f);
    EXPECT_NE(handle.get(), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(engine::Engine::Current()->GetRootGameObjects().size(), 0u) << "nothing spawned";
}

}  // namespace
