/*
 * Checks a pool that hands out instances of a prefab and takes them back for reuse. Each prefab
 * has an entry with a free list and an in-use list: Spawn reuses a free instance or makes one, and
 * Release hides it and returns it to the free list up to a limit. Schedule queues requests that
 * are carried out as the engine steps, where the third value is 1 for a return and 0 for a spawn.
 */
#include "weapons/EffectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::EffectPool;
using Request = EffectPool::EffectPoolRequest;

// Gives each test its own pool and a hidden prefab whose particles simulate in world space, so
// that a clone switched to local space can be told from its prefab.
class EffectPoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        pool = GameObject::Create("Pool")->AddComponent<EffectPool>();
        prefab = GameObject::Create("Puff");
        prefab->AddComponent<engine::ParticleSystem>()->set_simulationSpace(
            engine::ParticleSystemSimulationSpace::World);
        prefab->SetActive(false);
    }
    // Dereferences the result of FindEntry, so it may be called only once the pool knows the
    // prefab: after a Spawn or Preload that made an entry, and not straight after Clear.
    [[nodiscard]] const EffectPool::EffectPoolEntry& Entry() const { return *pool->FindEntry(prefab); }

    EffectPool* pool = nullptr;
    GameObject* prefab = nullptr;
};

TEST_F(EffectPoolTest, TheFirstSpawnMakesOneInstanceAndHandsItOut) {
    ASSERT_EQ(EffectPool::get_Instance(), pool);
    GameObject* instance = pool->Spawn(prefab, Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, prefab);
    EXPECT_TRUE(instance->get_activeSelf());
    EXPECT_TRUE(testing_math::Near(instance->get_transform()->get_position(), Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(Entry().free.empty());
    ASSERT_EQ(Entry().inUse.size(), 1u);
    EXPECT_EQ(Entry().maxFree, 8);
}

TEST_F(EffectPoolTest, ClonesOfAnActivePrefabSimulateInLocalSpace) {
    prefab->SetActive(true);
    GameObject* clone = EffectPool::CreateInstance(prefab);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<engine::ParticleSystem>()->get_simulationSpace(),
              engine::ParticleSystemSimulationSpace::Local);
    EXPECT_EQ(prefab->GetComponent<engine::ParticleSystem>()->get_simulationSpace(),
              engine::ParticleSystemSimulationSpace::World);
}

TEST_F(EffectPoolTest, ReturnsKeepEightFreeFirstInFirstOut) {
    std::vector<GameObject*> instances;
    // Nothing is returned in between, so the pool must make nine separate instances, one more than
    // the free list holds.
    for (int i = 0; i < 9; ++i) instances.push_back(pool->Spawn(prefab));
    for (GameObject* instance : instances) pool->Release(instance);
    EXPECT_EQ(Entry().free.size(), 8u);
    EXPECT_TRUE(Entry().inUse.empty());
    EXPECT_FALSE(instances[0]->get_activeSelf());
    // The ninth return finds eight free and is destroyed instead of kept. The reference is taken
    // before the step, while the object still exists, and compares equal to null once the
    // destruction has gone through.
    engine::Ref<GameObject> ninth(instances[8]);
    Step();
    EXPECT_EQ(ninth, nullptr);
    EXPECT_EQ(pool->Spawn(prefab), instances[0]);
    EXPECT_EQ(pool->Spawn(prefab), instances[1]);
}

TEST_F(EffectPoolTest, ForeignAndRepeatedReturnsChangeNothing) {
    GameObject* instance = pool->Spawn(prefab);
    // The prefab is not one of its own instances, so returning it must not put it on the free
    // list.
    pool->Release(prefab);
    pool->Release(GameObject::Create("Other"));
    pool->Release(instance);
    // A second entry for the same instance would let two later spawns share one object.
    pool->Release(instance);
    EXPECT_EQ(Entry().free.size(), 1u);
}

TEST_F(EffectPoolTest, DestroyedInstancesAreSkippedAndForgotten) {
    GameObject* kept = pool->Spawn(prefab);
    GameObject* lost = pool->Spawn(prefab);
    pool->Release(kept);
    engine::Object::DestroyImmediate(kept);  // destroyed while free
    engine::Object::DestroyImmediate(lost);  // destroyed while in use
    // Even a null return makes the pool drop destroyed instances from the in-use list, which held
    // the lost one until now.
    pool->Release(nullptr);
    EXPECT_TRUE(Entry().inUse.empty());
    // The only free entry is the destroyed one; Spawn must discard it and make a new instance.
    GameObject* fresh = pool->Spawn(prefab);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Entry().free.empty());
}

