/*
 * Checks the object pool, which keeps released objects inactive in one stack per name and hands
 * them out again through Get or Spawn before making new ones. ReuseProbe sits on pooled objects
 * and notes the reuse messages, which find its methods through the type registry. Delayed releases
 * and deferred destruction need frames to pass, so these tests step the engine. The tests in the
 * fixture use a pool of their own; the quitting case runs in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "common/MessageRecorder.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "services/DeviceInfo.h"
#include "services/ObjectPool.h"
#include "services/ObjectRegistry.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using game::ObjectPool;
using testing_math::Near;
using testing_math::SameRotation;

// Records the reuse messages it gets, with whether its object was active then.
class ReuseProbe : public engine::MonoBehaviour {
public:
    std::vector<std::string> received;
    void OnReuse() { Note(std::string(ObjectPool::kReuseMessage)); }
    void OnReused() { Note(std::string(ObjectPool::kAfterReuseMessage)); }

private:
    // The active state becomes part of the text, so comparing one list of strings checks the
    // number, the order and the timing of the messages.
    void Note(const std::string& message) {
        received.push_back(message + (get_gameObject()->get_activeInHierarchy() ? " active" : " inactive"));
    }
};

// Setting this constant runs the registration during static initialization, before any test
// starts. The methods are registered under the pool's own message constants, so the names cannot
// drift apart.
const bool registered = [] {
    engine::TypeRegistry::Register<ReuseProbe, engine::MonoBehaviour>("PoolTests.ReuseProbe")
        .Method(std::string(ObjectPool::kReuseMessage), &ReuseProbe::OnReuse)
        .Method(std::string(ObjectPool::kAfterReuseMessage), &ReuseProbe::OnReused);
    return true;
}();

class ObjectPoolTest : public EngineFixture {
protected:
    const engine::TypeInfo* Probe() const { return engine::TypeRegistry::Find<ReuseProbe>(); }

    // A new pool for each test, so stored objects and a changed maxPerName do not carry over.
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, GetWithAnEmptyNameReturnsNullAndCreatesNothing) {
    const int before = world->get_gameObjectCount();
    EXPECT_EQ(pool.Get(""), nullptr);
    EXPECT_EQ(pool.Get("", {Probe()}), nullptr);
    EXPECT_EQ(world->get_gameObjectCount(), before);
}

TEST_F(ObjectPoolTest, GetCreatesANamedActiveObjectWithTheComponentsInOrder) {
    GameObject* made = pool.Get("Tracer", {Probe(), engine::TypeRegistry::Find<MessageRecorder>()});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_name(), "Tracer");
    EXPECT_TRUE(made->get_activeSelf());
    // Index 0 is taken by a component the object has from the start, so the two asked for sit at 1
    // and 2.
    ASSERT_EQ(made->get_componentCount(), 3);
    EXPECT_NE(dynamic_cast<ReuseProbe*>(made->GetComponentAtIndex(1)), nullptr);
    EXPECT_NE(dynamic_cast<MessageRecorder*>(made->GetComponentAtIndex(2)), nullptr);
    // A newly made object gets no reuse message; only one that comes back from a stack does.
    EXPECT_TRUE(made->GetComponent<ReuseProbe>()->received.empty());
}

TEST_F(ObjectPoolTest, AReleasedObjectWaitsInactiveAndComesBackWithBothReuseMessagesAfterActivation) {
    GameObject* made = pool.Get("Tracer", {Probe()});
    pool.Release(made);
    EXPECT_FALSE(made->get_activeSelf());
    EXPECT_EQ(pool.GetPooledCount("Tracer"), 1);

    GameObject* again = pool.Get("Tracer", {Probe()});
    EXPECT_EQ(again, made);
    EXPECT_TRUE(again->get_activeSelf());
    // The probe is asked for again here, yet the count stays at 2.
    EXPECT_EQ(again->get_componentCount(), 2);  // no components added to a reused object
    const std::vector<std::string> expected = {std::string(ObjectPool::kReuseMessage) + " active",
                                               std::string(ObjectPool::kAfterReuseMessage) + " active"};
    EXPECT_EQ(again->GetComponent<ReuseProbe>()->received, expected);
    EXPECT_EQ(pool.GetPooledCount("Tracer"), 0);
}

// Objects destroyed behind the pool's back are dropped from their stack and never handed out.
TEST_F(ObjectPoolTest, ObjectsDestroyedElsewhereAreDroppedAndAFreshOneIsMade) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> destroy;
    };
    const Case cases[] = {
        {"at once", [](GameObject* object) { engine::Object::DestroyImmediate(object); }},
        {"at the end of a frame",
         [this](GameObject* object) {
             engine::Object::Destroy(object);
             Step();
         }},
        {"by a level teardown", [this](GameObject*) { world->DestroySceneObjects(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refs turn false once their object is destroyed, which the asserts below depend on; raw
        // pointers could not be tested.
        std::vector<Ref<GameObject>> released;
        for (int i = 0; i < 2; ++i) {
            GameObject* object = pool.Get("Shell");
            released.emplace_back(object);
            pool.Release(object);
        }
        for (const Ref<GameObject>& object : released) c.destroy(object.get());
        ASSERT_FALSE(released[0]);
        ASSERT_FALSE(released[1]);

        GameObject* fresh = pool.Get("Shell");
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(fresh->IsAlive());
        EXPECT_TRUE(fresh->get_activeSelf());
        EXPECT_EQ(pool.GetPooledCount("Shell"), 0);  // both dead entries popped
        // Destroyed and not released, so that the next case starts with nothing stored under this
        // name.
        engine::Object::DestroyImmediate(fresh);
    }
}

TEST_F(ObjectPoolTest, ADestroyedEntryOnTopIsSkippedForTheLiveOneBeneath) {
    GameObject* bottom = pool.Get("Shell");
    // Both objects are taken before either is released, otherwise this call would hand back the
    // first one.
    GameObject* top = pool.Get("Shell");
    pool.Release(bottom);
    // Released last, so it lies on top and is the entry the next Get meets first.
    pool.Release(top);
    engine::Object::DestroyImmediate(top);
    EXPECT_EQ(pool.Get("Shell"), bottom);
}

TEST_F(ObjectPoolTest, SpawnMakesObjectsBearingThePrefabNameAndFindsReleasedOnesAgain) {
    GameObject* prefab = GameObject::Create("Crate", {Probe()});
    GameObject* first = pool.Spawn(prefab);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, prefab);
    // The name is the key of the stack. The instance must bear exactly the prefab's name, or
    // Release would file it where the next Spawn does not look.
    EXPECT_EQ(first->get_name(), "Crate");
    EXPECT_TRUE(first->get_activeSelf());
    EXPECT_TRUE(first->GetComponent<ReuseProbe>()->received.empty());

    pool.Release(first);
    GameObject* second = pool.Spawn(prefab);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetComponent<ReuseProbe>()->received.size(), 2u);
    EXPECT_EQ(pool.Spawn(nullptr), nullptr);
}

TEST_F(ObjectPoolTest, AFreshInstanceIsPreparedForDrawingAndThePrefabIsLeftAsItWas) {
    // A material of the same name already in use: instances draw with that one.
    engine::Material registered(engine::Shader::Find("Diffuse"));
    registered.set_name("hide");
    game::ObjectRegistry::Register<engine::Material>(&registered);
    engine::Material own(engine::Shader::Find("Diffuse"));
    // The two materials share a name but not an address, so comparing pointers tells which one the
    // instance draws with.
    own.set_name("hide");

    GameObject* prefab = GameObject::Create("Deer");
    prefab->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&own);
    GameObject* antlers = GameObject::Create("Antlers");
    antlers->get_transform()->SetParent(prefab->get_transform(), false);
    antlers->AddComponent<engine::MeshRenderer>();
    // The child is inactive to show that the preparation reaches such children too; for the same
    // reason the searches below pass true, which includes inactive objects.
    antlers->SetActive(false);

    GameObject* spawned = pool.Spawn(prefab);
    ASSERT_NE(spawned, nullptr);
    const std::vector<engine::Renderer*> renderers = spawned->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_EQ(renderers.size(), 2u);
    for (engine::Renderer* renderer : renderers) {
        EXPECT_FALSE(renderer->get_castShadows());
        EXPECT_FALSE(renderer->get_receiveShadows());
    }
    EXPECT_EQ(spawned->GetComponent<engine::Renderer>()->get_sharedMaterial(), &registered);
    // Spawn works on the copy only: the prefab keeps its shadow flags and its own material.
    for (engine::Renderer* renderer : prefab->GetComponentsInChildren<engine::Renderer>(true)) {
        EXPECT_TRUE(renderer->get_castShadows());
        EXPECT_TRUE(renderer->get_receiveShadows());
    }
    EXPECT_EQ(prefab->GetComponent<engine::Renderer>()->get_sharedMaterial(), &own);
    // The spawned object and the prefab draw with materials that are locals of this test, so they
    // are destroyed while those still exist.
    engine::Object::DestroyImmediate(spawned);
    engine::Object::DestroyImmediate(prefab);
    // The registry was given the address of a local material and has to let go of it before the
    // test returns.
    game::ObjectRegistry::Reset();
}

TEST_F(ObjectPoolTest, StacksAreKeyedByNameOnlySoAGotObjectServesASpawn) {
    GameObject* prefab = GameObject::Create("Crate");
    GameObject* byName = pool.Get("Crate");
    pool.Release(byName);
    // A stored object is handed out by its name, with no check that it was built from this prefab,
    // so the name has to stand for one kind of object.
    EXPECT_EQ(pool.Spawn(prefab), byName);
}

TEST_F(ObjectPoolTest, AFullStackDestroysTheExtraObjectAndKeepsTheStoredOnesInactive) {
    pool.maxPerName = 2;
    // The stack is empty for all three calls, so these are three different objects.
    Ref<GameObject> objects[3] = {pool.Get("Decal"), pool.Get("Decal"), pool.Get("Decal")};
    // With room for two, the first two releases are stored and the third finds the stack full.
    for (const Ref<GameObject>& object : objects) pool.Release(object.get());
    // The frame lets a deferred destruction of the extra object take effect before its Ref is
    // tested.
    Step();
    EXPECT_FALSE(objects[2]);
    ASSERT_TRUE(objects[0]);
    ASSERT_TRUE(objects[1]);
    EXPECT_FALSE(objects[0]->get_activeSelf());
    EXPECT_FALSE(objects[1]->get_activeSelf());
    EXPECT_EQ(pool.GetPooledCount("Decal"), 2);
}

TEST_F(ObjectPoolTest, SpawnPlacesReusedObjectsByWhatIsGiven) {
    GameObject* prefab = GameObject::Create("Crate");
    const Vector3 start(1.0f, 2.0f, 3.0f);
    const Vector3 target(-4.0f, 5.0f, 6.0f);
    const Quaternion turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);

    GameObject* object = pool.Spawn(prefab, start);
    pool.Release(object);
    ASSERT_EQ(pool.Spawn(prefab, target, turn), object);
    EXPECT_TRUE(Near(object->get_transform()->get_position(), target, 1e-5f));
    EXPECT_TRUE(SameRotation(object->get_transform()->get_rotation(), turn, 1e-3f));

    pool.Release(object);
    // Without a position the reused object stays where its last spawn put it, at target, while the
    // given rotation replaces the old quarter turn.
    ASSERT_EQ(pool.Spawn(prefab, std::nullopt, Quaternion::identity), object);
    EXPECT_TRUE(Near(object->get_transform()->get_position(), target, 1e-5f));
    EXPECT_TRUE(SameRotation(object->get_transform()->get_rotation(), Quaternion::identity, 1e-3f));
}

TEST_F(ObjectPoolTest, ReleaseAfterWaitsTheScaledDelay) {
    GameObject* object = pool.Get("Casing");
    // At half speed a delay of 1 s takes 2 s of unscaled time.
    engine::Time::set_timeScale(0.5f);
    (void)pool.ReleaseAfter(object, 1.0f);
    StepSeconds(1.5f);  // 0.75 s of scaled time
    EXPECT_TRUE(object->get_activeSelf());
    // 2.1 s have passed in all, which is 1.05 s of scaled time and just over the delay.
    StepSeconds(0.6f);
    EXPECT_FALSE(object->get_activeSelf());
    EXPECT_EQ(pool.Get("Casing"), object);
    // The time scale is static engine state, so it is put back to normal.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(ObjectPoolTest, ADelayedReleaseOutlivingItsPoolDoesNothing) {
    GameObject* object = nullptr;
    {
        // The inner scope destroys the pool while the release is still pending; the object belongs
        // to the engine and lives on.
        ObjectPool shortLived;
        object = shortLived.Get("Casing");
        (void)shortLived.ReleaseAfter(object, 0.1f);
    }
    // Well past the 0.1 s delay, so the pending release has come due. It must notice that its pool
    // is gone and leave the object active.
    StepSeconds(0.5f);
    EXPECT_TRUE(object->get_activeSelf());
}

TEST_F(ObjectPoolTest, ReleasingAStoredObjectAgainDoesNotStoreItTwice) {
    // One stored object fills the stack, so a second release that did not recognise it would
    // destroy it as an extra.
    pool.maxPerName = 1;
    engine::Ref<GameObject> object = pool.Get("Flare");
    pool.Release(object.get());
    pool.Release(object.get());
    Step();
    ASSERT_TRUE(object);  // not taken for an extra object of a full stack
    EXPECT_EQ(pool.GetPooledCount("Flare"), 1);
    EXPECT_EQ(pool.Get("Flare"), object.get());
    // The call before emptied the stack. A double entry would hand the same object to two users at
    // once.
    EXPECT_NE(pool.Get("Flare"), object.get());
}

// The quitting flag lasts for the process, so this runs in a child process.
TEST(ObjectPoolQuit, ADelayedReleaseWhileQuittingReleasesAtOnce) {
    // In this style the child runs the test binary afresh instead of continuing from a fork of the
    // running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if ReleaseAfter started nothing, the object is already inactive
    // and the pool holds it. No frame is stepped after the call, so the 5 s delay cannot have run
    // out. _Exit ends the child without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            TempDataFolder folder;
            engine::Engine world;
            game::DeviceInfo* device = game::DeviceInfo::get_Instance();
            engine::Application::Quit();
            world.Step();                                                // sends the quit message
            engine::Object::DestroyImmediate(device->get_gameObject());  // torn down at exit
            ObjectPool pool;
            GameObject* object = pool.Get("Casing");
            const bool started = static_cast<bool>(pool.ReleaseAfter(object, 5.0f));
            std::_Exit(!started && !object->get_activeSelf() && pool.GetPooledCount("Casing") == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ObjectPool, TheSharedPoolIsOneInstance) {
    EXPECT_EQ(&ObjectPool::get_Instance(), &ObjectPool::get_Instance());
    // The tests above change maxPerName on pools of their own, so the shared pool still has its
    // starting value here.
    EXPECT_EQ(ObjectPool::get_Instance().maxPerName, -1);
}

}  // namespace
