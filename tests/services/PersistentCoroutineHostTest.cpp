#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "services/PersistentCoroutineHost.h"

namespace {

using engine::GameObject;
using game::PersistentCoroutineHost;

engine::IEnumerator TickSeconds(float seconds, int& ticks) {
    for (ticks = 0; ticks < 3; ++ticks) co_yield engine::WaitForSeconds(seconds);
}

class PersistentCoroutineHostTest : public EngineFixture {
protected:
    void SetUp() override {
        dataFolder =
            std::make_unique<TempDataFolder>(std::string(MARKSMAN_SOURCE_DIR) + "/tests/services/data/LevelAssets");
        world = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Resources::UnloadAll();
        engine::SceneManager::Reset();
    }
};

TEST_F(PersistentCoroutineHostTest, ARoutineStartedOnTheHostRunsOnAcrossALevelLoad) {
    engine::SceneManager::LoadLevel("Menu");
    engine::Ref<PersistentCoroutineHost> host = PersistentCoroutineHost::get_Instance();
    ASSERT_TRUE(host);
    EXPECT_EQ(PersistentCoroutineHost::get_Instance(), host.get());
    int ticks = 0;
    const engine::Coroutine routine = host->StartCoroutine(TickSeconds(0.1f, ticks));
    StepSeconds(0.15f);
    engine::SceneManager::LoadLevel("Range");
    ASSERT_NE(GameObject::Find("RangeRoot"), nullptr);
    ASSERT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_TRUE(host);
    EXPECT_TRUE(routine.IsRunning());
    StepSeconds(0.5f);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