TEST_F(EffectPoolTest, ScheduledReturnsAreRetimedAndCarriedOutWhenDue) {
    // An eighth of a second is exact in binary, so four steps add up to exactly 0.5 and the due
    // step is certain.
    GetEngine().set_frameStep(0.125f);
    GameObject* instance = pool->Spawn(prefab);
    pool->Schedule(Request{instance, 2.0f, 1, Vector3::zero});
    // A second return for the same target retimes the first, so one request remains, due after 0.5
    // and not 2.0.
    pool->Schedule(Request{instance, 0.5f, 1, Vector3::zero});
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    EXPECT_FLOAT_EQ(pool->get_Requests()[0].delay, 0.5f);
    Step(3);
    EXPECT_TRUE(instance->get_activeSelf());
    Step(1);
    EXPECT_FALSE(instance->get_activeSelf());
    EXPECT_TRUE(pool->get_Requests().empty());
    EXPECT_EQ(Entry().free.size(), 1u);
}

// Asks the pool, as it is hidden, to hand its object back a second later.
class ReturnWhenHidden : public engine::MonoBehaviour {
public:
    // Runs while the pool is still carrying out the return that hides the object, so Schedule is
    // called from inside that work.
    void OnDisable() override {
        EffectPool::get_Instance()->Schedule(Request{get_gameObject(), 1.0f, 1, Vector3::zero});
    }
};

TEST_F(EffectPoolTest, ARequestIsCarriedOutBeforeItLeavesTheList) {
    GameObject* instance = pool->Spawn(prefab);
    instance->AddComponent<ReturnWhenHidden>();
    pool->Schedule(Request{instance, 0.0f, 1, Vector3::zero});
    Step();
    // The return that hiding asked for met the due request and went with it.
    EXPECT_FALSE(instance->get_activeSelf());
    // Had the due request been removed before the object was hidden, the new one would have been
    // added and would still wait here for its second.
    EXPECT_TRUE(pool->get_Requests().empty());
    EXPECT_EQ(Entry().free.size(), 1u);
}

TEST_F(EffectPoolTest, ASpawnRequestBlocksALaterReturnOfTheSameTarget) {
    pool->Schedule(Request{prefab, 0.0f, 0, Vector3(0.0f, 5.0f, 0.0f)});
    // The target already has a spawn request, so this one is dropped and the spawn goes ahead.
    pool->Schedule(Request{prefab, 0.0f, 1, Vector3::zero});
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    Step();
    ASSERT_EQ(Entry().inUse.size(), 1u);
    EXPECT_FLOAT_EQ(Entry().inUse[0]->get_transform()->get_position().y, 5.0f);
}

TEST_F(EffectPoolTest, ClearDestroysEveryInstanceAndStartsAfresh) {
    // One instance in use, one free and one pending request cover everything Clear has to empty.
    engine::Ref<GameObject> playing(pool->Spawn(prefab));
    engine::Ref<GameObject> hidden(pool->Spawn(prefab));
    pool->Release(hidden.get());
    pool->Schedule(Request{playing.get(), 1.0f, 1, Vector3::zero});
    pool->Clear();
    Step();
    EXPECT_EQ(playing, nullptr);
    EXPECT_EQ(hidden, nullptr);
    EXPECT_TRUE(pool->get_Requests().empty());
    EXPECT_EQ(pool->FindEntry(prefab), nullptr);
    ASSERT_NE(pool->Spawn(prefab), nullptr);
    EXPECT_EQ(Entry().inUse.size(), 1u);
}

TEST_F(EffectPoolTest, PreloadFillsTheFreeListWithinItsLimit) {
    // Three instances do not fit a limit of 2, so the whole call is refused and no entry is made,
    // instead of filling up to the limit.
    pool->Preload(prefab, 3, 2);
    EXPECT_EQ(pool->FindEntry(prefab), nullptr);
    pool->Preload(prefab, 3, 4);
    EXPECT_EQ(Entry().free.size(), 3u);
    EXPECT_EQ(Entry().maxFree, 4);
    EXPECT_FALSE(Entry().free[0]->get_activeSelf());  // the prefab's own state
}

TEST_F(EffectPoolTest, MissingResourcesAndPrefabsGiveNoInstance) {
    EXPECT_EQ(pool->Spawn(nullptr), nullptr);
    EXPECT_EQ(pool->SpawnFromResource("Effects/Nothing"), nullptr);
    // Asked twice, because a failed lookup must give null again the next time.
    EXPECT_EQ(pool->SpawnFromResource("Effects/Nothing"), nullptr);
}

}  // namespace
