/*
 * Checks that a coroutine started on the persistent host keeps running while one level replaces
 * another, using real level loads and stepped time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/LevelAssetsFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "services/PersistentCoroutineHost.h"

namespace {

using engine::GameObject;
using game::PersistentCoroutineHost;

// `ticks` refers to the caller's variable, which must outlive the routine. It reaches 3 only once
// the third wait is over.
engine::IEnumerator TickSeconds(float seconds, int& ticks) {
    for (ticks = 0; ticks < 3; ++ticks) co_yield engine::WaitForSeconds(seconds);
}

using PersistentCoroutineHostTest = LevelAssetsFixture;

TEST_F(PersistentCoroutineHostTest, ARoutineStartedOnTheHostRunsOnAcrossALevelLoad) {
    engine::SceneManager::LoadLevel("Menu");
    engine::Ref<PersistentCoroutineHost> host = PersistentCoroutineHost::get_Instance();
    ASSERT_TRUE(host);
    EXPECT_EQ(PersistentCoroutineHost::get_Instance(), host.get());
    int ticks = 0;
    const engine::Coroutine routine = host->StartCoroutine(TickSeconds(0.1f, ticks));
    // Longer than one wait of 0.1 seconds and shorter than two, so the load falls in the middle of
    // the routine.
    StepSeconds(0.15f);
    engine::SceneManager::LoadLevel("Range");
    // Confirms that the scenes were really swapped; otherwise the survival of the host would prove
    // nothing.
    ASSERT_NE(GameObject::Find("RangeRoot"), nullptr);
    ASSERT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_TRUE(host);
    EXPECT_TRUE(routine.IsRunning());
    StepSeconds(0.5f);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
